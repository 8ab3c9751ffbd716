/*
 * Hosts the entered-players page in a window of its own, with OK as the default button. The
 * destructor clears the global frmPlayersGame only when it points to this window. LoadPageOptions
 * reads the INI options, then hands the three token captions to the page.
 */
#include "setup/entrants/frmplayersgame.h"

#include "setup/entrants/freplayersgame.h"
#include "setup/entrants/rsentrants.h"

#include "core/rsframehost.h"

#include <QPushButton>

TfrmPlayersGame* frmPlayersGame = nullptr;

TfrmPlayersGame::TfrmPlayersGame(QWidget* owner) : TfrmFrameHost(owner, true, false)
{
    setObjectName(QStringLiteral("frmPlayersGame"));
    HelpKeyword = QStringLiteral("HTML/playersgameform.html");
    resize(1000, 590);
    PlayersFrame = new TfrePlayersGame(this);
    setPage(PlayersFrame);
    bbnOK->setDefault(true);
    LocalizeForm();
}

TfrmPlayersGame::~TfrmPlayersGame()
{
    if (frmPlayersGame == this)
        frmPlayersGame = nullptr;
}

void TfrmPlayersGame::LocalizeForm()
{
    FillResStrings();
}

void TfrmPlayersGame::FillResStrings()
{
    setWindowTitle(rsFrmPlayersList);
    bbnOK->setText(rsBtnOK);
}

void TfrmPlayersGame::LoadPageOptions()
{
    LoadIniSettings();
    PlayersFrame->SetCoinValues(sCoin1, sCoin2, sCoin3);
}
