/*
 * Builds the common window of a tournament clock around a ClockGame, whose engine (LevelClock)
 * runs the level countdown and whose fields hold the game's counts. The constructor lays out
 * stacked panels at a design size, wires the engine's signals to panel updates and installs the
 * sound and raise callbacks. finishBuilding adds a resizer to each panel, colours the window and
 * does the first layout. Showing the window loads INI settings and, unless a session is running,
 * the game itself. Buttons, keys and remote commands all act through m_game; failures reach the
 * user as message boxes, or leave as OnClientFailure for remote ones.
 */
#include "frmclockbase.h"

#include "clocktime.h"
#include "fitlabel.h"
#include "levelclock.h"
#include "readablecolor.h"
#include "rsclock.h"
#include "rsclockaccess.h"
#include "timepie.h"

#include "core/colors.h"
#include "core/dmbrelvantix.h"
#include "core/failuremessage.h"
#include "core/formresizer.h"
#include "core/imagelist.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/players.h"
#include "core/rscore.h"
#include "core/rsgame.h"
#include "core/rsmain.h"
#include "core/soundplayer.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <cmath>

namespace {
// Design heights of the top, blind, statistics and menu panels; layoutPanels scales them by the
// window's vertical scale factor.
constexpr int cTopH = 65, cBlindH = 120, cStatsH = 32, cMenuH = 75;
const char* const cLcdFamily = "Small LCD Sign";
const char* const cStatFamily = "Helvetica";

// Rounds to the nearest integer, halves away from zero: scaled(65, 1.5) is 98.
int scaled(int v, double f)
{
    return int(std::lround(v * f));
}
}

TfrmClockBase::TfrmClockBase(ClockGame::Kind kind, QWidget* owner, MonotonicClock* clock, int designWidth,
                             int designHeight)
    : TIniForm(owner),
      m_game(new ClockGame(kind, clock, this)),
      wActivePlayers(m_game->wActivePlayers),
      wAllPlayers(m_game->wAllPlayers),
      wRebuy(m_game->wRebuy),
      wAddon(m_game->wAddon),
      GameLocked(m_game->GameLocked),
      intChipsBuyIn(m_game->intChipsBuyIn),
      intChipsRebuy(m_game->intChipsRebuy),
      intChipsAddon(m_game->intChipsAddon),
      intChipsTotal(m_game->intChipsTotal),
      intChipsAvg(m_game->intChipsAvg),
      m_designWidth(designWidth),
      m_designHeight(designHeight)
{
    // Each clock has a player of its own: a beep of one clock never cuts off
    // the other's level change.
    PlaySound = SoundPlayer::separate(this);
    // The window stays on top of others; SetID sets this flag again each time a game is chosen.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint);
    // The design size is also the minimum, so the horizontal factor sx in layoutPanels never falls
    // below 1.
    resize(designWidth, designHeight);
    setMinimumSize(designWidth, designHeight);
    setAutoFillBackground(true);
    setBackground(this, clBlack);
    buildWidgets();
    buildMenuPanel();
    buildPopup();

    LevelClock* engine = &m_game->engine();
    // The engine has no window of its own; it plays sounds and raises the clock through these
    // callbacks.
    engine->playSound = [this](const QString& name) { Play(name); };
    // RaiseAction is looked up at each call, so assigning it later changes what the engine does
    // without rewiring.
    engine->raiseWindow = [this]() {
        if (RaiseAction)
            RaiseAction();
    };
    RaiseAction = [this]() {
        // A hidden clock is never raised or activated.
        if (!isVisible())
            return;
        raise();
        activateWindow();
    };
    // A level change first refreshes the panel and then emits OnChangeBlind, so receivers find the
    // new level already shown.
    connect(engine, &LevelClock::levelChanged, this, [this]() {
        UpdateTimerPanel();
        DoChangeBlind();
    });
    connect(engine, &LevelClock::timeChanged, this, [this]() { UpdateTimerPanel(); });
    connect(engine, &LevelClock::sessionChanged, this,
            [this]() { lblSessionTimeCount->setText(ClockTime::hm(m_game->engine().sessionTime())); });
    connect(engine, &LevelClock::playChanged, this, &TfrmClockBase::onPlayChanged);
    // Lock changes of the game are passed on with this window as the sender.
    connect(m_game, &ClockGame::lockChanged, this, [this](bool locked) { Q_EMIT OnBlockGame(this, locked); });
    // Told once; the next write that works clears it. The box opens after the
    // tick that failed, so the countdown goes on behind it.
    connect(m_game, &ClockGame::stateWriteFailed, this, [](const QString& reason) { ReportSaveFailure(reason); },
            Qt::QueuedConnection);
}

TfrmClockBase::~TfrmClockBase() = default;

Db& TfrmClockBase::db()
{
    return dmBrelvantix->db();
}

// ---------------------------------------------------------------- building

void TfrmClockBase::place(QWidget* w, const QRect& design)
{
    w->setGeometry(design); // design bounds inside the design-size panel
}

void TfrmClockBase::setBackground(QWidget* w, TColor c)
{
    QPalette p = w->palette();
    // Only the Window role changes; it shows only on widgets that fill their background, which
    // makePanel turns on.
    p.setColor(QPalette::Window, ColorToQColor(c));
    w->setPalette(p);
}

QFrame* TfrmClockBase::makePanel(const char* name, int designHeight)
{
    auto* f = new QFrame(this);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::NoFrame);
    f->setAutoFillBackground(true);
    // Created at the design width and height, so children placed in design coordinates fit until
    // layoutPanels sets the real size.
    f->setGeometry(0, 0, m_designWidth, designHeight);
    return f;
}

