/*
 * Tests the game list frame TfreGames on its own, and as used inside the picker TfrmGames and the
 * blinds copy picker TfrmBlindsMgmt. Four games with fixed dates are stored before each test, so
 * the newest-first order and the search hits can be given as ids. The tests cover which games the
 * list leaves out, sorting by header clicks, searching and reset, error reporting, and how focus,
 * double click and the Select button decide the id each window returns.
 */
#include "core/dmbrelvantix.h"
#include "setup/blinds/blindstructure.h"
#include "setup/games/fregames.h"
#include "setup/blinds/frmblindsmgmt.h"
#include "setup/games/frmgames.h"
#include "support/gamefixture.h"
#include "support/msgdialogscript.h"
#include "support/testprogramfolder.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QScreen>
#include <QtTest>

class TestPickers : public QObject {
    Q_OBJECT
private:
    // Created in init and deleted in cleanup, so each test has its own database.
    TestProgramFolder* m_folder = nullptr;
    Db* m_db = nullptr;
    QList<int> m_ids;

    static QList<int> ids(const TfreGames& f)
    {
        QList<int> out;
        for (int r = 0; r < f.RowCount(); ++r)
            out << f.GameIdAt(r);
        return out;
    }

private Q_SLOTS:
    void init()
    {
        m_folder = new TestProgramFolder;
        m_db = &m_folder->openDatabase()->db();
        // Newest first, these read m_ids 2, 1, 0, 3. The last name holds a percent sign and double
        // quotes so the search can be checked against them.
        m_ids = {TestGame("Herbst").date("2024-10-01").add(*m_db), TestGame("Winter Cup").date("2024-12-01").add(*m_db),
                 TestGame("Frühling").date("2025-04-01").add(*m_db),
                 TestGame("100% \"Bounty\"").date("2023-01-01").add(*m_db)};
    }
    void cleanup()
    {
        delete m_folder;
    }

    void listSortSearchReset()
    {
        TfreGames frame;
        // The games named by MainID and SingleID are left out of the list.
        frame.MainID = m_ids[1];
        frame.SingleID = m_ids[2];
        frame.RefreshDB();
        QCOMPARE(ids(frame), (QList<int>{m_ids[0], m_ids[3]}));
        frame.MainID = frame.SingleID = -1;
        frame.RefreshDB();
        QCOMPARE(ids(frame), (QList<int>{m_ids[2], m_ids[1], m_ids[0], m_ids[3]}));
        // The id is kept in the model, not in a visible column.
        QCOMPARE(frame.vtGames->model()->columnCount(), 7);
        QCOMPARE(frame.vtGames->model()->index(0, 0).data().toString(), QStringLiteral("2025-04-01"));

        // The first click sorts the dates ascending, putting m_ids[3] first. The second click
        // turns the order back to descending.
        frame.HeaderClick(0);
        QCOMPARE(ids(frame).first(), m_ids[3]);
        frame.HeaderClick(0);
        QCOMPARE(ids(frame).first(), m_ids[2]);
        // Column 4 does not sort, so the order stays as it was.
        frame.HeaderClick(4); // not a sort column
        QCOMPARE(frame.Order(), QStringLiteral("Datum DESC"));

        QVERIFY(!frame.bbnReset->isEnabled());
        // Column 0 searches the date text, so "2024" finds the two games of that year.
        frame.SetSearchText(0, QStringLiteral("2024"));
        QCOMPARE(ids(frame), (QList<int>{m_ids[1], m_ids[0]}));
        QVERIFY(frame.bbnReset->isEnabled());
        frame.SetSearchText(0, QString());
        // "cup" finds Winter Cup, so the name search ignores letter case.
        frame.SetSearchText(1, QStringLiteral("cup"));
        QCOMPARE(ids(frame), (QList<int>{m_ids[1]}));
        // The percent sign and the quote are matched as plain characters.
        frame.SetSearchText(1, QStringLiteral("100% \"b"));
        QCOMPARE(ids(frame), (QList<int>{m_ids[3]}));
        frame.bbnResetClick();
        QCOMPARE(frame.SearchText(1), QString());
        QCOMPARE(ids(frame).size(), 4);
        QVERIFY(!frame.bbnReset->isEnabled());
    }

    void databaseErrorIsReported()
    {
        MsgDialogScript dialogs;
        TfreGames frame;
        frame.RefreshDB();
        QCOMPARE(frame.RowCount(), 4);
        // Every query on Games fails from here on, for both the sort and the search.
        m_db->beforeExec = [](const QString& sql) {
            if (sql.contains(QLatin1String("FROM Games")))
                throw DbError(QStringLiteral("locked"));
        };
        frame.HeaderClick(1);
        frame.SetSearchText(1, QStringLiteral("cup"));
        m_db->beforeExec = nullptr;
        // One dialog for each failed action.
        QCOMPARE(dialogs.requests().size(), 2);
        QVERIFY(dialogs.requests()[0].text.contains(QLatin1String("locked")));
        QVERIFY(dialogs.requests()[1].text.contains(QLatin1String("locked")));
        QCOMPARE(frame.RowCount(), 4); // the list keeps what it showed
    }

