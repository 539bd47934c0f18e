#pragma once
// Pictures of the shelf tiles that are not book covers, and the default pictures of the three
// link tiles. All are 115 × 160, the size of a cover thumbnail, so they stand among the covers
// exactly like a book. The lower fifth stays quiet where the shelf draws a caption box.
#include <QImage>

namespace skin {

inline constexpr QSize kTilePictureSize(115, 160);

QImage DrawFavoritesTile();      // leads from the main list to the books read last
QImage DrawMainTile();           // leads back to the main list
QImage DrawFolderTile();         // a user list that has no picture of its own yet
QImage DrawMissingBookTile();    // a book whose file is gone
QImage DrawNoCoverTile();        // a book whose archive gives no page to make a cover of
QImage DrawCoverComingTile();    // a book whose cover is still being made
QImage DrawLinkTile(int number); // 1 to 3: stands in until the first links arrive

} // namespace skin
