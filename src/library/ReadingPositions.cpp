/*
 * Keeps reading places as a vector of book keys and positions, newest first, and converts them to
 * and from the positions file's text. Remember moves a book to the front and trims to kMaxBooks;
 * Text writes each entry with its name escaped. Parse collects one section at a time in a
 * SectionRead and adds it through close when the next section starts or the text ends.
 */
#include "library/ReadingPositions.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

namespace {

// A page index is far below this; a larger number is damage.
constexpr int kMaxPageIndex = 10'000'000;

// The cast keeps UTF-8 bytes at or above 0x80 from counting as control bytes, so they pass through
// unescaped; "%" is escaped so that percent decoding in Parse restores every name exactly.
bool MustEscape(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || c == '%';
}

QByteArray EscapedName(const QString& book) {
    QByteArray out;
    for (const char c : book.toUtf8()) {
        // For example, a line break (byte 10) becomes "%0A": the hex digits "a" are padded to "0a"
        // and upper-cased. A "%" becomes "%25".
        if (MustEscape(c))
            out += '%' + QByteArray::number(static_cast<unsigned char>(c), 16)
                             .rightJustified(2, '0')
                             .toUpper();
        else
            out += c;
    }
    return out;
}

Failure Damaged(int line, const QString& why) {
    return Failure{QStringLiteral("line %1: %2").arg(line).arg(why)};
}

// Only exactly "1" or "0" is accepted; "true" or "01" gives nullopt, which Parse reports as
// damage.
std::optional<bool> Flag(const QString& value) {
    if (value == QLatin1String("1")) return true;
    if (value == QLatin1String("0")) return false;
    return std::nullopt;
}

// One section as it is read: every key it must have, and those it may.
struct SectionRead {
    QString book;
    int firstLine = 0;
    std::optional<int> page;
    std::optional<bool> doublePage;
    bool rightToLeft = false;
};

} // namespace

QString ReadingPositions::BookKey(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Keys are compared exactly, so callers pass keys made by BookKey.
std::optional<ReadingPosition> ReadingPositions::Find(const QString& book) const {
    for (const auto& [key, position] : books_)
        if (key == book) return position;
    return std::nullopt;
}

// Erasing before inserting keeps one entry per book; a new book added to 1000 entries makes 1001,
// and the oldest is cut.
void ReadingPositions::Remember(const QString& book, const ReadingPosition& position) {
    std::erase_if(books_, [&](const auto& entry) { return entry.first == book; });
    books_.insert(books_.begin(), {book, position});
    if (books_.size() > static_cast<size_t>(kMaxBooks)) books_.resize(kMaxBooks);
}

std::vector<QString> ReadingPositions::Books() const {
    std::vector<QString> keys;
    keys.reserve(books_.size());
    for (const auto& entry : books_)
        keys.push_back(entry.first);
    return keys;
}

QByteArray ReadingPositions::Text() const {
    QByteArray text;
    for (const auto& [book, position] : books_) {
        text += '[' + EscapedName(book) + "]\n";
        text += "Page=" + QByteArray::number(position.pageIndex) + '\n';
        text += QByteArray("DoublePage=") + (position.doublePage ? "1" : "0") + '\n';
        text += QByteArray("RightToLeft=") + (position.rightToLeft ? "1" : "0") + "\n\n";
    }
    return text;
}

Result<ReadingPositions> ReadingPositions::Parse(QByteArrayView bytes) {
    if (bytes.contains('\0')) return Failure{QStringLiteral("it holds a NUL byte")};
    QStringDecoder decoder(QStringConverter::Utf8);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) return Failure{QStringLiteral("it is not UTF-8 text")};

    ReadingPositions read;
    std::optional<SectionRead> section;
    // A section ends: it must have its page and mode.
    auto close = [&]() -> std::optional<Failure> {
        // Before the first section there is nothing to close.
        if (!section) return std::nullopt;
        if (!section->page || !section->doublePage)
            return Damaged(section->firstLine,
                           QStringLiteral("the section lacks Page or DoublePage"));
        // A book named again keeps its first section; the later one is checked but dropped.
        if (!read.Find(section->book))
            read.books_.push_back(
                {section->book, {*section->page, *section->doublePage, section->rightToLeft}});
        section.reset();
        return std::nullopt;
    };

    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        QString line = lines.at(i);
        // Handles files with CRLF line ends.
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) ||
            trimmed.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // The size test refuses "[]", whose name is empty.
            if (!line.endsWith(QLatin1Char(']')) || line.size() < 3)
                return Damaged(number, QStringLiteral("a section name is cut short"));
            if (const std::optional<Failure> failure = close()) return *failure;
            // Older books than these are of no use: the file never keeps more.
            if (read.Count() >= kMaxBooks) break;
            const QByteArray name = line.mid(1, line.size() - 2).toUtf8();
            section.emplace();
            section->book = QString::fromUtf8(QByteArray::fromPercentEncoding(name));
            section->firstLine = number;
            continue;
        }
        // The split is at the first "=", so a value may itself hold "=".
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) return Damaged(number, QStringLiteral("neither a section nor a key"));
        if (!section) return Damaged(number, QStringLiteral("a key before the first section"));
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key.compare(QLatin1String("Page"), Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const int page = value.toInt(&ok);
            // Accepted pages run from 0 to kMaxPageIndex.
            if (!ok || page < 0 || page > kMaxPageIndex)
                return Damaged(number, QStringLiteral("Page is not a page index"));
            section->page = page;
        } else if (key.compare(QLatin1String("DoublePage"), Qt::CaseInsensitive) == 0) {
            section->doublePage = Flag(value);
            if (!section->doublePage)
                return Damaged(number, QStringLiteral("DoublePage is not 0 or 1"));
        } else if (key.compare(QLatin1String("RightToLeft"), Qt::CaseInsensitive) == 0) {
            // RightToLeft is optional and stays false when absent.
            const std::optional<bool> flag = Flag(value);
            if (!flag) return Damaged(number, QStringLiteral("RightToLeft is not 0 or 1"));
            section->rightToLeft = *flag;
        }
        // Any other key is a later version's: passed over.
    }
    // Closes the last section, which no following header closes.
    if (const std::optional<Failure> failure = close()) return *failure;
    return read;
}
