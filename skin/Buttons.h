#pragma once
// The picture buttons of the bars and the reader's page-mode switch.
#include <QImage>
#include <QString>

namespace skin {

enum class ButtonIcon { OpenFolder, EditList, Help, Back };

struct ButtonPictures {
    QImage base;  // the look at rest
    QImage hover; // the look while the pointer is over the button
};

// A 58 × 26 button placed `barTop` rows down a bar: an icon that says what the button does
// and a one-word label, lit amber while the pointer is over it.
ButtonPictures DrawButton(ButtonIcon icon, const QString& label, int barTop);

struct SwitchPictures {
    QImage on;  // page mode: two pages side by side; direction: right to left
    QImage off; // page mode: one page; direction: left to right
};

// The 30 × 30 page-mode switch placed `barTop` rows down the reader's bar.
SwitchPictures DrawPageModeSwitch(int barTop);
// The reader's reading-direction switch: on, right to left (manga); off, left to right.
SwitchPictures DrawDirectionSwitch(int barTop);

} // namespace skin
