#pragma once
// A reference to a widget held from outside the tree: the board's keyboard and capture
// widgets, a running tile zoom, a screen that remembers a tile. Every widget gets a serial
// number at construction that no other widget ever gets again, and the reference holds that
// number, not the address: once its widget is destroyed it refers to nothing, even when a
// newer widget has been built at the same address.
//
//     WidgetRef focus(w);                  // or TypedWidgetRef<TSomeTile> tile(t);
//     if (TWidget* live = focus.Get()) ... // the same widget, still alive
//     if (focus.Is(other)) ...             // other is that widget and it is alive
//
// A widget counts as alive until its TWidget destructor runs; a derived destructor that
// ends work reaching the widget through a reference ends it before anything is torn down.
// User-interface thread only, like every widget operation.
#include <cstdint>

class TWidget;

using WidgetId = std::uint64_t;
inline constexpr WidgetId kNoWidgetId = 0; // never given to a widget

class WidgetRef {
public:
    WidgetRef() = default;
    // Refers to w; an empty reference when w is null.
    explicit WidgetRef(TWidget* w);

    // The widget while it lives; nullptr once it is destroyed or when the reference is empty.
    TWidget* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    // True when w is the referred widget and it still lives; never true for null.
    bool Is(const TWidget* w) const { return w != nullptr && Get() == w; }
    WidgetId Id() const { return id_; }
    void Reset() { id_ = kNoWidgetId; }

    friend bool operator==(const WidgetRef&, const WidgetRef&) = default;

private:
    WidgetId id_ = kNoWidgetId;
};

// The same for a known widget class, so a holder gets its own type back without a cast.
template <typename T> class TypedWidgetRef {
public:
    TypedWidgetRef() = default;
    explicit TypedWidgetRef(T* w) : ref_(w) {}

    // The id was taken from a T, and ids are never reused: the widget found is that T.
    T* Get() const { return static_cast<T*>(ref_.Get()); }
    explicit operator bool() const { return static_cast<bool>(ref_); }
    bool Is(const TWidget* w) const { return ref_.Is(w); }
    WidgetId Id() const { return ref_.Id(); }
    void Reset() { ref_.Reset(); }
    const WidgetRef& Untyped() const { return ref_; }

private:
    WidgetRef ref_;
};

// The registry of live widgets, kept by TWidget's constructor and destructor.
namespace widgetids {
// A new identity for w, never given before.
WidgetId Enter(TWidget* w);
void Leave(WidgetId id);
// The live widget with this identity, or nullptr.
TWidget* Find(WidgetId id);
} // namespace widgetids
