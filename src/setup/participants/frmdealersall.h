#pragma once
// The master list of dealers ("Datenbank ..."), opened modally by the main window.
#include "setup/participants/frmparticipantsall.h"

class TfrmDealersAll : public TfrmParticipantsAll {
    Q_OBJECT
public:
    ~TfrmDealersAll() override;
    explicit TfrmDealersAll(QWidget* AOwner = nullptr) : TfrmParticipantsAll(ParticipantKind::Dealers, AOwner) {}
};

extern TfrmDealersAll* frmDealersAll;
