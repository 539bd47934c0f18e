#include "links/LinkFiles.h"

#include "links/ReplaceFile.h"
#include "platform/AppFolder.h"
#include "platform/LineFileText.h"

#include <QFile>
#include <cstdio>

namespace {

QString DataPath(int n, const char* extension) {
    return AppPath(QStringLiteral("Data/URL%1.%2")
                       .arg(n, 2, 10, QLatin1Char('0'))
                       .arg(QLatin1String(extension)));
}

// rename(2) replaces an existing target in one step, which QFile::rename refuses to do.
bool RenameOver(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

QString LinkTextName(int n) {
    return QStringLiteral("URL%1.txt").arg(n, 2, 10, QLatin1Char('0'));
}

QString LinkPictureName(int n) {
    return QStringLiteral("URL%1.jpg").arg(n, 2, 10, QLatin1Char('0'));
}

QString LinkTextPath(int n) {
    return DataPath(n, "txt");
}

QString LinkPicturePath(int n) {
    return DataPath(n, "jpg");
}

QString LinkNewTextPath(int n) {
    return DataPath(n, "bck");
}

QString LinkOldPicturePath(int n) {
    return DataPath(n, "old");
}

void CheckLinkFiles() {
    for (int n = 1; n <= kLinkCount; ++n) {
        const QString path = LinkTextPath(n);
        if (!QFile::exists(path))
            (void)ReplaceFileContent(path, FormatLineFile({QStringLiteral("none")}));
    }
}

std::optional<QStringList> ReadLinkText(int n) {
    QFile file(LinkTextPath(n));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return ParseLineFile(bytes);
}

bool ReplaceLink(int n, const QStringList& lines, const QByteArray& picture) {
    const QString newText = LinkNewTextPath(n);
    if (!ReplaceFileContent(newText, FormatLineFile(lines))) return false;
    // A copy rather than a rename keeps the tile's picture in place until the new one takes
    // its name. Copying refuses an existing target, so the first displaced picture stays.
    const bool keptOld = QFile::copy(LinkPicturePath(n), LinkOldPicturePath(n));
    if (!ReplaceFileContent(LinkPicturePath(n), picture)) {
        QFile::remove(newText);
        // Nothing was displaced after all.
        if (keptOld) QFile::remove(LinkOldPicturePath(n));
        return false;
    }
    if (!RenameOver(newText, LinkTextPath(n))) {
        QFile::remove(newText);
        return false;
    }
    return true;
}
