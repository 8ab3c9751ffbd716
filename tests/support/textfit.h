#pragma once
// Whether the texts of a window are shown whole at the size it has now. A
// text is cut when it needs more room than its widget gives it:
//  - a QLabel without word wrap: its text's width or height (the label's font,
//    rich text laid out as a document, "&" mnemonics of a label with a buddy,
//    one line per line break) is larger than the label's contents rectangle
//    less its margin and indent;
//  - a word-wrapped QLabel: heightForWidth(width) is larger than its height,
//    or its text, wrapped to that width, is higher or has a word wider;
//  - a check box or radio button: its text (and icon) is wider or higher than
//    the room beside the indicator the style gives it;
//  - a push button: its text (and icon) is wider or higher than the style's
//    contents rectangle of the button;
//  - a group box: its title reaches beyond the box;
//  - any of these: the place where its text is drawn lies partly outside a
//    parent or under an opaque sibling (a layout squeezed below its minimum).
// Hidden widgets and empty texts are not looked at; nor are pictures, and
// texts drawn by widgets of their own (FitLabel scales its font to fill its
// box, so it fits by construction).
#include <QStringList>

class QWidget;

namespace TextFit {
// One line per cut text of `window`'s shown widgets: class, objectName, text,
// the size the text needs and the size it has.
QStringList Problems(QWidget* window);
// The same for one widget: empty when its text fits or it is not looked at.
QString Problem(QWidget* widget);
}
