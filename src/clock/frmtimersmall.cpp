/*
 * The main-event clock window, built on TfrmClockBase. It adds a next-level panel, a chip panel
 * with the logo and the chip pictures, and a price or points table laid over the chips, which
 * pages itself on a timer. A price-style box sits in the menu panel, and popup actions handle
 * chips, prices, full screen and the arrangement with the single-table clock. afterLoad refreshes
 * the prizes, the logo and the chips after a game is loaded, and shown/closing start and stop the
 * paging timer. While the single-table clock is active, OnChangeStatusSingle hides the chip panel
 * and shrinks the window by that panel's height, and MaximizeBoth arranges this window around the
 * single clock's height.
 */
#include "frmtimersmall.h"

#include "clockgeometry.h"
#include "clockstore.h"
#include "fitlabel.h"
#include "core/picturebox.h"
#include "prizetable.h"
#include "rsclock.h"
#include "rsclockaccess.h"

#include "core/colors.h"
#include "core/db.h"
#include "core/money.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/rscore.h"
#include "core/rsgame.h"
#include "core/rsmain.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <cmath>

TfrmTimerSmall* frmTimerSmall = nullptr;

namespace {
// cNextH and cChipsH are the design heights of the next-level panel and the chip panel.
// designHeight subtracts cChipsH while the chips are hidden: 590 - 208 = 382.
constexpr int cDesignWidth = 790;
constexpr int cDesignHeight = 590;
constexpr int cNextH = 90, cChipsH = 208;
// Font families for the LCD-style labels, the price statistics text and the chip value labels.
const char* const cLcdFamily = "Small LCD Sign";
const char* const cStatFamily = "Helvetica";
const char* const cChipFamily = ".SF NS";

// Rounds to the nearest pixel: scaled(190, 1.37) gives lround(260.3) = 260.
int scaled(int v, double f)
{
    return int(std::lround(v * f));
}
}

// The price fields start out from the game object's members of the same names.
TfrmTimerSmall::TfrmTimerSmall(QWidget* owner, MonotonicClock* clock)
    : TfrmClockBase(ClockGame::Main, owner, clock, cDesignWidth, cDesignHeight),
      PnlPriceStatVisible(m_game->PnlPriceStatVisible),
      blnShowPrice(m_game->blnShowPrice),
      fltPriceBuyIn(m_game->fltPriceBuyIn),
      fltPriceReBuy(m_game->fltPriceReBuy),
      fltPriceAddOn(m_game->fltPriceAddOn),
      slWinPercent(m_game->slWinPercent)
{
    setObjectName(QStringLiteral("frmTimerSmall"));
    HelpKeyword = QStringLiteral("HTML/maintimer.html");
    // The panels exist before the timer, the default colours and finishBuilding.
    buildMainPanels();

    tmrPricePoint = new QTimer(this);
    // The price table moves on by one page every 2.8 seconds while the window is shown.
    tmrPricePoint->setInterval(2800);
    connect(tmrPricePoint, &QTimer::timeout, this, &TfrmTimerSmall::tmrPricePointTimer);

    DefaultColorsMain();
    DefaultSoundsMain();
    finishBuilding();
}

TfrmTimerSmall::~TfrmTimerSmall()
{
    if (frmTimerSmall == this)
        frmTimerSmall = nullptr;
}

// ---------------------------------------------------------------- building