    void focusAndDoubleClick()
    {
        TfreGames frame;
        frame.RefreshDB();
        QSignalSpy changed(&frame, &TfreGames::OnChangeId);
        QSignalSpy selected(&frame, &TfreGames::OnSelectId);
        // Focusing row 1 emits OnChangeId once, with the game id as its second argument.
        frame.FocusRow(1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][1].toInt(), m_ids[1]);
        QCOMPARE(frame.Id(), m_ids[1]);
        frame.vtGamesDblClick();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected[0][1].toInt(), m_ids[1]);
        // A reload keeps the last choice until another row gets the focus.
        frame.RefreshDB();
        QCOMPARE(frame.Id(), m_ids[1]);
    }

    void pickerWindow()
    {
        TfrmGames window;
        // m_ids[0] is left out, so three rows remain, and row 0 is the newest game, m_ids[2].
        window.MainID = m_ids[0];
        window.show();
        // It opens centred on the screen, at least 900 x 700.
        const QRect area = window.screen()->availableGeometry();
        QVERIFY(window.width() >= 900 && window.height() >= 700);
        QVERIFY((window.geometry().center() - area.center()).manhattanLength() <= 2);
        // Centred in the available area: x = 0 + (1920 − 900) / 2 = 510 and y = 32 + (1048 − 700)
        // / 2 = 206.
        QCOMPARE(TfrmGames::CentredGeometry(QSize(900, 700), QRect(0, 32, 1920, 1048)), QRect(510, 206, 900, 700));
        QCOMPARE(window.freGamesSelect->RowCount(), 3);
        window.freGamesSelect->FocusRow(0);
        window.bbnSelect->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(window.ID(), m_ids[2]);

        // "Auswahl" without touching the list returns the game chosen before.
        window.show();
        // The list is not touched before this click.
        window.bbnSelect->click();
        QCOMPARE(window.ID(), m_ids[2]);

        window.show();
        // Escape rejects the window, and ID then gives -1.
        QTest::keyClick(&window, Qt::Key_Escape);
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QCOMPARE(window.ID(), -1);

        // A double click chooses at once.
        window.show();
        window.freGamesSelect->FocusRow(2);
        // A double click accepts and hides the window without the Select button.
        window.freGamesSelect->vtGamesDblClick();
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(window.ID(), window.freGamesSelect->GameIdAt(2));
    }

    void blindsCopyPicker()
    {
        MsgDialogScript dialogs;
        BlindStructure b;
        // Only Winter Cup gets blind levels, the 27 of the preset structure.
        b.Load(*m_db, csPresetBlindsID);
        b.Save(*m_db, m_ids[1]);
        TfrmBlindsMgmt picker;
        // The edited game is m_ids[0], so three rows remain.
        picker.SetID(m_ids[0]);
        picker.show();
        // The edited game is not offered.
        QCOMPARE(picker.freGamesSelect->RowCount(), 3);
        QCOMPARE(picker.GetID(), -1);
        // Row 1 is Winter Cup, because Frühling is the newest of the three remaining games.
        const int winter = picker.freGamesSelect->GameIdAt(1);
        QCOMPARE(winter, m_ids[1]);
        picker.freGamesSelect->FocusRow(1);
        QCOMPARE(picker.sgBlindList->model()->rowCount(), 27);
        // Row 8 of the copied preset structure is a pause.
        QCOMPARE(picker.sgBlindList->model()->index(8, 0).data().toString(), QStringLiteral("Pause"));
        QCOMPARE(picker.GetID(), m_ids[1]);
        // A game without levels offers nothing to copy.
        picker.freGamesSelect->FocusRow(0);
        QCOMPARE(picker.sgBlindList->model()->rowCount(), 0);
        QCOMPARE(picker.GetID(), -1);
        picker.bbnSelect->click();
        QCOMPARE(picker.result(), int(QDialog::Accepted));
        // Every opening starts without a choice, also when the list is reloaded.
        picker.freGamesSelect->FocusRow(1);
        picker.SetID(m_ids[0]);
        picker.show();
        QCOMPARE(picker.GetID(), -1);
        QCOMPARE(picker.sgBlindList->model()->rowCount(), 0);
        QVERIFY(dialogs.requests().isEmpty());
    }
};

QTEST_MAIN(TestPickers)
#include "tst_pickers.moc"
