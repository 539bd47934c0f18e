#pragma once
// The comic book widget asks for a cover thumbnail whenever it opens an archive. The maker
// lives with the library's tiles, which themselves read archives, so it is handed in here
// at start-up instead of being called by name.
#include <QString>
#include <functional>

using CoverMakerFunction =
    std::function<void(const QString& archivePath, const QString& folder, int width, int height)>;

// Replaces the maker in use; an empty function makes no covers.
void SetCoverMaker(CoverMakerFunction maker);
void MakeCoverFor(const QString& archivePath, const QString& folder, int width, int height);
