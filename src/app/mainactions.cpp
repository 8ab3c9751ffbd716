/*
 * Decides one action's enabled state from a MainActionState snapshot. Availability is tested
 * first, so an unavailable action stays off whatever windows are visible. Each group of actions
 * then has its own rule over the set IDs, the seating flags and which clock and report windows are
 * visible.
 */
#include "mainactions.h"

bool MainActionEnabled(MainAction action, const MainActionState& s)
{
    if (!s.isAvailable(action))
        return false;
    // The general actions and About need no clock and no report on screen.
    const bool noClockNoReport = !s.mainClockVisible && !s.singleClockVisible && !s.reportVisible;
    switch (action) {
    case MainAction::Exit:
    case MainAction::Preferences:
    case MainAction::HelpManual:
        return true;
    case MainAction::GeneralReports:
    case MainAction::GeneralPlayers:
    case MainAction::GeneralDealers:
    case MainAction::GeneralChips:
    case MainAction::GeneralLogos:
    case MainAction::GeneralSeries:
    case MainAction::GeneralGames:
    case MainAction::HelpAbout:
        return noClockNoReport;
    case MainAction::MainOpen:
    case MainAction::MainSettings:
        return !s.mainClockVisible && !s.reportVisible;
    case MainAction::MainNew:
        return !s.reportVisible;
    case MainAction::MainModify:
    case MainAction::MainStart:
        // ID > 0 requires a chosen game. MainClose below uses >= 0, so it stays enabled for ID 0
        // and is off only for -1.
        return s.ID_Main > 0 && !s.mainClockVisible && !s.reportVisible;
    case MainAction::MainSeats:
        return s.ID_Main > 0 && s.FilledMain && !s.reportVisible;
    case MainAction::MainClose:
        return s.ID_Main >= 0 && !s.mainClockVisible;
    case MainAction::SingleSettings:
        return !s.singleClockVisible && !s.reportVisible;
    case MainAction::SingleSeats:
        return s.ID_Single > 0 && s.FilledSingle && !s.reportVisible;
    case MainAction::SingleStart:
        return s.ID_Single > 0 && !s.singleClockVisible && !s.reportVisible;
    // Count is not a real action and falls through to false.
    case MainAction::Count:
        break;
    }
    return false;
}
