/*
 * The single-table clock window, built on TfrmClockBase, which supplies its name, colour and sound
 * slots, and the signals it sends on show, play and close. The main-event clock's state comes in
 * through OnChangeStatusMain and is kept in MainActive and MainPlay, which drive the popup's texts
 * and where the window is placed. For "Max Both", MaximizeBoth places this window first,
 * DoMaximize then passes the request on, and only after that is BothMaximized updated. Every
 * placement first calls takeMonitor, then asks ClockGeometry for a rectangle built from the work
 * area, the frame position with the client size, and deltaWin.
 */
#include "frmsingletimersmall.h"

#include "clockgeometry.h"
#include "levelclock.h"
#include "rsclock.h"
#include "rssingletimer.h"

#include "core/rsmain.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QScreen>

// Global handle to the window; the destructor resets it only while it still points at the window
// being destroyed.
TfrmSingleTimerSmall* frmSingleTimerSmall = nullptr;

namespace {
// The design size handed to the base class. cMenuH is the height that hiding the menu panel takes
// off it: for example, designHeight() gives 292 - 75 = 217.
constexpr int cDesignWidth = 790;
constexpr int cDesignHeight = 292;
constexpr int cMenuH = 75;
}

TfrmSingleTimerSmall::TfrmSingleTimerSmall(QWidget* owner, MonotonicClock* clock)
    : TfrmClockBase(ClockGame::Single, owner, clock, cDesignWidth, cDesignHeight)
{
    setObjectName(QStringLiteral("frmSingleTimerSmall"));
    HelpKeyword = QStringLiteral("HTML/singletimer.html");
    // The window never grows beyond its design height. minConstrHeight keeps the minimum the base
    // class set, and SetMenuVisible works from that value each time, so repeated hiding never
    // subtracts cMenuH twice.
    setMaximumHeight(cDesignHeight);
    minConstrHeight = minimumHeight();
    // Both actions are appended to the base class's popup with empty text; updateActions fills it
    // in and keeps it current.
    actRaiseWindow = popTimerPnl->addAction(QString());
    connect(actRaiseWindow, &QAction::triggered, this, &TfrmSingleTimerSmall::actRaiseWindowExecute);
    actRaiseBoth = popTimerPnl->addAction(QString());
    connect(actRaiseBoth, &QAction::triggered, this, &TfrmSingleTimerSmall::actRaiseBothExecute);

    DefaultColorsSingle();
    DefaultSoundsSingle();
    finishBuilding();
}

TfrmSingleTimerSmall::~TfrmSingleTimerSmall()
{
    if (frmSingleTimerSmall == this)
        frmSingleTimerSmall = nullptr;
}

int TfrmSingleTimerSmall::FintBlindTimeLength() const
{
    return m_game->engine().blindTimeLength();
}

// ---------------------------------------------------------------- what differs from the main event

QString TfrmSingleTimerSmall::clockName() const
{
    return rsMnuSingle;
}

void TfrmSingleTimerSmall::announceShown()
{
    // Blind data goes out before the play and status signals, and the window reports itself as not
    // playing and active.
    DoChangeBlind();
    Q_EMIT OnChangeWebPlay(this, false);
    DoChangeData();
    Q_EMIT OnChangeSinglePlay(this, false);
    Q_EMIT OnStatus(this, true);
}

void TfrmSingleTimerSmall::announcePlay(bool aPlay)
{
    Q_EMIT OnChangeWebPlay(this, aPlay);
    Q_EMIT OnChangeSinglePlay(this, aPlay);
}

void TfrmSingleTimerSmall::announceClosed()
{
    DoCloseWindow();
    Q_EMIT OnStatus(this, false);
}

TfrmClockBase::PanelColors TfrmSingleTimerSmall::panelColors() const
{
    return {clTopBackSingle,   clMainBackSingle,   clStatBackSingle, clMenuBackSingle,
            clFontStaticSingle, clFontFlexSingle, clStatFontSingle};
}

const QHash<QString, TColor TIniForm::*>& TfrmSingleTimerSmall::colorBoxes() const
{
    static const QHash<QString, TColor TIniForm::*> boxes{
        {QStringLiteral("cbFontFlexSingle"), &TIniForm::clFontFlexSingle},
        {QStringLiteral("cbStatFontSingle"), &TIniForm::clStatFontSingle},
        {QStringLiteral("cbStatBackSingle"), &TIniForm::clStatBackSingle},
        {QStringLiteral("cbMainBackSingle"), &TIniForm::clMainBackSingle},
        {QStringLiteral("cbTopBackSingle"), &TIniForm::clTopBackSingle},
        {QStringLiteral("cbMenuBackSingle"), &TIniForm::clMenuBackSingle},
        {QStringLiteral("cbFontStaticSingle"), &TIniForm::clFontStaticSingle},
    };
    return boxes;
}

