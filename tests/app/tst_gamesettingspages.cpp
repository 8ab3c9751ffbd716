// The game settings window of the running program with all its pages: a page
// whose save fails stays in front with what was typed, and nothing of it is
// stored; left again without a change it is saved once more and then given up.
// Inside the registrations page, a sub-page whose save fails stays in front.
#include "app/frmmain.h"
#include "clock/fitlabel.h"
#include "clock/frmsingletimersmall.h"
#include "clock/frmtimersmall.h"
#include "clock/levelclock.h"
#include "core/db.h"
#include "core/dmbrelvantix.h"
#include "core/players.h"
#include "mail/freeditedmails.h"
#include "mail/frekeditor.h"
#include "mail/mailtemplatestore.h"
#include "scoring/frepoints.h"
#include "scoring/pointsgrid.h"
#include "setup/blinds/blindstructure.h"
#include "setup/catalogues/cataloguelistview.h"
#include "setup/catalogues/cataloguestore.h"
#include "setup/entrants/dealersgamemodel.h"
#include "setup/catalogues/frechips.h"
#include "setup/entrants/fredealersgame.h"
#include "setup/catalogues/frelogos.h"
#include "setup/blinds/freblinds.h"
#include "setup/entrants/freplayersgame.h"
#include "setup/gamesettings/fresettings.h"
#include "setup/entrants/fretablelayoutgame.h"
#include "setup/gamesettings/frmgamesettings.h"
#include "setup/catalogues/gamechipsgrid.h"
#include "setup/entrants/layoutlistmodel.h"
#include "setup/entrants/playersgamemodel.h"
#include "support/gamefixture.h"
#include "support/mainwindowfixture.h"
#include "support/writefailures.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

namespace {
// Every table a page of the window writes.
const QStringList kTables{QStringLiteral("Games"),     QStringLiteral("Blinds"),    QStringLiteral("PlayersGame"),
                          QStringLiteral("Payment"),   QStringLiteral("Ranking"),   QStringLiteral("Seats"),
                          QStringLiteral("DealersGame"), QStringLiteral("ChipsGame"), QStringLiteral("LogosGame"),
                          QStringLiteral("MailTexte")};

// Looks up the page widget at the position's index in the settings stack and returns its first
// child of type T, or a null pointer if the page has none; callers use it for frames that the
// window exposes only as children.
template <typename T>
T* frameOf(SettingsPage position)
{
    return frmGameSettings->pclSettings->widget(frmGameSettings->PageIndex(position))->findChild<T*>();
}
}

// Each test gets a new main window fixture and game in init() and loses them in cleanup(). The
// helpers openOn(), type() and shown() let one data-driven test drive any page the same way.
class TestGameSettingsPages : public QObject {
    Q_OBJECT
    std::unique_ptr<MainWindowFixture> m_fx;
    // Points at the database of dmBrelvantix while a test runs, and is cleared first in cleanup().
    Db* m_db = nullptr;
    int m_game = -1;
    // The first player entered into the game; the table layout page moves this player when it is
    // typed on.
    int m_player = -1;
    // A dealer linked to the game in init(), so the dealers page has a first row whose salary can
    // be edited.
    int m_dealer = -1;

