#pragma once
// A list view of the library editor whose current line, moved with the keyboard (arrows, page
// keys, Home, End, typing a line's first letters), counts as a click on that line: the editor
// opens lists on a click, and a list reached with the keys must open the same way.
#include <QListView>
#include <functional>

class KeyedListView : public QListView {
public:
    using QListView::QListView;

    // Told after a key moved the current line to another one.
    std::function<void()> onCurrentMovedByKey;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
