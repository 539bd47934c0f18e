#include "widgets/WidgetRef.h"

#include "widgets/Widget.h"

#include <unordered_map>

namespace widgetids {
namespace {
struct Registry {
    WidgetId last = kNoWidgetId; // 64 bits: a million widgets a second would last 500,000 years
    std::unordered_map<WidgetId, TWidget*> live;
};

// Never destroyed: a widget that outlives static destruction can still leave it.
Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}
} // namespace

WidgetId Enter(TWidget* w) {
    Registry& r = TheRegistry();
    const WidgetId id = ++r.last;
    r.live.emplace(id, w);
    return id;
}

void Leave(WidgetId id) {
    TheRegistry().live.erase(id);
}

TWidget* Find(WidgetId id) {
    if (id == kNoWidgetId) return nullptr;
    const Registry& r = TheRegistry();
    const auto it = r.live.find(id);
    return it == r.live.end() ? nullptr : it->second;
}
} // namespace widgetids

WidgetRef::WidgetRef(TWidget* w) : id_(w ? w->Id : kNoWidgetId) {}

TWidget* WidgetRef::Get() const {
    return widgetids::Find(id_);
}
