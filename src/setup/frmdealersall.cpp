#include "frmdealersall.h"

// Storage for the global TfrmDealersAll pointer, which starts as null.
TfrmDealersAll* frmDealersAll = nullptr;
