/*
 * Keeps one cover maker in a function-local static: it is set at start-up, then called for each
 * cover asked for, or skipped while it is empty.
 */
#include "reader/CoverMaker.h"

namespace {
CoverMakerFunction& Current() {
    static CoverMakerFunction maker;
    return maker;
}
} // namespace

void SetCoverMaker(CoverMakerFunction maker) {
    Current() = std::move(maker);
}

void MakeCoverFor(const QString& archivePath, const QString& folder, int width, int height) {
    if (Current()) Current()(archivePath, folder, width, height);
}
