// The program options window in the running program: a new web-server port is
// opened at Save while the main clock runs, a taken one keeps the window open,
// and after a database reset the web server answers from the new file.
#include "app/frmmain.h"
#include "clock/frmtimersmall.h"
#include "clock/levelclock.h"
#include "core/constants.h"
#include "core/dmbrelvantix.h"
#include "core/mailpassword.h"
#include "core/memorypasswordstore.h"
#include "remote/pokerserver.h"
#include "setup/options/frmsetup.h"
#include "support/gamefixture.h"
#include "support/localhttpclient.h"
#include "support/msgdialogscript.h"
#include "support/recordingsoundplayer.h"
#include "support/testprogramfolder.h"

#include <QAction>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTcpServer>
#include <QtTest>

namespace {
// Listening on port 0 makes the system choose a port, whose number is returned. The probe closes
// when the function returns, so the port is free at that moment but not held.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::Any, 0);
    return probe.serverPort();
}

// The options window's port field.
QLineEdit* portField()
{
    auto* field = frmSetup->findChild<QLineEdit*>(QStringLiteral("dnePort"));
    if (!field)
        qFatal("The options window has no port field.");
    return field;
}

// Asks the web server on `port` for /json/main with a 5000 ms limit. A missing or unparsable body
// gives an empty object, and value("btnPlay").toBool() is then false.
QJsonObject state(quint16 port)
{
    const HttpReply r = LocalHttpClient(port, 5000).get("/json/main");
    return QJsonDocument::fromJson(r.body).object();
}
}

// Each test starts from a fresh program folder and database, a game with the preset blinds and an
// ini file naming firstPort as the web-server port, followed by a new main window. cleanup
// releases these roughly in reverse order.
class TestWireSetup : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProgramFolder> folder;
    std::unique_ptr<MsgDialogScript> dialogs;
    std::unique_ptr<RecordingSoundPlayer> sounds;
    MemoryPasswordStore store;
    int game = -1;
    quint16 firstPort = 0;

