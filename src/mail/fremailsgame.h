#pragma once
// The page "Anmeldungen" of the game settings window: sub-pages for the
// registration mails of the game shown. "Offen" (the open mails, fetching and
// triage) is always there; the page of handled mails joins it through
// AddEditedPage. The page protocol is the settings window's: SetID when the
// page is entered with a game, ExitSheet when it is left or the window closes;
// inside, leaving a sub-page saves it and entering one loads it again.
#include "core/poframe.h"

#include <QList>
#include <QString>
#include <functional>

class QTabWidget;
class TfreNewMails;

class TfreMailsGame : public TPoFrame {
    Q_OBJECT
public:
    explicit TfreMailsGame(QWidget* TheOwner = nullptr);
    ~TfreMailsGame() override;

    void LocalizeFrame() override;

    // ID <= 0: the message "ID darf nicht Null sein!" and nothing changes.
    // Otherwise every sub-page is given the game.
    void SetID(int ID);
    // Leaves the page: every sub-page saves (the open mails' page stops a
    // running fetch); false when one could not save.
    bool ExitSheet();
    int Id() const { return FID_Game; }

    // A sub-page after "Offen": its caption, its frame, how it loads a game
    // and how it saves when left (false: not saved).
    struct SubPage {
        QString (*caption)() = nullptr;
        TPoFrame* frame = nullptr;
        std::function<void(int)> setId;
        std::function<bool()> exitSheet;
    };
    // Adds the page of handled mails ("Bearbeitet") behind "Offen"; the frame
    // is placed on its own tab and owned by this page.
    void AddEditedPage(const SubPage& page);

    QTabWidget* pclMails = nullptr;
    TfreNewMails* NewMailsSheet = nullptr;
    // The tab of the handled mails; nullptr until AddEditedPage.
    QWidget* tbsOld = nullptr;

private:
    void pclMailsChange(int entered);
    void FillResStrings();

    QList<SubPage> m_pages; // in tab order; [0] is "Offen"
    int m_shown = 0;
    int FID_Game = -1;
};