    // What the page at `position` shows of what a test types there.
    QString shown(SettingsPage position)
    {
        // Every enumerator has a case. General breaks out to the final empty return, so a test on
        // that page compares empty strings.
        switch (position) {
        case SettingsPage::General:
            break; // not a page these tests type on
        case SettingsPage::Blinds: {
            QStringList out;
            // Each level becomes "level/small blind", joined by spaces. The stored game shows
            // "1/100"; after one type() it shows "1/100 2/300".
            for (const BlindRowData& r : frmGameSettings->BlindsSheet->Model()->rows())
                out << r.level + QLatin1Char('/') + r.smallBlind;
            return out.join(QLatin1Char(' '));
        }
        case SettingsPage::Registrations:
            return frameOf<TfreEditedMails>(SettingsPage::Registrations)->freEditor->mmoSubject->toPlainText();
        case SettingsPage::Players: {
            const PlayersGameModel* m = frmGameSettings->PlayersSheet->Model();
            // Only the cash cell of the first row is read, which is the cell that type() edits.
            return m->index(0, PlayersGameModel::cCash).data().toString();
        }
        case SettingsPage::Dealers: {
            const DealersGameModel* m = frmGameSettings->DealersSheet->Model();
            // Shows "-" when no dealer row exists, so an empty list still gives a value to
            // compare.
            return m->rowCount() ? m->index(0, DealersGameModel::cSalary).data().toString() : QStringLiteral("-");
        }
        case SettingsPage::TableLayout: {
            QStringList out;
            // The ids of the playing dealers, joined by commas; moving a player changes this list.
            for (int id : frmGameSettings->TableLayoutSheet->PlayingDealersModel()->ids())
                out << QString::number(id);
            return out.join(QLatin1Char(','));
        }
        case SettingsPage::Points: {
            QStringList out;
            for (const PointsRow& r : frameOf<TfrePoints>(SettingsPage::Points)->Model()->rows())
                out << r.place + QLatin1Char(':') + r.points;
            return out.join(QLatin1Char(' '));
        }
        case SettingsPage::Chips: {
            QStringList out;
            // The ids of the chips selected for the game, joined by commas.
            for (int id : frameOf<TfreChips>(SettingsPage::Chips)->sgSelChips->Ids())
                out << QString::number(id);
            return out.join(QLatin1Char(','));
        }
        case SettingsPage::Logo:
            return frameOf<TfreLogos>(SettingsPage::Logo)->edtSelectedLogo->text();
        }
        return {};
    }

    // Types on the page at `position` what the director would: a new level,
    // a mail subject, a buy-in, a salary, a playing dealer, points, a chip,
    // a logo. Returns what the page then shows.
    QString type(SettingsPage position)
    {
        switch (position) {
        case SettingsPage::General:
            break; // not a page these tests type on
        case SettingsPage::Blinds: {
            BlindStructure* m = frmGameSettings->BlindsSheet->Model();
            // AppendLevel adds a row, and the new row is the last one, so it is at count() - 1.
            // Starting from one level, that is row 1, which then shows "2/300".
            m->AppendLevel();
            m->setSmallBlind(m->count() - 1, QStringLiteral("300"));
            break;
        }
        case SettingsPage::Registrations:
            frameOf<TfreEditedMails>(SettingsPage::Registrations)
                ->freEditor->mmoSubject->insertPlainText(QStringLiteral("Sie sind dabei"));
            break;
        case SettingsPage::Players: {
            PlayersGameModel* m = frmGameSettings->PlayersSheet->Model();
            // The value is written with a decimal comma, the form the model takes in the edit
            // role.
            m->setData(m->index(0, PlayersGameModel::cCash), QStringLiteral("40,00"), Qt::EditRole);
            break;
        }
        case SettingsPage::Dealers: {
            DealersGameModel* m = frmGameSettings->DealersSheet->Model();
            m->setData(m->index(0, DealersGameModel::cSalary), QStringLiteral("55,00"), Qt::EditRole);
            break;
        }
        case SettingsPage::TableLayout:
            // Stored at once with the seating; the flags are written again on leaving.
            frmGameSettings->TableLayoutSheet->MovePlayer(m_player);
            break;
        case SettingsPage::Points: {
            PointsGrid* m = frameOf<TfrePoints>(SettingsPage::Points)->Model();
            // setRows replaces every row with one: place 1 is worth 100 points, and the third
            // field is left empty.
            m->setRows({{QStringLiteral("1"), QStringLiteral("100"), QString()}});
            break;
        }
        case SettingsPage::Chips: {
            TfreChips* chips = frameOf<TfreChips>(SettingsPage::Chips);
            // Focuses the first catalogue row and selects it. This needs the chip that init()
            // stores, so that a row exists.
            chips->vtChips->FocusRow(0);
            chips->ChipSelect();
            break;
        }
        case SettingsPage::Logo: {
            TfreLogos* logos = frameOf<TfreLogos>(SettingsPage::Logo);
            // Needs the 'Club' logo inserted by init(), so the logo list has a first row to
            // select.
            logos->vtLogos->FocusRow(0);
            logos->LogoSelect();
            break;
        }
        }
        // Reads the page back through shown(), so callers compare the typed state with the same
        // text they took before typing.
        return shown(position);
    }

