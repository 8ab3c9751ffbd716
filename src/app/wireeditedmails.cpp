/*
 * Gives the registration mails page inside the game settings window its edited-mails sub-page;
 * with either missing, nothing happens.
 */
#include "wireeditedmails.h"

#include "app/frmmain.h"
#include "mail/freeditedmails.h"
#include "mail/fremailsgame.h"
#include "setup/gamesettings/frmgamesettings.h"

void WireEditedMails(TfrmMain*)
{
    if (!frmGameSettings)
        return;
    auto* mails = frmGameSettings->findChild<TfreMailsGame*>();
    if (!mails)
        return;
    mails->AddEditedPage(new TfreEditedMails(mails));
}