void TfrmClockBase::buildWidgets()
{
    const QString lcd = QLatin1String(cLcdFamily);
    const QString stat = QLatin1String(cStatFamily);
    // Each label is centred vertically, whatever horizontal alignment is given.
    const auto label = [&](QWidget* parent, const QString& family, bool bold, const QRect& r,
                           Qt::Alignment a = Qt::AlignCenter) {
        auto* l = new FitLabel(family, bold, parent);
        l->setAlignment(a | Qt::AlignVCenter);
        place(l, r);
        return l;
    };
    const Qt::Alignment left = Qt::AlignLeft;
    const Qt::Alignment right = Qt::AlignRight;

    pnlTop = makePanel("pnlTop", cTopH);
    lblSessionTimeTxt = label(pnlTop, lcd, false, {10, 3, 230, 22});
    lblSessionTimeCount = label(pnlTop, lcd, false, {10, 25, 230, 38});
    lblLeveltxt = label(pnlTop, lcd, false, {280, 3, 230, 22});
    lblLevelCount = label(pnlTop, lcd, false, {280, 25, 230, 38});
    lblBreaktimeTxt = label(pnlTop, lcd, false, {550, 3, 230, 22});
    lblBreakTimeCount = label(pnlTop, lcd, false, {550, 25, 230, 38});

    // The room reads the countdown first, then the blinds: the remaining time
    // takes the left half at full height, the blinds the right half's full
    // width below their caption; ante and the pie share the row below. Both
    // figures fill their boxes with their digits (not the font's line), so
    // the countdown stays the largest text and the blinds the second.
    pnlBlind = makePanel("pnlBlind", cBlindH);
    lblBlindTimeCount = label(pnlBlind, lcd, false, {2, 2, 404, 116});
    lblBlindTimeCount->setFitInk(true);
    lblBlindsTxt = label(pnlBlind, lcd, false, {410, 2, 160, 20}, left);
    lblBlindsCount = label(pnlBlind, lcd, false, {410, 20, 376, 58}, left);
    lblBlindsCount->setFitInk(true);
    lblAnteTxt = label(pnlBlind, lcd, false, {410, 80, 100, 36}, left);
    LblAnteCount = label(pnlBlind, lcd, false, {510, 80, 230, 36}, left);
    ptbTimeCount = new TimePie(pnlBlind);
    place(ptbTimeCount, {746, 78, 40, 40});
    // Shares the blinds' area; it is shown only during a break, when applyAnteBreakVisibility
    // hides blinds and ante.
    lblBlindTimeTxT = label(pnlBlind, lcd, false, {410, 20, 330, 70}); // lower than the countdown
    // Top panels stack in this order with their design heights; layoutPanels skips hidden ones and
    // gives the remaining space to m_fill.
    m_topStack = {{pnlTop, cTopH}, {pnlBlind, cBlindH}};

    pnlStats = makePanel("pnlStats", cStatsH);
    lblPlayersTxt = label(pnlStats, stat, true, {8, 3, 100, 26}, right);
    lblPlayerCount = label(pnlStats, stat, true, {110, 3, 130, 26}, left);
    lblAvgStackTxt = label(pnlStats, stat, true, {255, 3, 120, 26}, right);
    lblAvgStackCount = label(pnlStats, stat, true, {377, 3, 120, 26}, left);
    lblTotalChipsTxt = label(pnlStats, stat, true, {510, 3, 135, 26}, right);
    lblTotalChipsCount = label(pnlStats, stat, true, {647, 3, 135, 26}, left);

    // These captions are fixed texts; FillResStrings changes only tooltips, names and group
    // titles.
    lblSessionTimeTxt->setText(QStringLiteral("Total  Time"));
    lblLeveltxt->setText(QStringLiteral("Level"));
    lblBreaktimeTxt->setText(QStringLiteral("Time  to  Break"));
    lblBlindsTxt->setText(QStringLiteral("Blinds:"));
    lblAnteTxt->setText(QStringLiteral("Ante:"));
    lblBlindTimeTxT->setText(QStringLiteral("Break"));
    lblPlayersTxt->setText(QStringLiteral("Players: "));
    lblAvgStackTxt->setText(QStringLiteral("Avg Stack:"));
    lblTotalChipsTxt->setText(QStringLiteral("Total Chips:"));
    // Starting texts that UpdateTimerPanel and the session signal replace with real values.
    lblSessionTimeCount->setText(QStringLiteral("00:00"));
    lblBreakTimeCount->setText(QStringLiteral("00:00"));
    lblBlindTimeCount->setText(QStringLiteral("00:00:00"));
    lblBlindTimeTxT->hide();
}

