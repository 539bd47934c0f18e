#include "archive/PageOrder.h"

#include <QCollator>
#include <algorithm>

void SortPages(QStringList& pages) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    std::stable_sort(pages.begin(), pages.end(), [&](const QString& a, const QString& b) {
        return collator.compare(a, b) < 0;
    });
}
