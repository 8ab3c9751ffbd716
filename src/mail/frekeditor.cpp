/*
 * Edits the subject and rich-text body of one reply template, chosen by game and kind and stored
 * through MailTemplateStore with the body as RTF. SetID and SetMailText both save pending edits
 * first and refuse to switch when that save fails. LoadMailText then fills the fields and records
 * in m_loadedGame and m_loadedLayout where the shown text came from, and SaveMailText writes back
 * to exactly that place. The toolbar's style actions mirror the character format at the cursor,
 * and when triggered they pass a format change through TextStyleChanged to TextStyleApplier.
 */
#include "frekeditor.h"

#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/rscaptions.h"
#include "core/rscore.h"
#include "mailtemplatestore.h"
#include "replytextedit.h"
#include "rskeditor.h"
#include "rtfdocumentreader.h"
#include "rtfdocumentwriter.h"
#include "textstyleapplier.h"
#include "textstyledialog.h"

#include <QAction>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Every load resets both fields to this font, so a template without stored formatting is shown in
// it.
QFont templateFont() { return QFont(QStringLiteral("Arial"), 12); }

} // namespace

TfreKEditor::TfreKEditor(QWidget* AOwner) : TPoFrame(AOwner)
{
    setObjectName(QStringLiteral("freKEditor"));
    grpMailSubject = new QGroupBox(this);
    mmoSubject = new QPlainTextEdit(grpMailSubject);
    mmoSubject->setObjectName(QStringLiteral("mmoSubject"));
    mmoSubject->setFont(templateFont());
    // The height fits two lines of the template font plus 12 pixels for frame and margins.
    mmoSubject->setFixedHeight(mmoSubject->fontMetrics().lineSpacing() * 2 + 12);
    auto* subjectLayout = new QVBoxLayout(grpMailSubject);
    subjectLayout->addWidget(mmoSubject);

    grpMailBody = new QGroupBox(this);
    ToBSecond = new QToolBar(grpMailBody);
    Editor = new ReplyTextEdit(grpMailBody);
    Editor->setObjectName(QStringLiteral("Editor"));
    auto* bodyLayout = new QVBoxLayout(grpMailBody);
    bodyLayout->addWidget(ToBSecond);
    bodyLayout->addWidget(Editor, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grpMailSubject);
    layout->addWidget(grpMailBody, 1);

    // Each style action shows its own effect: its font is the frame's font with that one property
    // switched on through the QFont setter passed in.
    auto styleAction = [this](const char* name, void (QFont::*set)(bool)) {
        auto* a = new QAction(this);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        QFont f = font();
        (f.*set)(true);
        a->setFont(f);
        ToBSecond->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] { StyleActionExecuted(a); });
        return a;
    };
    ACFontBold = styleAction("ACFontBold", &QFont::setBold);
    ACFontItalic = styleAction("ACFontItalic", &QFont::setItalic);
    ACFontUnderline = styleAction("ACFontUnderline", &QFont::setUnderline);
    ACFontStrikeout = styleAction("ACFontStrikeout", &QFont::setStrikeOut);
    ACFontStyle = new QAction(this);
    ACFontStyle->setObjectName(QStringLiteral("ACFontStyle"));
    ToBSecond->addAction(ACFontStyle);
    connect(ACFontStyle, &QAction::triggered, this, [this] { FontStyleExecute(); });

    FTextStyleForm = new TextStyleDialog(this);

    connect(Editor, &QTextEdit::currentCharFormatChanged, this, [this] { ChangeActionState(); });
    connect(Editor, &QTextEdit::cursorPositionChanged, this, [this] { ChangeActionState(); });

    Editor->setFont(templateFont());
    Editor->setReadOnly(true); // until a game's template is loaded
    mmoSubject->setReadOnly(true);
    LocalizeFrame();
}

TfreKEditor::~TfreKEditor() = default;

void TfreKEditor::LocalizeFrame()
{
    FillResStrings();
    FTextStyleForm->LocalizeDialog();
}

void TfreKEditor::FillResStrings()
{
    grpMailSubject->setTitle(rsSubjectLine);
    grpMailSubject->setToolTip(rsHintEditSubject);
    grpMailBody->setTitle(rsMessage);
    grpMailBody->setToolTip(rsHintEditMessageBody);
    ACFontBold->setText(rsBtnBold);
    ACFontBold->setToolTip(rsHintBold);
    ACFontItalic->setText(rsBtnItalic);
    ACFontItalic->setToolTip(rsHintItalic);
    ACFontUnderline->setText(rsBtnUnderline);
    ACFontUnderline->setToolTip(rsHintUnderline);
    ACFontStrikeout->setText(rsBtnStrikeThrough);
    ACFontStrikeout->setToolTip(rsHintStrikeThrough);
    ACFontStyle->setText(rsBtnFontStyle);
    ACFontStyle->setToolTip(rsHintFontSizeColor);
}

bool TfreKEditor::SetID(int AValue)
{
    if (!SaveMailText())
        return false;
    // Only the game changes here; the shown text stays until SetMailText loads the new game's
    // template.
    FID_Game = AValue;
    return true;
}

bool TfreKEditor::SetMailText(TMailLayout aMailLayout)
{
    if (!SaveMailText())
        return false;
    FMailLayout = aMailLayout;
    LoadMailText(aMailLayout);
    return true;
}