void TfrmTimerSmall::buildMainPanels()
{
    const QString lcd = QLatin1String(cLcdFamily);
    const QString stat = QLatin1String(cStatFamily);
    // Each next-level label uses the LCD font, is left-aligned and is placed by its rectangle in
    // the 790-pixel-wide design.
    const auto label = [&](QWidget* parent, const QRect& r) {
        auto* l = new FitLabel(lcd, false, parent);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        place(l, r);
        return l;
    };

    // The next level is read after the present one: its lines are lower than
    // the present blinds (at most two thirds of their height).
    pnlNextBlind = makePanel("pnlNextBlind", cNextH);
    lblNextLevelTxt = label(pnlNextBlind, {10, 10, 220, 30});
    lblNextBlindTimeCount = label(pnlNextBlind, {10, 50, 220, 30});
    lblNextBlindsTxt = label(pnlNextBlind, {270, 10, 120, 30});
    lblNextBlindsCount = label(pnlNextBlind, {390, 10, 390, 30});
    lblNextAnteTxt = label(pnlNextBlind, {270, 50, 120, 30});
    lblNextAnteCount = label(pnlNextBlind, {390, 50, 390, 30});
    // Registered with its design height, so the base class stacks it at the top.
    m_topStack.append({pnlNextBlind, cNextH});

    pnlChipImages = makePanel("pnlChipImages", cChipsH);
    m_fill = pnlChipImages;
    imgLogo = new PictureBox(pnlChipImages);
    for (int i = 0; i < 6; ++i) {
        imgChip[i] = new PictureBox(pnlChipImages);
        imgChip[i]->setObjectName(QStringLiteral("imgChip%1").arg(i + 1));
        lblChipImg[i] = new FitLabel(QLatin1String(cChipFamily), true, pnlChipImages);
        lblChipImg[i]->setObjectName(QStringLiteral("lblChipImg%1").arg(i + 1));
        lblChipImg[i]->setColor(Qt::white);
        lblChipImg[i]->setOpaque(false); // over the logo
    }
    pnlPriceStat = new QFrame(pnlChipImages);
    pnlPriceStat->setObjectName(QStringLiteral("pnlPriceStat"));
    pnlPriceStat->setAutoFillBackground(true);
    pnlPriceStat->setFrameShape(QFrame::Box);
    // Stays hidden until UpdatePriceStat finds prices switched on and the chip panel shown.
    pnlPriceStat->hide();
    lblPricePoolTxt = new FitLabel(stat, true, pnlPriceStat);
    lblPricePoolCount = new FitLabel(stat, true, pnlPriceStat);
    sgPricePlaces = new QTableWidget(0, 2, pnlPriceStat);
    sgPricePlaces->setObjectName(QStringLiteral("sgPricePlaces"));
    sgPricePlaces->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgPricePlaces->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgPricePlaces->setShowGrid(false);
    sgPricePlaces->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgPricePlaces->setSelectionMode(QAbstractItemView::NoSelection);
    sgPricePlaces->setFocusPolicy(Qt::NoFocus);
    sgPricePlaces->verticalHeader()->hide();
    sgPricePlaces->horizontalHeader()->setSectionsClickable(false);
    sgPricePlaces->horizontalHeader()->setStretchLastSection(true);
    sgPricePlaces->setFrameShape(QFrame::NoFrame);
    sgPricePlaces->setHorizontalHeaderLabels({QString(), QStringLiteral("Price")});
    // The chip panel lies below the next level, above the statistics.
    pnlChipImages->stackUnder(pnlStats);

    lblNextLevelTxt->setText(QStringLiteral("Next  Level"));
    lblNextBlindsTxt->setText(QStringLiteral("Blinds:"));
    lblNextAnteTxt->setText(QStringLiteral("Ante:"));
    lblPricePoolTxt->setText(QStringLiteral("Price-Pool:"));

    // The price style in the menu panel, left of the start button.
    grpPriceStyle = new QGroupBox(pnlMenu);
    place(grpPriceStyle, {4, 1, 122, 72});
    rbnExact = new QRadioButton(QStringLiteral("Exact"), grpPriceStyle);
    rbnRounded = new QRadioButton(QStringLiteral("Rounded"), grpPriceStyle);
    // Starts as "Exact", matching the initial choice; SetPricesExact compares every later toggle
    // with blnPricesExact.
    rbnExact->setChecked(true);
    rbnExact->setFocusPolicy(Qt::NoFocus);
    rbnRounded->setFocusPolicy(Qt::NoFocus);
    place(rbnExact, {6, 18, 80, 24});
    place(rbnRounded, {6, 44, 80, 24});
    bbnPriceEdit = new QToolButton(grpPriceStyle);
    bbnPriceEdit->setFocusPolicy(Qt::NoFocus);
    bbnPriceEdit->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    place(bbnPriceEdit, {88, 22, 30, 40});
    // Only rbnExact is connected, because choosing "Rounded" unchecks "Exact" and so sends
    // toggled(false).
    connect(rbnExact, &QRadioButton::toggled, this, [this](bool on) { SetPricesExact(on); });
    connect(bbnPriceEdit, &QToolButton::clicked, this, &TfrmTimerSmall::bbnPriceEditClick);

    actShowChips = popTimerPnl->addAction(QString());
    connect(actShowChips, &QAction::triggered, this, &TfrmTimerSmall::actShowChipsExecute);
    actShowHidePrices = popTimerPnl->addAction(QString());
    connect(actShowHidePrices, &QAction::triggered, this, [this]() { SetPricesVisible(!PnlPriceStatVisible); });
    popTimerPnl->addSeparator();
    actFullscreen = popTimerPnl->addAction(QString());
    connect(actFullscreen, &QAction::triggered, this, &TfrmTimerSmall::ToggleFullscreen);
    actRaiseBoth = popTimerPnl->addAction(QString());
    // Unlike the single clock, this window asks the other clock first and then places itself;
    // MaximizeBoth sets bothMaximized.
    connect(actRaiseBoth, &QAction::triggered, this, [this]() {
        const bool state = !bothMaximized;
        DoMaximize(state);
        MaximizeBoth(state);
    });
}

