#include "frmplayersall.h"

// Storage for the global TfrmPlayersAll pointer, which starts as null.
TfrmPlayersAll* frmPlayersAll = nullptr;
