// The main window puts "Bearbeitet" behind "Offen" on the registration page of
// the game settings window; entering the page shows the game's decided mails,
// and leaving "Bearbeitet" stores the template typed there.
#include "app/frmmain.h"
#include "core/db.h"
#include "core/dmbrelvantix.h"
#include "mail/freeditedmails.h"
#include "mail/frekeditor.h"
#include "mail/fremailsgame.h"
#include "mail/mailtemplatestore.h"
#include "setup/gamesettings/frmgamesettings.h"
#include "support/gamefixture.h"
#include "support/mainwindowfixture.h"

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

// The test only checks frmGameSettings after constructing TfrmMain, so the main window is expected
// to create the game settings window and its registration page with the mails frame inside.
class TestWireEditedMails : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void editedPageFollowsOpenAndSavesWhenLeft()
    {
        MainWindowFixture fixture;
        QVERIFY(fixture.isValid());
        Db& db = dmBrelvantix->db();
        const int game = TestGame("Herbst").add(db);
        // One mail row is marked as selected for the game, so the edited page is expected to list
        // exactly one entry once it shows that game.
        db.exec("INSERT INTO Mails (ID_Mail_Server, ID_Game, PreName, Name, Email, Selected) VALUES "
                "('k1', ?, 'Max', 'Muster', 'max@example.org', 1)",
                {game});
        frmMain = new TfrmMain;
        QVERIFY(frmGameSettings);
        const int index = frmGameSettings->PageIndex(SettingsPage::Registrations);
        QVERIFY(index > 0);
        auto* mails = frmGameSettings->pclSettings->widget(index)->findChild<TfreMailsGame*>();
        QVERIFY(mails);
        QCOMPARE(mails->pclMails->count(), 2);
        QCOMPARE(mails->pclMails->tabText(0), QStringLiteral("Offen"));
        QCOMPARE(mails->pclMails->tabText(1), QStringLiteral("Bearbeitet"));
        auto* edited = qobject_cast<TfreEditedMails*>(mails->pclMails->widget(1));
        QVERIFY(edited);

        // The order matters: the game is shown before the pages are entered, because entering
        // "Bearbeitet" loads the mails of the shown game, and Id() is compared with it right
        // after.
        frmGameSettings->ShowGame(game);
        frmGameSettings->pclSettings->setCurrentIndex(index);
        mails->pclMails->setCurrentIndex(1);
        QCOMPARE(edited->Id(), game);
        QCOMPARE(edited->vdtMails->topLevelItemCount(), 1);

        // The typed subject is only written when the tab is left. Switching back to "Offen"
        // triggers the save, which MailTemplateStore then reads from the same database as the
        // game's mlConfirm template.
        edited->freEditor->mmoSubject->insertPlainText(QStringLiteral("Sie sind dabei"));
        mails->pclMails->setCurrentIndex(0);
        const auto stored = MailTemplateStore(db).Load(game, mlConfirm);
        QVERIFY(stored);
        QCOMPARE(stored->Subject, QStringLiteral("Sie sind dabei"));
    }
};

QTEST_MAIN(TestWireEditedMails)
#include "tst_wireeditedmails.moc"
