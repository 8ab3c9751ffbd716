/*
 * Extends QTextEdit for the reply template editor. Tab is typed into the text, and a right click
 * moves the caret to the mouse before the base handler runs. Pastes are filtered. A picture
 * becomes a PNG resource named by the SHA-1 of its bytes. RTF, tried before HTML, or HTML is
 * loaded into a scratch document, written to RTF and read back, so only what that round trip keeps
 * is inserted. Plain text is inserted as it is.
 */
#include "replytextedit.h"

#include "rtfdocumentreader.h"
#include "rtfdocumentwriter.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>

namespace {

// Both paste methods check these types in this order, so the first one listed that is present is
// used.
const QStringList& rtfMimeTypes()
{
    static const QStringList types{QStringLiteral("text/rtf"), QStringLiteral("application/rtf"),
                                   QStringLiteral("text/richtext")};
    return types;
}

} // namespace

ReplyTextEdit::ReplyTextEdit(QWidget* parent) : QTextEdit(parent)
{
    setTabChangesFocus(false);
    setAcceptRichText(true);
}

bool ReplyTextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    for (const QString& type : rtfMimeTypes())
        if (source->hasFormat(type))
            return true;
    // Accepting images here lets a clipboard that holds only a picture enable paste.
    return source->hasImage() || QTextEdit::canInsertFromMimeData(source);
}

void ReplyTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source || isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    if (source->hasImage()) {
        const QImage image = qvariant_cast<QImage>(source->imageData());
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (image.isNull() || !image.save(&buffer, "PNG"))
            return;
        // Because the name comes from the content hash, pasting the same picture twice gives the
        // same name, and the resource entry is replaced with identical bytes.
        const QString name = QStringLiteral("rtfimage:%1.png")
                                 .arg(QString::fromLatin1(QCryptographicHash::hash(png, QCryptographicHash::Sha1).toHex()));
        document()->addResource(QTextDocument::ImageResource, QUrl(name), png);
        QTextImageFormat f;
        f.setName(name);
        f.setWidth(image.width());
        f.setHeight(image.height());
        cursor.insertImage(f);
        setTextCursor(cursor);
        return;
    }
    QTextDocument pasted;
    pasted.setDefaultFont(document()->defaultFont());
    bool rich = false;
    for (const QString& type : rtfMimeTypes()) {
        if (source->hasFormat(type)) {
            RtfDocumentReader::read(source->data(type), pasted);
            rich = true;
            break;
        }
    }
    if (!rich && source->hasHtml()) {
        pasted.setHtml(source->html());
        rich = true;
    }
    if (!rich) {
        if (source->hasText())
            cursor.insertText(source->text());
        setTextCursor(cursor);
        return;
    }
    // Only what a saved template can hold.
    QTextDocument kept;
    kept.setDefaultFont(document()->defaultFont());
    RtfDocumentReader::read(RtfDocumentWriter::write(pasted), kept);
    // Images in kept are resources of kept, which is destroyed on return. Each one is copied into
    // this editor's document so the inserted fragment still finds it.
    for (QTextBlock b = kept.begin(); b.isValid(); b = b.next()) {
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat()) {
                const QUrl url(f.toImageFormat().name());
                document()->addResource(QTextDocument::ImageResource, url, kept.resource(QTextDocument::ImageResource, url));
            }
        }
    }
    cursor.insertFragment(QTextDocumentFragment(&kept));
    setTextCursor(cursor);
}

void ReplyTextEdit::mousePressEvent(QMouseEvent* e)
{
    // Moving the caret first makes the context menu act at the clicked spot.
    if (e->button() == Qt::RightButton)
        setTextCursor(cursorForPosition(e->position().toPoint()));
    QTextEdit::mousePressEvent(e);
}