// ---------------------------------------------------------------- what differs from the single table

QString TfrmTimerSmall::clockName() const
{
    return rsMnuTurnier;
}

void TfrmTimerSmall::announceShown()
{
    DoChangeBlind();
    // The single-table clock's signals also include a single-play signal; the main clock's
    // OnStatus carries an additional false.
    Q_EMIT OnChangePlay(this, false);
    DoChangeData();
    Q_EMIT OnStatus(this, true, false);
}

void TfrmTimerSmall::announcePlay(bool aPlay)
{
    Q_EMIT OnChangePlay(this, aPlay);
}

void TfrmTimerSmall::announceClosed()
{
    DoCloseWindow();
    Q_EMIT OnStatus(this, false, false);
}

TfrmClockBase::PanelColors TfrmTimerSmall::panelColors() const
{
    return {clTopBack, clMainBack, clStatBack, clMenuBack, clFontStatic, clFontFlex, clStatFont};
}

const QHash<QString, TColor TIniForm::*>& TfrmTimerSmall::colorBoxes() const
{
    static const QHash<QString, TColor TIniForm::*> boxes{
        {QStringLiteral("cbFontFlex"), &TIniForm::clFontFlex},
        {QStringLiteral("cbStatFont"), &TIniForm::clStatFont},
        {QStringLiteral("cbStatBack"), &TIniForm::clStatBack},
        {QStringLiteral("cbMainBack"), &TIniForm::clMainBack},
        {QStringLiteral("cbTopBack"), &TIniForm::clTopBack},
        {QStringLiteral("cbMenuBack"), &TIniForm::clMenuBack},
        {QStringLiteral("cbPriceBack"), &TIniForm::clPriceBack},
        {QStringLiteral("cbPriceFont"), &TIniForm::clPriceFont},
        {QStringLiteral("cbFontStatic"), &TIniForm::clFontStatic},
    };
    return boxes;
}

std::array<TfrmClockBase::SoundBox, 3> TfrmTimerSmall::soundBoxes() const
{
    return {{{"cbBlind", &TIniForm::fnSoundNewLevel},
             {"cbMinute", &TIniForm::fnSoundLastMinute},
             {"cbSecond", &TIniForm::fnSoundLastSecond}}};
}

int TfrmTimerSmall::designHeight() const
{
    // Follows the chip panel's visibility rather than the menu: the height shrinks by 208 while
    // the chips are hidden.
    return cDesignHeight - (pnlChipImages->isHidden() ? cChipsH : 0);
}

void TfrmTimerSmall::afterLoad()
{
    UpdatePriceStat();
    LoadLogo();
    UpdateChipImages();
}

