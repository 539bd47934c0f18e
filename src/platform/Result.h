#pragma once
// The outcome of a step that can fail: its value, or the reason it could not be had. Callers
// show the user their own fixed text for a failure; the reason is for standard error and for
// tests, so that "it failed" always comes with "why".
//
// The shape is std::expected's (C++23): has_value, value, operator*, error, value_or.
#include <QString>
#include <optional>
#include <utility>
#include <variant>

// What kind of failure it was: what a caller may act on. Callers branch on the kind, never on
// the reason's words, which are for people and change with the libraries. Each back end maps its
// own codes (UnRAR's, libarchive's errno, errno itself) to a kind once, where they arise.
enum class FailureKind {
    Other,       // nothing a caller treats apart: an I/O error, a bug, anything not named below
    NotFound,    // the file or entry is not there
    Refused,     // whoever was asked said no: no permission, or another program declined it
    NoRoom,      // the disk is full, over quota or past the file size limit
    Damaged,     // the data is not what its format says: cut short, corrupt
    Password,    // it needs a password, which the reader never asks for
    Unsupported, // a kind of file or a feature of one that the reader does not read
    TooLarge,    // beyond a bound the reader keeps (a page's size, a dictionary, a count)
    Empty,       // read to its end, and nothing in it
    Cancelled,   // stopped because its result was no longer wanted
};

// Why something failed: its kind, and the reason in a developer's words ("UnRAR code 12
// (damaged data)") for standard error and tests.
struct Failure {
    FailureKind kind = FailureKind::Other;
    QString reason;

    Failure() = default;
    Failure(FailureKind kind, QString reason) : kind(kind), reason(std::move(reason)) {}
    // A failure no caller tells apart from others (FailureKind::Other).
    explicit Failure(QString reason) : reason(std::move(reason)) {}
};

// Nodiscard, as a dropped result hides a failure: a caller that truly has nothing to do with one
// says so through IgnoreFailure.
template <typename T, typename E = Failure> class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(E failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool has_value() const { return state_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T value_or(T fallback) const& { return has_value() ? value() : std::move(fallback); }

    // Only for a failure.
    const E& error() const { return std::get<1>(state_); }

    // As std::expected: equal to a value when it holds that value, never when it failed.
    friend bool operator==(const Result& result, const T& value) {
        return result.has_value() && result.value() == value;
    }

private:
    std::variant<T, E> state_;
};

// A step with nothing to return but its success.
template <typename E> class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    Result(E failure) : failure_(std::move(failure)) {}

    bool has_value() const { return !failure_.has_value(); }
    explicit operator bool() const { return has_value(); }
    const E& error() const { return *failure_; }

private:
    std::optional<E> failure_;
};

// Writes "what: reason" as one line to standard error (through qWarning, so a test or the
// desktop session may route it).
void WarnFailure(const QString& what, const Failure& failure);

// Drops a result whose failure changes nothing for the caller; `why` says why that is so, for
// whoever reads the call. The one door a result is dropped through, so that every such place
// can be found.
template <typename T, typename E> void IgnoreFailure(const Result<T, E>& result, const char* why) {
    (void)result;
    (void)why;
}
