#pragma once
// The rich-text field of the reply template editor. Tab is typed into the
// text; a right click first moves the caret to the mouse. Pasted text keeps
// what a saved template can hold: HTML and RTF from the clipboard pass
// through RtfDocumentWriter and RtfDocumentReader before they are inserted,
// a picture is inserted as PNG.
#include <QTextEdit>

class ReplyTextEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit ReplyTextEdit(QWidget* parent = nullptr);

    // Public for tests: what a paste of `source` inserts at the caret.
    void InsertMimeData(const QMimeData* source) { insertFromMimeData(source); }

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void mousePressEvent(QMouseEvent* e) override;
};
