#pragma once
// The start-up window: picture, progress text, the update check with its
// download question. It hides itself once it has been shown for 2 seconds,
// initialisation is done and the update check has run.
#include "core/iniform.h"

#include <QTimer>

class QLabel;

class TfrmSplash : public TIniForm {
    Q_OBJECT
public:
    TfrmSplash(QWidget* aOwner, const QString& aPictureFile);

    QLabel* imgBackground = nullptr;
    QLabel* lblMessages = nullptr;
    QTimer* tmrMinTiming = nullptr;

    void UpdateCheck();
    void SetInitializationDone(bool Value);
    bool InitializationDone() const { return FInitializationDone; }
    bool CheckDone() const { return fCheckDone; }
    void LocalizeForm() override {}

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void reject() override;

private:
    void tmrMinTimingTimer();
    bool FormCloseQuery() const;
    bool fCheckDone = false;
    bool FInitializationDone = false;
};

extern TfrmSplash* frmSplash;
