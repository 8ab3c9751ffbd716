/*
 * Creates the chip, logo and games-management windows as children of the main window and adds the
 * Chips and Logo pages. It connects three general actions and the clock's chip hook, and runs
 * games management so the main window's ids and fill flags follow the dialog's selection.
 */
#include "wirecatalogues.h"

#include "app/frmmain.h"
#include "clock/frmtimersmall.h"
#include "setup/catalogues/frechips.h"
#include "setup/catalogues/frelogos.h"
#include "setup/catalogues/frmchips.h"
#include "setup/catalogues/frmchipselect.h"
#include "setup/gamesettings/frmgamesettings.h"
#include "setup/games/frmgamesmgmt.h"
#include "setup/catalogues/frmlogos.h"

#include <QAction>

void WireCatalogues(TfrmMain* w)
{
    // The null checks reuse a window created by an earlier call.
    if (!frmChips)
        frmChips = new TfrmChips(w);
    if (!frmLogos)
        frmLogos = new TfrmLogos(w);
    if (!frmGamesMgmt)
        frmGamesMgmt = new TfrmGamesMgmt(w);

    if (frmGameSettings) {
        frmGameSettings->AddPage(new TfreChips(frmGameSettings), SettingsPage::Chips, TfrmGameSettings::MainEventOnly);
        frmGameSettings->AddPage(new TfreLogos(frmGameSettings), SettingsPage::Logo, TfrmGameSettings::MainEventOnly);
    }

    QObject::connect(w->actGeneralChips, &QAction::triggered, w, [] { frmChips->exec(); });
    QObject::connect(w->actGeneralLogos, &QAction::triggered, w, [] { frmLogos->exec(); });
    QObject::connect(w->actGeneralGames, &QAction::triggered, w, [w] { RunGamesManagement(w); });
    w->SetActionAvailable(MainAction::GeneralChips);
    w->SetActionAvailable(MainAction::GeneralLogos);
    w->SetActionAvailable(MainAction::GeneralGames);

    // The hook is set only when the main-event clock exists; it edits chips for the asked game
    // over that clock.
    if (frmTimerSmall)
        frmTimerSmall->ChipSelectDialog = [](int gameId) { return TfrmChipSelect::Edit(frmTimerSmall, gameId); };
}

void RunGamesManagement(TfrmMain* w)
{
    // With no open game (both ids negative), the dialog starts with no saved selection and nothing
    // is read back.
    if (w->ID_Main < 0 && w->ID_Single < 0) {
        frmGamesMgmt->FSavedID_Game = -1;
        frmGamesMgmt->FSavedID_GameSingle = -1;
        frmGamesMgmt->exec();
        return;
    }
    frmGamesMgmt->FSavedID_Game = w->ID_Main;
    frmGamesMgmt->FSavedID_GameSingle = w->ID_Single;
    frmGamesMgmt->exec();
    // A negative main id after the dialog means that game is gone: the set is marked unfilled,
    // soGameBlank and redrawn. The single id is always reread.
    if (w->ID_Main >= 0) {
        w->ID_Main = frmGamesMgmt->GetMainID();
        if (w->ID_Main < 0) {
            w->FilledMain = false;
            w->FStatus = soGameBlank;
            w->UpdateDlg();
        }
    }
    w->ID_Single = frmGamesMgmt->GetSingleID();
    if (w->ID_Single < 0)
        w->FilledSingle = false;
    w->UpdateActions();
}
