/*
 * Keeps one process-wide set of colours in use: Take draws uniformly from kFirst to kLast with a
 * Mersenne Twister seeded from the steady clock, drawing again while insertion finds the colour
 * taken, and Give releases a colour for reuse.
 */
#include "widgets/HitColors.h"

#include <chrono>
#include <random>
#include <unordered_set>

namespace hitcolors {
namespace {
std::unordered_set<TColor>& InUse() {
    static std::unordered_set<TColor> used;
    return used;
}

std::mt19937& Generator() {
    static std::mt19937 generator(static_cast<std::mt19937::result_type>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}
} // namespace

TColor Take() {
    std::uniform_int_distribution<TColor> pick(kFirst, kLast);
    TColor colour = pick(Generator());
    while (!InUse().insert(colour).second)
        colour = pick(Generator());
    return colour;
}

void Give(TColor colour) {
    InUse().erase(colour);
}
} // namespace hitcolors