    void openOn(SettingsPage position)
    {
        // Resets the window to an existing, non-single-table game before ShowGame() loads it, and
        // only then switches to the page.
        frmGameSettings->FNewGame = false;
        frmGameSettings->SetSingleTable(false);
        frmGameSettings->ShowGame(m_game);
        frmGameSettings->SelectPage(frmGameSettings->PageIndex(position));
        if (position == SettingsPage::Registrations) {
            auto* mails = frameOf<QTabWidget>(SettingsPage::Registrations);
            // The reply templates live on the second tab of the registrations page, so type() and
            // shown() reach their editor only when this tab is current.
            mails->setCurrentIndex(1); // "Bearbeitet", with the reply templates
        }
    }

private Q_SLOTS:
    void init()
    {
        // A fresh fixture for every test function, so no window or row carries over from an
        // earlier test.
        m_fx = std::make_unique<MainWindowFixture>();
        QVERIFY(m_fx->isValid());
        m_db = &dmBrelvantix->db();
        // A game with ten seats and one level of 100/200, which gives the blinds page its stored
        // "1/100".
        m_game = TestGame("Freitag").maxSeats(10).level({.small = "100", .big = "200", .ante = ""}).add(*m_db);
        m_player = int(m_db->insert(QStringLiteral("INSERT INTO PlayersAll (PreName, Name) VALUES ('Max', 'Muster')")));
        const int second = int(m_db->insert(QStringLiteral("INSERT INTO PlayersAll (PreName, Name) VALUES ('Eva', 'Berg')")));
        TPlayers players(*m_db);
        players.SetID(m_game);
        // Both players go in through TPlayers, so the game has two entrants. The chip count test
        // depends on that: its total is twice the buy-in.
        QVERIFY(players.PlayerInsert(m_player, -1, -1).ok());
        QVERIFY(players.PlayerInsert(second, -1, -1).ok());
        m_dealer = int(m_db->insert(QStringLiteral("INSERT INTO DealersAll (PreName, Name) VALUES ('Dora', 'Deal')")));
        m_db->exec(QStringLiteral("INSERT INTO DealersGame (ID_Game, ID_Dealer) VALUES (?, ?)"), {m_game, m_dealer});
        // One catalogue chip with an empty picture, so the chips page has a row to select.
        CatalogueStore(*m_db, CatalogueKind::Chips()).StorePicture(-1, 500, QByteArray());
        m_db->exec(QStringLiteral("INSERT INTO Logos (LogoName) VALUES ('Club')"));
        // Building the main window sets the global frmGameSettings, which every helper above uses.
        frmMain = new TfrmMain;
        QVERIFY(frmGameSettings);
    }
    void cleanup()
    {
        // The windows made by the main window are deleted before the fixture is reset, and the
        // fixture goes last.
        m_db = nullptr;
        delete frmMain;
        frmMain = nullptr;
        delete frmTimerSmall;
        delete frmSingleTimerSmall;
        frmSingleTimerSmall = nullptr;
        m_fx.reset();
    }

