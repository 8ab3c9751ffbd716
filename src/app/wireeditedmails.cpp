#include "wireeditedmails.h"

#include "app/frmmain.h"
#include "mail/freeditedmails.h"
#include "mail/fremailsgame.h"
#include "mail/rsreplies.h"
#include "setup/gamesettings/frmgamesettings.h"

void WireEditedMails(TfrmMain*)
{
    if (!frmGameSettings)
        return;
    auto* mails = frmGameSettings->findChild<TfreMailsGame*>();
    if (!mails)
        return;
    auto* edited = new TfreEditedMails(mails);
    TfreMailsGame::SubPage page;
    page.caption = [] { return rsEdited.text(); };
    page.frame = edited;
    page.setId = [edited](int id) { edited->SetID(id); };
    page.exitSheet = [edited] { return edited->ExitSheet(); };
    mails->AddEditedPage(page);
}
