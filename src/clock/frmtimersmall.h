#pragma once
// The main-event clock: the large window the players look at. It shows the
// level clock, the statistics, the prize pool or points table, the chips and
// the logo, carries the director's buttons in a menu panel that disappears
// while the clock runs, keeps the clock state of its game in table Games, and
// offers the entry points that the web remote and the other windows call.
#include "blindlevel.h"

#include "core/constants.h"
#include "core/iniform.h"

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <functional>
#include <memory>

class Db;
class TPlayers;
class FitLabel;
class LevelClock;
class MonotonicClock;
class PictureBox;
class QAction;
class QFrame;
class QGroupBox;
class QMenu;
class QPushButton;
class QRadioButton;
class QSlider;
class QTableWidget;
class QTimeEdit;
class QTimer;
class QToolButton;
class TimePie;
class TFormResizer;

class TfrmTimerSmall : public TIniForm {
    Q_OBJECT
public:
    // `clock` drives the level countdown (the system's steady clock when null).
    explicit TfrmTimerSmall(QWidget* owner = nullptr, MonotonicClock* clock = nullptr);
    ~TfrmTimerSmall() override;

    void LocalizeForm() override;
    void FillResStrings();

    // The game shown; loads its levels and prize shares. Does not show the window.
    void SetID(int NewID);
    int ID() const { return FID_Game; }

    // What the web remote reads.
    TBlindLevel ActLevel() const;
    TBlindLevel NextLevel() const;
    QString sBlindTime() const;
    bool Running() const;
    quint16 wActivePlayers = 0;
    quint16 wAllPlayers = 0;
    quint16 wRebuy = 0;
    quint16 wAddon = 0;
    bool GameLocked = false;

    LevelClock& engine() { return *m_engine; }

    // Clock operations (buttons, keys, menu and the entry points use them).
    void StartStop();
    void SkipLevel(int delta);
    void ReBuy(int delta);
    void AddOn(int delta);
    void PlayersInc();
    void PlayersDec();
    void InitPanel();
    bool SaveDB();
    // Writes the clock state (counters, level, remaining and total time) of a
    // loaded game at once; false when it could not be written (the director is told).
    bool SaveState();
    void UpdateTimerPanel();
    void UpdateStatisticPanel();
    void UpdatePriceStat();
    void UpdateChipImages();
    void LoadLogo();
    void LoadWinPercent();
    void ChangeColors();
    void ChangeMonitor();
    void ToggleFullscreen();
    void MaximizeBoth(bool aMaximize);
    void SetMenuVisible(bool visible);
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
    static constexpr qint64 cStateWriteIntervalMs = 60000;

    // The dialogs this window opens belong to other windows; each is handed in
    // as an action that shows it modally for a game and tells whether it closed
    // with OK. Until one is set its button or menu item is disabled.
    std::function<bool(int gameId)> BlindEditorDialog;
    std::function<bool(int gameId)> PlayersDialog;
    std::function<bool(int gameId)> SeatOpenDialog;
    std::function<bool(int gameId)> PriceEditDialog;
    std::function<bool(int gameId)> ChipSelectDialog;
    // Brings the window to the foreground in the last seconds of a level. The
    // window system may refuse; then nothing happens.
    std::function<void()> RaiseAction;

    // State of the display (read by tests and the menu).
    bool PnlPriceStatVisible = false;
    bool blnShowPrice = true;
    bool blnPricesExact = true;
    bool bothMaximized = false;
    bool singleActive = false;
    bool SinglePlay = false;
    int intCountChipsMax = 0;
    int intCountChipsAct = 0;
    qint32 intChipsBuyIn = 0, intChipsRebuy = 0, intChipsAddon = 0;
    qint32 intChipsTotal = 0, intChipsAvg = 0;
    qint64 fltPriceBuyIn = 0, fltPriceReBuy = 0, fltPriceAddOn = 0; // hundredths
    QStringList slWinPercent;
    int iRow = 1;
    bool blnLastLoop = false;

    // Widgets named as the window's parts (public for tests and benchmarks).
    QFrame *pnlTop, *pnlBlind, *pnlNextBlind, *pnlChipImages, *pnlStats, *pnlMenu, *pnlPriceStat;
    FitLabel *lblSessionTimeTxt, *lblSessionTimeCount, *lblLeveltxt, *lblLevelCount, *lblBreaktimeTxt,
        *lblBreakTimeCount;
    FitLabel *lblBlindTimeCount, *lblBlindsTxt, *lblBlindsCount, *lblAnteTxt, *LblAnteCount, *lblBlindTimeTxT;
    FitLabel *lblNextLevelTxt, *lblNextBlindTimeCount, *lblNextBlindsTxt, *lblNextBlindsCount, *lblNextAnteTxt,
        *lblNextAnteCount;
    FitLabel *lblPlayersTxt, *lblPlayerCount, *lblAvgStackTxt, *lblAvgStackCount, *lblTotalChipsTxt,
        *lblTotalChipsCount;
    FitLabel *lblPricePoolTxt, *lblPricePoolCount, *lblAddonCount, *lblRebuyCount;
    TimePie* ptbTimeCount;
    PictureBox* imgLogo;
    PictureBox* imgChip[6];
    FitLabel* lblChipImg[6];
    QTableWidget* sgPricePlaces;
    QGroupBox *grpPriceStyle, *grpLevels, *grpBlindTime, *grpAddOn, *grpPlayers, *grpReBuy;
    QRadioButton *rbnExact, *rbnRounded;
    QToolButton *bbnPriceEdit, *bbnEnd, *bbnLevelDec, *bbnLevelInc, *bbnLevelEdit, *bbnEditblindTime, *bbnAddOnInc,
        *bbnAddOnDec, *bbnPlayersDec, *bbnPlayersInc, *bbnRebuyDec, *bbnRebuyInc;
    QPushButton* bbnStart;
    QSlider* trbBlindTime;
    QTimeEdit* dtpDuration;
    QMenu* popTimerPnl;
    QAction *actStartStop, *popSeatOpen, *actShowHideMenu, *actShowChips, *actShowHidePrices, *actFullscreen,
        *actRaiseBoth;
    QTimer* tmrPricePoint;

