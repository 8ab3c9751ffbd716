// The catalogues, their pages Chips and Logo, games management and the clock's chip
// display dialog as the running program has them.
#include "app/frmmain.h"
#include "app/wirecatalogues.h"
#include "clock/fitlabel.h"
#include "clock/frmtimersmall.h"
#include "core/constants.h"
#include "core/db.h"
#include "core/dmbrelvantix.h"
#include "core/picturebox.h"
#include "setup/catalogues/cataloguestore.h"
#include "setup/catalogues/frmchips.h"
#include "setup/catalogues/frmlogos.h"
#include "setup/catalogues/frmchipselect.h"
#include "setup/gamesettings/frmgamesettings.h"
#include "setup/games/frmgamesmgmt.h"
#include "setup/games/fregames.h"
#include "setup/catalogues/gamechipsgrid.h"
#include "setup/catalogues/gamelogostore.h"
#include "support/gamefixture.h"
#include "support/msgdialogscript.h"
#include "support/testprogramfolder.h"

#include <QAction>
#include <QBuffer>
#include <QImageWriter>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Encodes the image as PNG bytes in memory, the form in which picture files and stored pictures
// hold it.
QByteArray png(const QImage& img)
{
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    QImageWriter(&b, "png").write(img);
    return out;
}
// A plain blue image; only its size matters to the checks.
QImage flat(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::blue);
    return img;
}
// Runs `step` as soon as the modal dialog `w` is shown.
void whenShown(QWidget* w, std::function<void()> step)
{
    // Polling every 10 ms lets step run inside the dialog's modal loop, which blocks the code that
    // opened it.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, w, step] {
        if (!w->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        step();
    });
    timer->start();
}
}

