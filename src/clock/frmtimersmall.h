#pragma once
// The main-event clock: the large window the players look at. Besides what
// every clock shows (TfrmClockBase) it shows the next level, the prize pool or
// points table, the chips and the logo, goes full screen, and arranges itself
// above the single-table clock on one monitor.
#include "frmclockbase.h"

#include <QStringList>

class PictureBox;
class QRadioButton;
class QTableWidget;
class QTimer;

class TfrmTimerSmall : public TfrmClockBase {
    Q_OBJECT
public:
    // `clock` drives the level countdown (the system's steady clock when null).
    explicit TfrmTimerSmall(QWidget* owner = nullptr, MonotonicClock* clock = nullptr);
    ~TfrmTimerSmall() override;

    void FillResStrings() override;
    void updateActions() override;

    // The game shown; loads its levels and prize shares. Does not show the window.
    void SetID(int NewID) override;

    void UpdateTimerPanel() override;
    void UpdatePriceStat();
    void UpdateChipImages();
    void LoadLogo();
    void LoadWinPercent();
    void ChangeColors() override;
    void ToggleFullscreen();
    void MaximizeBoth(bool aMaximize);
    void SetMenuVisible(bool visible) override;
    void SetPricesVisible(bool visible);
    void SetPricesExact(bool exact);
    // Pages the places table by nine rows (every 2.8 s), shows its end, then
    // starts at the top again.
    void tmrPricePointTimer();

    // The arranged geometry of the main clock above the single-table clock:
    // the work area's full width, its height less the single-table window and
    // both title bars.
    static QRect ArrangedGeometry(const QRect& workArea, int singleHeight, int titleBarHeight, int deltaWin);
    // The horizontal correction of the arranged window: the frame's left edge
    // less the client area's (the frame margin, 0 or below), so the window's
    // frame starts that far left of the work area's edge.
    static int FrameOffset(const QRect& frameGeometry, const QRect& clientGeometry);
    // While the clock runs its remaining time is written at most this often.
    static constexpr qint64 cStateWriteIntervalMs = ClockGame::cStateWriteIntervalMs;

    std::function<bool(int gameId)> PriceEditDialog;
    std::function<bool(int gameId)> ChipSelectDialog;

    // State of the display (read by tests and the menu).
    bool& PnlPriceStatVisible;
    bool& blnShowPrice;
    bool blnPricesExact = true;
    bool bothMaximized = false;
    bool singleActive = false;
    bool SinglePlay = false;
    int intCountChipsMax = 0;
    int intCountChipsAct = 0;
    qint64 &fltPriceBuyIn, &fltPriceReBuy, &fltPriceAddOn; // hundredths
    QStringList& slWinPercent;
    int iRow = 1;
    bool blnLastLoop = false;

    // Widgets of the main event's own panels (public for tests and benchmarks).
    QFrame *pnlNextBlind, *pnlChipImages, *pnlPriceStat;
    FitLabel *lblNextLevelTxt, *lblNextBlindTimeCount, *lblNextBlindsTxt, *lblNextBlindsCount, *lblNextAnteTxt,
        *lblNextAnteCount;
    FitLabel *lblPricePoolTxt, *lblPricePoolCount;
    PictureBox* imgLogo;
    PictureBox* imgChip[6];
    FitLabel* lblChipImg[6];
    QTableWidget* sgPricePlaces;
    QGroupBox* grpPriceStyle;
    QRadioButton *rbnExact, *rbnRounded;
    QToolButton* bbnPriceEdit;
    QAction *actShowChips, *actShowHidePrices, *actFullscreen, *actRaiseBoth;
    QTimer* tmrPricePoint;

public Q_SLOTS:
    // A new player: he must exist in the master list; a cell, when one is given
    // (table and seat both >= 0), must lie in the seating and be free now.
    ClientResult OnNewPlayerClient(QObject* Sender, int aPlayerID, int aTable, int aSeat);
    // Entry points of the single-table clock.
    void OnChangeStatusSingle(QObject* Sender, bool aActive);
    void OnChangePlaySingle(QObject* Sender, bool aPlay);
    void OnMaximizeForm(QObject* Sender, bool aMaximize);

Q_SIGNALS:
    void OnChangePlay(QObject* Sender, bool aPlay);
    void OnStatus(QObject* Sender, bool aActive, bool aPlay);

protected:
    QString clockName() const override;
    void announceShown() override;
    void announcePlay(bool aPlay) override;
    void announceClosed() override;
    PanelColors panelColors() const override;
    const QHash<QString, TColor TIniForm::*>& colorBoxes() const override;
    std::array<SoundBox, 3> soundBoxes() const override;
    int designHeight() const override;
    void afterLoad() override;
    void updatePrizes() override;
    void playChanged(bool aPlay) override;
    void shown() override;
    void closing() override;
    void afterLayout() override;

private:
    void buildMainPanels();
    // Places the chips shown (UpdateChipImages loads them) in their panel.
    void layoutChipImages();
    void layoutPriceStat();
    void UpdatePriceSeats();
    void UpdatePoints();
    void bbnPriceEditClick();
    void actShowChipsExecute();

    int HeightPnlChips = 0;
    int deltaWin = 0;
    Qt::WindowStates RestoredWindowState;
};

extern TfrmTimerSmall* frmTimerSmall;
