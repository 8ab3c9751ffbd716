/*
 * Exercises the blind-structure page TfreBlinds on a real database: loading a game by id,
 * replacing its rows with the preset or with another game's rows, the keys and editors of the
 * grid, the multi-select group, and saving through ExitSheet. init builds a fresh database before
 * every case, with game A holding no rows and game B holding the levels 1, 2, a break and 3, and
 * cleanup drops it again. levels prints a structure as its level texts with P for a break, so a
 * whole structure compares as one string. MsgDialogScript answers and records the page's questions
 * and messages.
 */
#include "core/dmbrelvantix.h"
#include "setup/blinds/blindstructure.h"
#include "setup/blinds/freblinds.h"
#include "setup/games/fregames.h"
#include "setup/blinds/frmblindsmgmt.h"
#include "support/copypickerdriver.h"
#include "support/gamefixture.h"
#include "support/modaldriver.h"
#include "support/msgdialogscript.h"
#include "support/testprogramfolder.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTableView>
#include <QtTest>

namespace {
QString levels(const BlindStructure& s)
{
    QStringList out;
    for (const BlindRowData& r : s.rows())
        out << (r.isBreak() ? QStringLiteral("P") : r.level);
    return out.join(QLatin1Char(' '));
}
}

class TestBlindsPage : public QObject {
    Q_OBJECT
private:
    TestProgramFolder* m_folder = nullptr;
    Db* m_db = nullptr;
    // Ids of game A, which starts without rows, and game B, which gets four rows in init.
    int m_game = -1;
    int m_other = -1;

private Q_SLOTS:
    void init()
    {
        m_folder = new TestProgramFolder;
        m_db = &m_folder->openDatabase()->db();
        m_game = TestGame("A").add(*m_db);
        m_other = TestGame("B").add(*m_db);
        QList<BlindRowData> rows;
        // A row whose level text is Pause reads back as a break, as the P in levels shows.
        for (const char* l : {"1", "2", "Pause", "3"}) {
            BlindRowData r;
            r.level = QString::fromLatin1(l);
            r.time = QStringLiteral("00:10:00");
            rows << r;
        }
        BlindStructure s;
        s.setRows(rows);
        s.Save(*m_db, m_other);
    }
    void cleanup()
    {
        // Deleting the folder removes the database, so m_db dangles until the next init.
        delete m_folder;
    }

    void invalidIdKeepsTheState()
    {
        MsgDialogScript dialogs;
        TfreBlinds page;
        page.SetID(m_other);
        // An id of 0 is refused with a message, and neither the id nor the four loaded rows
        // change.
        page.SetID(0);
        QCOMPARE(dialogs.texts(),
                 QStringList{QStringLiteral("Sie müssen erst ein Turnier-Set in den Einstellungen konfigurieren!")});
        QCOMPARE(page.Id(), m_other);
        QCOMPARE(page.Model()->count(), 4);
    }