void TfrmTimerSmall::playChanged(bool aPlay)
{
    // The statistics are refreshed only when play stops.
    if (!aPlay)
        UpdateStatisticPanel();
}

void TfrmTimerSmall::shown()
{
    // Paging starts again from the first row, with the table scrolled to the top.
    iRow = 1;
    blnLastLoop = false;
    sgPricePlaces->scrollToTop();
    tmrPricePoint->start();
}

void TfrmTimerSmall::closing()
{
    tmrPricePoint->stop();
}

// ---------------------------------------------------------------- texts

void TfrmTimerSmall::FillResStrings()
{
    TfrmClockBase::FillResStrings();
    rbnExact->setToolTip(rsHintExactWin);
    rbnRounded->setToolTip(rsHintRoundWin);
    bbnPriceEdit->setToolTip(rsHintEditWinStructure);
    bbnPriceEdit->setAccessibleName(bbnPriceEdit->toolTip());
    imgLogo->setAccessibleName(rsAccLogo);
    sgPricePlaces->setAccessibleName(rsPriceTable);
    // The title follows the mode, prices or points; UpdatePriceSeats and UpdatePoints set it again
    // when they run.
    grpPriceStyle->setTitle(blnShowPrice ? rsPriceStyle : rsPointsStyle);
    updateActions();
}

void TfrmTimerSmall::updateActions()
{
    TfrmClockBase::updateActions();
    actShowChips->setText(rsPopEditChips);
    // Editing chips is possible only when the game has chips and a chip dialog has been set.
    actShowChips->setEnabled(intCountChipsMax > 0 && bool(ChipSelectDialog));
    if (blnShowPrice)
        actShowHidePrices->setText(PnlPriceStatVisible ? rsPopHidePrices : rsPopShowPrices);
    else
        actShowHidePrices->setText(PnlPriceStatVisible ? rsPopHidePoints : rsPopShowPoints);
    // A maximised frameless window also counts as full screen for the menu's text.
    const bool full = isFullScreen() || (isMaximized() && windowFlags().testFlag(Qt::FramelessWindowHint));
    actFullscreen->setText(full ? rsPopNormalScreen : rsPopFullScreen);
    // Full screen is blocked while the single clock is active, and arranging both windows is
    // possible only then.
    actFullscreen->setEnabled(!singleActive);
    actRaiseBoth->setText(bothMaximized ? rsPopMinimize : rsPopMaximize);
    actRaiseBoth->setEnabled(singleActive);
    bbnPriceEdit->setEnabled(bool(PriceEditDialog));
}

// ---------------------------------------------------------------- game

void TfrmTimerSmall::SetID(int NewID)
{
    TfrmClockBase::SetID(NewID);
    // Ids below 1 skip the read, since there is no game to read it from.
    if (NewID >= 1)
        LoadWinPercent();
}

void TfrmTimerSmall::LoadWinPercent()
{
    try {
        m_game->LoadWinPercent();
    } catch (const DbError&) {
        MsgDialog(QString(), pasFormat(rsErrorLoading, {QString(rsPriceTable)}), mtError, {mbOK});
    }
}

void TfrmTimerSmall::UpdateTimerPanel()
{
    TfrmClockBase::UpdateTimerPanel();
    // The next level is shown right after the present one, which the base class fills in.
    const TBlindLevel& next = m_game->engine().NextLevel();
    lblNextBlindTimeCount->setText(next.BlindTime);
    lblNextBlindsCount->setText(next.small + QStringLiteral(" / ") + next.big);
    lblNextAnteCount->setText(next.ante);
}

// ---------------------------------------------------------------- dialogs

void TfrmTimerSmall::bbnPriceEditClick()
{
    // The game is saved before the price dialog runs; afterwards, whatever the result, the shares
    // are read again and the statistics redrawn.
    RunLocked(PriceEditDialog, [this]() { SaveDB(); }, [this](bool) {
        LoadWinPercent();
        UpdateStatisticPanel();
    });
}

void TfrmTimerSmall::actShowChipsExecute()
{
    // Only the chip pictures are redrawn after the dialog.
    RunLocked(ChipSelectDialog, {}, [this](bool) { UpdateChipImages(); });
}