void TfrmClockBase::buildMenuPanel()
{
    pnlMenu = makePanel("pnlMenu", cMenuH);
    const auto group = [&](const QRect& r) {
        auto* g = new QGroupBox(pnlMenu);
        place(g, r);
        return g;
    };
    const auto tool = [&](QWidget* parent, const QRect& r, QStyle::StandardPixmap icon, const QString& text = QString()) {
        auto* b = new QToolButton(parent);
        // Tool buttons never take focus, so the window's key handling keeps receiving keys.
        b->setFocusPolicy(Qt::NoFocus);
        // A text, when given, replaces the standard icon, which is how the counter buttons show +
        // and −.
        if (text.isEmpty())
            b->setIcon(style()->standardIcon(icon));
        else
            b->setText(text);
        b->setAutoRaise(false);
        place(b, r);
        return b;
    };

    bbnStart = new QPushButton(pnlMenu);
    bbnStart->setFocusPolicy(Qt::NoFocus);
    // Start is the default button; UpdateTimerPanel and each handled shortcut set this again.
    bbnStart->setDefault(true);
    place(bbnStart, {132, 8, 62, 60});
    connect(bbnStart, &QPushButton::clicked, this, &TfrmClockBase::StartStop);
    bbnEnd = tool(pnlMenu, {198, 8, 62, 60}, QStyle::SP_DialogCloseButton);
    // End closes the window, which passes through closeEvent's confirmation.
    connect(bbnEnd, &QToolButton::clicked, this, &QWidget::close);

    grpLevels = group({266, 1, 128, 72});
    bbnLevelDec = tool(grpLevels, {6, 22, 36, 42}, QStyle::SP_MediaSeekBackward);
    bbnLevelInc = tool(grpLevels, {46, 22, 36, 42}, QStyle::SP_MediaSeekForward);
    bbnLevelEdit = tool(grpLevels, {86, 22, 36, 42}, QStyle::SP_FileDialogContentsView);
    connect(bbnLevelDec, &QToolButton::clicked, this, [this]() { SkipLevel(-1); });
    connect(bbnLevelInc, &QToolButton::clicked, this, [this]() { SkipLevel(1); });
    connect(bbnLevelEdit, &QToolButton::clicked, this, &TfrmClockBase::bbnLevelEditClick);

    grpBlindTime = group({398, 1, 150, 72});
    trbBlindTime = new QSlider(Qt::Horizontal, grpBlindTime);
    trbBlindTime->setFocusPolicy(Qt::NoFocus);
    trbBlindTime->setTickPosition(QSlider::NoTicks);
    // One step per click beside the handle; values are minutes, as trbBlindTimeChange passes them
    // to SetElapsedMinutes.
    trbBlindTime->setPageStep(1);
    place(trbBlindTime, {6, 28, 104, 30});
    dtpDuration = new QTimeEdit(grpBlindTime);
    dtpDuration->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // The time editor lies where the slider is, stays hidden until bbnEditblindTimeClick swaps the
    // two, and its Enter key is caught in eventFilter.
    dtpDuration->hide();
    dtpDuration->installEventFilter(this);
    place(dtpDuration, {6, 26, 104, 34});
    bbnEditblindTime = tool(grpBlindTime, {114, 22, 32, 42}, QStyle::SP_BrowserReload);
    connect(bbnEditblindTime, &QToolButton::clicked, this, &TfrmClockBase::bbnEditblindTimeClick);
    // Values set by UpdateTimerPanel and moves during a drag are ignored; the time is applied once
    // on release or on a click beside the handle.
    connect(trbBlindTime, &QSlider::valueChanged, this, [this]() {
        if (!m_updatingPanel && !trbBlindTime->isSliderDown())
            trbBlindTimeChange();
    });
    connect(trbBlindTime, &QSlider::sliderReleased, this, &TfrmClockBase::trbBlindTimeChange);

    const QString stat = QLatin1String(cStatFamily);
    grpAddOn = group({552, 1, 76, 72});
    bbnAddOnInc = tool(grpAddOn, {4, 20, 30, 24}, QStyle::SP_ArrowUp, QStringLiteral("+"));
    bbnAddOnDec = tool(grpAddOn, {4, 46, 30, 24}, QStyle::SP_ArrowDown, QStringLiteral("\u2212"));
    lblAddonCount = new FitLabel(stat, true, grpAddOn);
    place(lblAddonCount, {36, 22, 38, 44});
    connect(bbnAddOnInc, &QToolButton::clicked, this, [this]() { AddOn(1); });
    connect(bbnAddOnDec, &QToolButton::clicked, this, [this]() { AddOn(-1); });

    grpPlayers = group({632, 1, 72, 72});
    bbnPlayersDec = tool(grpPlayers, {4, 22, 31, 42}, QStyle::SP_ArrowDown, QStringLiteral("\u2212"));
    bbnPlayersInc = tool(grpPlayers, {37, 22, 31, 42}, QStyle::SP_ArrowUp, QStringLiteral("+"));
    connect(bbnPlayersDec, &QToolButton::clicked, this, &TfrmClockBase::PlayersDec);
    connect(bbnPlayersInc, &QToolButton::clicked, this, &TfrmClockBase::PlayersInc);

    grpReBuy = group({708, 1, 78, 72});
    bbnRebuyInc = tool(grpReBuy, {4, 20, 30, 24}, QStyle::SP_ArrowUp, QStringLiteral("+"));
    bbnRebuyDec = tool(grpReBuy, {4, 46, 30, 24}, QStyle::SP_ArrowDown, QStringLiteral("\u2212"));
    lblRebuyCount = new FitLabel(stat, true, grpReBuy);
    place(lblRebuyCount, {36, 22, 40, 44});
    connect(bbnRebuyInc, &QToolButton::clicked, this, [this]() { ReBuy(1); });
    connect(bbnRebuyDec, &QToolButton::clicked, this, [this]() { ReBuy(-1); });
    // The counters are drawn black on the group boxes instead of the label's default white.
    lblAddonCount->setColor(Qt::black);
    lblRebuyCount->setColor(Qt::black);
}

void TfrmClockBase::buildPopup()
{
    popTimerPnl = new QMenu(this);
    actStartStop = popTimerPnl->addAction(QString());
    connect(actStartStop, &QAction::triggered, this, &TfrmClockBase::StartStop);
    popTimerPnl->addSeparator();
    popSeatOpen = popTimerPnl->addAction(QString());
    connect(popSeatOpen, &QAction::triggered, this, &TfrmClockBase::PlayersDec);
    popTimerPnl->addSeparator();
    actShowHideMenu = popTimerPnl->addAction(QString());
    connect(actShowHideMenu, &QAction::triggered, this, [this]() { SetMenuVisible(!m_menuVisible); });
    // Texts and enabled states are refreshed just before the menu opens, since running state and
    // dialogs may have changed.
    connect(popTimerPnl, &QMenu::aboutToShow, this, [this]() { updateActions(); });
}

