#pragma once
// The single-table clock: a low, wide window for a game at one table, often
// beside the main event. It shows what every clock shows (TfrmClockBase) with
// its own colours and sounds; starting it hides the menu and moves it to the
// bottom of the work area while the main clock is shown, so the two share one
// monitor. It has no next level, chips, logo, prizes or full screen.
#include "frmclockbase.h"

class TfrmSingleTimerSmall : public TfrmClockBase {
    Q_OBJECT
public:
    // `clock` drives the level countdown (the system's steady clock when null).
    explicit TfrmSingleTimerSmall(QWidget* owner = nullptr, MonotonicClock* clock = nullptr);
    ~TfrmSingleTimerSmall() override;

    void FillResStrings() override;
    void updateActions() override;

    // Shows or hides the menu; the window takes its new height and sits at the
    // bottom of the work area while the main clock is shown, else at its top.
    void SetMenuVisible(bool visible) override;
    // This window's part of the arrangement with the main clock.
    void MaximizeBoth(bool aMaximize);
    // "Max Screen" / "Min Screen" of the popup.
    void actRaiseWindowExecute();
    // "Max Both" / "Min Both" of the popup: this window first, then the main clock.
    void actRaiseBothExecute();

    int FintBlindTimeLength() const;
    int minConstrHeight = 0;
    bool BothMaximized = false;
    bool MainActive = false;
    bool MainPlay = false;

    QAction *actRaiseWindow, *actRaiseBoth;

public Q_SLOTS:
    // A remote new player, seated where the seating plan chooses.
    ClientResult OnNewPlayerClient(QObject* Sender, int aPlayerID);
    // Entry points of the main-event clock.
    void OnChangeStatusMain(QObject* Sender, bool aActive, bool aPlay);
    void OnMaximizeForm(QObject* Sender, bool aMaximize);

Q_SIGNALS:
    void OnChangeWebPlay(QObject* Sender, bool aPlay);
    void OnChangeSinglePlay(QObject* Sender, bool aPlay);
    void OnStatus(QObject* Sender, bool aActive);

protected:
    QString clockName() const override;
    void announceShown() override;
    void announcePlay(bool aPlay) override;
    void announceClosed() override;
    PanelColors panelColors() const override;
    const QHash<QString, TColor TIniForm::*>& colorBoxes() const override;
    std::array<SoundBox, 3> soundBoxes() const override;
    int designHeight() const override;

private:
    // The window's frame position with its client size.
    QRect windowRect() const;
    void takeMonitor();

    int deltaWin = 0;
};

extern TfrmSingleTimerSmall* frmSingleTimerSmall;
