/*
 * Installs the mail password prompt on the shared MailPassword object and adds the registrations
 * page, main event only, to the game settings window.
 */
#include "wiremail.h"

#include "app/frmmain.h"
#include "core/mailpassword.h"
#include "core/rscaptions.h"
#include "core/pasformat.h"
#include "mail/fremailsgame.h"
#include "mail/rsregistration.h"
#include "setup/gamesettings/frmgamesettings.h"

#include <QInputDialog>
#include <QLineEdit>

void WireMail(TfrmMain* mainWindow)
{
    // No password in the keyring: the first fetch of this run asks for it.
    MailPassword::shared().Ask = [mainWindow](const QString& user) -> std::optional<QString> {
        QInputDialog dialog(mainWindow);
        dialog.setWindowTitle(rsMailPasswordCaption);
        dialog.setLabelText(pasFormat(rsMailPasswordPrompt, {user}));
        dialog.setTextEchoMode(QLineEdit::Password);
        dialog.setOkButtonText(rsBtnOK);
        dialog.setCancelButtonText(rsBtnCancel);
        // Cancelling yields no value, unlike an accepted empty password, which is returned as an
        // empty string.
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.textValue();
    };

    // The prompt is installed even without a settings window; only the page is skipped.
    if (!frmGameSettings)
        return;
    frmGameSettings->AddPage(new TfreMailsGame(frmGameSettings), SettingsPage::Registrations, TfrmGameSettings::MainEventOnly);
}
