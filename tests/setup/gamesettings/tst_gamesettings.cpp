/*
 * Tests the game settings window TfrmGameSettings, mostly through its general page TfreSettings,
 * against a fresh database per test. The page's Today is fixed at kToday, so default dates and
 * placeholders are predictable. A new game starts in soGameNewFirst and is inserted only after
 * Sichern, or after Blanko followed by leaving the page; from then on it is edited in soEditDbase.
 * Leaving a page, closing or Escape saves that page before anything else loads. A missing name or
 * a database error keeps the user on the page with what was typed.
 */
#include "core/dmbrelvantix.h"
#include "setup/blinds/blindstructure.h"
#include "setup/blinds/freblinds.h"
#include "setup/gamesettings/fresettings.h"
#include "setup/gamesettings/frmgamesettings.h"
#include "setup/widgets/optionaldateedit.h"
#include "core/polocalizer.h"
#include "support/gamefixture.h"
#include "support/msgdialogscript.h"
#include "support/recordinggamepage.h"
#include "support/testprogramfolder.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

namespace {
const QDate kToday(2026, 12, 13);
}

class TestGameSettings : public QObject {
    Q_OBJECT
private:
    TestProgramFolder* m_folder = nullptr;
    Db* m_db = nullptr;
    // Built in init and deleted in cleanup, so each test starts with a new window.
    TfrmGameSettings* m_window = nullptr;