// ---------------------------------------------------------------- remote and the other clock

ClientResult TfrmTimerSmall::OnNewPlayerClient(QObject*, int aPlayerID, int aTable, int aSeat)
{
    return NewPlayer(aPlayerID, aTable, aSeat);
}

void TfrmTimerSmall::OnChangeStatusSingle(QObject*, bool aActive)
{
    // A repeated report changes nothing, so the chip height is never subtracted or added twice.
    if (singleActive == aActive)
        return;
    singleActive = aActive;
    if (aActive) {
        // Full screen is left first, because the window has to shrink.
        if (isFullScreen())
            ToggleFullscreen();
        // The panel's height is saved for restoring later: a 590-pixel-high window with 208 pixels
        // of chips shrinks to 382.
        HeightPnlChips = pnlChipImages->height();
        pnlChipImages->hide();
        // The minimum is lowered before the resize, or it would hold the window at its old height,
        // and it is clamped at 0.
        setMinimumHeight(std::max(0, minimumHeight() - HeightPnlChips));
        resize(width(), height() - HeightPnlChips);
    } else {
        // The target is taken before the minimum is raised, because Qt enlarges a window that
        // falls below its new minimum, and that would change height().
        const int target = height() + HeightPnlChips;
        setMinimumHeight(minimumHeight() + HeightPnlChips);
        resize(width(), target);
        // The panel is shown once the window has room for it, and layoutPanels then spreads the
        // panels over the new height.
        pnlChipImages->show();
    }
    layoutPanels();
    updateActions();
}

void TfrmTimerSmall::OnChangePlaySingle(QObject*, bool aPlay)
{
    SinglePlay = aPlay;
    // When the single clock starts playing while both windows are arranged, the arrangement is
    // recomputed from its present height.
    if (aPlay && bothMaximized)
        MaximizeBoth(true);
}

void TfrmTimerSmall::OnMaximizeForm(QObject*, bool aMaximize)
{
    MaximizeBoth(aMaximize);
}

// ---------------------------------------------------------------- display

void TfrmTimerSmall::ChangeColors()
{
    TfrmClockBase::ChangeColors();
    setBackground(pnlNextBlind, clMainBack);
    setBackground(pnlPriceStat, clPriceBack);
    setBackground(pnlChipImages, clBlack);
    const QColor priceBack = ColorToQColor(clPriceBack);
    const QColor priceFont = ColorToQColor(clPriceFont);
    QPalette gp = sgPricePlaces->palette();
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::AlternateBase, QPalette::Window, QPalette::Button})
        gp.setColor(role, priceBack);
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        gp.setColor(role, priceFont);
    sgPricePlaces->setPalette(gp);
    sgPricePlaces->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; color: %2; border: none; font-weight: bold; }")
            .arg(priceBack.name(), priceFont.name()));
    const QColor statics = ColorToQColor(clFontStatic);
    for (FitLabel* l : {lblNextBlindsTxt, lblNextAnteTxt, lblNextLevelTxt})
        l->setColor(statics);
    const QColor flex = ColorToQColor(clFontFlex);
    for (FitLabel* l : {lblNextAnteCount, lblNextBlindsCount, lblNextBlindTimeCount})
        l->setColor(flex);
    const QColor statFont = ColorToQColor(clStatFont);
    for (FitLabel* l : {lblPricePoolCount, lblPricePoolTxt})
        l->setColor(statFont);
}

void TfrmTimerSmall::ToggleFullscreen()
{
    if (!isFullScreen()) {
        // The state is saved so that leaving full screen restores, for example, a maximised
        // window.
        RestoredWindowState = windowState();
        setWindowState(windowState() | Qt::WindowFullScreen);
    } else {
        setWindowState(RestoredWindowState & ~Qt::WindowFullScreen);
    }
    updateActions();
}

int TfrmTimerSmall::FrameOffset(const QRect& frameGeometry, const QRect& clientGeometry)
{
    // Never positive: a frame left of 100 with a client left of 108 gives -8, and a frame to the
    // right of its client gives 0.
    return std::min(0, frameGeometry.left() - clientGeometry.left());
}

