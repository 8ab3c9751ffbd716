// The reply template editor on a real database: loading, saving when the kind
// or the game changes, a failed save, and the style buttons and dialog.
#include "core/dmbrelvantix.h"
#include "mail/frekeditor.h"
#include "mail/mailtemplatestore.h"
#include "mail/replytextedit.h"
#include "mail/rtfdocumentreader.h"
#include "mail/rtfdocumentwriter.h"
#include "mail/textstyledialog.h"
#include "support/msgdialogscript.h"
#include "support/testprogramfolder.h"

#include <QAction>
#include <QFontComboBox>
#include <QDoubleSpinBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

namespace {

// Builds a one-paragraph document in Arial 12 and writes it as RTF. The tests use it to seed
// templates in the editor's own format.
QByteArray rtfOf(const QString& text)
{
    QTextDocument d;
    d.setDefaultFont(QFont("Arial", 12));
    QTextCursor(&d).insertText(text);
    return RtfDocumentWriter::write(d);
}

// The template opened and saved again.
QByteArray savedAgain(const QByteArray& rtf)
{
    QTextDocument d;
    RtfDocumentReader::read(rtf, d);
    return RtfDocumentWriter::write(d);
}

// Gives the plain text of an RTF body, so stored bodies can be compared without their formatting
// codes.
QString plainOf(const QByteArray& rtf)
{
    QTextDocument d;
    RtfDocumentReader::read(rtf, d);
    return d.toPlainText();
}

// The text goes in as key clicks, so it passes through the editor's key handling as typing would
// and marks the template modified.
void type(TfreKEditor& e, const QString& text) { QTest::keyClicks(e.Editor, text); }

// The confirmation template of game 7, as the mail page opens it.
void openConfirmation(TfreKEditor& e)
{
    // The game is set before the kind; the template is loaded for the game already set.
    e.SetID(7);
    e.SetMailText(mlConfirm);
}

// Whether every character of [from, to) is bold.
bool bold(QTextDocument* d, int from, int to)
{
    // A cursor's char format is the format of the character before its position. Position i + 1 is
    // therefore used to test character i: i = 0 checks position 1, the first character. Any weight
    // from Bold upward counts.
    for (int i = from; i < to; ++i) {
        QTextCursor c(d);
        c.setPosition(i + 1);
        if (c.charFormat().fontWeight() < QFont::Bold)
            return false;
    }
    return true;
}

} // namespace

class TestFreKEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void firstVisitShowsAnEmptyTemplateInArial12();
    void subjectAloneIsSavedWhenTheKindChanges();
    void switchingKindStoresTheShownAndShowsTheStored();
    void switchingGameFilesEditsUnderTheirGame();
    void failedSaveKeepsTextAndKind_data();
    void failedSaveKeepsTextAndKind();
    void failedLoadLeavesTheEditorReadOnly();
    void styleGoesToSelectionWordOrNewText_data();
    void styleGoesToSelectionWordOrNewText();
    void buttonsFollowTheCaret();
    void fontDialogSetsFontSizeAndColour();
    void fontDialogConfirmedUnchangedChangesNothing();
    void tabAndRightClick();
    void pasteKeepsWhatATemplateCanHold();
    void pastedPictureIsKeptAsPng();

private:
    // The folder owns the database, and m_db points into it. That is why cleanupTestCase clears
    // the pointer before releasing the folder.
    std::unique_ptr<TestProgramFolder> m_folder;
    Db* m_db = nullptr;
};

void TestFreKEditor::initTestCase()
{
    m_folder = std::make_unique<TestProgramFolder>();
    m_db = &m_folder->openDatabase()->db();
}

void TestFreKEditor::cleanupTestCase()
{
    m_db = nullptr;
    m_folder.reset();
}

// Every case starts without templates.
void TestFreKEditor::init()
{
    // A failure hook left over from an earlier case is removed before the DELETE. Otherwise it
    // could throw while the table is being cleared.
    m_db->beforeExec = nullptr;
    m_db->exec(QStringLiteral("DELETE FROM MailTexte"));
}

