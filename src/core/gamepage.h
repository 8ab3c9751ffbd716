#pragma once
// A page of one game, as every host window shows it: the tabs of the game
// settings window, the sub-tabs of its mails page, and the window a clock
// opens for a single page. The host gives the page its game with SetID before
// it shows it, and lets it save with ExitSheet when the page is left or the
// host closes. A page whose ExitSheet fails has told the user why, and the
// host keeps it in front with everything typed.
#include "poframe.h"

#include <QString>

class TGamePage : public TPoFrame {
    Q_OBJECT
public:
    explicit TGamePage(QWidget* owner = nullptr) : TPoFrame(owner) {}

    // Loads and shows what the page holds of game ID. Called each time the
    // page is entered, so it shows what is stored; what the page does with an
    // id of 0 or less its own header says.
    virtual void SetID(int ID) = 0;
    // Saves the page's changes of its game. False when it could not: the page
    // has told the user why and keeps what was typed.
    virtual bool ExitSheet() = 0;
    // The page's name on its host's tab.
    virtual QString Caption() const = 0;
};
