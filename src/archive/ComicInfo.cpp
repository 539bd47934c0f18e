#include "archive/ComicInfo.h"

#include <QXmlStreamReader>

namespace {

// ComicInfo nests three deep at most (ComicInfo, Pages, Page); a document far deeper is built
// to make a parser work, not to describe a comic.
constexpr int kMaxDepth = 8;

QString Field(const QString& text) {
    return text.simplified().left(kMaxComicInfoFieldChars);
}

// Takes the element the reader stands on, when it is a field we use, into `info`. False when
// the field is not plain text.
bool ReadField(QXmlStreamReader& xml, ComicInfo& info) {
    const QStringView name = xml.name();
    QString* field = nullptr;
    if (name == u"Series")
        field = &info.series;
    else if (name == u"Number")
        field = &info.number;
    else if (name == u"Title")
        field = &info.title;
    else if (name != u"Manga")
        return true;
    // A field holding elements of its own is no field of the format.
    const QString text = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (xml.hasError()) return false;
    if (field)
        *field = Field(text);
    else
        info.rightToLeft = text.trimmed().compare(u"YesAndRightToLeft", Qt::CaseInsensitive) == 0;
    return true;
}

} // namespace

std::optional<ComicInfo> ParseComicInfo(const QByteArray& bytes) {
    if (bytes.size() > kMaxComicInfoBytes) return std::nullopt;
    QXmlStreamReader xml(bytes);
    ComicInfo info;
    int depth = 0;
    bool rootSeen = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            // Entities are where a small file expands into gigabytes; the format has none.
            return std::nullopt;
        case QXmlStreamReader::StartElement:
            if (++depth > kMaxDepth) return std::nullopt;
            if (depth == 1) {
                if (rootSeen || xml.name() != u"ComicInfo") return std::nullopt;
                rootSeen = true;
            } else if (depth == 2) {
                if (!ReadField(xml, info)) return std::nullopt;
                // readElementText went on to the field's end element.
                if (xml.tokenType() == QXmlStreamReader::EndElement) --depth;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    if (xml.hasError() || !rootSeen) return std::nullopt;
    return info;
}

QString ComicInfoCaption(const ComicInfo& info) {
    QString head = info.series;
    if (!info.number.isEmpty() && (!head.isEmpty() || !info.title.isEmpty()))
        head += (head.isEmpty() ? QStringLiteral("#") : QStringLiteral(" #")) + info.number;
    if (head.isEmpty()) return info.title;
    if (info.title.isEmpty()) return head;
    return head + QStringLiteral(": ") + info.title;
}
