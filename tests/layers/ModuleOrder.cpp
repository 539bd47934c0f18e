#include "ModuleOrder.h"

#include <algorithm>

const std::vector<ModuleLayer>& ModuleOrder() {
    // Each module is listed over the modules it includes itself, so that the order allows no
    // more than the code needs: siblings are never over each other (reader, library and links
    // meet only in app), library and links need no motion effects, and the theme editor
    // needs only the platform.
    static const std::vector<ModuleLayer> order = {
        {"platform", {}},
        {"imaging", {"platform"}},
        {"archive", {"platform"}},
        {"widgets", {"imaging"}},
        {"effects", {"widgets"}},
        {"reader", {"effects", "archive"}},
        {"library", {"widgets", "archive"}},
        {"links", {"widgets"}},
        {"appearance", {"platform"}},
        {"app", {"reader", "library", "links", "appearance"}},
    };
    return order;
}

namespace {

const ModuleLayer* Find(std::string_view name) {
    const auto& order = ModuleOrder();
    const auto it = std::find_if(order.begin(), order.end(),
                                 [&](const ModuleLayer& m) { return m.name == name; });
    return it == order.end() ? nullptr : &*it;
}

} // namespace

bool IsModule(std::string_view name) {
    return Find(name) != nullptr;
}

bool MayInclude(std::string_view from, std::string_view to) {
    if (from == to) return IsModule(from);
    const ModuleLayer* module = Find(from);
    if (!module) return false;
    return std::any_of(module->over.begin(), module->over.end(),
                       [&](const std::string& below) { return MayInclude(below, to); });
}

std::vector<std::string> ModulesBelow(std::string_view name) {
    std::vector<std::string> below;
    if (!IsModule(name)) return below;
    for (const ModuleLayer& m : ModuleOrder())
        if (m.name != name && MayInclude(name, m.name)) below.push_back(m.name);
    return below;
}