void TfrmClockBase::finishBuilding()
{
    // Each panel keeps its design arrangement in proportion; layoutPanels
    // stacks the panels.
    QList<QFrame*> panels;
    // Only the top stack, statistics and menu get resizers; m_fill is not among them.
    for (const auto& slot : m_topStack)
        panels << slot.first;
    panels << pnlStats << pnlMenu;
    for (QFrame* p : panels) {
        auto* es = new TFormResizer(p);
        es->EnforceMinSize = false;
        es->ResizeFonts = false;
        es->MinFontSize = 2;
        es->MaxFontSize = 190;
        es->InitializeForm();
        m_resizers.append(es);
    }
    // Colours, panel values and layout are in place before LocalizeForm sets texts and action
    // states.
    ChangeColors();
    UpdateTimerPanel();
    layoutPanels();
    LocalizeForm();
}

// ---------------------------------------------------------------- texts

void TfrmClockBase::LocalizeForm()
{
    FillResStrings();
}

void TfrmClockBase::FillResStrings()
{
    bbnStart->setToolTip(rsHintStartStopTournament);
    bbnEnd->setToolTip(rsHintExitTournament);
    bbnLevelDec->setToolTip(rsHintLevelDec);
    bbnLevelInc->setToolTip(rsHintLevelInc);
    bbnLevelEdit->setToolTip(rsHintEditBlinds);
    grpBlindTime->setToolTip(rsHintEditTime);
    bbnEditblindTime->setToolTip(rsHintEditTimeSecond);
    grpAddOn->setToolTip(rsHintAddOn);
    bbnAddOnInc->setToolTip(rsHintAddOnInc);
    bbnAddOnDec->setToolTip(rsHintAddOnDec);
    bbnPlayersDec->setToolTip(rsHintSeatOpen);
    bbnPlayersInc->setToolTip(rsHintNewPlayer);
    grpReBuy->setToolTip(rsHintReBuy);
    bbnRebuyDec->setToolTip(rsHintReBuyDec);
    bbnRebuyInc->setToolTip(rsRebuyInc);
    // Buttons that show a picture or a sign only are named for assistive technology.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             bbnEnd, bbnLevelDec, bbnLevelInc, bbnLevelEdit, bbnEditblindTime, bbnAddOnInc, bbnAddOnDec, bbnPlayersDec,
             bbnPlayersInc, bbnRebuyDec, bbnRebuyInc})
        b->setAccessibleName(b->toolTip());
    ptbTimeCount->setAccessibleName(rsAccTimePie);
    grpLevels->setTitle(QStringLiteral("Blind-Levels"));
    grpBlindTime->setTitle(QStringLiteral("Adjust Blind-Time"));
    grpAddOn->setTitle(QStringLiteral("Add-On"));
    grpPlayers->setTitle(QStringLiteral("Players"));
    grpReBuy->setTitle(QStringLiteral("Re-Buy"));
    updateActions();
}

void TfrmClockBase::updateActions()
{
    const bool running = Running();
    actStartStop->setText(running ? rsPopStopGame : rsPopStartGame);
    bbnStart->setAccessibleName(actStartStop->text());
    QIcon startIcon = ImageList::icon(running ? Icon::StopGame : Icon::StartGame);
    // Falls back to the style's play or pause icon when the image list has none.
    if (startIcon.isNull())
        startIcon = style()->standardIcon(running ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay);
    bbnStart->setIcon(startIcon);
    actStartStop->setIcon(startIcon);
    popSeatOpen->setText(rsPopSeatOpen);
    // A dialog's menu entry and buttons are enabled only while its std::function is set.
    popSeatOpen->setEnabled(bool(SeatOpenDialog));
    actShowHideMenu->setText(m_menuVisible ? rsPopHideMenu : rsPopShowMenu);
    bbnLevelEdit->setEnabled(bool(BlindEditorDialog));
    bbnPlayersInc->setEnabled(bool(PlayersDialog));
    bbnPlayersDec->setEnabled(bool(SeatOpenDialog));
}

// ---------------------------------------------------------------- events

void TfrmClockBase::DoCloseWindow()
{
    Q_EMIT OnCloseWindow(this);
}

void TfrmClockBase::DoChangeBlind()
{
    Q_EMIT OnChangeBlind(this);
}

void TfrmClockBase::DoChangeData()
{
    Q_EMIT OnChangeData(this);
}

void TfrmClockBase::DoMaximize(bool aMaximize)
{
    Q_EMIT OnMaximize(this, aMaximize);
}

// ---------------------------------------------------------------- game

void TfrmClockBase::SetID(int NewID)
{
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // The game is set first, then one message is chosen: an id below 1 warns, otherwise a
    // LoadError reports the blind levels. The player check is separate, so two messages can follow
    // each other.
    const LevelClock::LoadResult r = m_game->SetID(db(), NewID);
    if (NewID < 1)
        MsgDialog(rsTitleInvalidID, rsErrorInvalidID, mtWarning, {mbOK});
    else if (r == LevelClock::LoadError)
        MsgDialog(QString(), pasFormat(rsErrorLoading, {QString(rsBlindLevel)}), mtError, {mbOK});
    if (!m_game->PlayersLoaded())
        MsgDialog(QString(), pasFormat(rsErrorLoading, {rsTbsSeats.text()}), mtError, {mbOK});
}

TBlindLevel TfrmClockBase::ActLevel() const
{
    return m_game->engine().ActLevel();
}

TBlindLevel TfrmClockBase::NextLevel() const
{
    return m_game->engine().NextLevel();
}

QString TfrmClockBase::sBlindTime() const
{
    return m_game->engine().sBlindTime();
}

bool TfrmClockBase::Running() const
{
    return m_game->engine().Running();
}

