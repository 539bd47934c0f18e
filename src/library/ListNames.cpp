/*
 * Decides which characters and names a user list may take, and filters key presses in name fields
 * by the same character test. IsUsableListName adds a control-character check to that test, then
 * refuses built-in and book-like names before requiring a list file path.
 */
#include "library/ListNames.h"

#include "library/BookListEntries.h"
#include "library/BookListFiles.h"

#include <QKeyEvent>

bool IsListNameCharacter(char16_t code) {
    return !((code >= 33 && code <= 42) || code == 44 || code == 47 || (code >= 58 && code <= 64) ||
             (code >= 91 && code <= 94) || (code >= 123 && code <= 125) || code == 233);
}

bool IsUsableListName(QStringView name) {
    if (name.isEmpty()) return false;
    for (const QChar c : name)
        if (c.unicode() < 32 || c.unicode() == 127 || !IsListNameCharacter(c.unicode()))
            return false;
    if (IsMainListName(name) || IsFavoritesListName(name)) return false;
    if (IsBookEntry(name)) return false;
    return ListFilePath(ListFileOfName(name.toString())).has_value();
}

// A key press whose text holds any refused character is consumed whole by returning true; other
// events go to the base filter.
bool ListNameKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        for (const QChar c : text)
            if (!IsListNameCharacter(c.unicode())) return true;
    }
    return QObject::eventFilter(watched, event);
}