    void failedSaveKeepsThePageInFront_data()
    {
        QTest::addColumn<SettingsPage>("position");
        QTest::addColumn<bool>("byClose");
        QTest::addColumn<QString>("message"); // how the page's message begins
        // Holds the start of the error text that each page shows when its save fails under the
        // lock.
        const struct {
            const char* name;
            SettingsPage position;
            const char* message;
        } pages[] = {
            {"blinds", SettingsPage::Blinds, "Änderungen der Blinds konnten nicht gespeichert werden!"},
            {"registrations", SettingsPage::Registrations, "Save image error: database is locked"},
            {"players", SettingsPage::Players, "Änderungen konnten nicht gespeichert werden: Spieler\ndatabase is locked"},
            {"dealers", SettingsPage::Dealers, "Änderungen konnten nicht gespeichert werden: Dealer\ndatabase is locked"},
            {"table layout", SettingsPage::TableLayout, "Fehler beim Aktualisieren des Feldes \"Dealer\" (true) in tblPlayersGame"},
            {"points", SettingsPage::Points, "Änderungen konnten nicht gespeichert werden: Punkte"},
            {"chips", SettingsPage::Chips, "Änderungen der Chips konnten nicht gespeichert werden!"},
            {"logo", SettingsPage::Logo, "Die Änderung des Logos konnte nicht gespeichert werden!"},
        };
        // Each page runs twice: once left by switching to another page, and once left by closing
        // the window.
        for (const auto& p : pages) {
            QTest::addRow("%s, left for another page", p.name) << p.position << false << QString::fromUtf8(p.message);
            QTest::addRow("%s, window closed", p.name) << p.position << true << QString::fromUtf8(p.message);
        }
    }
    void failedSaveKeepsThePageInFront()
    {
        QFETCH(SettingsPage, position);
        QFETCH(bool, byClose);
        QFETCH(QString, message);
        MsgDialogScript& dialogs = m_fx->dialogs();
        openOn(position);
        const int index = frmGameSettings->PageIndex(position);
        // The page switched to always differs from the page under test: Players when Blinds is
        // tested, Blinds otherwise.
        const int other =
            frmGameSettings->PageIndex(position == SettingsPage::Blinds ? SettingsPage::Players : SettingsPage::Blinds);
        QCOMPARE(frmGameSettings->CurrentPage(), index);
        const QString stored = shown(position);
        const QString typed = type(position);
        // If typing left the page unchanged, the test could not tell kept input from reloaded
        // input.
        QVERIFY(typed != stored);
        // A snapshot of every table the window writes. Each later comparison proves that nothing
        // of the page was stored.
        const QStringList before = dumpTables(*m_db, kTables);
        dialogs.clear();

        {
            // Another program holds the database's write lock.
            DatabaseLock lock(m_db->fileName());
            // The lock must really be held, otherwise the save would succeed and the test would
            // prove nothing.
            QVERIFY(lock.isHeld());
            const auto leave = [&] {
                if (byClose)
                    frmGameSettings->bbnCloseClick();
                else
                    frmGameSettings->SelectPage(other);
            };

            leave();
            // The first attempt to leave must raise exactly one error dialog, keep the page in
            // front with the typed text, and leave the window open with result 0.
            QCOMPARE(dialogs.requests().size(), 1);
            QCOMPARE(dialogs.requests().first().type, mtError);
            QVERIFY2(dialogs.requests().first().text.startsWith(message), qPrintable(dialogs.requests().first().text));
            QCOMPARE(frmGameSettings->CurrentPage(), index);
            QCOMPARE(frmGameSettings->result(), 0); // not closed
            QCOMPARE(shown(position), typed);
            QCOMPARE(dumpTables(*m_db, kTables), before);
            // A failed save must not leave a transaction open on the connection.
            QCOMPARE(m_db->transactionDepth(), 0);

            // Left again just as it stands: one more try, then it goes.
            leave();
            // The page is left unchanged, so one more save is tried and gives a second dialog.
            // After that the window lets go: it is accepted when closed, or it moves on to the
            // other page.
            QCOMPARE(dialogs.requests().size(), 2);
            if (byClose)
                QCOMPARE(frmGameSettings->result(), int(QDialog::Accepted));
            else
                QCOMPARE(frmGameSettings->CurrentPage(), other);
            QCOMPARE(dumpTables(*m_db, kTables), before);
        }

        // Entered again, the page shows what is stored. Two pages keep what
        // was typed all the same: the table layout stored the move itself at
        // once, and the reply template editor stores the text it still holds
        // when it is given its game again.
        dialogs.clear();
        openOn(position);
        const bool keepsTyped = position == SettingsPage::TableLayout || position == SettingsPage::Registrations;
        // With the lock released, reopening reloads the page. The two pages named above still show
        // the typed value, and no dialog appears.
        QCOMPARE(shown(position), keepsTyped ? typed : stored);
        QVERIFY(dialogs.requests().isEmpty());
    }

