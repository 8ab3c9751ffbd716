// The splash window on the real updater: the check against a local server, the
// download question, and a download started from it that runs on after the
// splash has gone.
#include "app/frmsplash.h"
#include "core/constants.h"
#include "core/inifile.h"
#include "remote/updater.h"
#include "support/localfileserver.h"
#include "support/msgdialogscript.h"
#include "support/testprogramfolder.h"
#include "support/testziparchive.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

class TestSplashUpdater : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProgramFolder> folder;
    std::unique_ptr<LocalFileServer> server;
    // Holds the update zip for as long as the test object lives, so every init can write it again.
    QTemporaryDir store;

    // Writes the update address into the program's INI file, where the splash's TUpdater reads it
    // when it is built, so this must run before the splash is constructed.
    void setUrl(const QString& url)
    {
        IniFile ini(pnApp + fnIniFile);
        ini.WriteString(cAppIniSection, TUpdater::cAppIniEntryUpdateURL, url);
        QVERIFY(ini.UpdateFile());
    }

private Q_SLOTS:
    void init()
    {
        folder = std::make_unique<TestProgramFolder>(false);
        server = std::make_unique<LocalFileServer>();
        const QString zip = store.path() + QStringLiteral("/new.zip");
        // The zip has a single 50000-byte entry named brelvantix, which the download test later
        // expects under pnZip.
        QVERIFY(writeTestZip(zip, {{QStringLiteral("brelvantix"), QByteArray(50000, 'n'), false, true}}));
        server->publishUpdate(QStringLiteral("9.1.0.0"), zip);
        server->serve("/whatsnew.txt", "Neu");
        // The address is written last, after the program folder exists, so it points at this
        // test's own server.
        setUrl(server->url());
    }

    void cleanup()
    {
        delete Updater;
        Updater = nullptr;
        // Resets in the reverse order of init: the server goes first, then the program folder.
        server.reset();
        folder.reset();
    }

    void questionNoStartsNothing()
    {
        MsgDialogScript dialogs(mrNo);
        TfrmSplash splash(nullptr, QString());
        // The splash read the INI file and built the real TUpdater.
        QVERIFY(qobject_cast<TUpdater*>(Updater));
        QCOMPARE(server->totalRequests(), 0); // creating the updater asks nobody
        splash.UpdateCheck();
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests()[0].caption, QStringLiteral("Download starten"));
        const QString app = Updater->AppVersion();
        QCOMPARE(dialogs.requests()[0].text,
                 QStringLiteral("Es liegt ein Upate für Brelvantix vor:\r\n\r\nInstallierte Version: %1\r\n"
                                "Update Version: 9.1.0.0\r\n\r\nWollen Sie den Download der Version 9.1.0.0 jetzt starten?")
                     .arg(app));
        QCOMPARE(splash.lblMessages->text(), QStringLiteral("App: %1  Update: 9.1.0.0").arg(app));
        // No download started, nor queued to start: starting one marks it
        // no longer necessary at once.
        QCoreApplication::processEvents();
        // Processing events first lets any queued start run. A download that had started would
        // have cleared DownloadNecessary, so true here means none was started.
        QVERIFY(Updater->DownloadNecessary());
        QVERIFY(!qobject_cast<TUpdater*>(Updater)->Downloading());
        QCOMPARE(server->requests("/updates/brelvantix.zip"), 0);
        QVERIFY(splash.CheckDone());
    }

    void questionYesDownloadsAndSplashCloses()
    {
        MsgDialogScript dialogs(mrYes);
        TfrmSplash splash(nullptr, QString());
        splash.show();
        // Records the emissions of OnUpdatePossible, which comes when the download ends; its
        // second argument must be true.
        QSignalSpy ended(Updater, &UpdateSource::OnUpdatePossible);
        splash.UpdateCheck();
        QCOMPARE(splash.lblMessages->text(), QStringLiteral("Download wird gestartet..."));
        // The splash may hide while the download is still running, and the download must carry on
        // after it has gone.
        splash.SetInitializationDone(true);
        QTRY_VERIFY_WITH_TIMEOUT(!splash.isVisible(), 5000);
        // The signal may already have come during the wait for hiding, so the spy is waited on
        // only if it has no emission yet.
        QVERIFY(ended.count() > 0 || ended.wait(10000));
        QVERIFY(ended.at(0).at(1).toBool());
        QCOMPARE(server->requests("/updates/brelvantix.zip"), 1);
        QVERIFY(Updater->UpdatePossible());
        QVERIFY(QFile::exists(pnZip + QStringLiteral("brelvantix")));
    }

    void unreachableServerSaysNoInternet()
    {
        // closedPort gives a port nobody listens on, so the connection fails and the splash must
        // report no internet without asking anything.
        setUrl(QStringLiteral("http://127.0.0.1:%1/").arg(LocalFileServer::closedPort()));
        MsgDialogScript dialogs;
        TfrmSplash splash(nullptr, QString());
        splash.UpdateCheck();
        QCOMPARE(splash.lblMessages->text(), QStringLiteral("Keine Internet-Verbindung!"));
        QVERIFY(dialogs.requests().isEmpty());
        QVERIFY(splash.CheckDone());
    }
};

QTEST_MAIN(TestSplashUpdater)
#include "tst_splashupdater.moc"