void TestFreKEditor::firstVisitShowsAnEmptyTemplateInArial12()
{
    TfreKEditor e;
    QVERIFY(e.SetID(7));
    QVERIFY(e.SetMailText(mlConfirm));
    QCOMPARE(e.Editor->toPlainText(), QString());
    QCOMPARE(e.mmoSubject->toPlainText(), QString());
    QCOMPARE(e.Editor->document()->defaultFont().family(), QStringLiteral("Arial"));
    QCOMPARE(e.Editor->document()->defaultFont().pointSize(), 12);
    QCOMPARE(e.mmoSubject->font().family(), QStringLiteral("Arial"));
    // The editor is not modified after a load. The switch that follows therefore stores nothing,
    // and the count stays 0.
    QVERIFY(!e.Modified());
    QVERIFY(e.SetMailText(mlCancel)); // nothing typed: nothing stored
    QCOMPARE(m_db->value("SELECT COUNT(*) FROM MailTexte").toInt(), 0);

    type(e, "Hallo");
    QVERIFY(e.SaveMailText());
    const QByteArray body = MailTemplateStore(*m_db).Load(7, mlCancel)->Body;
    // RTF gives font sizes in half points, so 12 pt appears as \fs24.
    QVERIFY(body.contains("{\\fonttbl{\\f0\\fnil Arial;}}"));
    QVERIFY(body.contains("\\plain\\f0\\fs24 Hallo"));
}

void TestFreKEditor::subjectAloneIsSavedWhenTheKindChanges()
{
    TfreKEditor e;
    openConfirmation(e);
    e.mmoSubject->setFocus();
    e.mmoSubject->insertPlainText(QStringLiteral("Bestätigung Ihrer Anmeldung – 20 €"));
    // A subject alone counts as a change, so switching the kind stores it with an empty body.
    QVERIFY(e.SetMailText(mlFree));
    const auto stored = MailTemplateStore(*m_db).Load(7, mlConfirm);
    QVERIFY(stored.has_value());
    QCOMPARE(stored->Subject, QStringLiteral("Bestätigung Ihrer Anmeldung – 20 €"));
    QCOMPARE(plainOf(stored->Body), QString());
    QCOMPARE(e.MailLayout(), mlFree);
    QCOMPARE(e.mmoSubject->toPlainText(), QString());
}

void TestFreKEditor::switchingKindStoresTheShownAndShowsTheStored()
{
    MailTemplateStore(*m_db).Save(7, mlCancel, QStringLiteral("Absage"), rtfOf(QStringLiteral("Leider voll")));
    TfreKEditor e;
    openConfirmation(e);
    type(e, "Willkommen");
    QVERIFY(e.SetMailText(mlCancel));
    QCOMPARE(plainOf(MailTemplateStore(*m_db).Load(7, mlConfirm)->Body), QStringLiteral("Willkommen"));
    QCOMPARE(e.Editor->toPlainText(), QStringLiteral("Leider voll"));
    QCOMPARE(e.mmoSubject->toPlainText(), QStringLiteral("Absage"));
    QVERIFY(!e.Modified());
    // The undo history is cleared after a load, so undo cannot bring back text from the previous
    // kind.
    QVERIFY(!e.Editor->document()->isUndoAvailable());
    QVERIFY(!e.Editor->isReadOnly());
}

void TestFreKEditor::switchingGameFilesEditsUnderTheirGame()
{
    MailTemplateStore(*m_db).Save(8, mlConfirm, QStringLiteral("acht"), rtfOf(QStringLiteral("Spiel acht")));
    TfreKEditor e;
    openConfirmation(e);
    type(e, "sieben");
    // Switching the game first stores the edit under game 7, where it was loaded. It does not show
    // game 8's template until a kind is chosen.
    QVERIFY(e.SetID(8));
    QCOMPARE(plainOf(MailTemplateStore(*m_db).Load(7, mlConfirm)->Body), QStringLiteral("sieben"));
    QCOMPARE(MailTemplateStore(*m_db).Load(8, mlConfirm)->Subject, QStringLiteral("acht"));
    e.SetMailText(mlConfirm);
    QCOMPARE(e.Editor->toPlainText(), QStringLiteral("Spiel acht"));
    QCOMPARE(e.Id(), 8);
}