void TfreKEditor::LoadMailText(TMailLayout aMailLayout)
{
    Editor->clear();
    mmoSubject->clear();
    Editor->setFont(templateFont());
    mmoSubject->setFont(templateFont());
    Editor->setCurrentFont(templateFont());
    // m_loadedGame stays -1 unless the load succeeds, so SaveMailText never writes an empty or
    // failed editor over a stored template.
    m_loadedGame = -1;
    m_loadedLayout = aMailLayout;
    bool ok = FID_Game > 0;
    if (ok) {
        try {
            const std::optional<MailTemplate> t = MailTemplateStore(dmBrelvantix->db()).Load(FID_Game, aMailLayout);
            // A missing template, or a NULL part of one, leaves that field empty.
            if (t && !t->BodyNull)
                RtfDocumentReader::read(t->Body, *Editor->document());
            if (t && !t->SubjectNull)
                mmoSubject->setPlainText(t->Subject);
            m_loadedGame = FID_Game;
        } catch (const DbError& e) {
            ok = false;
            MsgDialog(rsMessage, pasFormat(rsErrorLoading, {e.text()}), mtError, {mbOK});
        }
    }
    // Without a game, or after a load error, both fields are read-only.
    Editor->setReadOnly(!ok);
    mmoSubject->setReadOnly(!ok);
    Editor->document()->clearUndoRedoStacks(); // undo never empties a loaded template
    mmoSubject->document()->clearUndoRedoStacks();
    // Filling the fields counted as changes. Clearing the flags makes Modified() report only the
    // user's edits.
    Editor->document()->setModified(false);
    mmoSubject->document()->setModified(false);
    Editor->moveCursor(QTextCursor::Start);
    ChangeActionState();
}

bool TfreKEditor::Modified() const
{
    return Editor->document()->isModified() || mmoSubject->document()->isModified();
}

QString TfreKEditor::SubjectText() const { return mmoSubject->toPlainText(); }

QByteArray TfreKEditor::BodyRtf() const { return RtfDocumentWriter::write(*Editor->document()); }

bool TfreKEditor::SaveMailText()
{
    // When nothing was edited or nothing was loaded, this returns true without touching the
    // database.
    if (!Modified() || m_loadedGame <= 0)
        return true;
    try {
        MailTemplateStore(dmBrelvantix->db()).Save(m_loadedGame, m_loadedLayout, SubjectText(), BodyRtf());
    } catch (const DbError& e) {
        MsgDialog(rsMessage, rsMsgSaveImageError.text() + QLatin1Char(' ') + e.text(), mtError, {mbOK});
        // On failure the modified flags stay set, so the next save tries again.
        return false;
    }
    Editor->document()->setModified(false);
    mmoSubject->document()->setModified(false);
    return true;
}

void TfreKEditor::ChangeActionState()
{
    // Set while the check states follow the cursor; StyleActionExecuted ignores any action that
    // fires in the meantime.
    FActionStateChanging = true;
    const QTextCharFormat f = Editor->currentCharFormat();
    // Demibold and heavier weights count as bold.
    ACFontBold->setChecked(f.fontWeight() >= QFont::DemiBold);
    ACFontItalic->setChecked(f.fontItalic());
    ACFontUnderline->setChecked(f.underlineStyle() != QTextCharFormat::NoUnderline);
    ACFontStrikeout->setChecked(f.fontStrikeOut());
    FActionStateChanging = false;
}

void TfreKEditor::StyleActionExecuted(QAction* action)
{
    if (FActionStateChanging)
        return;
    // The action's check state has already flipped: checked now means "add".
    const bool add = action->isChecked();
    QTextCharFormat change;
    if (action == ACFontBold) {
        change.setFontWeight(add ? QFont::Bold : QFont::Normal);
    } else if (action == ACFontItalic) {
        change.setFontItalic(add);
    } else if (action == ACFontUnderline) {
        change.setUnderlineStyle(add ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline);
        // Switching single underline on or off also clears the double-underline property, so the
        // two never combine.
        change.setProperty(RtfDocumentWriter::DoubleUnderlineProperty, false);
    } else if (action == ACFontStrikeout) {
        change.setFontStrikeOut(add);
    }
    TextStyleChanged(change);
}

void TfreKEditor::FontStyleExecute()
{
    // The dialog starts from the format at the cursor, and the change applies only when the dialog
    // is accepted.
    FTextStyleForm->SetStyle(Editor->currentCharFormat());
    if (FTextStyleForm->exec() == QDialog::Accepted)
        TextStyleChanged(FTextStyleForm->Style());
}

void TfreKEditor::TextStyleChanged(const QTextCharFormat& change)
{
    // A read-only editor or an empty change leaves nothing to apply.
    if (Editor->isReadOnly() || change.properties().isEmpty())
        return;
    QTextCursor cursor = Editor->textCursor();
    // textCursor() returns a copy. When the applier targets new text, the changed copy is handed
    // back so the next typed characters take the format.
    if (TextStyleApplier::Apply(cursor, change) == TextStyleApplier::Target::NewText)
        Editor->setTextCursor(cursor);
    ChangeActionState();
    // Focus returns to the editor after a toolbar click.
    Editor->setFocus();
}