class TestCataloguesWiring : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProgramFolder> m_folder;
    Db* m_db = nullptr;

    int addGame(const QString& name)
    {
        // Stores a game with a fixed date, a buy-in of 5000 and one level of blinds 100/200, and
        // returns its id.
        return TestGame(name).date("2024-03-01").set("BuyIn", 5000).level({.small = 100, .big = 200}).add(*m_db);
    }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<TestProgramFolder>();
        m_db = &m_folder->openDatabase()->db();
        // The INI is written before the main window is created, so the window finds these settings
        // when it starts.
        QFile ini(pnApp + fnIniFile);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Web-Server]\nPort=0\n");
        ini.close();
        // Creating frmMain also makes the other windows the tests reach through their globals
        // (frmChips, frmGameSettings, frmGamesMgmt, ...).
        frmMain = new TfrmMain;
    }
    void cleanup()
    {
        if (frmTimerSmall)
            frmTimerSmall->hide();
        delete frmMain;
        m_db = nullptr;
        // The folder goes last, after the database pointer into it is dropped.
        m_folder.reset();
    }

    void actionsAndPagesAreThere()
    {
        for (QAction* a : {frmMain->actGeneralChips, frmMain->actGeneralLogos, frmMain->actGeneralGames})
            QVERIFY(a->isEnabled());
        QVERIFY(frmChips && frmLogos && frmGamesMgmt);
        const int chips = frmGameSettings->PageIndex(SettingsPage::Chips);
        const int logo = frmGameSettings->PageIndex(SettingsPage::Logo);
        // Chips and Logo must be the last two pages of the game settings.
        QCOMPARE(chips, frmGameSettings->PageCount() - 2);
        QCOMPARE(logo, frmGameSettings->PageCount() - 1);
        QCOMPARE(frmGameSettings->pclSettings->tabText(chips), QStringLiteral("Chips"));
        QCOMPARE(frmGameSettings->pclSettings->tabText(logo), QStringLiteral("Logo"));
        // Single-table mode hides both pages, and switching back shows them again.
        frmGameSettings->SetSingleTable(true);
        QVERIFY(!frmGameSettings->pclSettings->isTabVisible(chips));
        QVERIFY(!frmGameSettings->pclSettings->isTabVisible(logo));
        frmGameSettings->SetSingleTable(false);
        QVERIFY(frmGameSettings->pclSettings->isTabVisible(chips));
        // The chip catalogue opens from its action and closes with OK.
        whenShown(frmChips, [] { frmChips->bbnOk->click(); });
        // trigger returns only after the modal dialog has closed, so the visibility check runs
        // after OK.
        frmMain->actGeneralChips->trigger();
        QVERIFY(!frmChips->isVisible());
    }

    void gamesManagementBlanksADeletedSet()
    {
        // Every message box is answered Yes; the test expects exactly one box.
        MsgDialogScript dialogs(mrYes);
        const int main = addGame(QStringLiteral("Hauptturnier"));
        const int single = addGame(QStringLiteral("Einzeltisch"));
        // One game becomes the main set and another the single-table set, so the checks show that
        // only the deleted set is blanked.
        frmMain->SetMainSet(main);
        frmMain->ID_Single = single;
        frmMain->FilledMain = true;
        QCOMPARE(frmMain->FStatus, soGameSelected);
        whenShown(frmGamesMgmt, [main] {
            QTableView* list = frmGamesMgmt->freGames->vtGames;
            for (int r = 0; r < frmGamesMgmt->freGames->RowCount(); ++r)
                if (frmGamesMgmt->freGames->GameIdAt(r) == main)
                    list->selectionModel()->select(list->model()->index(r, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
            frmGamesMgmt->bbnDelete->click();
            frmGamesMgmt->bbnOK->click();
        });
        // Deleting the main game must reset ID_Main to -1 and the status to blank, and leave
        // ID_Single as it was.
        frmMain->actGeneralGames->trigger();
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(frmMain->ID_Main, -1);
        QVERIFY(!frmMain->FilledMain);
        QCOMPARE(frmMain->FStatus, soGameBlank);
        QCOMPARE(frmMain->ID_Single, single);
    }

    void chipDialogFromTheClockAndLogo()
    {
        MsgDialogScript dialogs(mrYes);
        const int game = addGame(QStringLiteral("Freitag"));
        // A 9000 x 7000 chip picture is stored at 2048 pixels and shown by the clock.
        QTemporaryDir dir;
        const QString large = dir.filePath(QStringLiteral("large.png"));
        {
            QFile f(large);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(png(flat(9000, 7000)));
        }
        // Replacing the file chooser lets ChangeImage take the large file without a dialog; it is
        // reset once the catalogue closes.
        frmChips->ChoosePictureFile = [large] { return large; };
        whenShown(frmChips, [] {
            frmChips->ChangeImage();
            frmChips->sgItems->item(0, 1)->setText(QStringLiteral("500"));
            frmChips->bbnOk->click();
        });
        frmMain->actGeneralChips->trigger();
        frmChips->ChoosePictureFile = nullptr;
        QList<int> chips;
        // At this point the catalogue holds only the chip just saved.
        for (const auto& item : CatalogueStore(*m_db, CatalogueKind::Chips()).List(false))
            chips << item.id;
        QCOMPARE(chips.size(), 1);
        CatalogueStore store(*m_db, CatalogueKind::Chips());
        for (int v : {25, 100})
            chips << store.StorePicture(-1, v, png(flat(40, 40)));
        for (int id : chips)
            m_db->exec(QStringLiteral("INSERT INTO ChipsGame (ID_Chip, ID_Game, ShowChip) VALUES (?, ?, 1)"), {id, game});
        const int logo = CatalogueStore(*m_db, CatalogueKind::Logos()).StorePicture(-1, QStringLiteral("Club"), png(flat(60, 20)));
        GameLogoStore::Save(*m_db, game, logo);

        frmTimerSmall->SetID(game);
        frmTimerSmall->show();
        QVERIFY(!frmTimerSmall->imgLogo->isEmpty());
        QVERIFY(frmTimerSmall->imgChip[2]->isVisible());
        // Scaling 9000 x 7000 to 2048 wide keeps the ratio: 7000 * 2048 / 9000 is about 1592.9,
        // giving 1592.
        QCOMPARE(frmTimerSmall->imgChip[2]->pictureSize(), QSize(2048, 1592));
        QVERIFY(frmTimerSmall->actShowChips->isEnabled());

        // Cancel changes nothing; OK shows exactly the checked chips.
        bool seen = false;
        // Polls like whenShown but checks frmChipSelect for null on each tick, because the dialog
        // is reached through that global. It unticks the 25 and 500 rows and then clicks OK or
        // Cancel.
        auto runDialog = [&](bool ok) {
            auto* timer = new QTimer;
            timer->setInterval(10);
            QObject::connect(timer, &QTimer::timeout, [&, timer, ok] {
                if (!frmChipSelect || !frmChipSelect->isVisible())
                    return;
                timer->stop();
                timer->deleteLater();
                seen = true;
                QCOMPARE(frmChipSelect->sgSelChips->rowCount(), 3);
                frmChipSelect->sgSelChips->SetShown(0, false); // 25
                frmChipSelect->sgSelChips->SetShown(2, false); // 500
                (ok ? frmChipSelect->bbnOk : frmChipSelect->bbnCancel)->click();
            });
            timer->start();
            frmTimerSmall->actShowChips->trigger();
        };
        runDialog(false);
        QVERIFY(seen);
        // After Cancel the 500 chip still shows in slot 2.
        QVERIFY(frmTimerSmall->imgChip[2]->isVisible());
        seen = false;
        runDialog(true);
        QVERIFY(seen);
        // After OK only the 100 chip remains, now in the first slot with caption 100, and slot 1
        // is hidden.
        QVERIFY(frmTimerSmall->imgChip[0]->isVisible());
        QVERIFY(!frmTimerSmall->imgChip[1]->isVisible());
        QCOMPARE(frmTimerSmall->lblChipImg[0]->text(), QStringLiteral("100"));

        // Without a logo the clock shows none.
        GameLogoStore::Save(*m_db, game, -1);
        frmTimerSmall->hide();
        // The clock is shown again with the same game, so the removed logo is read afresh.
        frmTimerSmall->SetID(game);
        frmTimerSmall->show();
        QVERIFY(frmTimerSmall->imgLogo->isEmpty());
    }
};

QTEST_MAIN(TestCataloguesWiring)
#include "tst_catalogueswiring.moc"