void TestFreKEditor::failedSaveKeepsTextAndKind_data()
{
    QTest::addColumn<bool>("switchGame"); // else the kind
    QTest::newRow("switching the kind") << false;
    QTest::newRow("switching the game") << true;
}

void TestFreKEditor::failedSaveKeepsTextAndKind()
{
    QFETCH(bool, switchGame);
    MsgDialogScript dialogs;
    TfreKEditor e;
    openConfirmation(e);
    type(e, "Text");
    // Every UPDATE throws. The count check below shows that no row was inserted either.
    m_db->beforeExec = [](const QString& sql) {
        if (sql.startsWith("UPDATE"))
            throw DbError(QStringLiteral("database is locked"));
    };
    QVERIFY(!(switchGame ? e.SetID(8) : e.SetMailText(mlCancel)));
    m_db->beforeExec = nullptr;
    // The failure is reported once, and the editor keeps its text, kind, game and modified state.
    QCOMPARE(dialogs.texts(), QStringList{"Save image error: database is locked"});
    QCOMPARE(e.Editor->toPlainText(), QStringLiteral("Text"));
    QCOMPARE(e.MailLayout(), mlConfirm);
    QCOMPARE(e.Id(), 7);
    QVERIFY(e.Modified());
    QCOMPARE(m_db->value("SELECT COUNT(*) FROM MailTexte").toInt(), 0);

    // The next try files the text where it was loaded.
    QVERIFY(switchGame ? e.SetID(8) : e.SetMailText(mlCancel));
    QCOMPARE(plainOf(MailTemplateStore(*m_db).Load(7, mlConfirm)->Body), QStringLiteral("Text"));
}

void TestFreKEditor::failedLoadLeavesTheEditorReadOnly()
{
    MailTemplateStore(*m_db).Save(7, mlConfirm, QStringLiteral("alt"), rtfOf(QStringLiteral("alt")));
    MsgDialogScript dialogs;
    TfreKEditor e;
    e.SetID(7);
    // Only the query that loads the subject fails, so the template stored as "alt" cannot be
    // shown.
    m_db->beforeExec = [](const QString& sql) {
        if (sql.startsWith("SELECT Subject"))
            throw DbError(QStringLiteral("no such table"));
    };
    e.SetMailText(mlConfirm);
    m_db->beforeExec = nullptr;
    QCOMPARE(dialogs.texts(), QStringList{"Fehler beim Laden: no such table"});
    // After the failed load, both fields are read-only. The typing below changes nothing, so the
    // switch stores nothing and "alt" stays in the database.
    QVERIFY(e.Editor->isReadOnly());
    QVERIFY(e.mmoSubject->isReadOnly());
    type(e, "neu");
    QVERIFY(e.SetMailText(mlCancel));
    QCOMPARE(plainOf(MailTemplateStore(*m_db).Load(7, mlConfirm)->Body), QStringLiteral("alt"));
}

void TestFreKEditor::styleGoesToSelectionWordOrNewText_data()
{
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("typed");       // typed after pressing "bold"
    QTest::addColumn<QString>("expected");    // the text afterwards
    QTest::addColumn<QList<int>>("boldRange"); // from, to
    // The caret at 2 lies inside "Hallo", so the bold goes to the whole word (0 to 5). At 5,
    // between the words, and at 0, the start, no word is affected and only the typed "X" turns
    // bold.
    QTest::newRow("caret inside a word: the word") << 2 << 2 << "" << "Hallo Welt" << QList<int>{0, 5};
    QTest::newRow("caret between words: typed text") << 5 << 5 << "X" << "HalloX Welt" << QList<int>{5, 6};
    QTest::newRow("caret at the start: typed text") << 0 << 0 << "X" << "XHallo Welt" << QList<int>{0, 1};
    QTest::newRow("selection") << 3 << 8 << "" << "Hallo Welt" << QList<int>{3, 8};
}