void TfrmClockBase::InitPanel()
{
    // The title changes only on a successful load; session time, hooks and panels are refreshed
    // either way, and then OnChangeData is emitted.
    const bool ok = m_game->Load();
    if (ok)
        setWindowTitle(m_game->Name_Tournament);
    lblSessionTimeCount->setText(ClockTime::hm(m_game->engine().sessionTime()));
    if (!ok)
        MsgDialog(QString(), pasFormat(rsErrorLoading, {QString(rsGame)}), mtError, {mbOK});
    afterLoad();
    UpdateStatisticPanel();
    UpdateTimerPanel();
    DoChangeData();
}

bool TfrmClockBase::SaveDB()
{
    // A DbError from the game's save becomes a message and false; other exceptions pass on to the
    // caller.
    try {
        m_game->Save();
        return true;
    } catch (const DbError& e) {
        MsgDialog(QString(), SaveFailureMessage(rsGame, e.text()), mtError, {mbOK});
        return false;
    }
}

void TfrmClockBase::showEvent(QShowEvent* event)
{
    TIniForm::showEvent(event);
    // A show coming from the window system, such as restoring from minimised, does none of the
    // set-up below; only a show by the program does.
    if (event->spontaneous())
        return;
    LoadIniSettings();
    const auto sounds = soundBoxes();
    LevelClock& engine = m_game->engine();
    // The first three sound boxes, in order, give the new-level, last-minute and last-second
    // sounds, so soundBoxes needs at least three entries.
    engine.fnSoundNewLevel = this->*(sounds[0].field);
    engine.fnSoundLastMinute = this->*(sounds[1].field);
    engine.fnSoundLastSecond = this->*(sounds[2].field);
    ChangeMonitor();
    ChangeColors();
    // A running session is kept as it is: showing again does not reload the game over it.
    if (ID() < 0)
        MsgDialog(rsTitleInvalidID, rsTitleInvalidID, mtWarning, {mbOK});
    else if (!engine.SessionRunning())
        InitPanel();
    shown();
    announceShown();
    updateActions();
}

void TfrmClockBase::reject()
{
    close();
}

void TfrmClockBase::closeEvent(QCloseEvent* event)
{
    const QString name = clockName();
    // Any answer but Yes keeps the clock open and running.
    if (MsgDialog(pasFormat(rsTitleExitTournament, {name}), pasFormat(rsExitTournament, {name}), mtConfirmation,
                  {mbYes, mbNo})
        != mrYes) {
        event->ignore();
        return;
    }
    LevelClock& engine = m_game->engine();
    // Countdown and session stop before the save, so the stored state no longer changes underneath
    // it.
    engine.Stop();
    engine.StopSession();
    closing();
    // A failed save shows its message but does not stop the close.
    SaveDB();
    m_game->Unload(); // the next show loads the state again
    engine.SetSessionTime(0);
    const int monitor = currentMonitor();
    // Remembers the screen the window was on for the next opening; −1 (no screen) keeps the stored
    // value.
    if (monitor >= 0 && monitor != MonitorTimer)
        MonitorTimer = monitor;
    // The clock closes all the same; the director is told that its options
    // (the monitor it stood on) were not kept.
    if (!SaveIniSettings())
        MsgDialog(QString(), IniSaveFailure(), mtError, {mbOK});
    announceClosed();
    // The result is Accepted even when the game or the INI file could not be saved.
    setResult(QDialog::Accepted);
    event->accept();
}

// ---------------------------------------------------------------- clock

void TfrmClockBase::ReportSaveFailure(const QString& reason)
{
    MsgDialog(QString(), SaveFailureMessage(rsGame, reason), mtError, {mbOK});
}

void TfrmClockBase::StartStop()
{
    // Only Failed is reported; a refused start or stop passes silently.
    if (m_game->StartStop() == ClientResult::Failed)
        ReportSaveFailure(m_game->FailureReason());
}

void TfrmClockBase::onPlayChanged(bool aPlay)
{
    // Running hides the menu and stopping shows it again.
    SetMenuVisible(!aPlay);
    playChanged(aPlay);
    UpdateTimerPanel();
    updateActions();
    announcePlay(aPlay);
}

void TfrmClockBase::SkipLevel(int delta)
{
    if (m_game->SkipLevel(delta) == ClientResult::Failed)
        ReportSaveFailure(m_game->FailureReason());
}

void TfrmClockBase::applyAnteBreakVisibility()
{
    // During a break the "Break" caption takes the place of blinds and ante.
    const bool isBreak = m_game->engine().ActLevel().isBreak();
    lblBlindTimeTxT->setVisible(isBreak);
    for (QWidget* w : {static_cast<QWidget*>(lblBlindsTxt), static_cast<QWidget*>(lblBlindsCount),
                       static_cast<QWidget*>(lblAnteTxt), static_cast<QWidget*>(LblAnteCount)})
        w->setVisible(!isBreak);
}

void TfrmClockBase::UpdateTimerPanel()
{
    LevelClock& engine = m_game->engine();
    const TBlindLevel& act = engine.ActLevel();
    applyAnteBreakVisibility();
    // A break keeps showing the number of the last playing level, e.g. 5 during the break after
    // level 5.
    if (!act.isBreak())
        m_lastLevelLabel = act.Level;
    lblLevelCount->setText(m_lastLevelLabel);
    lblBlindsCount->setText(act.small + QStringLiteral(" / ") + act.big);
    LblAnteCount->setText(act.ante);
    // The flag keeps these changes made by the program, including a value clipped by the new
    // maximum, from reaching SetElapsedMinutes through valueChanged.
    m_updatingPanel = true;
    trbBlindTime->setMaximum(engine.blindTimeLength());
    trbBlindTime->setValue(engine.Position());
    m_updatingPanel = false;
    lblBlindTimeCount->setText(engine.sBlindTime());
    lblBreakTimeCount->setText(ClockTime::hm(engine.BreakTime()));
    grpReBuy->setEnabled(engine.ReBuyAllowed());
    grpAddOn->setEnabled(engine.AddOnAllowed());
    ptbTimeCount->setDegrees(engine.PieDegrees());
    if (!bbnStart->isDefault())
        bbnStart->setDefault(true);
}

