#pragma once
// Which of the main window's actions are enabled: one function of the program's
// state (open sets, visible clock and report windows, windows that exist).
#include <bitset>

enum class MainAction {
    Exit, Preferences,
    GeneralReports, GeneralPlayers, GeneralDealers, GeneralChips, GeneralLogos, GeneralSeries, GeneralGames,
    HelpManual, HelpAbout,
    MainOpen, MainNew, MainSettings, MainModify, MainSeats, MainStart, MainClose,
    SingleSettings, SingleSeats, SingleStart,
    Count
};

struct MainActionState {
    int ID_Main = -1;
    int ID_Single = -1;
    bool FilledMain = false;
    bool FilledSingle = false;
    bool mainClockVisible = false;
    bool singleClockVisible = false;
    bool reportVisible = false;
    // An action whose window does not exist in the program stays disabled.
    std::bitset<static_cast<int>(MainAction::Count)> available;

    bool isAvailable(MainAction a) const { return available.test(static_cast<int>(a)); }
    void setAvailable(MainAction a, bool on = true) { available.set(static_cast<int>(a), on); }
};

bool MainActionEnabled(MainAction action, const MainActionState& s);
