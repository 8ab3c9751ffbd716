/*
 * Decides where a format change lands and merges it there: the selection, the word around the
 * caret, or the cursor's own format for text typed next. Apply asks InsideWord for the middle
 * case.
 */
#include "textstyleapplier.h"

#include <QTextBlock>
#include <QTextCursor>

bool TextStyleApplier::InsideWord(const QTextCursor& cursor)
{
    if (cursor.hasSelection())
        return false;
    const QString text = cursor.block().text();
    const int at = cursor.positionInBlock();
    // Letters, digits and underscores count as word characters. An index outside the block counts
    // as none, so a caret at the block's start or end is never inside.
    auto wordChar = [&](int i) { return i >= 0 && i < text.size() && (text.at(i).isLetterOrNumber() || text.at(i) == u'_'); };
    return wordChar(at - 1) && wordChar(at);
}

TextStyleApplier::Target TextStyleApplier::Apply(QTextCursor& cursor, const QTextCharFormat& change)
{
    if (cursor.hasSelection()) {
        cursor.mergeCharFormat(change);
        return Target::Selection;
    }
    if (InsideWord(cursor)) {
        // Selecting on a copy leaves the caller's caret where it was and without a selection.
        QTextCursor word = cursor;
        word.select(QTextCursor::WordUnderCursor);
        word.mergeCharFormat(change);
        return Target::Word;
    }
    cursor.mergeCharFormat(change);
    return Target::NewText;
}
