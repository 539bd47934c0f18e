#pragma once
// Names of user lists as the library editor takes them: what may be typed into a name, and
// which names may become a new list's name. A list's name is also its file's name in the
// Library folder and a line of the main list, so it must stay one plain file name, one line,
// and read as a list entry rather than a book.
#include <QObject>
#include <QString>
#include <QStringView>

// False for the characters a list name never holds: ! " # $ % & ' ( ) * , / : ; < = > ? @
// [ \ ] ^ { | } and é. Everything else passes, the blank, "." "-" "+" "_" and control keys
// included.
bool IsListNameCharacter(char16_t code);

// True when name, already trimmed, can name a user list whatever lists exist: not empty, made
// of characters that may be typed and no control characters, not the name of a built-in list
// ("main", "favorites" in any letter case), not taken for a book by the entry kind test, and
// with a file inside the Library folder.
bool IsUsableListName(QStringView name);

// Swallows the typed characters that IsListNameCharacter refuses, for the line edits that take
// list names. Other keys pass.
class ListNameKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