private Q_SLOTS:
    void init()
    {
        folder = std::make_unique<TestProgramFolder>();
        dialogs = std::make_unique<MsgDialogScript>(mrYes);
        sounds = std::make_unique<RecordingSoundPlayer>();
        PasswordStore::setShared(&store);
        Db& db = folder->openDatabase()->db();
        game = TestGame("Freitag").add(db);
        // Copies the blind rows of the preset (csPresetBlindsID) to the new game, so the clock has
        // levels to run.
        db.exec(QStringLiteral("INSERT INTO Blinds (ID_Game, Nr, Level, Time, SmallBlind, BigBlind, Ante, ReBuy, AddOn) "
                               "SELECT ?, Nr, Level, Time, SmallBlind, BigBlind, Ante, ReBuy, AddOn FROM Blinds "
                               "WHERE ID_Game = ?"),
                {game, csPresetBlindsID});
        firstPort = freePort();
        QFile ini(pnApp + fnIniFile);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The ini file is written before TfrmMain is created, so the main window's web server
        // opens on firstPort.
        ini.write("[Web-Server]\nPort=" + QByteArray::number(firstPort) + "\n");
        ini.close();
        frmMain = new TfrmMain;
    }
    void cleanup()
    {
        if (frmTimerSmall)
            frmTimerSmall->hide();
        // frmTimerSmall is deleted on its own and set to null, so no later `if (frmTimerSmall)`
        // reaches a freed window.
        delete frmMain;
        delete frmTimerSmall;
        frmTimerSmall = nullptr;
        PasswordStore::setShared(nullptr);
        sounds.reset();
        dialogs.reset();
        folder.reset();
    }

    void preferencesAreAvailable()
    {
        QVERIFY(frmSetup);
        QVERIFY(frmMain->actPreferences->isEnabled());
        QCOMPARE(frmSetup->MainClock.data(), static_cast<TIniForm*>(frmTimerSmall));
        // The action shows the window modally; triggered again meanwhile it only raises it.
        bool wasShown = false;
        // This timer fires inside the modal loop that the trigger below starts. It records that
        // the window is shown, triggers the action a second time, then cancels, which lets the
        // outer trigger return.
        QTimer::singleShot(0, frmSetup, [&wasShown] {
            wasShown = frmSetup->isVisible();
            frmMain->actPreferences->trigger();
            frmSetup->bbnCancelClick();
        });
        frmMain->actPreferences->trigger();
        QVERIFY(wasShown);
        QVERIFY(!frmSetup->isVisible());
    }

    void portMovesWhileTheMainClockRuns()
    {
        frmMain->SetMainSet(game);
        // The clock's timer is switched off, so the clock does not tick by itself during the test.
        frmTimerSmall->engine().SetTimerEnabled(false);
        frmMain->actMainStart->trigger();
        frmTimerSmall->StartStop();
        QVERIFY(frmTimerSmall->Running());
        // Before the move, the remote on firstPort already reports the running game through
        // btnPlay.
        QCOMPARE(state(firstPort).value("btnPlay").toBool(), true);

        const quint16 newPort = freePort();
        frmSetup->show();
        portField()->setText(QString::number(newPort));
        QVERIFY(frmSetup->bbnSaveClick());
        QCOMPARE(WebServer->ServerPort(), newPort);
        // The remote still shows the running game on the new port; the old one refuses.
        QCOMPARE(state(newPort).value("btnPlay").toBool(), true);
        // A 2000 ms request to the old port must not complete, which shows that the old listener
        // was closed at Save.
        QVERIFY(!LocalHttpClient(firstPort, 2000).get("/json/main").complete);
        QVERIFY(frmMain->statusText(2).contains(QString::number(newPort)));

        // A taken port: the status bar says so and the window stays; Cancel reopens the old one.
        QTcpServer blocker;
        // The blocker holds a port chosen by the system, so opening the server on that port has to
        // fail.
        QVERIFY(blocker.listen(QHostAddress::Any, 0));
        const QString taken = QString::number(blocker.serverPort());
        frmSetup->show();
        portField()->setText(taken);
        dialogs->clear();
        QVERIFY(!frmSetup->bbnSaveClick());
        QVERIFY(frmSetup->isVisible());
        QCOMPARE(frmMain->statusText(2), QStringLiteral(" Port %1 nicht verfügbar").arg(taken));
        QCOMPARE(dialogs->texts().size(), 1);
        // Cancel leaves the server on newPort, the port it had when the window was opened this
        // time.
        frmSetup->bbnCancelClick();
        QCOMPARE(WebServer->ServerPort(), newPort);
        QCOMPARE(state(newPort).value("btnPlay").toBool(), true);
        // Stops the clock that was started at the beginning of this test.
        frmTimerSmall->StartStop();
    }

    void cancelAfterAnUnfinishedSaveGivesTheServerItsPortBack_data()
    {
        QTest::addColumn<bool>("listeningAtOpening");
        QTest::newRow("listening at opening: back to the old port") << true;
        QTest::newRow("not listening at opening: stopped again") << false;
    }
    void cancelAfterAnUnfinishedSaveGivesTheServerItsPortBack()
    {
        QFETCH(bool, listeningAtOpening);
        // Each row starts with the server on firstPort from the ini file. The second row stops it
        // first, so the window opens with no server listening.
        QCOMPARE(WebServer->ServerPort(), firstPort);
        if (!listeningAtOpening)
            WebServer->StopServer();
        const quint16 newPort = freePort();
        frmSetup->show();
        portField()->setText(QString::number(newPort));
        // The new port opens, then the Settings row cannot be written: the
        // window stays open and the director gives up.
        Db& db = dmBrelvantix->db();
        // The hook throws only on the Settings update, which comes after the new port is already
        // open, so Save fails half-way. It is removed again before Cancel.
        db.beforeExec = [](const QString& sql) {
            if (sql.startsWith(QLatin1String("UPDATE Settings")))
                throw DbError(QStringLiteral("database is locked"));
        };
        QVERIFY(!frmSetup->bbnSaveClick());
        db.beforeExec = nullptr;
        QVERIFY(frmSetup->isVisible());
        QCOMPARE(WebServer->ServerPort(), newPort);
        frmSetup->bbnCancelClick();

        // In both rows the new port is closed after Cancel.
        QVERIFY(!LocalHttpClient(newPort, 2000).get("/json/main").complete);
        if (listeningAtOpening) {
            QCOMPARE(WebServer->ServerPort(), firstPort);
            QVERIFY(LocalHttpClient(firstPort, 5000).get("/json/main").complete);
        } else {
            QCOMPARE(WebServer->ServerPort(), quint16(0));
            QVERIFY(!WebServer->ServerThread());
        }
    }

    void resetDatabaseUnderTheRunningServer()
    {
        Db& db = dmBrelvantix->db();
        db.exec(QStringLiteral("INSERT INTO PlayersAll (Prename, Name) VALUES ('Zora', 'Zeller')"));
        frmMain->SetMainSet(game);
        // The remote asks for the players a new entrant can be chosen from.
        WebServer->SetIDMain(game);
        WebServer->SetGameActive(true);
        // Both calls go to firstPort, so the same server answers before and after the reset.
        const auto candidates = [this] {
            return QString::fromUtf8(LocalHttpClient(firstPort).get("/json/main/playerPlus").body);
        };
        QVERIFY(candidates().contains(QLatin1String("Zora")));
        frmSetup->show();
        dialogs->clear();
        // Two Yes answers are queued for the questions the reset asks.
        dialogs->queue(mrYes);
        dialogs->queue(mrYes);
        auto* reset = frmSetup->findChild<QAction*>(QStringLiteral("actDeleteDB"));
        QVERIFY(reset);
        reset->trigger();
        // After the reset the main set is cleared (ID_Main is -1) and the database holds no games.
        QCOMPARE(frmMain->ID_Main, -1);
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM Games")).toInt(), 0);
        // The server reads through the same Db, now on the new file.
        const QString after = candidates();
        // The reply still carries a "players" key, but Zora, who existed only in the old file, is
        // gone.
        QVERIFY2(after.contains(QLatin1String("\"players\"")), qPrintable(after));
        QVERIFY(!after.contains(QLatin1String("Zora")));
        frmSetup->bbnCancelClick();
    }
};

QTEST_MAIN(TestWireSetup)
#include "tst_wiresetup.moc"
