#pragma once
// The modules under src/ and the order they stand in, as README's Layout section draws it:
// platform ← imaging ← widgets ← effects ← reader; widgets ← library, links; archive over
// platform only, used by reader and library; appearance over platform only; app over reader,
// library, links and appearance. A module may include from the modules below it, directly or
// further down, and from nothing else.
#include <string>
#include <string_view>
#include <vector>

struct ModuleLayer {
    std::string name;
    // The modules directly below it.
    std::vector<std::string> over;
};

const std::vector<ModuleLayer>& ModuleOrder();

bool IsModule(std::string_view name);

// True when from is to, or to stands anywhere below from.
bool MayInclude(std::string_view from, std::string_view to);

// Every module below the named one, in the order of ModuleOrder; empty for an unknown name.
std::vector<std::string> ModulesBelow(std::string_view name);
