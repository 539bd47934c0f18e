#pragma once
// The failures every page decoder shares, each of one kind and one wording: the reason line a
// page's placeholder shows comes from here whichever decoder met it.
#include "platform/Result.h"

// The row sink asked the decoder to stop: the page is no longer wanted.
Failure CancelledFailure();
// The row sink refused the picture's size: its fitted size would be beyond the bounds.
Failure NotFittedFailure();
// No memory for the picture's pixels.
Failure OutOfMemoryFailure();
// The picture's file could not be opened or read; `error` is the errno of the call that failed.
Failure CannotOpenFailure(int error);
