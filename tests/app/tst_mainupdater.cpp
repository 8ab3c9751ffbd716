// The updater in the main window: the status bar during and after a download,
// the reason of a failure on the panel's tooltip, the question when closing
// during a download, and closing without a question once an installer has
// taken over.
#include "app/frmmain.h"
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

// Each test runs the real main window against a local file server that publishes an update. Each
// test gets a fresh program folder, a dialog script built with mrNo, and an ini whose UpdateURL
// points at that server.
class TestMainUpdater : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProgramFolder> folder;
    // Answers the window's message boxes from what is queued and records each request, so tests
    // can check which questions were asked and how many.
    std::unique_ptr<MsgDialogScript> dialogs;
    std::unique_ptr<LocalFileServer> server;
    // Holds new.zip for the whole test object; each init writes the archive again at the same
    // path.
    QTemporaryDir store;
    QString zip;

    // Builds and shows the global frmMain, then runs the update check on the global Updater. A
    // failed check only warns, so the tests' own checks report it. If Updater is null or not a
    // TUpdater, the result is null and no check is made.
    TUpdater* startMainWindow()
    {
        frmMain = new TfrmMain;
        frmMain->show();
        auto* u = qobject_cast<TUpdater*>(Updater);
        if (u && !u->CheckForUpdate())
            qWarning("check failed: %s", qPrintable(u->LastError()));
        return u;
    }

private Q_SLOTS:
    // The ini is written before any test builds frmMain, so the window reads Port=0 (a free port
    // picked by the system) and this server's UpdateURL.
    void init()
    {
        folder = std::make_unique<TestProgramFolder>();
        dialogs = std::make_unique<MsgDialogScript>(mrNo);
        folder->openDatabase();
        server = std::make_unique<LocalFileServer>();
        zip = store.path() + QStringLiteral("/new.zip");
        // One large entry of 2,000,000 bytes, so the download is long enough to be reported as
        // progress before it ends.
        QVERIFY(writeTestZip(zip, {{QStringLiteral("brelvantix"), QByteArray(2000000, 'n'), false, true}}));
        server->publishUpdate(QStringLiteral("9.1.0.0"), zip);
        QFile ini(pnApp + fnIniFile);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Web-Server]\nPort=0\n[Version]\nUpdateURL=" + server->url().toUtf8() + "\n");
    }
    // Both globals are set back to nullptr so the next test's startMainWindow and cleanup never
    // meet a deleted object.
    void cleanup()
    {
        delete frmMain;
        frmMain = nullptr;
        delete Updater;
        Updater = nullptr;
        server.reset();
        dialogs.reset();
        folder.reset();
    }

    // Records the text of panel 3 at every progress signal, then checks the sequence: a 0 % step,
    // "Kopiere Dateien..." as the last progress text, and the final success text with an empty
    // tooltip.
    void statusBarReportsTheDownload()
    {
        TUpdater* u = startMainWindow();
        QVERIFY(u);
        QVERIFY(u->DownloadNecessary());
        QStringList texts;
        connect(u, &UpdateSource::OnDownloadProgress, this, [&texts] { texts << frmMain->stbPanels[3]->text(); });
        QSignalSpy ended(u, &UpdateSource::OnUpdatePossible);
        u->DownloadNewVersion();
        // OnUpdatePossible ends the download both on success and on failure, so waiting up to 10
        // seconds for it covers either result.
        QVERIFY(ended.wait(10000));
        QVERIFY(texts.contains(QStringLiteral(" Download Fortschritt 0 %")));
        QCOMPARE(texts.last(), QStringLiteral("Kopiere Dateien..."));
        QCOMPARE(frmMain->stbPanels[3]->text(), QStringLiteral("Fertig! Update nun möglich!"));
        QVERIFY(frmMain->stbPanels[3]->toolTip().isEmpty());
    }

    // The archive route is replaced by a 404 with the body "gone". The panel text names the
    // failure and the tooltip carries the server's status.
    void failureReasonOnTheTooltip()
    {
        server->serve("/updates/brelvantix.zip", "gone", 404);
        TUpdater* u = startMainWindow();
        QSignalSpy ended(u, &UpdateSource::OnUpdatePossible);
        u->DownloadNewVersion();
        QVERIFY(ended.wait(10000));
        QCOMPARE(frmMain->stbPanels[3]->text(), QStringLiteral("Download gescheitert!"));
        QCOMPARE(frmMain->stbPanels[3]->toolTip(), QStringLiteral("Der Server antwortete mit dem Status 404."));
    }

    void closingDuringDownloadAsks()
    {
        // A silent route keeps the download running, so the window is closed while the updater is
        // still downloading.
        LocalFileServer::Route silent;
        silent.silent = true;
        server->setRoute("/updates/brelvantix.zip", silent);
        TUpdater* u = startMainWindow();
        u->DownloadNewVersion();
        // Waits until the request has reached the server, so the close below really happens during
        // a download.
        QTRY_COMPARE(server->requests("/updates/brelvantix.zip"), 1);
        dialogs->clear();
        dialogs->queue(mrNo);
        // The queued No refuses the close, and the download goes on.
        QVERIFY(!frmMain->close());
        QCOMPARE(dialogs->requests().size(), 1);
        QVERIFY(dialogs->requests()[0].text.contains(QStringLiteral("heruntergeladen")));
        QVERIFY(u->Downloading());
        // Yes both confirms leaving and cancels the download. After that no partial .part file may
        // be left in pnUpdate.
        dialogs->queue(mrYes);
        QVERIFY(frmMain->close());
        QCOMPARE(dialogs->requests().size(), 2); // no second question
        QVERIFY(!u->Downloading());
        QVERIFY(!QFile::exists(pnUpdate + QStringLiteral("brelvantix.zip.part")));
    }

    // A shell script at InstallerPath stands in for the installer. Starting the update must hide
    // and finish the window once, without any question, even though the updater still reports an
    // update in progress.
    void installerTakeOverClosesWithoutAsking()
    {
        TUpdater* u = startMainWindow();
        QSignalSpy ended(u, &UpdateSource::OnUpdatePossible);
        u->DownloadNewVersion();
        QVERIFY(ended.wait(10000));
        QVERIFY(u->UpdatePossible());
        QFile script(TUpdater::InstallerPath());
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho done > \"$PWD/whatsnew.txt\"\n");
        script.close();
        // ExeOwner is added so the script can be run as a program.
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        QSignalSpy finished(frmMain, &QDialog::finished);
        dialogs->clear();
        u->UpdateToNewVersion();
        QVERIFY(u->UpdateInProgress());
        // This is checked right after UpdateToNewVersion returns, with no wait, so the window must
        // close within that call.
        QCOMPARE(finished.count(), 1);
        QVERIFY(!frmMain->isVisible());
        QVERIFY(dialogs->requests().isEmpty());
    }
};

QTEST_MAIN(TestMainUpdater)
#include "tst_mainupdater.moc"
