/*
 * Finds a UTF-8 character-type locale once per process and installs it on the calling thread while
 * a ScopedUtf8Locale lives.
 */
#include "archive/Utf8Locale.h"

#include <initializer_list>
#include <locale.h>

namespace {

// Made once and kept for the life of the process.
locale_t Utf8Locale() {
    static const locale_t locale = [] {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
            if (locale_t l = newlocale(LC_CTYPE_MASK, name, locale_t(nullptr))) return l;
        return locale_t(nullptr);
    }();
    return locale;
}

} // namespace

ScopedUtf8Locale::ScopedUtf8Locale() {
    // Without any UTF-8 locale, previous_ stays null, so nothing is switched or restored.
    if (locale_t utf8 = Utf8Locale()) previous_ = uselocale(utf8);
}

ScopedUtf8Locale::~ScopedUtf8Locale() {
    if (previous_) uselocale(previous_);
}
