/*
 * Checks the splash window against scripted update sources and the real updater, and the about
 * dialog's texts and buttons. The splash uses the global Updater or builds one when none exists,
 * and cleanup deletes it after every test so each splash starts fresh. MsgDialogScript records
 * every message box the code under test requests and answers it with the queued result, so the
 * tests can check both the questions asked and what follows from the answers. The splash is
 * expected to hide only once initialisation is done, the update check is done and at least 2
 * seconds have passed since it was built.
 */
#include "core/constants.h"
#include "app/frmabout.h"
#include "app/frmsplash.h"
#include "core/updatesource.h"
#include "support/msgdialogscript.h"
#include "support/testprogramfolder.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {
// An update source with a newer version, recording whether a download started.
class NewerVersionSource : public UpdateSource {
public:
    // Set only by DownloadNewVersion, so the test can tell whether the splash acted on the user's
    // answer.
    bool downloadStarted = false;
    bool CheckForUpdate() override { return true; }
    QString AppVersion() const override { return QStringLiteral("1.0.0"); }
    // The repository version is higher than the app version and a download is necessary, so the
    // splash is expected to ask the user about it.
    QString RepoVersion() const override { return QStringLiteral("1.1.0"); }
    bool DownloadNecessary() const override { return true; }
    void DownloadNewVersion() override { downloadStarted = true; }
};

class FailingSource : public UpdateSource {
public:
    // Throws instead of returning, so the test sees that a failed check gives no question, shows
    // the no-internet message and still counts as done.
    bool CheckForUpdate() override { throw std::runtime_error("version file unreachable"); }
    QString AppVersion() const override { return QStringLiteral("1.0.0"); }
    QString RepoVersion() const override { return QString(); }
    bool DownloadNecessary() const override { return false; }
    void DownloadNewVersion() override {}
};
}

class TestSplashAbout : public QObject {
    Q_OBJECT
    TestProgramFolder folder;

private Q_SLOTS:
    void cleanup()
    {
        // Tests that set Updater hand their source to it, and deleting it here frees it. Setting
        // it back to null lets the next splash create the real updater, as the first test checks.
        delete Updater;
        Updater = nullptr;
    }

    void splashWaitsForTimerInitialisationAndCheck()
    {
        MsgDialogScript dialogs;
        QElapsedTimer clock;
        clock.start();
        // No Updater is set at this point, so the constructor has to create one itself.
        TfrmSplash splash(nullptr, pnImages + fnSplashPicture);
        QVERIFY(Updater != nullptr);
        splash.show();
        QCOMPARE(splash.lblMessages->text(), QStringLiteral("Initialisieren..."));

        // Initialisation done but neither the check nor the 2 seconds: stays.
        splash.SetInitializationDone(true);
        QVERIFY(splash.isVisible());
        // The real updater has no update address in the INI file, so the check ends at once with
        // that message and asks nothing.
        splash.UpdateCheck();
        // The real updater without an update address asks nobody.
        QCOMPARE(splash.lblMessages->text(), QStringLiteral("Keine Update-Adresse eingestellt."));
        QVERIFY(splash.CheckDone());
        // Both conditions are now met, but the splash must stay until 2 seconds after it was
        // built. Hiding is accepted only if the clock has already passed 2000 ms.
        splash.SetInitializationDone(true);
        QVERIFY2(splash.isVisible() || clock.elapsed() >= 2000, "hid before 2 seconds");

        // The minimum time ends it.
        QTRY_VERIFY_WITH_TIMEOUT(!splash.isVisible(), 4000);
        // The clock was started before the splash was built, so hiding before 2000 ms would fail
        // here.
        QVERIFY(clock.elapsed() >= 2000);
        QVERIFY(dialogs.requests().isEmpty());
    }

    void newerVersionAsksAndNoStartsNothing()
    {
        // The first question is answered No.
        MsgDialogScript dialogs(mrNo);
        auto* source = new NewerVersionSource;
        Updater = source;
        TfrmSplash splash(nullptr, QString());
        splash.UpdateCheck();
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests()[0].caption, QStringLiteral("Download starten"));
        QCOMPARE(dialogs.requests()[0].text,
                 QStringLiteral("Es liegt ein Upate für Brelvantix vor:\r\n\r\nInstallierte Version: 1.0.0\r\n"
                                "Update Version: 1.1.0\r\n\r\nWollen Sie den Download der Version 1.1.0 jetzt starten?"));
        QVERIFY(!source->downloadStarted);
        QCOMPARE(splash.lblMessages->text(), QStringLiteral("App: 1.0.0  Update: 1.1.0"));
        QVERIFY(splash.CheckDone());

        // A second check, now answered Yes, must start the download and change the message.
        dialogs.queue(mrYes);
        splash.UpdateCheck();
        QVERIFY(source->downloadStarted);
        QCOMPARE(splash.lblMessages->text(), QStringLiteral("Download wird gestartet..."));
    }

    void failingCheckCountsAsNoUpdate()
    {
        MsgDialogScript dialogs;
        Updater = new FailingSource;
        // The splash takes the FailingSource already in Updater rather than building the real
        // updater.
        TfrmSplash splash(nullptr, QString());
        splash.UpdateCheck();
        QVERIFY(splash.CheckDone());
        QCOMPARE(splash.lblMessages->text(), QStringLiteral("Keine Internet-Verbindung!"));
        QVERIFY(dialogs.requests().isEmpty());
    }

    void aboutShowsNameCopyrightVersion()
    {
        TfrmAbout about;
        QCOMPARE(about.lblProgName->text(), QStringLiteral("Brelvantix"));
        QVERIFY(about.lblProgCopyRight->text().startsWith(QStringLiteral("Copyright")));
        QCOMPARE(about.lblProgVersion->text(), QStringLiteral("Version ") + QStringLiteral(BX_VERSION));
        QCOMPARE(about.windowTitle(), QStringLiteral("Über Brelvantix"));
        QCOMPARE(about.bbnOk->text(), QStringLiteral("Schließen"));
        QCOMPARE(about.lblRights->text(), QStringLiteral("Alle Rechte vorbehalten."));
    }

    // The same dialog is shown twice: Escape rejects it (QDialog's default) and the OK button
    // accepts it, and both hide it.
    void aboutEscapeCancelsButtonOks()
    {
        TfrmAbout about;
        about.show();
        QTest::keyClick(&about, Qt::Key_Escape);
        QCOMPARE(about.result(), int(QDialog::Rejected));
        QVERIFY(!about.isVisible());
        about.show();
        about.bbnOk->click();
        QCOMPARE(about.result(), int(QDialog::Accepted));
        QVERIFY(!about.isVisible());
    }
};

QTEST_MAIN(TestSplashAbout)
#include "tst_splashabout.moc"
