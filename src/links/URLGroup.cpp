#include "links/URLGroup.h"

#include "platform/AppFolder.h"
#include "platform/LineFileText.h"

#include <QFile>
#include <optional>

namespace {

// The first line of a link's text file, as stored; nothing when the file is missing,
// unreadable or empty. Its lines end as a book list's do.
std::optional<QString> FirstLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QStringList lines = ParseLineFile(file.readAll());
    if (lines.isEmpty()) return std::nullopt;
    return lines.front();
}

} // namespace

QString LinkTextFile(int n) {
    return AppPath(QStringLiteral("Data/URL%1.txt").arg(n, 2, 10, QLatin1Char('0')));
}

QString LinkPictureFile(int n) {
    return AppPath(QStringLiteral("Data/URL%1.jpg").arg(n, 2, 10, QLatin1Char('0')));
}

TURLGroup::TURLGroup() : TZoomTileGroup(QSize(158, 600)) {
    for (int n = 1; n <= kLinkTiles; ++n) {
        auto tile = std::make_unique<TURLWidget>();
        tile->SetPosition(5, 15 + 195 * (n - 1));
        tile->maxWidth = kTilePictureWidth;
        tile->maxHeight = kTilePictureHeight;
        if (std::optional<QString> url = FirstLine(LinkTextFile(n))) tile->URL = *url;
        tile->Text.clear();
        tile->ZoomPercentage = 20;
        TURLWidget* added = AddTile(std::move(tile));
        // Only now: the frames take their background from the group's first child.
        added->SetURLImage(LinkPictureFile(n));
        Tiles[static_cast<size_t>(n - 1)] = added;
    }
}

void TURLGroup::ReloadLinkTile(int n) {
    if (n < 1 || n > kLinkTiles) return;
    TURLWidget& tile = *Tiles[static_cast<size_t>(n - 1)];
    if (std::optional<QString> url = FirstLine(LinkTextFile(n))) tile.URL = *url;
    if (tile.URLImage() == LinkPictureFile(n))
        tile.ReloadURLImage();
    else
        tile.SetURLImage(LinkPictureFile(n));
}
