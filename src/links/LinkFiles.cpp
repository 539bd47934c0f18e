#include "links/LinkFiles.h"

#include "links/ReplaceFile.h"
#include "platform/AppFolder.h"
#include "platform/LineFileText.h"

#include <QFile>
#include <cerrno>
#include <cstdio>

namespace {

QString DataPath(int n, const char* extension) {
    return AppPath(QStringLiteral("Data/URL%1.%2")
                       .arg(n, 2, 10, QLatin1Char('0'))
                       .arg(QLatin1String(extension)));
}

// rename(2) replaces an existing target in one step, which QFile::rename refuses to do.
Result<void> RenameOver(const QString& from, const QString& to) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return {};
    return Failure{from + QStringLiteral(" -> ") + to + QStringLiteral(": ") +
                   qt_error_string(errno)};
}

// A short-lived file that stays behind is no harm to the link, but worth a line.
void RemoveOrWarn(const QString& path) {
    QFile file(path);
    if (!file.remove() && file.exists())
        WarnFailure(QStringLiteral("Cannot remove ") + path, Failure{file.errorString()});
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
        if (QFile::exists(path)) continue;
        if (const Result<void> made =
                ReplaceFileContent(path, FormatLineFile({QStringLiteral("none")}));
            !made)
            WarnFailure(QStringLiteral("Cannot make a link's placeholder text"), made.error());
    }
}

std::optional<QStringList> ReadLinkText(int n) {
    QFile file(LinkTextPath(n));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return ParseLineFile(bytes);
}

Result<void> ReplaceLink(int n, const QStringList& lines, const QByteArray& picture) {
    const QString newText = LinkNewTextPath(n);
    if (Result<void> written = ReplaceFileContent(newText, FormatLineFile(lines)); !written)
        return written;
    // A copy rather than a rename keeps the tile's picture in place until the new one takes
    // its name. Only the first displaced picture is kept: an existing copy stays.
    const QString oldPicture = LinkOldPicturePath(n);
    bool keptOld = false;
    if (QFile current(LinkPicturePath(n)); current.exists() && !QFile::exists(oldPicture)) {
        keptOld = current.copy(oldPicture);
        if (!keptOld)
            WarnFailure(QStringLiteral("Cannot keep the displaced link picture as ") + oldPicture,
                        Failure{current.errorString()});
    }
    if (Result<void> replaced = ReplaceFileContent(LinkPicturePath(n), picture); !replaced) {
        RemoveOrWarn(newText);
        // Nothing was displaced after all.
        if (keptOld) RemoveOrWarn(oldPicture);
        return replaced;
    }
    if (Result<void> renamed = RenameOver(newText, LinkTextPath(n)); !renamed) {
        RemoveOrWarn(newText);
        return renamed;
    }
    return {};
}
