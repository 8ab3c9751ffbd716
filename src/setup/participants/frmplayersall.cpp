/*
 * Clears the global players pointer only when it names the destroyed window.
 */
#include "setup/participants/frmplayersall.h"

TfrmPlayersAll* frmPlayersAll = nullptr;

TfrmPlayersAll::~TfrmPlayersAll()
{
    if (frmPlayersAll == this)
        frmPlayersAll = nullptr;
}
