#include "platform/NativePath.h"

#include <sys/stat.h>

namespace {

constexpr char16_t kFirstEscape = 0xDC80;
constexpr char16_t kLastEscape = 0xDCFF;
constexpr char16_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The code point of the valid UTF-8 sequence at `at`, and its length; length 0 when the
// bytes there are no valid sequence (a stray byte, a cut or overlong one, a surrogate, or
// beyond U+10FFFF).
char32_t DecodeOne(QByteArrayView bytes, qsizetype at, int& length) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    length = 0;
    int size = 0;
    char32_t least = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        length = 1;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        size = 2;
        least = 0x80;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        size = 3;
        least = 0x800;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        size = 4;
        least = 0x10000;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (at + size > bytes.size()) return 0;
    for (int i = 1; i < size; ++i) {
        const auto next = static_cast<unsigned char>(bytes[at + i]);
        if (!IsContinuation(next)) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    length = size;
    return code;
}

bool IsEscape(char16_t unit) {
    return unit >= kFirstEscape && unit <= kLastEscape;
}

} // namespace

QString PathFromNative(QByteArrayView bytes) {
    QString path;
    path.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        int length = 0;
        const char32_t code = DecodeOne(bytes, at, length);
        if (length == 0) {
            path += QChar(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[at])));
            ++at;
            continue;
        }
        const char32_t one[] = {code};
        path += QString::fromUcs4(one, 1);
        at += length;
    }
    return path;
}

QByteArray NativePath(const QString& path) {
    QByteArray bytes;
    bytes.reserve(path.size());
    QString run;
    const auto flush = [&] {
        bytes += run.toUtf8();
        run.clear();
    };
    for (qsizetype i = 0; i < path.size(); ++i) {
        const QChar unit = path.at(i);
        // A pair is one character, even when its low half lies in the escapes' range.
        if (unit.isHighSurrogate() && i + 1 < path.size() && path.at(i + 1).isLowSurrogate()) {
            run += unit;
            run += path.at(++i);
        } else if (IsEscape(unit.unicode())) {
            flush();
            bytes += static_cast<char>(unit.unicode() - 0xDC00);
        } else if (unit.isSurrogate()) {
            // No name read here holds one; it becomes what Qt would make of it.
            run += QChar(kReplacement);
        } else {
            run += unit;
        }
    }
    flush();
    return bytes;
}

QString DisplayPath(const QString& path) {
    QString shown = path;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QChar unit = shown.at(i);
        if (unit.isHighSurrogate() && i + 1 < shown.size() && shown.at(i + 1).isLowSurrogate())
            ++i;
        else if (unit.isSurrogate())
            shown[i] = QChar(kReplacement);
    }
    return shown;
}

bool IsRegularFile(const QString& path) {
    struct stat status {};
    return !path.isEmpty() && ::stat(NativePath(path).constData(), &status) == 0 &&
           S_ISREG(status.st_mode);
}