    void presetAsksBeforeReplacing()
    {
        MsgDialogScript dialogs(mrNo);
        TfreBlinds page;
        page.SetID(m_other);
        page.bbnPreSetClick();
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests()[0].caption, QStringLiteral("Blind-Struktur überschreiben"));
        QCOMPARE(dialogs.requests()[0].buttons, (QList<TMsgDlgBtn>{mbYes, mbNo}));
        QCOMPARE(page.Model()->count(), 4);
        // Closing the question without a button counts as No.
        dialogs.queue(mrCancel);
        page.bbnPreSetClick();
        QCOMPARE(page.Model()->count(), 4);
        dialogs.queue(mrYes);
        page.bbnPreSetClick();
        // Only Yes replaces the four rows, with the 27 rows of the preset, and they are written to
        // the database at once.
        QCOMPARE(page.Model()->count(), 27);
        QCOMPARE(BlindStructure::read(*m_db, m_other).size(), 27);
    }

    void copyFromAnotherGame()
    {
        MsgDialogScript dialogs(mrNo);
        TfreBlinds page;
        page.SetID(m_game);
        QCOMPARE(page.Model()->count(), 0);
        // Copying into an empty game asks nothing and stores the copy at once.
        page.CopyFrom(m_other);
        QCOMPARE(levels(*page.Model()), QStringLiteral("1 2 P 3"));
        QCOMPARE(BlindStructure::read(*m_db, m_game), BlindStructure::read(*m_db, m_other));
        QVERIFY(dialogs.requests().isEmpty());

        // No source: asks, and No keeps the structure.
        page.CopyFrom(-1);
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(page.Model()->count(), 4);
        QCOMPARE(BlindStructure::read(*m_db, m_game).size(), 4);
        dialogs.queue(mrYes);
        // Yes to copying from no source empties the structure both in the grid and in the
        // database.
        page.CopyFrom(-1);
        QCOMPARE(page.Model()->count(), 0);
        QCOMPARE(BlindStructure::read(*m_db, m_game).size(), 0);
    }

    void copyPickerChoosesNothingUntilAGameIsFocused_data()
    {
        QTest::addColumn<bool>("focusAGame");
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("Enter at once") << false << true;
        QTest::newRow("Auswahl at once") << false << false;
        QTest::newRow("a focused game, then Enter") << true << true;
        QTest::newRow("a focused game, then Auswahl") << true << false;
    }
    void copyPickerChoosesNothingUntilAGameIsFocused()
    {
        QFETCH(bool, focusAGame);
        QFETCH(bool, byEnter);
        MsgDialogScript dialogs(mrYes);
        BlindStructure preset;
        // Game A first gets the preset, more than four rows, so a copy of game B's four rows would
        // show.
        preset.Load(*m_db, csPresetBlindsID);
        preset.Save(*m_db, m_game);
        const QList<BlindRowData> own = BlindStructure::read(*m_db, m_game);
        QVERIFY(own.size() > 4);
        TfreBlinds page;
        page.SetID(m_game);

        CopyPickerChoice choice;
        // The driver is armed before the button opens the modal picker, and it records what the
        // picker did.
        driveNextCopyPicker(&page, focusAGame, byEnter, choice);
        page.bbnLoad->click();

        QVERIFY(!choice.selectEnabledAtOpening);
        QVERIFY(dialogs.requests().isEmpty()); // never "the chosen game has no structure"
        // Without a focused game neither Enter nor Auswahl picks anything and the picker is still
        // open afterwards; with one, game B's rows are copied.
        QCOMPARE(choice.openAfterTheChoice, !focusAGame);
        if (focusAGame) {
            QCOMPARE(levels(*page.Model()), QStringLiteral("1 2 P 3"));
            QCOMPARE(BlindStructure::read(*m_db, m_game), BlindStructure::read(*m_db, m_other));
        } else {
            QCOMPARE(page.Model()->count(), int(own.size()));
            QCOMPARE(BlindStructure::read(*m_db, m_game), own);
        }
    }

    void refusalsAreExplained()
    {
        MsgDialogScript dialogs;
        TfreBlinds page;
        page.SetID(m_other);
        page.Model()->AppendLevel();
        // The appended fifth row becomes a break, leaving level 3 between two breaks.
        page.Model()->ToggleLevel(4); // 1 2 P 3 P
        QCOMPARE(levels(*page.Model()), QStringLiteral("1 2 P 3 P"));
        page.sgBlindList->setCurrentIndex(page.Model()->index(3, BlindStructure::colLevel));
        // Deleting level 3 would join the two breaks, so it is refused and all five rows stay.
        page.bbnDeleteRowClick();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral(
                                      "Diese Blind-Stufe kann nicht gelöscht werden, weil sonst zwei Pausen aufeinander folgen würden.")});
        QCOMPARE(page.Model()->count(), 5);

        // A full structure of cMaxRows copies of the first row; inserting one more is refused with
        // the 256 limit in the message.
        QList<BlindRowData> many(BlindStructure::cMaxRows, page.Model()->rows().first());
        page.Model()->setRows(many);
        dialogs.clear();
        page.bbnInsertRowClick();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Eine Blind-Struktur kann höchstens 256 Zeilen haben.")});
        QCOMPARE(page.Model()->count(), BlindStructure::cMaxRows);
    }

    void keysInTheGrid()
    {
        MsgDialogScript dialogs;
        TfreBlinds page;
        page.SetID(m_other);
        page.show();
        QTableView* grid = page.sgBlindList;
        grid->setCurrentIndex(page.Model()->index(1, BlindStructure::colLevel));
        // P on level 2 does nothing because the row below is already a break.
        QTest::keyClick(grid, Qt::Key_P);
        QCOMPARE(levels(*page.Model()), QStringLiteral("1 2 P 3")); // neighbour is a break
        grid->setCurrentIndex(page.Model()->index(2, BlindStructure::colLevel));
        // A digit on the break turns it back into a level, and the levels are numbered 1 to 4
        // again.
        QTest::keyClick(grid, Qt::Key_5);
        QCOMPARE(levels(*page.Model()), QStringLiteral("1 2 3 4"));
        QTest::keyClick(grid, Qt::Key_Return);
        // Return in the level column moves the cursor on to the time column.
        QCOMPARE(grid->currentIndex().column(), int(BlindStructure::colTime));

        // Small blind 100 with Enter: big blind 200, the cursor moves right.
        grid->setCurrentIndex(page.Model()->index(3, BlindStructure::colSmallBlind));
        grid->edit(grid->currentIndex());
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);

        editor->clear();
        QTest::keyClicks(editor, QStringLiteral("100"));
        QTest::keyClick(editor, Qt::Key_Return);
        // QTRY waits for the editor to commit: a small blind of 100 gives a big blind of 200.
        QTRY_COMPARE(page.Model()->rows()[3].bigBlind, QStringLiteral("200"));
        QTRY_COMPARE(grid->currentIndex().column(), int(BlindStructure::colBigBlind));

        // Enter in the last ante appends a level.
        grid->setCurrentIndex(page.Model()->index(3, BlindStructure::colAnte));
        grid->edit(grid->currentIndex());
        // The earlier editor is only scheduled for deletion; flushing it makes findChild return
        // the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        editor = grid->viewport()->findChild<QLineEdit*>();
        QTest::keyClicks(editor, QStringLiteral("25"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(page.Model()->count(), 5);
        QCOMPARE(page.Model()->rows()[4].level, QStringLiteral("5"));
        // The new fifth row gets level 5, and the cursor lands on its select box.
        QCOMPARE(grid->currentIndex().row(), 4);
        QCOMPARE(grid->currentIndex().column(), int(BlindStructure::colSelect));

        // Multi-Select: two boxes enable the group, "Ändern" sets their times.
        QVERIFY(!page.grpMultiSelect->isEnabled());
        page.Model()->setData(page.Model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
        page.Model()->setData(page.Model()->index(4, 0), Qt::Checked, Qt::CheckStateRole);
        // Checking two rows enables the group; Ändern then sets the chosen time only on the
        // checked rows 0 and 4.
        QVERIFY(page.grpMultiSelect->isEnabled());
        page.dtpBlindDefault->setTime(QTime(0, 25, 0));
        page.bbnChangeClick();
        QCOMPARE(page.Model()->rows()[4].time, QStringLiteral("00:25:00"));
        QCOMPARE(page.Model()->rows()[1].time, QStringLiteral("00:10:00"));
        QVERIFY(page.ExitSheet());
        QCOMPARE(BlindStructure::read(*m_db, m_other).size(), 5);
        QVERIFY(dialogs.requests().isEmpty());
    }

    void saveErrorKeepsTheRows()
    {
        MsgDialogScript dialogs;
        TfreBlinds page;
        page.SetID(m_other);
        page.Model()->AppendLevel();
        // The hook makes every INSERT into Blinds throw, so ExitSheet fails with one message.
        m_db->beforeExec = [](const QString& sql) {
            if (sql.startsWith(QLatin1String("INSERT INTO Blinds")))
                throw DbError(QStringLiteral("disk I/O error"));
        };
        QVERIFY(!page.ExitSheet());
        m_db->beforeExec = nullptr;
        QCOMPARE(dialogs.requests().size(), 1);
        QVERIFY(dialogs.requests()[0].text.startsWith(QStringLiteral("Änderungen der Blinds konnten nicht gespeichert werden!")));
        QCOMPARE(page.Model()->count(), 5);
        // The grid keeps its five rows while the database still has the four saved before, and a
        // second ExitSheet after the hook is cleared stores all five.
        QCOMPARE(BlindStructure::read(*m_db, m_other).size(), 4);
        QVERIFY(page.ExitSheet());
        QCOMPARE(BlindStructure::read(*m_db, m_other).size(), 5);
    }
};

QTEST_MAIN(TestBlindsPage)
#include "tst_blindspage.moc"
