#pragma once
// A two-state control with one picture per state. Every click and every double click
// toggles it; a change repaints only the switch's visible pixels, on the board's picture
// and on the window, without recomposing the tree.
#include "widgets/Widget.h"

using TonSwitchChange = std::function<void(TWidget* sender, bool position)>;

class TSwitchWidget : public TWidget {
public:
    TSwitchWidget();

    // Draws the picture of the current state; with no such picture it keeps its look.
    void Resize(int width, int height) override;

    // Loading a state's picture puts the switch in that state (without onSwitchChange) and
    // gives it the picture's size.
    const QString& SwitchOnFile() const { return onFile_; }
    void SetSwitchOnFile(const QString& fileName);
    const QString& SwitchOffFile() const { return offFile_; }
    void SetSwitchOffFile(const QString& fileName);
    bool Switched() const { return switched_; }
    void SetSwitched(bool switched);

    TonSwitchChange onSwitchChange;

    const Bitmap& OnPicture() const { return on_; }
    const Bitmap& OffPicture() const { return off_; }

private:
    void LoadState(Bitmap& picture, QString& name, const QString& fileName, bool state);

    Bitmap on_;
    Bitmap off_;
    QString onFile_;
    QString offFile_;
    bool switched_ = false;
};
