#pragma once
// Where a style change made with the editor's buttons goes: to the selection
// when there is one; otherwise to the whole word around the caret when the
// caret stands strictly inside a word ("Wo|rt"); otherwise it becomes the
// style of the text typed next at the caret ("Wort |", "|Wort").
#include <QTextCharFormat>

class QTextCursor;

class TextStyleApplier {
public:
    enum class Target { Selection, Word, NewText };

    // Merges `change` into the text the rule picks; for NewText into the
    // cursor's own format (the caller hands that cursor back to its editor).
    static Target Apply(QTextCursor& cursor, const QTextCharFormat& change);
    // Whether the caret stands between two letters or digits of one word.
    static bool InsideWord(const QTextCursor& cursor);
};