QRect TfrmTimerSmall::ArrangedGeometry(const QRect& workArea, int singleHeight, int titleBarHeight, int deltaWin)
{
    return ClockGeometry::MainArranged(workArea, singleHeight, titleBarHeight, deltaWin);
}

void TfrmTimerSmall::MaximizeBoth(bool aMaximize)
{
    // The monitor is adopted only when it is valid and different from MonitorTimer, as in the
    // single clock.
    const int monitor = currentMonitor();
    if (monitor >= 0 && monitor != MonitorTimer)
        MonitorTimer = monitor;
    const QRect work = workArea();
    deltaWin = frameOffset();
    if (aMaximize) {
        int singleHeight = 0;
        // The single clock is found by its object name among the top-level windows; without one,
        // its height counts as 0.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmSingleTimerSmall"))
                singleHeight = w->height();
        // The minimum height is lowered so the arranged rectangle can make the window lower than
        // its design height.
        setMinimumHeight(200);
        placeWindow(ArrangedGeometry(work, singleHeight, titleBarHeight(), deltaWin));
        bothMaximized = true;
    } else {
        // Released using the frame position combined with the client size, the same form the
        // single clock uses.
        placeWindow(ClockGeometry::Released(work, QRect(frameGeometry().topLeft(), size()), minimumWidth()));
        bothMaximized = false;
    }
    updateActions();
}

void TfrmTimerSmall::SetMenuVisible(bool visible)
{
    TfrmClockBase::SetMenuVisible(visible);
    // The base class changes the panel heights when the menu shows or hides, so the chips have to
    // be placed again.
    layoutChipImages();
}

void TfrmTimerSmall::afterLayout()
{
    // The logo fills the whole chip panel, and the chips and the price panel are laid on top of
    // it.
    imgLogo->setGeometry(pnlChipImages->rect());
    layoutPriceStat();
    layoutChipImages();
}

void TfrmTimerSmall::layoutPriceStat()
{
    // Horizontal scale against the design width. At a width of 1185, sx is 1.5 and the price panel
    // is 285 pixels wide, never wider than the chip panel.
    const double sx = double(width()) / cDesignWidth;
    // A 5-pixel margin above and below. Each text line is a ninth of the height, at least 12
    // pixels: h = 198 gives lineH = 22 and gridTop = 48.
    const int h = std::max(0, pnlChipImages->height() - 10);
    const int w = std::min(pnlChipImages->width(), scaled(190, sx));
    pnlPriceStat->setGeometry((pnlChipImages->width() - w) / 2, 5, w, h);
    const int lineH = std::max(12, h / 9);
    lblPricePoolTxt->setGeometry(4, 2, w - 8, lineH);
    lblPricePoolCount->setGeometry(4, 2 + lineH, w - 8, lineH);
    const int gridTop = 4 + 2 * lineH;
    sgPricePlaces->setGeometry(2, gridTop, w - 4, std::max(0, h - gridTop - 2));
    QFont gf;
    gf.setFamily(QLatin1String(cChipFamily));
    gf.setStyleHint(QFont::SansSerif);
    gf.setBold(true);
    // Seven rows fit below the two lines. With h = 198 and gridTop = 48, rowH is 150 / 7 = 21 and
    // the font is 12 pixels (at least 14 and at least 9 respectively).
    const int rowH = std::max(14, (h - gridTop) / 7);
    gf.setPixelSize(std::max(9, rowH * 6 / 10));
    sgPricePlaces->setFont(gf);
    sgPricePlaces->horizontalHeader()->setFont(gf);
    sgPricePlaces->horizontalHeader()->setFixedHeight(rowH);
    sgPricePlaces->verticalHeader()->setDefaultSectionSize(rowH);
    // The place column takes 50/144 of the inner width, and the value column takes the rest less
    // 2: with w = 285, the widths are 97 and 182.
    sgPricePlaces->setColumnWidth(0, (w - 4) * 50 / 144);
    sgPricePlaces->setColumnWidth(1, (w - 4) - (w - 4) * 50 / 144 - 2);
}