void TestFreKEditor::styleGoesToSelectionWordOrNewText()
{
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(QList<int>, boldRange);

    TfreKEditor e;
    openConfirmation(e);
    type(e, "Hallo Welt");
    QTextCursor c = e.Editor->textCursor();
    c.setPosition(anchor);
    c.setPosition(position, QTextCursor::KeepAnchor);
    e.Editor->setTextCursor(c);
    e.ACFontBold->trigger();
    type(e, typed);

    QTextDocument* d = e.Editor->document();
    QCOMPARE(d->toPlainText(), expected);
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(bold(d, i, i + 1), i >= boldRange[0] && i < boldRange[1]);

    const QByteArray rtf = e.BodyRtf();
    // The bold text must follow "\b " in the RTF, and writing the RTF again must not change it.
    QVERIFY(rtf.contains("\\b " + expected.mid(boldRange[0], boldRange[1] - boldRange[0]).toUtf8()));
    QCOMPARE(savedAgain(rtf), rtf);
}

void TestFreKEditor::buttonsFollowTheCaret()
{
    TfreKEditor e;
    openConfirmation(e);
    type(e, "eins zwei");
    QTextCursor c = e.Editor->textCursor();
    // Positions 5 to 9 select "zwei".
    c.setPosition(5);
    c.setPosition(9, QTextCursor::KeepAnchor);
    e.Editor->setTextCursor(c);
    e.ACFontItalic->trigger();
    e.ACFontStrikeout->trigger();
    // setPosition without KeepAnchor collapses the selection, and 7 lies inside "zwei". The
    // buttons must show its styles even though nothing is selected.
    c.setPosition(7);
    e.Editor->setTextCursor(c);
    QVERIFY(e.ACFontItalic->isChecked());
    QVERIFY(e.ACFontStrikeout->isChecked());
    QVERIFY(!e.ACFontBold->isChecked());
    c.setPosition(2);
    e.Editor->setTextCursor(c);
    QVERIFY(!e.ACFontItalic->isChecked());
    QVERIFY(!e.ACFontStrikeout->isChecked());
    // Pressing a checked button removes the style again.
    c.setPosition(7);
    e.Editor->setTextCursor(c);
    e.ACFontItalic->trigger();
    QVERIFY(!e.ACFontItalic->isChecked());
    // Italic was the only style removed, and no \i code is left anywhere in the body.
    QVERIFY(!e.BodyRtf().contains("\\i"));
}

void TestFreKEditor::fontDialogSetsFontSizeAndColour()
{
    TfreKEditor e;
    openConfirmation(e);
    type(e, "Preis 20");
    QTextCursor c = e.Editor->textCursor();
    c.setPosition(6);
    c.setPosition(8, QTextCursor::KeepAnchor);
    e.Editor->setTextCursor(c);
    // The dialog exists as a child before it is opened. The zero-delay timer runs once the dialog
    // waits for input; it sets the font, size and colour, then accepts.
    auto* dialog = e.findChild<TextStyleDialog*>();
    QVERIFY(dialog);
    QTimer::singleShot(0, dialog, [dialog] {
        dialog->cbxFont->setCurrentFont(QFont(QStringLiteral("DejaVu Serif")));
        dialog->spnSize->setValue(14);
        dialog->SetColor(QColor("#FF8000"));
        dialog->accept();
    });
    e.ACFontStyle->trigger();
    const QByteArray rtf = e.BodyRtf();
    // The new font becomes \f1, 14 pt is \fs28, and \cf1 is the first colour-table entry. "Preis "
    // keeps \f0 at \fs24.
    QVERIFY2(rtf.contains("{\\f1\\fnil DejaVu Serif;}"), rtf);
    QVERIFY(rtf.contains("{\\colortbl;\\red255\\green128\\blue0;}"));
    QVERIFY(rtf.contains("\\plain\\f0\\fs24 Preis \\plain\\f1\\fs28\\cf1 20"));
}

