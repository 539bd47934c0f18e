/*
 * A cover of the same name is reloaded only when its file identity differs from the one recorded
 * when shown.
 */
#include "library/BookWidget.h"

void TBookWidget::SetBookCoverImage(const QString& fileName) {
    const Result<FileIdentity> file = FileIdentityOf(fileName);
    if (fileName == PictureFile() && file && !(*file == shownFile_))
        ReloadPictureFile();
    else
        SetPictureFile(fileName);
    if (PictureFile() == fileName) shownFile_ = file.value_or(FileIdentity{});
}