// ---------------------------------------------------------------- prizes and points

namespace {
// Rows are sized to the values. Column 0 shows the place ("1.", "2.", ...) and column 1 the value,
// both right-aligned.
void fillPlaces(QTableWidget* grid, const QStringList& values, const QString& title)
{
    grid->setRowCount(int(values.size()));
    grid->setHorizontalHeaderLabels({QString(), title});
    for (int i = 0; i < values.size(); ++i) {
        auto* place = new QTableWidgetItem(QString::number(i + 1) + QLatin1Char('.'));
        place->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* value = new QTableWidgetItem(values.at(i));
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->setItem(i, 0, place);
        grid->setItem(i, 1, value);
    }
}
}

void TfrmTimerSmall::updatePrizes()
{
    if (blnShowPrice)
        UpdatePriceSeats();
    else
        UpdatePoints();
}

void TfrmTimerSmall::UpdatePriceSeats()
{
    // The pool is computed from the player, rebuy and add-on counts and their prices, then split
    // by the shares either exactly or rounded.
    const qint64 pool = PrizeTable::Pool(wAllPlayers, wRebuy, wAddon, fltPriceBuyIn, fltPriceReBuy, fltPriceAddOn);
    // Empty shares at the end are dropped, so they add no empty places.
    const QStringList shares = PrizeTable::TrimTrailingEmpty(slWinPercent);
    const QList<qint64> amounts = blnPricesExact ? PrizeTable::Exact(pool, shares) : PrizeTable::Rounded(pool, shares);
    QStringList texts;
    for (const qint64 a : amounts)
        texts << Money::format(a);
    fillPlaces(sgPricePlaces, texts, QStringLiteral("Price"));
    lblPricePoolCount->setText(Money::format(pool));
    lblPricePoolTxt->setText(QStringLiteral("Price-Pool:"));
    rbnExact->show();
    rbnRounded->show();
    grpPriceStyle->setTitle(rsPriceStyle);
}

void TfrmTimerSmall::UpdatePoints()
{
    // Without a game there is nothing to read, and the table keeps its contents.
    if (ID() < 1)
        return;
    QStringList points;
    try {
        points = PrizeTable::TrimTrailingEmpty(ClockStore::Points(db(), ID()));
    } catch (const DbError&) {
        MsgDialog(QString(), pasFormat(rsErrorLoading, {QString(rsPriceTable)}), mtError, {mbOK});
        // After a failed read, the table and its labels stay as they were.
        return;
    }
    fillPlaces(sgPricePlaces, points, QStringLiteral("Points"));
    lblPricePoolCount->setText(QString::number(PrizeTable::CountWithPoints(points)));
    lblPricePoolTxt->setText(QStringLiteral("Places with Points:"));
    rbnExact->hide();
    rbnRounded->hide();
    grpPriceStyle->setTitle(rsPointsStyle);
}

void TfrmTimerSmall::UpdatePriceStat()
{
    // The price panel is visible only when prices are switched on and the chip panel is shown,
    // while the menu's style box follows the switch alone.
    pnlPriceStat->setVisible(PnlPriceStatVisible && !pnlChipImages->isHidden());
    grpPriceStyle->setVisible(PnlPriceStatVisible);
    layoutPriceStat();
    UpdateStatisticPanel();
    updateActions();
}

void TfrmTimerSmall::SetPricesVisible(bool visible)
{
    PnlPriceStatVisible = visible;
    UpdatePriceStat();
}

void TfrmTimerSmall::SetPricesExact(bool exact)
{
    // The flag is set before the radio buttons, so the toggled signal that setChecked sends back
    // returns here without doing anything.
    if (blnPricesExact == exact)
        return;
    blnPricesExact = exact;
    if (rbnExact->isChecked() != exact)
        rbnExact->setChecked(exact), rbnRounded->setChecked(!exact);
    UpdateStatisticPanel();
}

