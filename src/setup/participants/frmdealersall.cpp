/*
 * Clears the global dealers pointer only when it names the destroyed window.
 */
#include "setup/participants/frmdealersall.h"

TfrmDealersAll* frmDealersAll = nullptr;

TfrmDealersAll::~TfrmDealersAll()
{
    if (frmDealersAll == this)
        frmDealersAll = nullptr;
}