    int games() { return m_db->value(QStringLiteral("SELECT COUNT(*) FROM Games")).toInt(); }
    int addGame(const QString& name)
    {
        // MaxSeats 9 differs from the default 10, so the tests can see that saving leaves it
        // alone.
        return TestGame(name).date("2024-11-30").set({{"BuyInPrice", "10,00"}, {"BuyIn", 5000}}).maxSeats(9).add(*m_db);
    }
    void openNew()
    {
        // A new game is opened by setting FNewGame and showing id -1.
        m_window->FNewGame = true;
        m_window->SetSingleTable(false);
        m_window->ShowGame(-1);
    }
    void openExisting(int id)
    {
        m_window->FNewGame = false;
        m_window->SetSingleTable(false);
        m_window->ShowGame(id);
    }
    TfreSettings* page() { return m_window->SettingsSheet; }

private Q_SLOTS:
    void init()
    {
        m_folder = new TestProgramFolder;
        m_db = &m_folder->openDatabase()->db();
        m_window = new TfrmGameSettings;
        // Every date the page fills in or shows as a placeholder is therefore kToday.
        m_window->SettingsSheet->Today = [] { return kToday; };
    }
    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
        // The global frmGameSettings is set to null along with the window.
        frmGameSettings = nullptr;
        delete m_folder;
    }

    void newGameNeedsSichernOrBlanko()
    {
        MsgDialogScript dialogs;
        openNew();
        QCOMPARE(page()->Status(), TfreSettings::soGameNewFirst);
        QVERIFY(page()->bbnGameSave->isEnabled());
        QVERIFY(page()->edtGameName->isEnabled());
        QVERIFY(page()->edtGameName->text().isEmpty());
        // The fields are named by their labels.
        QCOMPARE(QAccessible::queryAccessibleInterface(page()->edtGameName)->text(QAccessible::Name),
                 QStringLiteral("*Turnier-Name:"));
        QCOMPARE(QAccessible::queryAccessibleInterface(page()->detDate)->text(QAccessible::Name), QStringLiteral("Datum:"));
        QCOMPARE(QAccessible::queryAccessibleInterface(page()->cbxRankingFilter)->text(QAccessible::Name),
                 QStringLiteral("Serie:"));
        // No date is set yet; the placeholder shows the fixed today.
        QVERIFY(!page()->detDate->date().isValid());
        QVERIFY(page()->detDate->placeholderText().contains(QLatin1String("13.12.2026")));
        page()->edtGameName->setText(QStringLiteral("Nicht gesichert"));

        // Leaving the page without Sichern or Blanko inserts nothing, even though a name was
        // typed. The blinds page then shows only a hint.
        m_window->SelectPage(1);
        QCOMPARE(games(), 0);
        QCOMPARE(m_window->Id(), -1);
        auto* hint = m_window->pclSettings->widget(1)->findChild<QLabel*>();
        QVERIFY(hint->isVisibleTo(m_window));
        QCOMPARE(hint->text(), QStringLiteral("Sie müssen erst ein Turnier-Set öffnen oder erstellen."));
        QVERIFY(!m_window->BlindsSheet->isVisibleTo(m_window));

        // Back on the first page, the game is blank and the name and save controls are disabled.
        m_window->SelectPage(0);
        QCOMPARE(page()->Status(), TfreSettings::soGameBlank);
        QVERIFY(!page()->edtGameName->isEnabled());
        QVERIFY(!page()->bbnGameSave->isEnabled());
        QVERIFY(dialogs.requests().isEmpty());
    }

    void blankoThenLeavingInsertsTheGame()
    {
        MsgDialogScript dialogs;
        openNew();
        // Blanko turns the state to soGameNew, after which leaving the page inserts the game.
        page()->bbnGameNewClick();
        QCOMPARE(page()->Status(), TfreSettings::soGameNew);
        page()->edtGameName->setText(QStringLiteral("Winter Cup"));
        page()->detDate->setDate(QDate(2024, 11, 30));
        // The spaces around the series name are trimmed before it is stored.
        page()->cbxRankingFilter->setEditText(QStringLiteral("  Liga Nord  "));
        page()->SetCell(TfreSettings::crBuyIn, TfreSettings::ccPrice, QStringLiteral("12,50"));
        page()->SetCell(TfreSettings::crBuyIn, TfreSettings::ccChips, QStringLiteral("5000"));
        page()->cbxShowPrices->setChecked(true);
        QVERIFY(page()->rbPrice->isEnabled());
        page()->rbPrice->setChecked(true);

        m_window->SelectPage(1);
        QCOMPARE(games(), 1);
        const int id = m_window->Id();
        QVERIFY(id > 0);
        const auto row = m_db->one(QStringLiteral("SELECT G.*, F.FilterName FROM Games G LEFT JOIN GamesFilter F ON "
                                                  "G.Filter = F.Filter_ID WHERE ID_Game = ?"),
                                   {id});
        QCOMPARE(row->value("Name_Tournament").toString(), QStringLiteral("Winter Cup"));
        QCOMPARE(row->value("Datum").toString(), QStringLiteral("2024-11-30"));
        // A new game gets 10 seats.
        QCOMPARE(row->value("MaxSeats").toInt(), 10);
        QCOMPARE(row->value("FilterName").toString(), QStringLiteral("Liga Nord"));
        QCOMPARE(row->value("BuyInPrice").toString(), QStringLiteral("12,50"));
        QCOMPARE(row->value("ShowPrices").toInt(), 1);
        QCOMPARE(row->value("PricePoint").toInt(), 1);
        QVERIFY(m_window->BlindsSheet->isVisibleTo(m_window));
        QCOMPARE(m_window->BlindsSheet->Id(), id);

        // Preset into the empty structure: no question, saved at once.
        m_window->BlindsSheet->bbnPreSetClick();
        QVERIFY(dialogs.requests().isEmpty());
        QCOMPARE(BlindStructure::read(*m_db, id).size(), 27);

        // Back on the general page the game is shown for editing; leaving
        // again updates it and inserts nothing more.
        m_window->SelectPage(0);
        QCOMPARE(page()->Status(), TfreSettings::soEditDbase);
        QCOMPARE(page()->edtGameName->text(), QStringLiteral("Winter Cup"));
        page()->edtGameName->setText(QStringLiteral("Winter Cup 2"));
        // Closing updates the existing row, so the count stays at one game.
        m_window->bbnCloseClick();
        QCOMPARE(m_window->result(), int(QDialog::Accepted));
        QCOMPARE(games(), 1);
        QCOMPARE(m_db->value(QStringLiteral("SELECT Name_Tournament FROM Games")).toString(), QStringLiteral("Winter Cup 2"));
        QCOMPARE(m_window->Id(), id);
    }

    void sichern()
    {
        MsgDialogScript dialogs;
        openNew();
        // With an empty name, Sichern only shows the required-field message.
        page()->bbnGameSaveClick();
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests()[0].caption, QStringLiteral("Fehlendes Pflichtfeld"));
        QCOMPARE(dialogs.requests()[0].text,
                 QStringLiteral("Der Turniername ist ein Pflichtfeld\r\nund darf daher nicht leer sein!"));
        QCOMPARE(games(), 0);

        page()->edtGameName->setText(QStringLiteral("Freitag"));
        page()->bbnGameSaveClick();
        QCOMPARE(games(), 1);
        QCOMPARE(page()->Status(), TfreSettings::soEditDbase);
        QVERIFY(!page()->bbnGameSave->isEnabled());
        const auto row = m_db->one(QStringLiteral("SELECT * FROM Games"));
        QCOMPARE(row->value("Datum").toString(), QStringLiteral("2026-12-13"));
        // Right after Sichern, ShowPrices is still NULL. Closing the window below writes 0.
        QVERIFY(row->isNull("ShowPrices"));
        QVERIFY(row->isNull("Filter"));
        // Closing the window makes it the window's game.
        m_window->reject();
        QCOMPARE(m_window->Id(), row->value("ID_Game").toInt());
        QCOMPARE(m_db->value(QStringLiteral("SELECT ShowPrices FROM Games")).toInt(), 0);
    }

    void newGameWithEditedGridButNoName()
    {
        MsgDialogScript dialogs;
        openNew();
        page()->bbnGameNewClick();
        page()->SetCell(TfreSettings::crAddOn, TfreSettings::ccChips, QStringLiteral("2000"));
        // An edited grid without a name is refused on leaving: nothing is inserted and page 0
        // stays in front.
        m_window->SelectPage(1);
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests()[0].caption, QStringLiteral("Fehlendes Pflichtfeld"));
        QCOMPARE(games(), 0);
        // The page stays in front with what was typed.
        QCOMPARE(m_window->CurrentPage(), 0);
        QCOMPARE(page()->Cell(TfreSettings::crAddOn, TfreSettings::ccChips), QStringLiteral("2000"));
    }

    void existingGameCannotLoseItsName()
    {
        MsgDialogScript dialogs;
        const int id = addGame(QStringLiteral("Winter Cup"));
        openExisting(id);
        QCOMPARE(page()->edtGameName->text(), QStringLiteral("Winter Cup"));
        // The date is shown as day.month.year.
        QCOMPARE(page()->detDate->text(), QStringLiteral("30.11.2024"));
        // A name of spaces only counts as empty.
        page()->edtGameName->setText(QStringLiteral("   "));
        page()->SetCell(TfreSettings::crBuyIn, TfreSettings::ccPrice, QStringLiteral("15,00"));

        m_window->SelectPage(1);
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests()[0].caption, QStringLiteral("Fehlendes Pflichtfeld"));
        QCOMPARE(m_window->CurrentPage(), 0);
        QCOMPARE(page()->Cell(TfreSettings::crBuyIn, TfreSettings::ccPrice), QStringLiteral("15,00"));
        QCOMPARE(m_db->value(QStringLiteral("SELECT Name_Tournament FROM Games")).toString(), QStringLiteral("Winter Cup"));

        // Closing is refused the same way.
        m_window->bbnCloseClick();
        QCOMPARE(dialogs.requests().size(), 2);
        QCOMPARE(m_window->result(), 0);

        page()->edtGameName->setText(QStringLiteral("Winter Cup neu"));
        // With a name again, the page change goes through and saves the pending price. MaxSeats
        // keeps its 9.
        m_window->SelectPage(1);
        QCOMPARE(m_window->CurrentPage(), 1);
        QCOMPARE(m_db->value(QStringLiteral("SELECT BuyInPrice FROM Games")).toString(), QStringLiteral("15,00"));
        QCOMPARE(m_db->value(QStringLiteral("SELECT MaxSeats FROM Games")).toInt(), 9);
    }

    void saveErrorIsShownAndNothingTypedIsLost()
    {
        MsgDialogScript dialogs;
        const int id = addGame(QStringLiteral("Winter Cup"));
        openExisting(id);
        page()->edtGameName->setText(QStringLiteral("Sommer Cup"));
        // Every UPDATE of Games fails while this hook is set.
        m_db->beforeExec = [](const QString& sql) {
            if (sql.startsWith(QLatin1String("UPDATE Games")))
                throw DbError(QStringLiteral("database is locked"));
        };
        m_window->SelectPage(1);
        QCOMPARE(dialogs.texts(),
                 QStringList{QStringLiteral("Änderungen konnten nicht gespeichert werden: Turnier\ndatabase is locked")});
        QCOMPARE(m_window->CurrentPage(), 0);
        QCOMPARE(page()->edtGameName->text(), QStringLiteral("Sommer Cup"));
        // No transaction is left open after the failed save.
        QCOMPARE(m_db->transactionDepth(), 0);

        m_db->beforeExec = nullptr;
        m_window->reject(); // Escape saves like the close button
        QCOMPARE(m_window->result(), int(QDialog::Accepted));
        QCOMPARE(m_db->value(QStringLiteral("SELECT Name_Tournament FROM Games")).toString(), QStringLiteral("Sommer Cup"));
    }

    void leavingAPageSavesItBeforeTheNextLoads()
    {
        MsgDialogScript dialogs;
        const int id = addGame(QStringLiteral("Winter Cup"));
        openExisting(id);
        m_window->SelectPage(1);
        BlindStructure* blinds = m_window->BlindsSheet->Model();
        QCOMPARE(blinds->count(), 0);
        // InsertRow(-1) on an empty structure adds one level.
        QCOMPARE(blinds->InsertRow(-1), BlindStructure::erDone);
        blinds->setSmallBlind(0, QStringLiteral("100"));
        m_window->SelectPage(0);
        QCOMPARE(BlindStructure::read(*m_db, id).size(), 1);
        // A small blind of 100 is saved with a big blind of 200 when the page is left.
        QCOMPARE(BlindStructure::read(*m_db, id)[0].bigBlind, QStringLiteral("200"));
        m_window->SelectPage(1);
        QCOMPARE(blinds->count(), 1);
        // Closing on the blind page saves it.
        blinds->AppendLevel();
        m_window->bbnCloseClick();
        QCOMPARE(BlindStructure::read(*m_db, id).size(), 2);
        QVERIFY(dialogs.requests().isEmpty());
    }

    void statisticsAndPlayerCount()
    {
        MsgDialogScript dialogs;
        const int id = addGame(QStringLiteral("Winter Cup"));
        m_db->exec(QStringLiteral("UPDATE Games SET ReBuyCount = 4, AddOnCount = 3 WHERE ID_Game = ?"), {id});
        // Six registrations, so the statistics column of the buy-in row shows 6.
        for (int p = 1; p <= 6; ++p)
            m_db->exec(QStringLiteral("INSERT INTO PlayersGame (ID_Game, ID_Player) VALUES (?, ?)"), {id, p});
        openExisting(id);
        QCOMPARE(page()->Cell(TfreSettings::crBuyIn, TfreSettings::ccStats), QStringLiteral("6"));
        QCOMPARE(page()->Cell(TfreSettings::crReBuy, TfreSettings::ccStats), QStringLiteral("4"));
        QCOMPARE(page()->Cell(TfreSettings::crAddOn, TfreSettings::ccStats), QStringLiteral("3"));
        const QTableWidgetItem* stats = page()->sgChipsCount->item(0, TfreSettings::ccStats);
        // The statistics cells can be neither edited nor selected, and they carry a tooltip.
        QVERIFY(!(stats->flags() & (Qt::ItemIsEditable | Qt::ItemIsSelectable)));
        QVERIFY(!stats->toolTip().isEmpty());
        QCOMPARE(page()->sgChipsCount->item(1, TfreSettings::ccPrice)->toolTip(),
                 QStringLiteral("Das Re-Buy kann mit max. 2 Nachkommastellen erfasst werden"));
    }

    void enterMovesThroughThePriceGrid()
    {
        MsgDialogScript dialogs;
        const int id = addGame(QStringLiteral("Winter Cup"));
        openExisting(id);
        m_window->show();
        QTableWidget* grid = page()->sgChipsCount;
        grid->setFocus();
        grid->setCurrentCell(0, TfreSettings::ccPrice);
        grid->editItem(grid->item(0, TfreSettings::ccPrice));
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("10,00"));
        editor->clear();
        // "7.5" typed with a decimal point is stored as "7,50".
        QTest::keyClicks(editor, QStringLiteral("7.5"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Return moves from the price column to the chips column of the same row.
        QTRY_COMPARE(grid->currentColumn(), int(TfreSettings::ccChips));
        QCOMPARE(grid->currentRow(), 0);
        QCOMPARE(page()->Cell(0, TfreSettings::ccPrice), QStringLiteral("7,50"));

        // Moving into a cell opens its editor.
        grid->setCurrentCell(2, TfreSettings::ccChips);
        // The editor closed by the move is only destroyed when deferred deletes run. After that,
        // the one left is the editor the move opened.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto editors = grid->viewport()->findChildren<QLineEdit*>();
        QCOMPARE(editors.size(), 1);
        editor = editors.first();
        QTest::keyClicks(editor, QStringLiteral("1500"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Return in the chips column of the last row, row 2, wraps to the price column of row 0.
        QTRY_COMPARE(grid->currentRow(), 0);
        QCOMPARE(grid->currentColumn(), int(TfreSettings::ccPrice));
        QCOMPARE(page()->Cell(2, TfreSettings::ccChips), QStringLiteral("1500"));
        m_window->bbnCloseClick();
        QCOMPARE(m_db->value(QStringLiteral("SELECT AddOn FROM Games")).toInt(), 1500);
        QCOMPARE(m_db->value(QStringLiteral("SELECT BuyInPrice FROM Games")).toString(), QStringLiteral("7,50"));
    }

    void copyFromTemplateThroughThePage()
    {
        MsgDialogScript dialogs;
        const int templ = addGame(QStringLiteral("Vorlage Cup"));
        BlindStructure b;
        b.Load(*m_db, csPresetBlindsID);
        b.Save(*m_db, templ);
        openNew();
        // The copy is a new game made from the template, dated today, and opened for editing.
        page()->LoadNewCopy(templ);
        const int copy = page()->GetID();
        QVERIFY(copy > templ);
        QCOMPARE(page()->Status(), TfreSettings::soEditDbase);
        QCOMPARE(page()->edtGameName->text(), QStringLiteral("Vorlage Cup"));
        QCOMPARE(page()->detDate->date(), kToday);
        m_window->SelectPage(1);
        QCOMPARE(m_window->Id(), copy);
        QCOMPARE(m_window->BlindsSheet->Model()->count(), 27);
        // The template keeps its 27 levels.
        QCOMPARE(BlindStructure::read(*m_db, templ).size(), 27);
    }

    void seriesListReadsAsAPersonReadsIt_data()
    {
        QTest::addColumn<QLocale>("reader");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("listed");
        const QLocale german(QLocale::German, QLocale::Germany);
        // The order ignores letter case.
        QTest::newRow("letter case aside") << german << QStringList{"Zeta", "beta", "Alpha"}
                                           << QStringList{"Alpha", "beta", "Zeta"};
        // An umlaut sorts right after its plain vowel and before the next letter.
        QTest::newRow("an umlaut beside its vowel")
            << german << QStringList{"Zeta", "Österreich-Cup", "Oberliga", "Azur", "Äpfel-Cup", "Apfel-Cup", "über"}
            << QStringList{"Apfel-Cup", "Äpfel-Cup", "Azur", "Oberliga", "Österreich-Cup", "über", "Zeta"};
        QTest::newRow("an English reader, too") << QLocale(QLocale::English, QLocale::UnitedKingdom)
                                                << QStringList{"winter", "Sommer", "Ärger-Liga", "Herbst"}
                                                << QStringList{"Ärger-Liga", "Herbst", "Sommer", "winter"};
        // The same holds with the C locale.
        QTest::newRow("a machine without a locale") << QLocale::c()
                                                    << QStringList{"Zeta", "Äpfel-Cup", "beta", "Apfel-Cup"}
                                                    << QStringList{"Apfel-Cup", "Äpfel-Cup", "beta", "Zeta"};
    }
    void seriesListReadsAsAPersonReadsIt()
    {
        QFETCH(QLocale, reader);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, listed);
        MsgDialogScript dialogs;
        for (const QString& name : stored)
            m_db->insert(QStringLiteral("INSERT INTO GamesFilter (FilterName) VALUES (?)"), {name});
        const int game = addGame(QStringLiteral("Freitag"));
        const QLocale before;
        // The reader's locale is set only while the game opens. It is restored at once so the
        // tests after this one keep the previous default.
        QLocale::setDefault(reader);
        openExisting(game);
        QLocale::setDefault(before);
        QStringList shown;
        for (int i = 0; i < page()->cbxRankingFilter->count(); ++i)
            shown << page()->cbxRankingFilter->itemText(i);
        QCOMPARE(shown, listed);
        QVERIFY(dialogs.requests().isEmpty());
    }

    void openAnotherGameSavesTheShownOne()
    {
        MsgDialogScript dialogs;
        const int a = addGame(QStringLiteral("A"));
        const int b = addGame(QStringLiteral("B"));
        openExisting(a);
        page()->edtGameName->setText(QStringLiteral("A2"));
        // Opening game B first saves the edits to game A.
        page()->OpenGame(b);
        QCOMPARE(page()->GetID(), b);
        QCOMPARE(page()->edtGameName->text(), QStringLiteral("B"));
        QCOMPARE(m_db->value(QStringLiteral("SELECT Name_Tournament FROM Games WHERE ID_Game = ?"), {a}).toString(),
                 QStringLiteral("A2"));
        m_window->bbnCloseClick();
        QCOMPARE(m_window->Id(), b);
        // A game that cannot be read.
        page()->SetID(b + 100);
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests()[0].text, QStringLiteral("Beim Laden des Turnier-Sets ist ein Fehler aufgetreten!"));
        QCOMPARE(page()->Status(), TfreSettings::soGameBlank);
        // Game B is no longer shown as if it were the unreadable one.
        QCOMPARE(page()->GetID(), -1);
        QVERIFY(page()->edtGameName->text().isEmpty());
        QVERIFY(!page()->edtGameName->isEnabled());
        m_window->SelectPage(1);
        QCOMPARE(m_window->Id(), -1);
    }

    void singleTableSet()
    {
        // In single-table mode the title changes, the price table is hidden and the window turns
        // green.
        m_window->SetSingleTable(true);
        QVERIFY(m_window->windowTitle().contains(QLatin1String("Single-Table")));
        QVERIFY(!page()->grpPriceTable->isVisibleTo(m_window));
        QCOMPARE(m_window->palette().color(QPalette::Window), QColor(0, 128, 0));
        // The green reaches the window but not the blinds page.
        QVERIFY(m_window->pclSettings->widget(1)->palette().color(QPalette::Window) != QColor(0, 128, 0));
        m_window->SetSingleTable(false);
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Turnier-Voreinstellungen Main-Event"));
        QVERIFY(page()->grpPriceTable->isVisibleTo(m_window));
        // A translation may number its argument: it is filled all the same.
        {
            QTemporaryDir dir;
            QFile po(dir.filePath(QStringLiteral("x.en.po")));
            QVERIFY(po.open(QIODevice::WriteOnly));
            // "%0:s" is the numbered form of the title's "%s" argument.
            po.write("msgctxt \"rsFrmGameSettings\"\nmsgid \"Turnier-Voreinstellungen %s\"\n"
                     "msgstr \"Tournament presets %0:s\"\n");
            po.close();
            TPOLocalizer localizer(nullptr);
            // Only the translations are switched; the number and date formats stay as they are.
            localizer.UpdateFormatSettings = false;
            localizer.Localize(QStringLiteral("en"), dir.path() + QLatin1Char('/'));
            // The title is read while English is active. German is restored before the comparison,
            // so a failed check still leaves German for later tests.
            m_window->SetSingleTable(false);
            const QString title = m_window->windowTitle();
            localizer.Localize(QStringLiteral("de"), dir.path() + QLatin1Char('/'));
            QCOMPARE(title, QStringLiteral("Tournament presets Main-Event"));
        }
        QVERIFY(m_window->palette().color(QPalette::Window) != QColor(0, 128, 0));
    }

    // Pages land at their tab position whatever order they are added in, and
    // the one entered gets the game while the others keep their place.
    void pagesLandAtTheirPosition()
    {
        QStringList loaded;
        // Each page adds a line to loaded whenever it receives a game.
        auto addAt = [&](SettingsPage position, const char* name) {
            auto* page = new RecordingGamePage(QString::fromLatin1(name), m_window);
            page->journal = &loaded;
            return m_window->AddPage(page, position);
        };
        // The window has its pages General, Blinds and Players to TableLayout already.
        QCOMPARE(addAt(SettingsPage::Chips, "Chips"), 5);
        QCOMPARE(addAt(SettingsPage::Registrations, "Registrations"), 2);
        QCOMPARE(addAt(SettingsPage::Logo, "Logo"), 7);
        QCOMPARE(m_window->PageCount(), 8);
        const QList<SettingsPage> order{SettingsPage::General, SettingsPage::Blinds,      SettingsPage::Registrations,
                                        SettingsPage::Players, SettingsPage::Dealers,     SettingsPage::TableLayout,
                                        SettingsPage::Chips,   SettingsPage::Logo};
        for (int i = 0; i < order.size(); ++i)
            QCOMPARE(m_window->PageIndex(order[i]), i);
        // Points was never added, so it has no index.
        QCOMPARE(m_window->PageIndex(SettingsPage::Points), -1);

        const int id = addGame(QStringLiteral("Ordered"));
        openExisting(id);
        m_window->SelectPage(m_window->PageIndex(SettingsPage::Chips));
        // Only the page entered received the game; the pages not entered recorded nothing.
        QCOMPARE(loaded, QStringList{QStringLiteral("Chips SetID %1").arg(id)});
    }
};

QTEST_MAIN(TestGameSettings)
#include "tst_gamesettings.moc"
#include "setup/gamesettings/rsgamesettings.h"
