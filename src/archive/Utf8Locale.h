#pragma once
// Switches the calling thread to a UTF-8 character type while it lives.
//
// Both archive libraries convert between bytes and wide characters with the C library's
// multibyte functions, which follow the locale. Under the C locale every non-ASCII name (and
// every non-ASCII archive path) would be mangled, so the libraries always run under UTF-8, the
// encoding Qt uses for file names too. Only this thread is affected.
#include <clocale>

class ScopedUtf8Locale {
public:
    ScopedUtf8Locale();
    ~ScopedUtf8Locale();
    ScopedUtf8Locale(const ScopedUtf8Locale&) = delete;
    ScopedUtf8Locale& operator=(const ScopedUtf8Locale&) = delete;

private:
    locale_t previous_ = nullptr;
};
