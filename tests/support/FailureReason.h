#pragma once
// Checks on a Result's reason: tests pin why a step failed, not only that it did.
#include "platform/Result.h"

#include <gtest/gtest.h>
#include <string>

// Holds when `result` failed and its reason contains `part`; says what happened otherwise.
template <typename T, typename E>
testing::AssertionResult FailedWith(const Result<T, E>& result, const std::string& part) {
    if (result)
        return testing::AssertionFailure()
               << "succeeded; expected a failure with \"" << part << "\"";
    const std::string reason = result.error().reason.toStdString();
    if (reason.find(part) == std::string::npos)
        return testing::AssertionFailure()
               << "failed with \"" << reason << "\", expected \"" << part << "\" in it";
    return testing::AssertionSuccess() << "failed with \"" << reason << "\"";
}
