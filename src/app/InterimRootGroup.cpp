#include "app/InterimRootGroup.h"

void TInterimRootGroup::Resize(int width, int height) {
    SetSize(width, height);
    Fill(TransparentColor);
    DrawGroup();
}

void TInterimRootGroup::OpenComic(const QString&) {}
