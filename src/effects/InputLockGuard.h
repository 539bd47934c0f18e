#pragma once
// Keeps the board's mouse input locked while an animation runs, and unlocked again on
// every way out of it, an exception included.
#include "widgets/WidgetBoard.h"

class InputLockGuard {
public:
    explicit InputLockGuard(TWidgetBoard* board) : board_(board) {
        if (board_) board_->InputLocked = true;
    }
    ~InputLockGuard() {
        if (board_) board_->InputLocked = false;
    }
    InputLockGuard(const InputLockGuard&) = delete;
    InputLockGuard& operator=(const InputLockGuard&) = delete;

private:
    TWidgetBoard* board_;
};
