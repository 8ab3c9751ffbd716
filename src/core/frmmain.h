#pragma once
// The director's home screen.
#include "poform.h"

class TfrmMain : public TPoForm {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* owner = nullptr);
    ~TfrmMain() override;

    void LocalizeForm() override;
    // Brings the window above all others once (start-up), then back to normal.
    void StayOnTop();
    void StayNormal();

protected:
    void reject() override;
};

extern TfrmMain* frmMain;
