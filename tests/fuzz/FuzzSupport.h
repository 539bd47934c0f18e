#pragma once
// What every fuzz harness shares: one private application folder for the whole run, and a
// failure that stops the run with the input kept (libFuzzer saves it as a crash).
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// The harness's own application folder (with Data, Library and Temp), made on first use and
// set as AppFolder() and PagesTempFolder(). Removed when the process ends.
const QString& FuzzFolder();

// Writes the bytes to `relative` below FuzzFolder(), replacing the file; returns its path.
QString WriteFuzzFile(const QString& relative, const std::uint8_t* data, std::size_t size);

// Stops the process so that the engine keeps the input; prints what was broken.
[[noreturn]] void FuzzFailure(const char* what, const QString& detail = {});

#define FUZZ_CHECK(condition, detail)                                                              \
    do {                                                                                           \
        if (!(condition)) FuzzFailure(#condition, detail);                                         \
    } while (false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
