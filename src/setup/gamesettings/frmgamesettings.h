#pragma once
// The game settings window: one page per aspect of a tournament. The window
// holds no tournament data; it passes the game id to the page that is entered
// and tells the page that is left to save (the page protocol: SetID on entry,
// ExitSheet on leaving or closing). Pages 1 and up need an existing game and
// show a hint instead while there is none.
#include "core/iniform.h"

#include <QByteArray>
#include <QFlags>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QTabWidget;
class TfreBlinds;
class TfreDealersGame;
class TfrePlayersGame;
class TfreSettings;
class TfreTableLayoutGame;
class TGamePage;

// The pages of the settings window, named after what they show. The number of
// each name is its place among the tabs: the pages are shown in this order
// whatever order they are added in, and a page that is not added leaves no
// gap. Each comment gives the tab's caption and who adds the page.
enum class SettingsPage : int {
    General = 0,       // "Turnier-Daten": the window itself, always there
    Blinds = 1,        // "Blinds-Struktur": the window itself
    Registrations = 2, // "Anmeldungen": registration mails and replies (mail), main event only
    Players = 3,       // "Spieler": the window itself
    Dealers = 4,       // "Dealer": the window itself
    TableLayout = 5,   // "Sitz-Verteilung": the window itself, loaded on every entry
    Points = 6,        // "Punkte/Gewinne": points and prizes (scoring), both sets
    Chips = 7,         // "Chips": the game's chips (catalogues), main event only
    Logo = 8,          // "Logo": the game's logo (catalogues), main event only
};

class TfrmGameSettings : public TIniForm {
    Q_OBJECT
public:
    explicit TfrmGameSettings(QWidget* AOwner = nullptr);
    ~TfrmGameSettings() override;

    void LocalizeForm() override;

    // Sets the window up for the single-table set (true) or the main event.
    void SetSingleTable(bool aSingleActive);
    // Shows game ID (-1: an empty general page for a new game) and runs the
    // window modally; afterwards Id() is the game it showed when it closed.
    void SetID(int ID);
    // SetID without the modal run (the window's state before it is shown).
    void ShowGame(int ID);
    int Id() const { return FID_Game; }
    bool FNewGame = false;
    bool SingleTable() const { return FSingleTable; }

    // What sets a page apart from the others.
    enum PageOption {
        MainEventOnly = 0x1, // hidden for the single-table set
        // Loaded whenever any page 1 and up is entered, not only its own (the
        // table layout page follows what the other pages changed).
        LoadOnEveryEntry = 0x2,
    };
    Q_DECLARE_FLAGS(PageOptions, PageOption)
    // Adds a page of the game and returns its tab index now. `position` is
    // its place among the tabs (SettingsPage): a page added later with a
    // lower position moves those after it right. The window owns the page.
    //
    // A page whose ExitSheet fails stays in front with everything typed, and
    // the window stays open. The general page stays until it can save. Any
    // other page that is left again without a change in between is saved once
    // more and left even when that fails: its changes are given up and it is
    // loaded afresh when it is next entered.
    int AddPage(TGamePage* page, SettingsPage position, PageOptions options = {});
    // The tab index of the page at `position`, or -1 when none was added.
    int PageIndex(SettingsPage position) const;
    int PageCount() const { return int(m_pages.size()); }
    int CurrentPage() const;
    // Switches to `index` as a click on its tab would.
    void SelectPage(int index);

    void bbnCloseClick();

    TfreSettings* SettingsSheet = nullptr;
    TfreBlinds* BlindsSheet = nullptr;
    TfrePlayersGame* PlayersSheet = nullptr;
    TfreDealersGame* DealersSheet = nullptr;
    TfreTableLayoutGame* TableLayoutSheet = nullptr;
    QTabWidget* pclSettings = nullptr;
    QPushButton* bbnClose = nullptr;

    // Escape: saves and closes like the close button.
    void reject() override;

private:
    class PageTabs;
    // What the window keeps of a page beside the page itself.
    struct PageSheet {
        SettingsPage position = SettingsPage::General;
        PageOptions options;
        QWidget* sheet = nullptr; // the tab's widget
        QLabel* hint = nullptr;   // shown instead of the page while there is no game
    };

    // Saves page `index` as it is left; false when it must stay in front.
    bool LeavePage(int index);
    // A page is about to be left; false keeps it in front.
    bool pclSettingsChanging(int leaving);
    void pclSettingsChange(int entered);
    void ShowTabs();
    void HideTabs();
    void UpdateForm();
    void SetPageSilently(int index);

    PageTabs* m_tabs = nullptr; // the pages, in tab order
    QList<PageSheet> m_pages;   // beside them
    int FID_Game = -1;
    bool FSingleTable = false;
    QString CapSingleMain;
    // The page that could not save when it was last left, and what it showed
    // then (PageContent); -1 when every page left was saved.
    int m_unsavedPage = -1;
    QByteArray m_unsavedContent;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TfrmGameSettings::PageOptions)

extern TfrmGameSettings* frmGameSettings;
