#pragma once
// "Liste der Turnier-Spieler": the entered-players page of one game in a window
// of its own, opened from a running clock to enter new players. Escape saves
// like OK.
#include "core/frmframehost.h"

class TfrePlayersGame;

class TfrmPlayersGame : public TfrmFrameHost {
    Q_OBJECT
public:
    explicit TfrmPlayersGame(QWidget* owner = nullptr);
    ~TfrmPlayersGame() override;

    void LocalizeForm() override;
    void FillResStrings();

    TfrePlayersGame* PlayersFrame = nullptr;

protected:
    // The page shows the token captions of the options.
    void LoadPageOptions() override;
};

extern TfrmPlayersGame* frmPlayersGame;
