#pragma once
// The page "Anmeldungen" of the game settings window: sub-pages for the
// registration mails of the game shown. "Offen" (the open mails, fetching and
// triage) is always there; the page of handled mails joins it through
// AddEditedPage. The page protocol is the settings window's: SetID when the
// page is entered with a game, ExitSheet when it is left or the window closes;
// inside, leaving a sub-page saves it and entering one loads it again. A
// sub-page that cannot save stays in front with everything typed.
#include "core/gamepage.h"

#include <QString>

class GamePageTabs;
class QTabWidget;
class TfreNewMails;

class TfreMailsGame : public TGamePage {
    Q_OBJECT
public:
    explicit TfreMailsGame(QWidget* TheOwner = nullptr);
    ~TfreMailsGame() override;

    void LocalizeFrame() override;

    // ID <= 0: the message "ID darf nicht Null sein!" and nothing changes.
    // Otherwise every sub-page is given the game.
    void SetID(int ID) override;
    // Leaves the page: every sub-page saves (the open mails' page stops a
    // running fetch); false when one could not save.
    bool ExitSheet() override;
    QString Caption() const override;
    int Id() const { return FID_Game; }

    // Adds the page of handled mails ("Bearbeitet") behind "Offen"; the page
    // is placed on its own tab and owned by this page.
    void AddEditedPage(TGamePage* page);

    QTabWidget* pclMails = nullptr;
    TfreNewMails* NewMailsSheet = nullptr;
    // The tab of the handled mails; nullptr until AddEditedPage.
    QWidget* tbsOld = nullptr;

private:
    void FillResStrings();

    GamePageTabs* m_tabs = nullptr; // the sub-pages; [0] is "Offen"
    int FID_Game = -1;
};
