/*
 * Writes archives into memory through libarchive. Write makes a writer owned by a unique_ptr, sets
 * the format and options, and opens it with AppendToBuffer so every block it emits lands in one
 * QByteArray. It then adds the items in their order and closes the writer, which writes the final
 * records before the bytes are returned. The four public functions differ only in the format
 * setter and the option string.
 */
#include "support/LibarchiveWriter.h"

#include <archive.h>
#include <archive_entry.h>
#include <memory>

namespace {

struct WriterFree {
    void operator()(archive* writer) const { archive_write_free(writer); }
};
struct EntryFree {
    void operator()(archive_entry* entry) const { archive_entry_free(entry); }
};

// The write callback; it reports the whole block as written, so no short write reaches libarchive.
la_ssize_t AppendToBuffer(archive*, void* buffer, const void* data, size_t size) {
    static_cast<QByteArray*>(buffer)->append(static_cast<const char*>(data),
                                             static_cast<qsizetype>(size));
    return static_cast<la_ssize_t>(size);
}

void AddItem(archive* writer, const ArchiveItem& item) {
    std::unique_ptr<archive_entry, EntryFree> entry(archive_entry_new());
    const QByteArray name = item.name.toUtf8();
    const QByteArray target = item.target.toUtf8();
    archive_entry_set_pathname_utf8(entry.get(), name.constData());
    archive_entry_set_perm(entry.get(), 0644);
    // Every kind starts at 0644 and folders are widened to 0755. Hardlink and FileCopy entries
    // both become regular files that name a link target and carry no data of their own.
    switch (item.kind) {
    case ArchiveItem::Kind::Folder:
        archive_entry_set_filetype(entry.get(), AE_IFDIR);
        archive_entry_set_perm(entry.get(), 0755);
        break;
    case ArchiveItem::Kind::Symlink:
        archive_entry_set_filetype(entry.get(), AE_IFLNK);
        archive_entry_set_symlink_utf8(entry.get(), target.constData());
        break;
    case ArchiveItem::Kind::Hardlink:
    case ArchiveItem::Kind::FileCopy:
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_hardlink_utf8(entry.get(), target.constData());
        break;
    case ArchiveItem::Kind::File:
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_size(entry.get(), item.data.size());
        break;
    }
    // The header goes first; only plain files then get their bytes, matching the size set above.
    archive_write_header(writer, entry.get());
    if (item.kind == ArchiveItem::Kind::File)
        archive_write_data(writer, item.data.constData(), static_cast<size_t>(item.data.size()));
}

QByteArray Write(const std::vector<ArchiveItem>& items, int (*setFormat)(archive*),
                 const char* options) {
    QByteArray out;
    std::unique_ptr<archive, WriterFree> writer(archive_write_new());
    setFormat(writer.get());
    archive_write_set_options(writer.get(), options);
    // A last block of one byte keeps libarchive from padding the output up to a whole block.
    archive_write_set_bytes_in_last_block(writer.get(), 1);
    archive_write_open(writer.get(), &out, nullptr, AppendToBuffer, nullptr);
    for (const ArchiveItem& item : items)
        AddItem(writer.get(), item);
    archive_write_close(writer.get());
    return out;
}

} // namespace

QByteArray WriteZip(const std::vector<ArchiveItem>& items) {
    return Write(items, archive_write_set_format_zip, "zip:hdrcharset=UTF-8,zip:compression=store");
}

QByteArray Write7z(const std::vector<ArchiveItem>& items) {
    return Write(items, archive_write_set_format_7zip, "");
}

QByteArray WriteQuick7z(const std::vector<ArchiveItem>& items) {
    return Write(items, archive_write_set_format_7zip, "7zip:compression=deflate");
}

QByteArray WriteTar(const std::vector<ArchiveItem>& items) {
    return Write(items, archive_write_set_format_pax_restricted, "");
}
