// ComicInfo.xml files: any bytes read without a fault, within the time of one pass over them,
// and what is read stays within the fields' bounds.
#include "FuzzSupport.h"
#include "archive/ComicInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray xml(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<ComicInfo> info = ParseComicInfo(xml);
    if (!info) return 0;
    FUZZ_CHECK(xml.size() <= kMaxComicInfoBytes, QString::number(xml.size()));
    for (const QString* field : {&info->series, &info->number, &info->title}) {
        FUZZ_CHECK(field->size() <= kMaxComicInfoFieldChars, *field);
        FUZZ_CHECK(*field == field->simplified(), *field);
    }
    const QString caption = ComicInfoCaption(*info);
    FUZZ_CHECK(caption.size() <= 3 * kMaxComicInfoFieldChars + 4, caption);
    return 0;
}
