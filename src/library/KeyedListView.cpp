/*
 * Calls onCurrentMovedByKey only when a key press moved the current line to another valid line.
 */
#include "library/KeyedListView.h"

void KeyedListView::keyPressEvent(QKeyEvent* event) {
    const QPersistentModelIndex before = currentIndex();
    QListView::keyPressEvent(event);
    if (currentIndex() != before && currentIndex().isValid() && onCurrentMovedByKey)
        onCurrentMovedByKey();
}
