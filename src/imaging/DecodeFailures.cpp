/*
 * Builds the failures every decoder shares. Each has one fixed kind and one fixed wording, except
 * that a failed open takes its kind from the errno it is given.
 */
#include "imaging/DecodeFailures.h"

#include "platform/ErrnoFailure.h"

Failure CancelledFailure() {
    return {FailureKind::Cancelled, QStringLiteral("Cancelled")};
}

Failure NotFittedFailure() {
    return {FailureKind::TooLarge, QStringLiteral("The page cannot be fitted to its slot")};
}

Failure OutOfMemoryFailure() {
    return {FailureKind::TooLarge, QStringLiteral("Out of memory")};
}

Failure CannotOpenFailure(int error) {
    return {FailureKindOfErrno(error), QStringLiteral("Cannot open the file")};
}
