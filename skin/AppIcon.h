#pragma once
// The reader's own icon for menus, docks and file managers: an open comic on a slate tile.
#include <QPainter>
#include <QString>
#include <QStringList>

namespace skin {

// Sizes the icon is drawn at for the hicolor theme, in pixels.
inline constexpr int kAppIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Draws the icon into a size × size box at the origin; vector only, so it also makes the SVG.
void DrawAppIcon(QPainter& p, int size);

// Writes <folder>/hicolor/<n>x<n>/apps/quillzen.png for every size and
// <folder>/hicolor/scalable/apps/quillzen.svg. Returns the problems, empty on success.
QStringList WriteAppIcons(const QString& folder);

} // namespace skin