void TfrmClockBase::trbBlindTimeChange()
{
    m_game->engine().SetElapsedMinutes(trbBlindTime->value());
}

void TfrmClockBase::bbnEditblindTimeClick()
{
    LevelClock& engine = m_game->engine();
    // Remote commands are shut out only while the countdown stops and the editor is prepared.
    m_game->SetLocked(true);
    if (engine.Running()) {
        engine.Stop();
        // Remembers that the clock was running, so applyDurationEntry starts it again.
        m_timerChanged = true;
    }
    const int s = std::max(0, engine.BlindTime());
    // QTime holds less than a day, so hours wrap at 24: 90000 s shows as 01:00:00.
    dtpDuration->setTime(QTime(s / 3600 % 24, s / 60 % 60, s % 60));
    trbBlindTime->hide();
    dtpDuration->show();
    dtpDuration->setFocus();
    m_game->SetLocked(false);
}

void TfrmClockBase::applyDurationEntry()
{
    const QTime t = dtpDuration->time();
    const int s = t.hour() * 3600 + t.minute() * 60 + t.second();
    if (!m_game->engine().SetRemainingSeconds(s))
        return; // beyond the level's whole minutes: the entry stays open
    dtpDuration->hide();
    trbBlindTime->show();
    if (m_timerChanged) {
        m_timerChanged = false;
        // Restarted only when the edit had stopped it; a failure to store the restart is reported.
        if (m_game->Play(true) == ClientResult::Failed)
            ReportSaveFailure(m_game->FailureReason());
    }
    setFocus();
}

bool TfrmClockBase::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the time editor applies the entry; other keys reach the editor as usual.
    if (watched == dtpDuration && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            applyDurationEntry();
            return true;
        }
    }
    return TIniForm::eventFilter(watched, event);
}

void TfrmClockBase::keyPressEvent(QKeyEvent* event)
{
    // While the time editor is open, keys it passes on are swallowed, so Space or the arrows
    // cannot start or skip the clock during an entry.
    if (dtpDuration->isVisible()) {
        event->accept();
        return;
    }
    bool handled = true;
    switch (event->key()) {
    case Qt::Key_Escape:
        // Escape closes through closeEvent's confirmation.
        close();
        break;
    case Qt::Key_Space:
    case Qt::Key_P:
        StartStop();
        break;
    case Qt::Key_Left:
        SkipLevel(-1);
        break;
    case Qt::Key_Right:
        SkipLevel(1);
        break;
    case Qt::Key_Plus:
        PlayersInc();
        break;
    case Qt::Key_Minus:
        PlayersDec();
        break;
    default:
        handled = false;
    }
    if (handled) {
        // After any shortcut the start button becomes the default again.
        bbnStart->setDefault(true);
        event->accept();
        return;
    }
    TIniForm::keyPressEvent(event);
}

// ---------------------------------------------------------------- statistics

void TfrmClockBase::UpdateStatisticPanel()
{
    try {
        // On a database error the message shows, yet the labels are still filled from the counts
        // as they stand.
        m_game->UpdateStatistics();
    } catch (const DbError&) {
        MsgDialog(QString(), rsErrorLoadPlayerNumber, mtError, {mbOK});
    }
    lblPlayerCount->setText(QStringLiteral("%1 / %2").arg(wActivePlayers).arg(wAllPlayers));
    lblRebuyCount->setText(QString::number(wRebuy));
    lblAddonCount->setText(QString::number(wAddon));
    updatePrizes();
    lblTotalChipsCount->setText(IntToStrF(intChipsTotal, 2));
    lblAvgStackCount->setText(IntToStrF(intChipsAvg, 1));
    // Emitted after every refresh, even one that could not read the database.
    DoChangeData();
}

void TfrmClockBase::ReBuy(int delta)
{
    StepCounter([this, delta] { return m_game->ReBuy(delta); });
}

void TfrmClockBase::AddOn(int delta)
{
    StepCounter([this, delta] { return m_game->AddOn(delta); });
}

bool TfrmClockBase::StepCounter(const std::function<bool()>& step)
{
    try {
        // A step returning false has changed nothing and leaves the panel as it is; only a
        // successful step rereads the statistics.
        if (!step())
            return false;
    } catch (const DbError& e) {
        ReportSaveFailure(e.text());
        return false;
    }
    UpdateStatisticPanel();
    return true;
}

// ---------------------------------------------------------------- dialogs

void TfrmClockBase::RunLocked(const std::function<bool(int)>& dialog, const std::function<void()>& before,
                              const std::function<void(bool ok)>& after)
{
    // Remote commands are ignored while one of the clock's dialogs is open.
    m_game->RunLocked(dialog, before, after);
}

void TfrmClockBase::PlayersInc()
{
    // Statistics are reread only when the dialog reports success.
    RunLocked(PlayersDialog, {}, [this](bool ok) {
        if (ok)
            UpdateStatisticPanel();
    });
}

void TfrmClockBase::PlayersDec()
{
    RunLocked(SeatOpenDialog, {}, [this](bool ok) {
        if (ok)
            UpdateStatisticPanel();
    });
}

