#pragma once
// What both clock windows show and do on screen: the top panel (total time,
// level, time to break), the blind panel (remaining time, pie, blinds, ante,
// break), the statistics line and the director's menu panel with its buttons,
// the keys, the popup's first items, the dialogs opened under the game's lock,
// the remote entry points, and the show and close sequences with the clock
// state of the game. The rules behind it live in ClockGame, which each window
// owns; the main-event clock (TfrmTimerSmall) and the single-table clock
// (TfrmSingleTimerSmall) add their own panels and arrangement.
#include "blindlevel.h"
#include "clientresult.h"
#include "clockgame.h"

#include "core/constants.h"
#include "core/iniform.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <array>
#include <functional>

class Db;
class FitLabel;
class LevelClock;
class MonotonicClock;
class QAction;
class QFrame;
class QGroupBox;
class QMenu;
class QPushButton;
class QSlider;
class QTimeEdit;
class QToolButton;
class TFormResizer;
class TimePie;
class TPlayers;

class TfrmClockBase : public TIniForm {
    Q_OBJECT
protected:
    // First member: the references below point into it.
    ClockGame* const m_game;

public:
    ~TfrmClockBase() override;

    void LocalizeForm() override;
    virtual void FillResStrings();

    // The game shown: its players and levels. Does not show the window.
    virtual void SetID(int NewID);
    int ID() const { return m_game->ID(); }

    // What the web remote reads.
    TBlindLevel ActLevel() const;
    TBlindLevel NextLevel() const;
    QString sBlindTime() const;
    bool Running() const;
    quint16& wActivePlayers;
    quint16& wAllPlayers;
    quint16& wRebuy;
    quint16& wAddon;
    bool& GameLocked;
    qint64 &intChipsBuyIn, &intChipsRebuy, &intChipsAddon;
    qint64 &intChipsTotal, &intChipsAvg;

    ClockGame& game() { return *m_game; }
    LevelClock& engine() { return m_game->engine(); }
    // The players of the game (entering, knock-outs, undo).
    TPlayers* Players() const { return m_game->Players(); }

    // Clock operations (buttons, keys, menu and the entry points use them). A
    // start, stop or level change that cannot be stored is not done; the
    // director is told.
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
    bool SaveState() { return m_game->SaveState(); }
    virtual void UpdateTimerPanel();
    void UpdateStatisticPanel();
    virtual void ChangeColors();
    void ChangeMonitor();
    virtual void SetMenuVisible(bool visible);
    bool MenuVisible() const { return m_menuVisible; }
    // Texts and enabling of the popup's items and the dialog buttons.
    virtual void updateActions();

    // The dialogs this window opens belong to other windows; each is handed in
    // as an action that shows it modally for a game and tells whether it closed
    // with OK. Until one is set its button or menu item is disabled.
    std::function<bool(int gameId)> BlindEditorDialog;
    std::function<bool(int gameId)> PlayersDialog;
    std::function<bool(int gameId)> SeatOpenDialog;
    // Brings the window to the foreground in the last seconds of a level. The
    // window system may refuse; then nothing happens.
    std::function<void()> RaiseAction;

    // Widgets named as the window's parts (public for tests and benchmarks).
    QFrame *pnlTop, *pnlBlind, *pnlStats, *pnlMenu;
    FitLabel *lblSessionTimeTxt, *lblSessionTimeCount, *lblLeveltxt, *lblLevelCount, *lblBreaktimeTxt,
        *lblBreakTimeCount;
    FitLabel *lblBlindTimeCount, *lblBlindsTxt, *lblBlindsCount, *lblAnteTxt, *LblAnteCount, *lblBlindTimeTxT;
    FitLabel *lblPlayersTxt, *lblPlayerCount, *lblAvgStackTxt, *lblAvgStackCount, *lblTotalChipsTxt,
        *lblTotalChipsCount;
    FitLabel *lblAddonCount, *lblRebuyCount;
    TimePie* ptbTimeCount;
    QGroupBox *grpLevels, *grpBlindTime, *grpAddOn, *grpPlayers, *grpReBuy;
    QToolButton *bbnEnd, *bbnLevelDec, *bbnLevelInc, *bbnLevelEdit, *bbnEditblindTime, *bbnAddOnInc, *bbnAddOnDec,
        *bbnPlayersDec, *bbnPlayersInc, *bbnRebuyDec, *bbnRebuyInc;
    QPushButton* bbnStart;
    QSlider* trbBlindTime;
    QTimeEdit* dtpDuration;
    QMenu* popTimerPnl;
    QAction *actStartStop, *popSeatOpen, *actShowHideMenu;

public Q_SLOTS:
    // Entry points of the web remote (refused while a dialog of the clock is
    // open). Each returns whether its change was stored; a database failure is
    // also told to the director, after the command has returned.
    // Knocks a player of this game out with the next place.
    ClientResult OnSeatOpenClient(QObject* Sender, int IDPlayer);
    // Brings back the last player out to a seat the seating plan chooses.
    ClientResult OnUndoClient(QObject* Sender);
    ClientResult OnAddOnClient(QObject* Sender, int delta);
    ClientResult OnReBuyClient(QObject* Sender, int delta);
    ClientResult OnChangeBlindClient(QObject* Sender, int Delta);
    // A remote start starts and a remote stop stops; neither toggles.
    ClientResult OnChangePlayClient(QObject* Sender, bool aPlay);
    // Entry points of the program options window: the colour or sound box that
    // changed (by its name) with its new value, and the monitor of the clocks.
    // Each clock takes only the boxes of its own names.
    void OnChangeColor(const QString& boxName, TColor color);
    void OnChangeSound(const QString& boxName, const QString& sFileName);
    void OnChangeMonitor(int iMonitor);

Q_SIGNALS:
    void OnCloseWindow(QObject* Sender);
    void OnChangeBlind(QObject* Sender);
    void OnChangeData(QObject* Sender);
    void OnBlockGame(QObject* Sender, bool aGameLocked);
    void OnMaximize(QObject* Sender, bool aMaximize);
    // A command of the web remote could not be stored (the phone is answered
    // with an error); the main window collects these without a modal box.
    void OnClientFailure(QObject* Sender, const QString& message);

protected:
    TfrmClockBase(ClockGame::Kind kind, QWidget* owner, MonotonicClock* clock, int designWidth, int designHeight);