    // "Bearbeitet" on the registrations page cannot store its template: it
    // stays in front of "Offen" with what was typed until it can.
    void failedSaveKeepsTheSubPageInFront()
    {
        MsgDialogScript& dialogs = m_fx->dialogs();
        openOn(SettingsPage::Registrations);
        auto* mails = frameOf<QTabWidget>(SettingsPage::Registrations);
        QCOMPARE(mails->currentIndex(), 1);
        const QString typed = type(SettingsPage::Registrations);
        const QStringList before = dumpTables(*m_db, kTables);
        dialogs.clear();
        {
            DatabaseLock lock(m_db->fileName());
            QVERIFY(lock.isHeld());
            // Switching to "Offen" tries to store the template. Under the lock this fails, and the
            // tab stays on "Bearbeitet".
            mails->setCurrentIndex(0);
            QCOMPARE(dialogs.requests().size(), 1);
            QVERIFY2(dialogs.requests().first().text.startsWith(QStringLiteral("Save image error: database is locked")),
                     qPrintable(dialogs.requests().first().text));
            QCOMPARE(mails->currentIndex(), 1);
            QCOMPARE(shown(SettingsPage::Registrations), typed);
            QCOMPARE(dumpTables(*m_db, kTables), before);
        }
        // With the lock gone the same switch succeeds, with no new dialog, so the count is still
        // 1.
        mails->setCurrentIndex(0);
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(mails->currentIndex(), 0);
        // The confirmation template stored for the game now carries the subject that was typed.
        const auto stored = MailTemplateStore(*m_db).Load(m_game, mlConfirm);
        QVERIFY(stored);
        QCOMPARE(stored->Subject, typed);
    }