std::array<TfrmClockBase::SoundBox, 3> TfrmSingleTimerSmall::soundBoxes() const
{
    return {{{"cbBlindSingle", &TIniForm::fnSoundNewLevelSingle},
             {"cbMinuteSingle", &TIniForm::fnSoundLastMinuteSingle},
             {"cbSecondSingle", &TIniForm::fnSoundLastSecondSingle}}};
}

int TfrmSingleTimerSmall::designHeight() const
{
    return cDesignHeight - (m_menuVisible ? 0 : cMenuH);
}

// ---------------------------------------------------------------- texts

void TfrmSingleTimerSmall::FillResStrings()
{
    TfrmClockBase::FillResStrings();
    updateActions();
}

void TfrmSingleTimerSmall::updateActions()
{
    TfrmClockBase::updateActions();
    // A window narrower than its monitor offers "Max", and a full-width one offers "Min";
    // actRaiseWindowExecute branches on the same test.
    const bool narrower = width() < monitorRect().width();
    actRaiseWindow->setText(narrower ? rsPopMaxWindow : rsPopMinWindow);
    actRaiseBoth->setText(BothMaximized ? rsPopMinimize : rsPopMaximize);
    // Arranging both windows is offered only while the main clock reports itself active.
    actRaiseBoth->setEnabled(MainActive);
}

// ---------------------------------------------------------------- entry points

ClientResult TfrmSingleTimerSmall::OnNewPlayerClient(QObject*, int aPlayerID)
{
    // -1 for both table and seat leaves the choice of place to NewPlayer.
    return NewPlayer(aPlayerID, -1, -1);
}

void TfrmSingleTimerSmall::OnChangeStatusMain(QObject*, bool aActive, bool aPlay)
{
    // Stored for updateActions and for the placements, which position the window depending on
    // whether the main clock is active.
    MainActive = aActive;
    MainPlay = aPlay;
    updateActions();
}

void TfrmSingleTimerSmall::OnMaximizeForm(QObject*, bool aMaximize)
{
    MaximizeBoth(aMaximize);
}

// ---------------------------------------------------------------- arrangement

QRect TfrmSingleTimerSmall::windowRect() const
{
    // The frame's top-left corner combined with the client size, without the frame's own extent,
    // which is the form the ClockGeometry functions are given here.
    return QRect(frameGeometry().topLeft(), size());
}

void TfrmSingleTimerSmall::takeMonitor()
{
    // deltaWin is refreshed before every placement. The monitor is adopted only when
    // currentMonitor gives a valid index (>= 0) that differs from MonitorTimer.
    deltaWin = frameOffset();
    const int monitor = currentMonitor();
    if (monitor >= 0 && monitor != MonitorTimer)
        MonitorTimer = monitor;
}

void TfrmSingleTimerSmall::SetMenuVisible(bool visible)
{
    // Works from the stored minimum rather than the current height: with a minimum of 292, hiding
    // gives 217 and showing gives back 292.
    const int h = visible ? minConstrHeight : minConstrHeight - cMenuH;
    m_menuVisible = visible;
    setMinimumHeight(h);
    // The panel is hidden before the placement so that it does not show at the reduced height.
    // Showing it again is left to the base call at the end.
    if (!visible)
        pnlMenu->setVisible(false);
    placeWindow(ClockGeometry::SingleMenu(workArea(), windowRect(), h, MainActive, titleBarHeight()));
    TfrmClockBase::SetMenuVisible(visible);
}

void TfrmSingleTimerSmall::MaximizeBoth(bool aMaximize)
{
    // Placement depends on takeMonitor running first, so that MonitorTimer and deltaWin are
    // current before workArea() and the geometry are computed.
    takeMonitor();
    const QRect work = workArea();
    if (aMaximize)
        placeWindow(ClockGeometry::SingleArranged(work, height(), titleBarHeight(), deltaWin));
    else
        placeWindow(ClockGeometry::Released(work, windowRect(), minimumWidth()));
    updateActions();
}

void TfrmSingleTimerSmall::actRaiseWindowExecute()
{
    takeMonitor();
    const QRect work = workArea();
    if (width() < monitorRect().width()) {
        placeWindow(ClockGeometry::SingleMaxScreen(work, windowRect(), MainActive, deltaWin));
    } else {
        // A full-width window is first released. When the main clock is not active, the window is
        // then moved up to the top of the work area, because no main clock needs the space above
        // it.
        MaximizeBoth(false);
        QRect g = windowRect();
        if (!MainActive)
            g.moveTop(work.top());
        placeWindow(g);
    }
    updateActions();
}

void TfrmSingleTimerSmall::actRaiseBothExecute()
{
    // BothMaximized is set only after both windows have been asked to change, so the updateActions
    // inside MaximizeBoth still sees the old state until the call on the last line.
    const bool state = !BothMaximized;
    MaximizeBoth(state);
    DoMaximize(state);
    BothMaximized = state;
    updateActions();
}
