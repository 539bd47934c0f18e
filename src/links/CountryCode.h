#pragma once
// The user's international telephone country code (1, 44, 49, 90 ...), which names the
// link server's folder for the user's country.

// From the C library's telephone data of the user's locale (LC_ALL, LC_TELEPHONE, LANG);
// 0 when that locale is not installed or gives no code.
int UserCountryCode();

// The same for a named locale ("en_GB.UTF-8"); an empty name means the user's locale.
int CountryCodeOfLocale(const char* name);