void TfrmClockBase::bbnLevelEditClick()
{
    // The countdown stops and stays stopped; the level keeps its remaining
    // time when that is shorter than its new length.
    LevelClock& engine = m_game->engine();
    // The countdown stops before the dialog. Afterwards, whatever its result, the blinds are
    // reread and handed to ReloadKeepingTime, even after a read error, and OnChangeBlind is
    // emitted even when nothing was reloaded.
    RunLocked(BlindEditorDialog, [&engine]() { engine.Stop(); }, [this, &engine](bool) {
        QList<BlindRow> rows;
        if (LevelClock::ReadBlinds(db(), ID(), rows) == LevelClock::LoadError)
            MsgDialog(QString(), pasFormat(rsErrorLoading, {QString(rsBlindLevel)}), mtError, {mbOK});
        if (engine.ReloadKeepingTime(rows)) {
            UpdateStatisticPanel();
            UpdateTimerPanel();
        }
        DoChangeBlind();
    });
}

// ---------------------------------------------------------------- remote

void TfrmClockBase::ReportClientFailure(const QString& reason)
{
    // Remote failures show no box here; they leave as a signal carrying the formatted message.
    Q_EMIT OnClientFailure(this, SaveFailureMessage(rsGame, reason));
}

ClientResult TfrmClockBase::NewPlayer(int aPlayerID, int aTable, int aSeat)
{
    return RemoteChange([this, aPlayerID, aTable, aSeat] { return m_game->NewPlayer(aPlayerID, aTable, aSeat); });
}

ClientResult TfrmClockBase::OnSeatOpenClient(QObject*, int IDPlayer)
{
    // A DbError becomes a SaveFailed result, so both kinds of failure are reported the same way.
    KnockOutResult r;
    try {
        r = m_game->SeatOpen(IDPlayer);
    } catch (const DbError& e) {
        r.status = KnockOutStatus::SaveFailed;
        r.error = e.text();
    }
    if (r.status == KnockOutStatus::SaveFailed) {
        qWarning("remote knock-out of player %d not stored: %s", IDPlayer, qPrintable(r.error));
        ReportClientFailure(r.error);
        return ClientResult::Failed;
    }
    // Any other status that is not ok is answered as Refused, with nothing shown.
    if (!r.ok())
        return ClientResult::Refused;
    UpdateStatisticPanel();
    return ClientResult::Stored;
}

ClientResult TfrmClockBase::OnUndoClient(QObject*)
{
    // Refused while the game is locked or no valid game is set.
    if (m_game->Locked() || ID() < 1)
        return ClientResult::Refused;
    const UndoResult r = m_game->Undo();
    if (r.status == UndoStatus::SaveFailed) {
        qWarning("remote undo not stored: %s", qPrintable(r.error));
        ReportClientFailure(r.error);
        return ClientResult::Failed;
    }
    if (!r.ok())
        return ClientResult::Refused;
    UpdateStatisticPanel();
    return ClientResult::Stored;
}

ClientResult TfrmClockBase::RemoteChange(const std::function<bool()>& step)
{
    try {
        // Three outcomes: false from the step is Refused, a DbError is Failed and reported, and
        // otherwise the result is Stored with the statistics refreshed.
        if (!step())
            return ClientResult::Refused;
    } catch (const DbError& e) {
        ReportClientFailure(e.text());
        return ClientResult::Failed;
    }
    UpdateStatisticPanel();
    return ClientResult::Stored;
}

ClientResult TfrmClockBase::OnAddOnClient(QObject*, int delta)
{
    return RemoteChange([this, delta] { return m_game->RemoteAddOn(delta); });
}

ClientResult TfrmClockBase::OnReBuyClient(QObject*, int delta)
{
    return RemoteChange([this, delta] { return m_game->RemoteReBuy(delta); });
}

ClientResult TfrmClockBase::OnChangeBlindClient(QObject*, int Delta)
{
    // Level skips and play changes report failure through FailureReason rather than by exception.
    const ClientResult r = m_game->RemoteSkipLevel(Delta);
    if (r == ClientResult::Failed)
        ReportClientFailure(m_game->FailureReason());
    return r;
}

ClientResult TfrmClockBase::OnChangePlayClient(QObject*, bool aPlay)
{
    const ClientResult r = m_game->RemotePlay(aPlay);
    if (r == ClientResult::Failed)
        ReportClientFailure(m_game->FailureReason());
    return r;
}

void TfrmClockBase::OnChangeColor(const QString& boxName, TColor color)
{
    const auto& boxes = colorBoxes();
    const auto it = boxes.constFind(boxName);
    // Unknown box names are ignored; colorBoxes maps a name to the member holding that colour.
    if (it == boxes.constEnd())
        return;
    this->*(it.value()) = color;
    ChangeColors();
}

void TfrmClockBase::OnChangeSound(const QString& boxName, const QString& sFileName)
{
    const auto sounds = soundBoxes();
    bool mine = false;
    // There is no early exit: every entry with that box name is set.
    for (const SoundBox& s : sounds)
        if (boxName == QLatin1String(s.box)) {
            this->*(s.field) = sFileName;
            mine = true;
        }
    // The engine's sound names are copied again only when one of this clock's boxes changed.
    if (!mine)
        return;
    LevelClock& engine = m_game->engine();
    engine.fnSoundNewLevel = this->*(sounds[0].field);
    engine.fnSoundLastMinute = this->*(sounds[1].field);
    engine.fnSoundLastSecond = this->*(sounds[2].field);
}

void TfrmClockBase::OnChangeMonitor(int iMonitor)
{
    MonitorTimer = iMonitor;
    ChangeMonitor();
}

// ---------------------------------------------------------------- display

