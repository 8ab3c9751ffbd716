#pragma once
// The master list of players ("Datenbank ..."), opened modally by the main window.
#include "setup/participants/frmparticipantsall.h"

class TfrmPlayersAll : public TfrmParticipantsAll {
    Q_OBJECT
public:
    ~TfrmPlayersAll() override;
    explicit TfrmPlayersAll(QWidget* AOwner = nullptr) : TfrmParticipantsAll(ParticipantKind::Players, AOwner) {}
};

extern TfrmPlayersAll* frmPlayersAll;
