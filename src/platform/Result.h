#pragma once
// The outcome of a step that can fail: its value, or the reason it could not be had. Callers
// show the user their own fixed text for a failure; the reason is for standard error and for
// tests, so that "it failed" always comes with "why".
//
// The shape is std::expected's (C++23): has_value, value, operator*, error, value_or.
#include <QString>
#include <optional>
#include <utility>
#include <variant>

// Why something failed, in a developer's words: "UnRAR code 12 (damaged data)".
struct Failure {
    QString reason;
};

template <typename T, typename E = Failure> class Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(E failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool has_value() const { return state_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T value_or(T fallback) const& { return has_value() ? value() : std::move(fallback); }

    // Only for a failure.
    const E& error() const { return std::get<1>(state_); }

    // As std::expected: equal to a value when it holds that value, never when it failed.
    friend bool operator==(const Result& result, const T& value) {
        return result.has_value() && result.value() == value;
    }

private:
    std::variant<T, E> state_;
};

// A step with nothing to return but its success.
template <typename E> class Result<void, E> {
public:
    Result() = default;
    Result(E failure) : failure_(std::move(failure)) {}

    bool has_value() const { return !failure_.has_value(); }
    explicit operator bool() const { return has_value(); }
    const E& error() const { return *failure_; }

private:
    std::optional<E> failure_;
};

// Writes "what: reason" as one line to standard error (through qWarning, so a test or the
// desktop session may route it).
void WarnFailure(const QString& what, const Failure& failure);