    // --- what the two clocks do differently ---
    // The name in the close question ("Main-Event", "Single-Table").
    virtual QString clockName() const = 0;
    // The events raised at the end of showing, on a start or stop, and on a
    // confirmed close.
    virtual void announceShown() = 0;
    virtual void announcePlay(bool aPlay) = 0;
    virtual void announceClosed() = 0;
    // The colours of the shared panels, by their settings.
    struct PanelColors {
        TColor top, main, stat, menu, fontStatic, fontFlex, statFont;
    };
    virtual PanelColors panelColors() const = 0;
    // The options window's colour boxes of this clock and the setting each sets.
    virtual const QHash<QString, TColor TIniForm::*>& colorBoxes() const = 0;
    // The sound boxes of this clock: new level, last minute, last second.
    struct SoundBox {
        const char* box;
        QString TIniForm::*field;
    };
    virtual std::array<SoundBox, 3> soundBoxes() const = 0;
    // The design height of the panels shown now.
    virtual int designHeight() const = 0;
    // Main event: prizes, logo and chips after the game's row was loaded; the
    // prize table inside every statistics refresh; the statistics after a stop.
    virtual void afterLoad() {}
    virtual void updatePrizes() {}
    virtual void playChanged(bool) {}
    // After the window was shown (before announceShown) and before it saves on close.
    virtual void shown() {}
    virtual void closing() {}
    // After the panels were placed.
    virtual void afterLayout() {}

    // Panels stacked from the top with their design heights; the fill panel
    // (or none) takes what is left above the statistics and the menu.
    QList<QPair<QFrame*, int>> m_topStack;
    QFrame* m_fill = nullptr;
    // Builds the resizers of the panels and fills the texts: the last step of a
    // clock window's constructor.
    void finishBuilding();
    void layoutPanels();

    // A remote new player (table and seat -1: the seating plan chooses).
    ClientResult NewPlayer(int aPlayerID, int aTable, int aSeat);
    // A counter step of the buttons (a failure to store it is shown), and a
    // change from the remote (a failure is reported after the command).
    bool StepCounter(const std::function<bool()>& step);
    ClientResult RemoteChange(const std::function<bool()>& step);
    // Tells the director that a remote change could not be stored
    // (OnClientFailure; never a modal box, which would stop the clock's
    // window for every command of a burst).
    void ReportClientFailure(const QString& reason);
    // Tells the director that a change of the game could not be stored, and why.
    static void ReportSaveFailure(const QString& reason);
    // Runs a dialog with the game locked; see ClockGame::RunLocked.
    void RunLocked(const std::function<bool(int)>& dialog, const std::function<void()>& before,
                   const std::function<void(bool ok)>& after);
    void bbnLevelEditClick();

    void DoCloseWindow();
    void DoChangeBlind();
    void DoChangeData();
    void DoMaximize(bool aMaximize);

    // The monitor the window lies on now (-1 when unknown), the title bar's
    // height and the work area of monitor MonitorTimer.
    int currentMonitor() const;
    int titleBarHeight() const;
    QRect workArea() const;
    QRect monitorRect() const;
    // The frame margin left of the client area (0 or below), see TfrmTimerSmall::FrameOffset.
    int frameOffset() const;
    // Places the window: frame's top-left and client size.
    void placeWindow(const QRect& frameTopLeftAndClientSize);

    QFrame* makePanel(const char* name, int designHeight);
    static void setBackground(QWidget* w, TColor c);
    static void place(QWidget* w, const QRect& design);
    Db& db();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

    int m_designWidth;
    int m_designHeight;
    bool m_menuVisible = true;

private:
    void buildWidgets();
    void buildMenuPanel();
    void buildPopup();
    void applyAnteBreakVisibility();
    void bbnEditblindTimeClick();
    void applyDurationEntry();
    void trbBlindTimeChange();
    void onPlayChanged(bool aPlay);

    QList<TFormResizer*> m_resizers;
    QString m_lastLevelLabel;
    bool m_updatingPanel = false;
    bool m_timerChanged = false;
};