void TfrmClockBase::ChangeColors()
{
    const PanelColors c = panelColors();
    setBackground(pnlTop, c.top);
    setBackground(pnlBlind, c.main);
    setBackground(pnlStats, c.stat);
    setBackground(pnlMenu, c.menu);
    // Disabled controls of the menu look disabled and stay readable on it.
    QPalette mp = pnlMenu->palette();
    const QColor menuBack = ColorToQColor(c.menu);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
        mp.setColor(QPalette::Disabled, role, ReadableColor::disabledText(mp.color(QPalette::Active, role), menuBack));
    // Button text is checked against the button colour, not against the panel's.
    mp.setColor(QPalette::Disabled, QPalette::ButtonText,
                ReadableColor::disabledText(mp.color(QPalette::Active, QPalette::ButtonText),
                                            mp.color(QPalette::Active, QPalette::Button)));
    pnlMenu->setPalette(mp);
    const QColor statics = ColorToQColor(c.fontStatic);
    for (FitLabel* l : {lblSessionTimeTxt, lblLeveltxt, lblBreaktimeTxt, lblBlindsTxt, lblAnteTxt})
        l->setColor(statics);
    const QColor flex = ColorToQColor(c.fontFlex);
    for (FitLabel* l : {lblBlindTimeTxT, lblSessionTimeCount, lblLevelCount, lblBreakTimeCount, lblBlindTimeCount,
                        lblBlindsCount, LblAnteCount})
        l->setColor(flex);
    ptbTimeCount->setColor(flex);
    const QColor statFont = ColorToQColor(c.statFont);
    for (FitLabel* l : {lblPlayersTxt, lblPlayerCount, lblAvgStackCount, lblAvgStackTxt, lblTotalChipsCount,
                        lblTotalChipsTxt})
        l->setColor(statFont);
}

int TfrmClockBase::currentMonitor() const
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    const QScreen* s = screen();
    // Index of the window's screen in the application's list, or −1 when it has none.
    return s ? int(screens.indexOf(const_cast<QScreen*>(s))) : -1;
}

int TfrmClockBase::titleBarHeight() const
{
    // The title bar's height: the client area's top minus the frame's.
    return geometry().top() - frameGeometry().top();
}

int TfrmClockBase::frameOffset() const
{
    return std::min(0, frameGeometry().left() - geometry().left());
}

QRect TfrmClockBase::monitorRect() const
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return QRect(0, 0, width(), height());
    // MonitorTimer is clamped into the list, so a stored monitor that no longer exists falls back
    // to the first or the last.
    return screens.value(std::clamp(MonitorTimer, 0, int(screens.size()) - 1))->geometry();
}

QRect TfrmClockBase::workArea() const
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return QRect(0, 0, width(), height());
    return screens.value(std::clamp(MonitorTimer, 0, int(screens.size()) - 1))->availableGeometry();
}

void TfrmClockBase::placeWindow(const QRect& g)
{
    move(g.topLeft());
    resize(g.size());
}

void TfrmClockBase::ChangeMonitor()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return;
    QScreen* target = screens.value(std::clamp(MonitorTimer, 0, int(screens.size()) - 1));
    if (windowHandle())
        windowHandle()->setScreen(target);
    const QRect m = target->geometry();
    // Centred on the monitor's whole area, not its available part, at the current size: 800 × 600
    // on 1920 × 1080 at (0, 0) goes to (560, 240).
    move(m.left() + (m.width() - width()) / 2, m.top() + (m.height() - height()) / 2);
}

void TfrmClockBase::SetMenuVisible(bool visible)
{
    m_menuVisible = visible;
    pnlMenu->setVisible(visible);
    layoutPanels();
    updateActions();
}

void TfrmClockBase::resizeEvent(QResizeEvent* event)
{
    TIniForm::resizeEvent(event);
    layoutPanels();
    updateActions();
}

void TfrmClockBase::layoutPanels()
{
    const double sx = double(width()) / m_designWidth;
    // max(1, …) keeps a zero design height from dividing by zero; sx serves only menu fonts and
    // icons.
    const double sy = double(height()) / std::max(1, designHeight());
    const int W = width();
    const int H = height();
    int y = 0;
    for (const auto& slot : m_topStack) {
        // A hidden top panel gives up its height to the panels below.
        if (slot.first->isHidden())
            continue;
        // At 1.5 times the design height the top panel is 98 px high.
        const int h = scaled(slot.second, sy);
        slot.first->setGeometry(0, y, W, h);
        y += h;
    }
    // A hidden menu gets height 0, and the statistics panel moves to the very bottom.
    const int menuH = m_menuVisible ? scaled(cMenuH, sy) : 0;
    const int statsH = scaled(cStatsH, sy);
    pnlMenu->setGeometry(0, H - menuH, W, menuH);
    pnlStats->setGeometry(0, H - menuH - statsH, W, statsH);
    // m_fill, when set, takes the space between the top stack and the statistics panel.
    if (m_fill)
        m_fill->setGeometry(0, y, W, std::max(0, H - menuH - statsH - y));
    // Resizers run after the panels have their new sizes.
    for (TFormResizer* es : m_resizers)
        es->ResizeAll();
    // Menu texts follow the window's size.
    QFont f = font();
    // The menu font is 11 px at design size and never below 9: at a factor of 0.7 it would be 8,
    // so it becomes 9.
    f.setPixelSize(std::max(9, scaled(11, std::min(sx, sy))));
    for (QWidget* w : pnlMenu->findChildren<QWidget*>())
        if (!qobject_cast<FitLabel*>(w))
            w->setFont(f);
    // Start and end icons are 28 px at design size and never below 16.
    const int icon = std::max(16, scaled(28, std::min(sx, sy)));
    bbnStart->setIconSize(QSize(icon, icon));
    bbnEnd->setIconSize(QSize(icon, icon));
    afterLayout();
}

void TfrmClockBase::contextMenuEvent(QContextMenuEvent* event)
{
    // Actions are refreshed before the menu opens at the event's screen position.
    updateActions();
    popTimerPnl->popup(event->globalPos());
}