    // The players of the game (entering, knock-outs, undo).
    TPlayers* Players() const { return m_players.get(); }

public Q_SLOTS:
    // Entry points of the web remote (ignored while a dialog of the clock is open).
    // A new player: he must exist in the master list; a cell, when one is given
    // (table and seat both >= 0), must lie in the seating and be free now.
    // Returns whether he was entered.
    bool OnNewPlayerClient(QObject* Sender, int aPlayerID, int aTable, int aSeat);
    // Knocks the player out; returns the place given, -1 when nothing changed.
    int OnSeatOpenClient(QObject* Sender, int IDPlayer);
    // Brings back the last player out to a seat the seating plan chooses.
    bool OnUndoClient(QObject* Sender);
    void OnAddOnClient(QObject* Sender, int delta);
    void OnReBuyClient(QObject* Sender, int delta);
    void OnChangeBlindClient(QObject* Sender, int Delta);
    // A remote start starts and a remote stop stops; neither toggles.
    void OnChangePlayClient(QObject* Sender, bool aPlay);
    // Entry points of the single-table clock.
    void OnChangeStatusSingle(QObject* Sender, bool aActive);
    void OnChangePlaySingle(QObject* Sender, bool aPlay);
    void OnMaximizeForm(QObject* Sender, bool aMaximize);
    // Entry points of the program options window: the colour or sound box that
    // changed (by its name) with its new value, and the monitor of the clocks.
    void OnChangeColor(const QString& boxName, TColor color);
    void OnChangeSound(const QString& boxName, const QString& sFileName);
    void OnChangeMonitor(int iMonitor);

Q_SIGNALS:
    void OnCloseWindow(QObject* Sender);
    void OnChangeBlind(QObject* Sender);
    void OnChangeData(QObject* Sender);
    void OnChangePlay(QObject* Sender, bool aPlay);
    void OnBlockGame(QObject* Sender, bool aGameLocked);
    void OnStatus(QObject* Sender, bool aActive, bool aPlay);
    void OnMaximize(QObject* Sender, bool aMaximize);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    int FID_Game = -1;

private:
    void DoCloseWindow();
    void DoChangeBlind();
    void DoChangeData();
    void DoChangePlay(bool aPlay);
    void DoBlockGame(bool aGameLocked);
    void DoChangeStatus(bool aActive, bool aPlay);
    void DoMaximize(bool aMaximize);

    void buildWidgets();
    void buildMenuPanel();
    void buildPopup();
    void place(QWidget* w, const QRect& design);
    void layoutPanels();
    // Places the chips shown (UpdateChipImages loads them) in their panel.
    void layoutChipImages();
    void layoutPriceStat();
    void updateActions();
    void applyAnteBreakVisibility();
    void UpdatePriceSeats();
    void UpdatePoints();
    void bbnLevelEditClick();
    void bbnPriceEditClick();
    void actShowChipsExecute();
    void bbnEditblindTimeClick();
    void applyDurationEntry();
    void trbBlindTimeChange();
    void onPlayChanged(bool aPlay);
    bool StepCounter(quint16& counter, bool allowed, int delta);
    // Writes the state now when stopped, else once a minute has passed since the last write.
    void saveStateWhenDue();
    void RunLocked(const std::function<bool(int)>& dialog, const std::function<void()>& before,
                   const std::function<void(bool ok)>& after);
    int currentMonitor() const;
    Db& db();

    LevelClock* m_engine;
    MonotonicClock* m_clock;
    // The clock state of the game was loaded: from then on changes are written as they happen.
    bool m_stateLoaded = false;
    bool m_stateWriteFailed = false;
    qint64 m_lastStateWrite = 0;
    std::unique_ptr<TPlayers> m_players;
    QList<TFormResizer*> m_resizers;
    QString m_lastLevelLabel;
    bool m_updatingPanel = false;
    bool m_timerChanged = false;
    bool m_menuVisible = true;
    int HeightPnlChips = 0;
    int deltaWin = 0;
    Qt::WindowStates RestoredWindowState;
};

extern TfrmTimerSmall* frmTimerSmall;