    // Chips per buy-in typed in the general page reach the main clock whole:
    // the editor takes up to ten digits and the clock counts in 64 bits.
    void chipCountFromTheEditorToTheClock_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("perBuyIn");
        QTest::addColumn<QString>("totalShown");
        QTest::addColumn<QString>("averageShown");
        // With two entrants both still in, the total is twice the buy-in and the average equals
        // it. For example, 20000 gives 40000, shown as "40,00K", and an average shown as "20,0K".
        QTest::newRow("the largest count the editor takes")
            << "9999999999" << Q_INT64_C(9999999999) << "20000,00M" << "10000,0M";
        // The editor stops at ten digits, so the eleventh nine is dropped and the result matches
        // the first row.
        QTest::newRow("an eleventh digit is not taken")
            << "99999999999" << Q_INT64_C(9999999999) << "20000,00M" << "10000,0M";
        // 3000000000 is above the signed 32-bit maximum of 2147483647, so it would not survive a
        // 32-bit count.
        QTest::newRow("beyond 32 bits") << "3000000000" << Q_INT64_C(3000000000) << "6000,00M" << "3000,0M";
        QTest::newRow("an everyday count") << "20000" << Q_INT64_C(20000) << "40,00K" << "20,0K";
    }
    void chipCountFromTheEditorToTheClock()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, perBuyIn);
        QFETCH(QString, totalShown);
        QFETCH(QString, averageShown);
        openOn(SettingsPage::General);
        frmGameSettings->show();
        TfreSettings* page = frmGameSettings->SettingsSheet;
        QTableWidget* grid = page->sgChipsCount;
        grid->setFocus();
        // Making the cell current opens its editor. Posted deletions are then flushed, so only the
        // live line edit remains among the viewport's children.
        grid->setCurrentCell(TfreSettings::crBuyIn, TfreSettings::ccChips); // opens the cell's editor
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<QLineEdit*> editors = grid->viewport()->findChildren<QLineEdit*>();
        QCOMPARE(editors.size(), 1);
        QLineEdit* editor = editors.first();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        // Waits until the grid cell holds the committed value, which is already cut to ten digits.
        QTRY_COMPARE(page->Cell(TfreSettings::crBuyIn, TfreSettings::ccChips), QString::number(perBuyIn));
        // Closing the window saves the general page, which is what writes BuyIn into Games.
        frmGameSettings->bbnCloseClick();
        frmGameSettings->hide();
        QCOMPARE(m_db->value(QStringLiteral("SELECT BuyIn FROM Games WHERE ID_Game = ?"), {m_game}).toLongLong(),
                 perBuyIn);

        // Two players entered, both still in.
        TfrmTimerSmall clock(nullptr);
        clock.engine().SetTimerEnabled(false);
        // SetID loads the game into a standalone clock whose timer is off, so its chip fields come
        // from the stored buy-in.
        clock.SetID(m_game);
        clock.show();
        QCOMPARE(clock.intChipsBuyIn, perBuyIn);
        QCOMPARE(clock.intChipsTotal, 2 * perBuyIn);
        QCOMPARE(clock.intChipsAvg, perBuyIn);
        QCOMPARE(clock.lblTotalChipsCount->text(), totalShown);
        QCOMPARE(clock.lblAvgStackCount->text(), averageShown);
        clock.hide();
        // The whole path from the editor to the clock must run without any message.
        QVERIFY(m_fx->dialogs().requests().isEmpty());
    }

    // After a failed save the director changes the page: leaving it saves
    // again and, failing again, keeps it in front; once the database is free
    // leaving stores everything typed.
    void aChangeAfterAFailureIsSavedAgain()
    {
        MsgDialogScript& dialogs = m_fx->dialogs();
        openOn(SettingsPage::Blinds);
        const int blinds = frmGameSettings->PageIndex(SettingsPage::Blinds);
        const int players = frmGameSettings->PageIndex(SettingsPage::Players);
        // Typed once before the lock, so the page already holds "1/100 2/300".
        type(SettingsPage::Blinds);
        const QStringList before = dumpTables(*m_db, kTables);
        dialogs.clear();
        {
            DatabaseLock lock(m_db->fileName());
            QVERIFY(lock.isHeld());
            // The first attempt to leave fails and keeps Blinds in front, which uses up the single
            // retry an unchanged page gets.
            frmGameSettings->SelectPage(players);
            QCOMPARE(frmGameSettings->CurrentPage(), blinds);
            const QString typed = type(SettingsPage::Blinds);
            // A second AppendLevel adds level 3 with small blind 300.
            QCOMPARE(typed, QStringLiteral("1/100 2/300 3/300"));
            // The page changed since the failure, so leaving saves again instead of giving up. The
            // save fails a second time, and Blinds stays in front.
            frmGameSettings->SelectPage(players);
            QCOMPARE(dialogs.requests().size(), 2);
            QCOMPARE(frmGameSettings->CurrentPage(), blinds);
            QCOMPARE(shown(SettingsPage::Blinds), typed);
            QCOMPARE(dumpTables(*m_db, kTables), before);
        }
        // With the lock gone, leaving saves without a dialog and moves on to Players. The database
        // then holds all three levels.
        frmGameSettings->SelectPage(players);
        QCOMPARE(dialogs.requests().size(), 2);
        QCOMPARE(frmGameSettings->CurrentPage(), players);
        QCOMPARE(BlindStructure::read(*m_db, m_game).size(), 3);
    }
};

// QTEST_MAIN supplies main() and the application object. The moc include supplies the meta-object
// code for the Q_OBJECT classes declared in this .cpp file.
QTEST_MAIN(TestGameSettingsPages)
#include "tst_gamesettingspages.moc"
