#include "wiremail.h"

#include "app/frmmain.h"
#include "core/mailpassword.h"
#include "core/pasformat.h"
#include "mail/fremailsgame.h"
#include "mail/rsregistration.h"
#include "setup/frmgamesettings.h"

#include <QInputDialog>
#include <QLineEdit>

void WireMail(TfrmMain* mainWindow)
{
    // No password in the keyring: the first fetch of this run asks for it.
    MailPassword::shared().Ask = [mainWindow](const QString& user) -> std::optional<QString> {
        bool ok = false;
        const QString typed = QInputDialog::getText(mainWindow, rsMailPasswordCaption, pasFormat(rsMailPasswordPrompt, {user}),
                                                    QLineEdit::Password, QString(), &ok);
        if (!ok)
            return std::nullopt;
        return typed;
    };

    if (!frmGameSettings)
        return;
    auto* mails = new TfreMailsGame(frmGameSettings);
    TfrmGameSettings::Page page;
    page.caption = [] { return rsTbsRegistration.text(); };
    page.frame = mails;
    page.setId = [mails](int id) { mails->SetID(id); };
    page.exitSheet = [mails] { return mails->ExitSheet(); };
    page.mainEventOnly = true;
    page.position = 2;
    frmGameSettings->AddPage(page);
}