void TfrmTimerSmall::tmrPricePointTimer()
{
    const int lastRow = sgPricePlaces->rowCount(); // rows counted from 1, the header being row 0
    // NextPage moves iRow and blnLastLoop on within the rows that are there.
    ClockGame::NextPage(iRow, blnLastLoop, lastRow);
    if (lastRow > 0) {
        // iRow counts from 1, so its item is row iRow - 1. The first page is aligned to the top
        // and every later one to the bottom.
        QTableWidgetItem* item = sgPricePlaces->item(iRow - 1, 0);
        if (item)
            sgPricePlaces->scrollToItem(item, iRow == 1 ? QAbstractItemView::PositionAtTop
                                                        : QAbstractItemView::PositionAtBottom);
    }
}

// ---------------------------------------------------------------- chips, logo

void TfrmTimerSmall::LoadLogo()
{
    QByteArray data;
    try {
        // The logo is read only for a valid game; a read error or missing data clears the picture.
        if (ID() >= 1)
            data = ClockStore::Logo(db(), ID());
    } catch (const DbError&) {
        data.clear();
    }
    if (data.isEmpty())
        imgLogo->clear();
    else
        imgLogo->loadData(data);
}

void TfrmTimerSmall::UpdateChipImages()
{
    // All six slots are emptied first, so chips that no longer exist do not remain on screen.
    for (int i = 0; i < 6; ++i) {
        imgChip[i]->clear();
        imgChip[i]->setAccessibleName(QString());
        imgChip[i]->hide();
        lblChipImg[i]->setText(QString());
    }
    // Counts are zeroed before the read, so a failure leaves 0, which disables the chips action in
    // updateActions.
    intCountChipsMax = intCountChipsAct = 0;
    QList<ChipPicture> chips;
    try {
        if (ID() >= 1) {
            ClockStore::ChipCounts(db(), ID(), intCountChipsMax, intCountChipsAct);
            // At most six chips are shown, one per slot.
            intCountChipsAct = std::min(intCountChipsAct, 6);
            if (intCountChipsAct > 0)
                chips = ClockStore::ShownChips(db(), ID(), intCountChipsAct);
        }
    } catch (const DbError&) {
        chips.clear();
    }
    // Slots are filled in the order the chips were read, from the first slot on.
    for (int k = 0; k < int(chips.size()); ++k) {
        imgChip[k]->loadData(chips.at(k).image);
        imgChip[k]->show();
        lblChipImg[k]->setText(ClockStore::ChipLabel(chips.at(k).value));
        imgChip[k]->setAccessibleName(pasFormat(rsAccChip, {lblChipImg[k]->text()}));
    }
    layoutChipImages();
    // Keeps the price panel above the chip pictures.
    pnlPriceStat->raise();
    updateActions();
}

void TfrmTimerSmall::layoutChipImages()
{
    // Counts the visible slots from the front, stopping at the first hidden one.
    int n = 0;
    while (n < 6 && !imgChip[n]->isHidden())
        ++n;
    // With no chips shown, the slots keep their old geometry.
    if (n == 0)
        return;
    const int w = pnlChipImages->width();
    const int h = pnlChipImages->height();
    // The pictures are at most the panel's height less 50 pixels, which keep
    // room for the value labels below them.
    const int reserve = 50;
    // For example, w = 790, h = 208 and n = 6 give (790 - 20 - 25) / 6 = 124. This fits under h -
    // 50 = 158, so the side is 124, labelH is 35 and top is (208 - 10 - 35 - 124) / 2 = 19.
    int side = (w - 2 * 10 - (n - 1) * 5) / n;
    side = std::max(0, std::min(side, h - reserve));
    const int labelH = reserve - 15;
    const int top = std::max(0, (h - 10 - labelH - side) / 2);
    for (int k = 0; k < n; ++k) {
        // Slot k starts at 10 + k * 129 in that example, with 5 pixels between pictures.
        const int left = 10 + k * (side + 5);
        imgChip[k]->setGeometry(left, top, side, side);
        // Each label spans its picture's width and ends 10 pixels above the panel's bottom edge.
        lblChipImg[k]->setGeometry(left, h - 10 - labelH, side, labelH);
    }
}
