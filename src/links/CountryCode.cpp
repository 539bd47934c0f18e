#include "links/CountryCode.h"

#include <charconv>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

int CountryCodeOfLocale(const char* name) {
#ifdef __GLIBC__
    // A locale object of our own: reading it is safe on any thread and leaves the process's
    // locale alone.
    const locale_t locale = newlocale(LC_TELEPHONE_MASK, name, static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) return 0;
    const char* prefix = nl_langinfo_l(_NL_TELEPHONE_INT_PREFIX, locale);
    int code = 0;
    if (prefix) {
        const char* end = prefix + std::strlen(prefix);
        const auto [rest, error] = std::from_chars(prefix, end, code);
        if (error != std::errc() || rest != end || code < 0) code = 0;
    }
    freelocale(locale);
    return code;
#else
    (void)name;
    return 0;
#endif
}

int UserCountryCode() {
    return CountryCodeOfLocale("");
}
