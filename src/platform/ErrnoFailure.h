#pragma once
// The system's error numbers as failures: what an errno means to a caller (its kind), and the
// system's own words for the reason.
#include "platform/Result.h"

#include <QString>

// The kind of a failure the system reported with `error` (an errno value).
FailureKind FailureKindOfErrno(int error);

// "what: <the system's text for error>", of the kind FailureKindOfErrno gives.
Failure ErrnoFailure(const QString& what, int error);