void TestFreKEditor::fontDialogConfirmedUnchangedChangesNothing()
{
    TfreKEditor e;
    openConfirmation(e);
    type(e, "Preis");
    e.Editor->selectAll();
    const QByteArray before = e.BodyRtf();
    auto* dialog = e.findChild<TextStyleDialog*>();
    QTimer::singleShot(0, dialog, [dialog] { dialog->accept(); });
    e.ACFontStyle->trigger();
    QCOMPARE(e.BodyRtf(), before); // Arial stays Arial even where it is not installed
}

void TestFreKEditor::tabAndRightClick()
{
    TfreKEditor e;
    // The window is shown so that cursorRect and the mouse click have real geometry.
    e.resize(600, 400);
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    openConfirmation(e);
    e.Editor->setFocus();
    type(e, "a");
    // Tab inserts a tab character instead of moving focus. In the RTF, this character appears as
    // \tab.
    QTest::keyClick(e.Editor, Qt::Key_Tab);
    type(e, "b c");
    QCOMPARE(e.Editor->toPlainText(), QStringLiteral("a\tb c"));
    QVERIFY(e.BodyRtf().contains("a\\tab b c"));

    QTextCursor at(e.Editor->document());
    at.setPosition(1);
    const QPoint p = e.Editor->cursorRect(at).center();
    // A right click moves the caret to the clicked spot: position 1, between "a" and the tab.
    QTest::mouseClick(e.Editor->viewport(), Qt::RightButton, {}, p);
    QCOMPARE(e.Editor->textCursor().position(), 1);
}

void TestFreKEditor::pasteKeepsWhatATemplateCanHold()
{
    TfreKEditor e;
    openConfirmation(e);
    QMimeData html;
    html.setHtml(QStringLiteral("<p><b>fett</b> <a href=\"https://example.invalid/\">Link</a> "
                                "<span style=\"color:#ff8000\">orange</span></p><ul><li>eins</li></ul>"));
    // The pasted HTML loses its list and its link, but the bold and the colour remain. Its text
    // becomes "fett Link orange\neins".
    e.Editor->InsertMimeData(&html);
    QTextDocument* d = e.Editor->document();
    QCOMPARE(d->toPlainText(), QStringLiteral("fett Link orange\neins"));
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
        QVERIFY(!b.textList());
        for (auto it = b.begin(); !it.atEnd(); ++it)
            QVERIFY(!it.fragment().charFormat().isAnchor());
    }
    const QByteArray rtf = e.BodyRtf();
    QVERIFY(rtf.contains("\\b fett"));
    // The colour index is not fixed, so any \cf number before "orange" is accepted.
    QVERIFY(QRegularExpression(R"(\\cf(\d+) orange)").match(QString::fromLatin1(rtf)).hasMatch());
    QVERIFY(rtf.contains("\\red255\\green128\\blue0;"));
    QCOMPARE(savedAgain(rtf), rtf);
}

void TestFreKEditor::pastedPictureIsKeptAsPng()
{
    TfreKEditor e;
    openConfirmation(e);
    QImage image(10, 5, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QMimeData picture;
    picture.setImageData(image);
    e.Editor->InsertMimeData(&picture);
    const QByteArray rtf = e.BodyRtf();
    // \picw and \pich carry the 10 × 5 pixel size. \picwgoal and \pichgoal use 15 twips per pixel,
    // so 10 becomes 150 and 5 becomes 75.
    QVERIFY2(rtf.contains("{\\pict\\pngblip\\picw10\\pich5\\picwgoal150\\pichgoal75\r\n89504e47"), rtf);
    QCOMPARE(savedAgain(rtf), rtf);
}

QTEST_MAIN(TestFreKEditor)
#include "tst_frekeditor.moc"
