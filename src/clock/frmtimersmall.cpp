#include "frmtimersmall.h"

#include "chipstatus.h"
#include "clockstore.h"
#include "clocktime.h"
#include "fitlabel.h"
#include "levelclock.h"
#include "monotonicclock.h"
#include "core/money.h"
#include "picturebox.h"
#include "prizetable.h"
#include "readablecolor.h"
#include "rsclock.h"
#include "rsclockaccess.h"
#include "timepie.h"

#include "core/colors.h"
#include "core/dmbrelvantix.h"
#include "core/formresizer.h"
#include "core/imagelist.h"
#include "core/players.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/rscore.h"
#include "core/rsgame.h"
#include "core/rsmain.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <cmath>

TfrmTimerSmall* frmTimerSmall = nullptr;

namespace {
constexpr int cDesignWidth = 790;
constexpr int cDesignHeight = 590;
constexpr int cTopH = 65, cBlindH = 120, cNextH = 90, cChipsH = 208, cStatsH = 32, cMenuH = 75;
const char* const cLcdFamily = "Small LCD Sign";
const char* const cStatFamily = "Helvetica";
const char* const cChipFamily = ".SF NS";

QFrame* panel(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::NoFrame);
    f->setAutoFillBackground(true);
    return f;
}

void setBackground(QWidget* w, TColor c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, ColorToQColor(c));
    w->setPalette(p);
}

int scaled(int v, double f)
{
    return int(std::lround(v * f));
}
}

TfrmTimerSmall::TfrmTimerSmall(QWidget* owner, MonotonicClock* clock)
    : TIniForm(owner), m_engine(new LevelClock(clock, this)), m_clock(clock ? clock : MonotonicClock::system())
{
    setObjectName(QStringLiteral("frmTimerSmall"));
    HelpKeyword = QStringLiteral("HTML/maintimer.html");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint);
    resize(cDesignWidth, cDesignHeight);
    setMinimumSize(cDesignWidth, cDesignHeight);
    setAutoFillBackground(true);
    setBackground(this, clBlack);
    buildWidgets();
    buildMenuPanel();
    buildPopup();
    // Each panel keeps its design arrangement in proportion; the panels are
    // stacked by layoutPanels (the chip panel takes the height that is left).
    for (QFrame* p : {pnlTop, pnlBlind, pnlNextBlind, pnlStats, pnlMenu}) {
        auto* es = new TFormResizer(p);
        es->EnforceMinSize = false;
        es->ResizeFonts = false;
        es->MinFontSize = 2;
        es->MaxFontSize = 190;
        es->InitializeForm();
        m_resizers.append(es);
    }

    tmrPricePoint = new QTimer(this);
    tmrPricePoint->setInterval(2800);
    connect(tmrPricePoint, &QTimer::timeout, this, &TfrmTimerSmall::tmrPricePointTimer);

    m_engine->playSound = [this](const QString& name) { Play(name); };
    m_engine->raiseWindow = [this]() {
        if (RaiseAction)
            RaiseAction();
    };
    RaiseAction = [this]() {
        if (!isVisible())
            return;
        raise();
        activateWindow();
    };
    // The clock state is written as it changes, so a crash or a power cut loses
    // nothing that was counted: at once on a level change, a start and a stop,
    // and while running the remaining time at most once a minute.
    connect(m_engine, &LevelClock::levelChanged, this, [this]() {
        UpdateTimerPanel();
        SaveState();
        DoChangeBlind();
    });
    connect(m_engine, &LevelClock::timeChanged, this, [this]() {
        UpdateTimerPanel();
        saveStateWhenDue();
    });
    connect(m_engine, &LevelClock::sessionChanged, this, [this]() {
        lblSessionTimeCount->setText(ClockTime::hm(m_engine->sessionTime()));
        saveStateWhenDue();
    });
    connect(m_engine, &LevelClock::playChanged, this, &TfrmTimerSmall::onPlayChanged);

    DefaultColorsMain();
    DefaultSoundsMain();
    ChangeColors();
    UpdateTimerPanel();
    layoutPanels();
    LocalizeForm();
}

TfrmTimerSmall::~TfrmTimerSmall()
{
    if (frmTimerSmall == this)
        frmTimerSmall = nullptr;
}

Db& TfrmTimerSmall::db()
{
    return dmBrelvantix->db();
}

// ---------------------------------------------------------------- building

void TfrmTimerSmall::place(QWidget* w, const QRect& design)
{
    w->setGeometry(design); // design bounds inside the design-size panel
}

void TfrmTimerSmall::buildWidgets()
{
    const QString lcd = QLatin1String(cLcdFamily);
    const QString stat = QLatin1String(cStatFamily);
    const auto label = [&](QWidget* parent, const QString& family, bool bold, const QRect& r,
                           Qt::Alignment a = Qt::AlignCenter) {
        auto* l = new FitLabel(family, bold, parent);
        l->setAlignment(a | Qt::AlignVCenter);
        place(l, r);
        return l;
    };
    const Qt::Alignment left = Qt::AlignLeft;
    const Qt::Alignment right = Qt::AlignRight;

    pnlTop = panel(this, "pnlTop");
    pnlTop->setGeometry(0, 0, cDesignWidth, cTopH);
    lblSessionTimeTxt = label(pnlTop, lcd, false, {10, 3, 230, 22});
    lblSessionTimeCount = label(pnlTop, lcd, false, {10, 25, 230, 38});
    lblLeveltxt = label(pnlTop, lcd, false, {280, 3, 230, 22});
    lblLevelCount = label(pnlTop, lcd, false, {280, 25, 230, 38});
    lblBreaktimeTxt = label(pnlTop, lcd, false, {550, 3, 230, 22});
    lblBreakTimeCount = label(pnlTop, lcd, false, {550, 25, 230, 38});

    pnlBlind = panel(this, "pnlBlind");
    pnlBlind->setGeometry(0, 0, cDesignWidth, cBlindH);
    lblBlindTimeCount = label(pnlBlind, lcd, false, {6, 4, 436, 112});
    ptbTimeCount = new TimePie(pnlBlind);
    place(ptbTimeCount, {448, 15, 90, 90});
    lblBlindsTxt = label(pnlBlind, lcd, false, {546, 10, 84, 46}, left);
    lblBlindsCount = label(pnlBlind, lcd, false, {630, 10, 156, 46}, left);
    lblAnteTxt = label(pnlBlind, lcd, false, {546, 64, 84, 46}, left);
    LblAnteCount = label(pnlBlind, lcd, false, {630, 64, 156, 46}, left);
    lblBlindTimeTxT = label(pnlBlind, lcd, false, {546, 14, 240, 92});

    pnlNextBlind = panel(this, "pnlNextBlind");
    pnlNextBlind->setGeometry(0, 0, cDesignWidth, cNextH);
    lblNextLevelTxt = label(pnlNextBlind, lcd, false, {10, 6, 220, 36}, left);
    lblNextBlindTimeCount = label(pnlNextBlind, lcd, false, {10, 48, 220, 36}, left);
    lblNextBlindsTxt = label(pnlNextBlind, lcd, false, {270, 6, 120, 36}, left);
    lblNextBlindsCount = label(pnlNextBlind, lcd, false, {390, 6, 390, 36}, left);
    lblNextAnteTxt = label(pnlNextBlind, lcd, false, {270, 48, 120, 36}, left);
    lblNextAnteCount = label(pnlNextBlind, lcd, false, {390, 48, 390, 36}, left);

    pnlChipImages = panel(this, "pnlChipImages");
    imgLogo = new PictureBox(pnlChipImages);
    for (int i = 0; i < 6; ++i) {
        imgChip[i] = new PictureBox(pnlChipImages);
        imgChip[i]->setObjectName(QStringLiteral("imgChip%1").arg(i + 1));
        lblChipImg[i] = new FitLabel(QLatin1String(cChipFamily), true, pnlChipImages);
        lblChipImg[i]->setObjectName(QStringLiteral("lblChipImg%1").arg(i + 1));
        lblChipImg[i]->setColor(Qt::white);
        lblChipImg[i]->setOpaque(false); // over the logo
    }
    pnlPriceStat = panel(pnlChipImages, "pnlPriceStat");
    pnlPriceStat->setFrameShape(QFrame::Box);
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

    pnlStats = panel(this, "pnlStats");
    pnlStats->setGeometry(0, 0, cDesignWidth, cStatsH);
    lblPlayersTxt = label(pnlStats, stat, true, {8, 3, 100, 26}, right);
    lblPlayerCount = label(pnlStats, stat, true, {110, 3, 130, 26}, left);
    lblAvgStackTxt = label(pnlStats, stat, true, {255, 3, 120, 26}, right);
    lblAvgStackCount = label(pnlStats, stat, true, {377, 3, 120, 26}, left);
    lblTotalChipsTxt = label(pnlStats, stat, true, {510, 3, 135, 26}, right);
    lblTotalChipsCount = label(pnlStats, stat, true, {647, 3, 135, 26}, left);

    lblSessionTimeTxt->setText(QStringLiteral("Total  Time"));
    lblLeveltxt->setText(QStringLiteral("Level"));
    lblBreaktimeTxt->setText(QStringLiteral("Time  to  Break"));
    lblBlindsTxt->setText(QStringLiteral("Blinds:"));
    lblAnteTxt->setText(QStringLiteral("Ante:"));
    lblBlindTimeTxT->setText(QStringLiteral("Break"));
    lblNextLevelTxt->setText(QStringLiteral("Next  Level"));
    lblNextBlindsTxt->setText(QStringLiteral("Blinds:"));
    lblNextAnteTxt->setText(QStringLiteral("Ante:"));
    lblPlayersTxt->setText(QStringLiteral("Players: "));
    lblAvgStackTxt->setText(QStringLiteral("Avg Stack:"));
    lblTotalChipsTxt->setText(QStringLiteral("Total Chips:"));
    lblPricePoolTxt->setText(QStringLiteral("Price-Pool:"));
    lblSessionTimeCount->setText(QStringLiteral("00:00"));
    lblBreakTimeCount->setText(QStringLiteral("00:00"));
    lblBlindTimeCount->setText(QStringLiteral("00:00:00"));
    lblBlindTimeTxT->hide();
}

void TfrmTimerSmall::buildMenuPanel()
{
    pnlMenu = panel(this, "pnlMenu");
    pnlMenu->setGeometry(0, 0, cDesignWidth, cMenuH);
    const auto group = [&](const QRect& r) {
        auto* g = new QGroupBox(pnlMenu);
        place(g, r);
        return g;
    };
    const auto tool = [&](QWidget* parent, const QRect& r, QStyle::StandardPixmap icon, const QString& text = QString()) {
        auto* b = new QToolButton(parent);
        b->setFocusPolicy(Qt::NoFocus);
        if (text.isEmpty())
            b->setIcon(style()->standardIcon(icon));
        else
            b->setText(text);
        b->setAutoRaise(false);
        place(b, r);
        return b;
    };

    grpPriceStyle = group({4, 1, 122, 72});
    rbnExact = new QRadioButton(QStringLiteral("Exact"), grpPriceStyle);
    rbnRounded = new QRadioButton(QStringLiteral("Rounded"), grpPriceStyle);
    rbnExact->setChecked(true);
    rbnExact->setFocusPolicy(Qt::NoFocus);
    rbnRounded->setFocusPolicy(Qt::NoFocus);
    place(rbnExact, {6, 18, 80, 24});
    place(rbnRounded, {6, 44, 80, 24});
    bbnPriceEdit = tool(grpPriceStyle, {88, 22, 30, 40}, QStyle::SP_FileDialogDetailedView);
    connect(rbnExact, &QRadioButton::toggled, this, [this](bool on) { SetPricesExact(on); });
    connect(bbnPriceEdit, &QToolButton::clicked, this, &TfrmTimerSmall::bbnPriceEditClick);

    bbnStart = new QPushButton(pnlMenu);
    bbnStart->setFocusPolicy(Qt::NoFocus);
    bbnStart->setDefault(true);
    place(bbnStart, {132, 8, 62, 60});
    connect(bbnStart, &QPushButton::clicked, this, &TfrmTimerSmall::StartStop);
    bbnEnd = tool(pnlMenu, {198, 8, 62, 60}, QStyle::SP_DialogCloseButton);
    connect(bbnEnd, &QToolButton::clicked, this, &QWidget::close);

    grpLevels = group({266, 1, 128, 72});
    bbnLevelDec = tool(grpLevels, {6, 22, 36, 42}, QStyle::SP_MediaSeekBackward);
    bbnLevelInc = tool(grpLevels, {46, 22, 36, 42}, QStyle::SP_MediaSeekForward);
    bbnLevelEdit = tool(grpLevels, {86, 22, 36, 42}, QStyle::SP_FileDialogContentsView);
    connect(bbnLevelDec, &QToolButton::clicked, this, [this]() { SkipLevel(-1); });
    connect(bbnLevelInc, &QToolButton::clicked, this, [this]() { SkipLevel(1); });
    connect(bbnLevelEdit, &QToolButton::clicked, this, &TfrmTimerSmall::bbnLevelEditClick);

    grpBlindTime = group({398, 1, 150, 72});
    trbBlindTime = new QSlider(Qt::Horizontal, grpBlindTime);
    trbBlindTime->setFocusPolicy(Qt::NoFocus);
    trbBlindTime->setTickPosition(QSlider::NoTicks);
    trbBlindTime->setPageStep(1);
    place(trbBlindTime, {6, 28, 104, 30});
    dtpDuration = new QTimeEdit(grpBlindTime);
    dtpDuration->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    dtpDuration->hide();
    dtpDuration->installEventFilter(this);
    place(dtpDuration, {6, 26, 104, 34});
    bbnEditblindTime = tool(grpBlindTime, {114, 22, 32, 42}, QStyle::SP_BrowserReload);
    connect(bbnEditblindTime, &QToolButton::clicked, this, &TfrmTimerSmall::bbnEditblindTimeClick);
    connect(trbBlindTime, &QSlider::valueChanged, this, [this]() {
        if (!m_updatingPanel && !trbBlindTime->isSliderDown())
            trbBlindTimeChange();
    });
    connect(trbBlindTime, &QSlider::sliderReleased, this, &TfrmTimerSmall::trbBlindTimeChange);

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
    connect(bbnPlayersDec, &QToolButton::clicked, this, &TfrmTimerSmall::PlayersDec);
    connect(bbnPlayersInc, &QToolButton::clicked, this, &TfrmTimerSmall::PlayersInc);

    grpReBuy = group({708, 1, 78, 72});
    bbnRebuyInc = tool(grpReBuy, {4, 20, 30, 24}, QStyle::SP_ArrowUp, QStringLiteral("+"));
    bbnRebuyDec = tool(grpReBuy, {4, 46, 30, 24}, QStyle::SP_ArrowDown, QStringLiteral("\u2212"));
    lblRebuyCount = new FitLabel(stat, true, grpReBuy);
    place(lblRebuyCount, {36, 22, 40, 44});
    connect(bbnRebuyInc, &QToolButton::clicked, this, [this]() { ReBuy(1); });
    connect(bbnRebuyDec, &QToolButton::clicked, this, [this]() { ReBuy(-1); });
    lblAddonCount->setColor(Qt::black);
    lblRebuyCount->setColor(Qt::black);
}

void TfrmTimerSmall::buildPopup()
{
    popTimerPnl = new QMenu(this);
    actStartStop = popTimerPnl->addAction(QString());
    connect(actStartStop, &QAction::triggered, this, &TfrmTimerSmall::StartStop);
    popTimerPnl->addSeparator();
    popSeatOpen = popTimerPnl->addAction(QString());
    connect(popSeatOpen, &QAction::triggered, this, &TfrmTimerSmall::PlayersDec);
    popTimerPnl->addSeparator();
    actShowHideMenu = popTimerPnl->addAction(QString());
    connect(actShowHideMenu, &QAction::triggered, this, [this]() { SetMenuVisible(!m_menuVisible); });
    actShowChips = popTimerPnl->addAction(QString());
    connect(actShowChips, &QAction::triggered, this, &TfrmTimerSmall::actShowChipsExecute);
    actShowHidePrices = popTimerPnl->addAction(QString());
    connect(actShowHidePrices, &QAction::triggered, this, [this]() { SetPricesVisible(!PnlPriceStatVisible); });
    popTimerPnl->addSeparator();
    actFullscreen = popTimerPnl->addAction(QString());
    connect(actFullscreen, &QAction::triggered, this, &TfrmTimerSmall::ToggleFullscreen);
    actRaiseBoth = popTimerPnl->addAction(QString());
    connect(actRaiseBoth, &QAction::triggered, this, [this]() {
        const bool state = !bothMaximized;
        DoMaximize(state);
        MaximizeBoth(state);
    });
    connect(popTimerPnl, &QMenu::aboutToShow, this, &TfrmTimerSmall::updateActions);
}

// ---------------------------------------------------------------- texts

void TfrmTimerSmall::LocalizeForm()
{
    FillResStrings();
}

void TfrmTimerSmall::FillResStrings()
{
    rbnExact->setToolTip(rsHintExactWin);
    rbnRounded->setToolTip(rsHintRoundWin);
    bbnPriceEdit->setToolTip(rsHintEditWinStructure);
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
             bbnPriceEdit, bbnEnd, bbnLevelDec, bbnLevelInc, bbnLevelEdit, bbnEditblindTime, bbnAddOnInc, bbnAddOnDec,
             bbnPlayersDec, bbnPlayersInc, bbnRebuyDec, bbnRebuyInc})
        b->setAccessibleName(b->toolTip());
    imgLogo->setAccessibleName(rsAccLogo);
    grpLevels->setTitle(QStringLiteral("Blind-Levels"));
    grpBlindTime->setTitle(QStringLiteral("Adjust Blind-Time"));
    grpAddOn->setTitle(QStringLiteral("Add-On"));
    grpPlayers->setTitle(QStringLiteral("Players"));
    grpReBuy->setTitle(QStringLiteral("Re-Buy"));
    grpPriceStyle->setTitle(blnShowPrice ? rsPriceStyle : rsPointsStyle);
    updateActions();
}

void TfrmTimerSmall::updateActions()
{
    const bool running = m_engine->Running();
    actStartStop->setText(running ? rsPopStopGame : rsPopStartGame);
    bbnStart->setAccessibleName(actStartStop->text());
    QIcon startIcon = ImageList::icon(running ? 20 : 19);
    if (startIcon.isNull())
        startIcon = style()->standardIcon(running ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay);
    bbnStart->setIcon(startIcon);
    actStartStop->setIcon(startIcon);
    popSeatOpen->setText(rsPopSeatOpen);
    popSeatOpen->setEnabled(bool(SeatOpenDialog));
    actShowHideMenu->setText(m_menuVisible ? rsPopHideMenu : rsPopShowMenu);
    actShowChips->setText(rsPopEditChips);
    actShowChips->setEnabled(intCountChipsMax > 0 && bool(ChipSelectDialog));
    if (blnShowPrice)
        actShowHidePrices->setText(PnlPriceStatVisible ? rsPopHidePrices : rsPopShowPrices);
    else
        actShowHidePrices->setText(PnlPriceStatVisible ? rsPopHidePoints : rsPopShowPoints);
    const bool full = isFullScreen() || (isMaximized() && windowFlags().testFlag(Qt::FramelessWindowHint));
    actFullscreen->setText(full ? rsPopNormalScreen : rsPopFullScreen);
    actFullscreen->setEnabled(!singleActive);
    actRaiseBoth->setText(bothMaximized ? rsPopMinimize : rsPopMaximize);
    actRaiseBoth->setEnabled(singleActive);
    bbnLevelEdit->setEnabled(bool(BlindEditorDialog));
    bbnPlayersInc->setEnabled(bool(PlayersDialog));
    bbnPlayersDec->setEnabled(bool(SeatOpenDialog));
    bbnPriceEdit->setEnabled(bool(PriceEditDialog));
}

// ---------------------------------------------------------------- events

void TfrmTimerSmall::DoCloseWindow()
{
    Q_EMIT OnCloseWindow(this);
}

void TfrmTimerSmall::DoChangeBlind()
{
    Q_EMIT OnChangeBlind(this);
}

void TfrmTimerSmall::DoChangeData()
{
    Q_EMIT OnChangeData(this);
}

void TfrmTimerSmall::DoChangePlay(bool aPlay)
{
    Q_EMIT OnChangePlay(this, aPlay);
}

void TfrmTimerSmall::DoBlockGame(bool aGameLocked)
{
    Q_EMIT OnBlockGame(this, aGameLocked);
    GameLocked = aGameLocked;
}

void TfrmTimerSmall::DoChangeStatus(bool aActive, bool aPlay)
{
    Q_EMIT OnStatus(this, aActive, aPlay);
}

void TfrmTimerSmall::DoMaximize(bool aMaximize)
{
    Q_EMIT OnMaximize(this, aMaximize);
}

// ---------------------------------------------------------------- game

void TfrmTimerSmall::SetID(int NewID)
{
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    FID_Game = NewID;
    m_stateLoaded = false; // until InitPanel has read the new game's state
    m_players = std::make_unique<TPlayers>(db()); // on the data module's present connection
    m_players->SetID(NewID);
    if (NewID < 1) {
        MsgDialog(rsTitleInvalidID, rsErrorInvalidID, mtWarning, {mbOK});
    } else {
        if (m_engine->LoadBlinds(db(), NewID) == LevelClock::LoadError)
            MsgDialog(QString(), pasFormat(rsErrorLoading, {QString(rsBlindLevel)}), mtError, {mbOK});
        LoadWinPercent();
    }
}

TBlindLevel TfrmTimerSmall::ActLevel() const
{
    return m_engine->ActLevel();
}

TBlindLevel TfrmTimerSmall::NextLevel() const
{
    return m_engine->NextLevel();
}

QString TfrmTimerSmall::sBlindTime() const
{
    return m_engine->sBlindTime();
}

bool TfrmTimerSmall::Running() const
{
    return m_engine->Running();
}

void TfrmTimerSmall::LoadWinPercent()
{
    if (FID_Game < 1)
        return;
    try {
        slWinPercent = ClockStore::WinPercent(db(), FID_Game);
    } catch (const DbError&) {
        MsgDialog(QString(), pasFormat(rsErrorLoading, {QString(rsPriceTable)}), mtError, {mbOK});
    }
}

void TfrmTimerSmall::InitPanel()
{
    m_engine->Stop();
    m_engine->StopSession();
    intChipsBuyIn = intChipsRebuy = intChipsAddon = 0;
    m_stateLoaded = false;
    std::optional<int> lastLevel;
    int lastTime = 0;
    bool loaded = false;
    try {
        const GameClockRow g = ClockStore::LoadGame(db(), FID_Game);
        setWindowTitle(g.Name_Tournament);
        intChipsBuyIn = g.BuyIn;
        intChipsRebuy = g.Rebuy;
        intChipsAddon = g.AddOn;
        PnlPriceStatVisible = g.ShowPrices;
        blnShowPrice = g.PricePoint;
        UpdatePriceStat();
        fltPriceBuyIn = g.BuyInPrice;
        fltPriceReBuy = g.ReBuyPrice;
        fltPriceAddOn = g.AddOnPrice;
        wRebuy = quint16(std::min(g.ReBuyCount, 65535));
        wAddon = quint16(std::min(g.AddOnCount, 65535));
        lastLevel = g.LastLevel;
        lastTime = g.LastTime;
        m_engine->SetSessionTime(g.Duration.value_or(0));
        lblSessionTimeCount->setText(ClockTime::hm(m_engine->sessionTime()));
        loaded = FID_Game >= 1;
    } catch (const std::exception&) {
        MsgDialog(QString(), pasFormat(rsErrorLoading, {QString(rsGame)}), mtError, {mbOK});
    }
    LoadLogo();
    UpdateChipImages();
    // A saved level beyond a shortened structure resumes at its last level.
    if (lastLevel ? m_engine->Resume(*lastLevel, lastTime) : m_engine->Resume(0, -1)) {
        UpdateStatisticPanel();
        UpdateTimerPanel();
    }
    // A state that could not be read is never overwritten by what the window
    // shows instead; it is written again only when the window closes.
    m_stateLoaded = loaded;
    m_stateWriteFailed = false;
    m_lastStateWrite = m_clock->nowMs();
    DoChangeData();
}

bool TfrmTimerSmall::SaveState()
{
    if (!m_stateLoaded || FID_Game < 1)
        return false;
    m_lastStateWrite = m_clock->nowMs();
    try {
        ClockStore::SaveGame(db(), FID_Game, wRebuy, wAddon, m_engine->FintIndexListe(), m_engine->BlindTime(),
                             m_engine->sessionTime(), std::nullopt);
        m_stateWriteFailed = false;
        return true;
    } catch (const DbError& e) {
        // Told once; the next write that works clears it.
        qWarning("clock state of game %d not written: %s", FID_Game, qPrintable(e.text()));
        if (!m_stateWriteFailed) {
            m_stateWriteFailed = true;
            MsgDialog(QString(), pasFormat(rsErrorSaving, {QString(rsGame)}), mtError, {mbOK});
        }
        return false;
    }
}

void TfrmTimerSmall::saveStateWhenDue()
{
    if (!m_stateLoaded)
        return;
    // Stopped, a change of the time is a correction and is kept at once; a
    // running clock is written no more than once a minute.
    if (!m_engine->Running() || m_clock->nowMs() - m_lastStateWrite >= cStateWriteIntervalMs)
        SaveState();
}

bool TfrmTimerSmall::SaveDB()
{
    try {
        ClockStore::SaveGame(db(), FID_Game, wRebuy, wAddon, m_engine->FintIndexListe(), m_engine->BlindTime(),
                             m_engine->sessionTime(), PnlPriceStatVisible);
        return true;
    } catch (const DbError&) {
        MsgDialog(QString(), pasFormat(rsErrorSaving, {QString(rsGame)}), mtError, {mbOK});
        return false;
    }
}

void TfrmTimerSmall::showEvent(QShowEvent* event)
{
    TIniForm::showEvent(event);
    if (event->spontaneous())
        return;
    LoadIniSettings();
    m_engine->fnSoundNewLevel = fnSoundNewLevel;
    m_engine->fnSoundLastMinute = fnSoundLastMinute;
    m_engine->fnSoundLastSecond = fnSoundLastSecond;
    ChangeMonitor();
    ChangeColors();
    if (FID_Game < 0)
        MsgDialog(rsTitleInvalidID, rsTitleInvalidID, mtWarning, {mbOK});
    else if (!m_engine->SessionRunning())
        InitPanel();
    iRow = 1;
    blnLastLoop = false;
    sgPricePlaces->scrollToTop();
    tmrPricePoint->start();
    DoChangeBlind();
    DoChangePlay(false);
    DoChangeData();
    DoChangeStatus(true, false);
    updateActions();
}

void TfrmTimerSmall::reject()
{
    close();
}

void TfrmTimerSmall::closeEvent(QCloseEvent* event)
{
    const QString name = rsMnuTurnier;
    if (MsgDialog(pasFormat(rsTitleExitTournament, {name}), pasFormat(rsExitTournament, {name}), mtConfirmation,
                  {mbYes, mbNo})
        != mrYes) {
        event->ignore();
        return;
    }
    m_engine->Stop();
    m_engine->StopSession();
    tmrPricePoint->stop();
    SaveDB();
    m_stateLoaded = false; // the next show loads the state again
    m_engine->SetSessionTime(0);
    const int monitor = currentMonitor();
    if (monitor >= 0 && monitor != MonitorTimer)
        MonitorTimer = monitor;
    SaveIniSettings();
    DoCloseWindow();
    DoChangeStatus(false, false);
    setResult(QDialog::Accepted);
    event->accept();
}

// ---------------------------------------------------------------- clock

void TfrmTimerSmall::StartStop()
{
    m_engine->StartStop();
}

void TfrmTimerSmall::onPlayChanged(bool aPlay)
{
    SaveState();
    if (aPlay) {
        SetMenuVisible(false);
    } else {
        SetMenuVisible(true);
        UpdateStatisticPanel();
    }
    UpdateTimerPanel();
    updateActions();
    DoChangePlay(aPlay);
}

void TfrmTimerSmall::SkipLevel(int delta)
{
    m_engine->SkipLevel(delta);
}

void TfrmTimerSmall::applyAnteBreakVisibility()
{
    const bool isBreak = m_engine->ActLevel().isBreak();
    lblBlindTimeTxT->setVisible(isBreak);
    for (QWidget* w : {static_cast<QWidget*>(lblBlindsTxt), static_cast<QWidget*>(lblBlindsCount),
                       static_cast<QWidget*>(lblAnteTxt), static_cast<QWidget*>(LblAnteCount)})
        w->setVisible(!isBreak);
}

void TfrmTimerSmall::UpdateTimerPanel()
{
    const TBlindLevel& act = m_engine->ActLevel();
    applyAnteBreakVisibility();
    if (!act.isBreak())
        m_lastLevelLabel = act.Level;
    lblLevelCount->setText(m_lastLevelLabel);
    lblBlindsCount->setText(act.small + QStringLiteral(" / ") + act.big);
    LblAnteCount->setText(act.ante);
    m_updatingPanel = true;
    trbBlindTime->setMaximum(m_engine->blindTimeLength());
    trbBlindTime->setValue(m_engine->Position());
    m_updatingPanel = false;
    lblBlindTimeCount->setText(m_engine->sBlindTime());
    lblBreakTimeCount->setText(ClockTime::hm(m_engine->BreakTime()));
    const TBlindLevel& next = m_engine->NextLevel();
    lblNextBlindTimeCount->setText(next.BlindTime);
    lblNextBlindsCount->setText(next.small + QStringLiteral(" / ") + next.big);
    lblNextAnteCount->setText(next.ante);
    grpReBuy->setEnabled(m_engine->ReBuyAllowed());
    grpAddOn->setEnabled(m_engine->AddOnAllowed());
    ptbTimeCount->setDegrees(m_engine->PieDegrees());
    if (bbnStart->isDefault() == false)
        bbnStart->setDefault(true);
}

void TfrmTimerSmall::trbBlindTimeChange()
{
    m_engine->SetElapsedMinutes(trbBlindTime->value());
}

void TfrmTimerSmall::bbnEditblindTimeClick()
{
    DoBlockGame(true);
    if (m_engine->Running()) {
        m_engine->Stop();
        m_timerChanged = true;
    }
    const int s = std::max(0, m_engine->BlindTime());
    dtpDuration->setTime(QTime(s / 3600 % 24, s / 60 % 60, s % 60));
    trbBlindTime->hide();
    dtpDuration->show();
    dtpDuration->setFocus();
    DoBlockGame(false);
}

void TfrmTimerSmall::applyDurationEntry()
{
    const QTime t = dtpDuration->time();
    const int s = t.hour() * 3600 + t.minute() * 60 + t.second();
    if (!m_engine->SetRemainingSeconds(s))
        return; // beyond the level's whole minutes: the entry stays open
    dtpDuration->hide();
    trbBlindTime->show();
    if (m_timerChanged) {
        m_timerChanged = false;
        m_engine->Start();
    }
    setFocus();
}

bool TfrmTimerSmall::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dtpDuration && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            applyDurationEntry();
            return true;
        }
    }
    return TIniForm::eventFilter(watched, event);
}

void TfrmTimerSmall::keyPressEvent(QKeyEvent* event)
{
    if (dtpDuration->isVisible()) {
        event->accept();
        return;
    }
    bool handled = true;
    switch (event->key()) {
    case Qt::Key_Escape:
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
        bbnStart->setDefault(true);
        event->accept();
        return;
    }
    TIniForm::keyPressEvent(event);
}

// ---------------------------------------------------------------- statistics

void TfrmTimerSmall::UpdateStatisticPanel()
{
    int all = 0;
    int active = 0;
    try {
        if (FID_Game >= 1)
            ClockStore::GetPlayerStatus(db(), FID_Game, all, active);
    } catch (const DbError&) {
        all = active = 0;
        MsgDialog(QString(), rsErrorLoadPlayerNumber, mtError, {mbOK});
    }
    wAllPlayers = quint16(std::min(all, 65535));
    wActivePlayers = quint16(std::min(active, 65535));
    lblPlayerCount->setText(QStringLiteral("%1 / %2").arg(wActivePlayers).arg(wAllPlayers));
    lblRebuyCount->setText(QString::number(wRebuy));
    lblAddonCount->setText(QString::number(wAddon));
    if (blnShowPrice)
        UpdatePriceSeats();
    else
        UpdatePoints();
    const ChipStatus chips = ChipStatus::compute(intChipsBuyIn, intChipsRebuy, intChipsAddon, wAllPlayers, wRebuy,
                                                 wAddon, wActivePlayers);
    intChipsTotal = chips.total;
    intChipsAvg = chips.average;
    lblTotalChipsCount->setText(IntToStrF(intChipsTotal, 2));
    lblAvgStackCount->setText(IntToStrF(intChipsAvg, 1));
    DoChangeData();
}

namespace {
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

void TfrmTimerSmall::UpdatePriceSeats()
{
    const qint64 pool = PrizeTable::Pool(wAllPlayers, wRebuy, wAddon, fltPriceBuyIn, fltPriceReBuy, fltPriceAddOn);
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
    if (FID_Game < 1)
        return;
    QStringList points;
    try {
        points = PrizeTable::TrimTrailingEmpty(ClockStore::Points(db(), FID_Game));
    } catch (const DbError&) {
        MsgDialog(QString(), pasFormat(rsErrorLoading, {QString(rsPriceTable)}), mtError, {mbOK});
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
    if (blnLastLoop) {
        iRow = 1;
        blnLastLoop = false;
    } else {
        iRow += 9;
        if (iRow > lastRow) {
            iRow = std::max(1, lastRow);
            blnLastLoop = true;
        }
    }
    if (lastRow > 0) {
        QTableWidgetItem* item = sgPricePlaces->item(iRow - 1, 0);
        if (item)
            sgPricePlaces->scrollToItem(item, iRow == 1 ? QAbstractItemView::PositionAtTop
                                                        : QAbstractItemView::PositionAtBottom);
    }
}

bool TfrmTimerSmall::StepCounter(quint16& counter, bool allowed, int delta)
{
    // One step at a time: back while above 0, on while somebody is still in.
    if (!allowed || delta == 0)
        return false;
    const quint16 before = counter;
    if (delta < 0) {
        if (counter == 0)
            return false;
        --counter;
    } else {
        if (wActivePlayers == 0 || counter == 65535)
            return false;
        ++counter;
    }
    // The count is stored with the change; when it cannot be, the change is undone.
    if (m_stateLoaded && FID_Game >= 1) {
        try {
            ClockStore::SaveCounters(db(), FID_Game, wRebuy, wAddon);
        } catch (const DbError& e) {
            counter = before;
            qWarning("re-buy/add-on count of game %d not written: %s", FID_Game, qPrintable(e.text()));
            MsgDialog(QString(), pasFormat(rsErrorSaving, {QString(rsGame)}), mtError, {mbOK});
            return false;
        }
    }
    UpdateStatisticPanel();
    return true;
}

void TfrmTimerSmall::ReBuy(int delta)
{
    StepCounter(wRebuy, m_engine->ReBuyAllowed(), delta);
}

void TfrmTimerSmall::AddOn(int delta)
{
    StepCounter(wAddon, m_engine->AddOnAllowed(), delta);
}

// ---------------------------------------------------------------- chips, logo

void TfrmTimerSmall::LoadLogo()
{
    QByteArray data;
    try {
        if (FID_Game >= 1)
            data = ClockStore::Logo(db(), FID_Game);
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
    for (int i = 0; i < 6; ++i) {
        imgChip[i]->clear();
        imgChip[i]->setAccessibleName(QString());
        imgChip[i]->hide();
        lblChipImg[i]->setText(QString());
    }
    intCountChipsMax = intCountChipsAct = 0;
    QList<ChipPicture> chips;
    try {
        if (FID_Game >= 1) {
            ClockStore::ChipCounts(db(), FID_Game, intCountChipsMax, intCountChipsAct);
            intCountChipsAct = std::min(intCountChipsAct, 6);
            if (intCountChipsAct > 0)
                chips = ClockStore::ShownChips(db(), FID_Game, intCountChipsAct);
        }
    } catch (const DbError&) {
        chips.clear();
    }
    for (int k = 0; k < int(chips.size()); ++k) {
        imgChip[k]->loadData(chips.at(k).image);
        imgChip[k]->show();
        lblChipImg[k]->setText(ClockStore::ChipLabel(chips.at(k).value));
        imgChip[k]->setAccessibleName(pasFormat(rsAccChip, {lblChipImg[k]->text()}));
    }
    layoutChipImages();
    pnlPriceStat->raise();
    updateActions();
}

void TfrmTimerSmall::layoutChipImages()
{
    int n = 0;
    while (n < 6 && !imgChip[n]->isHidden())
        ++n;
    if (n == 0)
        return;
    const int w = pnlChipImages->width();
    const int h = pnlChipImages->height();
    // The pictures are at most the panel's height less 50 pixels, which keep
    // room for the value labels below them.
    const int reserve = 50;
    int side = (w - 2 * 10 - (n - 1) * 5) / n;
    side = std::max(0, std::min(side, h - reserve));
    const int labelH = reserve - 15;
    const int top = std::max(0, (h - 10 - labelH - side) / 2);
    for (int k = 0; k < n; ++k) {
        const int left = 10 + k * (side + 5);
        imgChip[k]->setGeometry(left, top, side, side);
        lblChipImg[k]->setGeometry(left, h - 10 - labelH, side, labelH);
    }
}

// ---------------------------------------------------------------- dialogs

void TfrmTimerSmall::RunLocked(const std::function<bool(int)>& dialog, const std::function<void()>& before,
                               const std::function<void(bool ok)>& after)
{
    // Remote commands are ignored while one of the clock's dialogs is open.
    if (!dialog || FID_Game < 1)
        return;
    DoBlockGame(true);
    if (before)
        before();
    const bool ok = dialog(FID_Game);
    after(ok);
    DoBlockGame(false);
}

void TfrmTimerSmall::PlayersInc()
{
    RunLocked(PlayersDialog, {}, [this](bool ok) {
        if (ok)
            UpdateStatisticPanel();
    });
}

void TfrmTimerSmall::PlayersDec()
{
    RunLocked(SeatOpenDialog, {}, [this](bool ok) {
        if (ok)
            UpdateStatisticPanel();
    });
}

void TfrmTimerSmall::bbnLevelEditClick()
{
    // The countdown stops and stays stopped; the level keeps its remaining
    // time when that is shorter than its new length.
    RunLocked(BlindEditorDialog, [this]() { m_engine->Stop(); }, [this](bool) {
        QList<BlindRow> rows;
        if (LevelClock::ReadBlinds(db(), FID_Game, rows) == LevelClock::LoadError)
            MsgDialog(QString(), pasFormat(rsErrorLoading, {QString(rsBlindLevel)}), mtError, {mbOK});
        if (m_engine->ReloadKeepingTime(rows)) {
            UpdateStatisticPanel();
            UpdateTimerPanel();
        }
        DoChangeBlind();
    });
}

void TfrmTimerSmall::bbnPriceEditClick()
{
    RunLocked(PriceEditDialog, [this]() { SaveDB(); }, [this](bool) {
        LoadWinPercent();
        UpdateStatisticPanel();
    });
}

void TfrmTimerSmall::actShowChipsExecute()
{
    RunLocked(ChipSelectDialog, {}, [this](bool) { UpdateChipImages(); });
}

// ---------------------------------------------------------------- remote

bool TfrmTimerSmall::OnNewPlayerClient(QObject*, int aPlayerID, int aTable, int aSeat)
{
    if (GameLocked || !m_players || FID_Game < 1)
        return false;
    try {
        if (!db().one(QStringLiteral("SELECT ID_Player FROM PlayersAll WHERE ID_Player = ?"), {aPlayerID}))
            return false;
        // The seating plan alone says which cells a new player may take.
        if (aTable >= 0 && aSeat >= 0) {
            TSeats& seats = m_players->seats();
            seats.LoadDB();
            if (seats.NewPlayerSeatStatus(aTable, aSeat) != SeatStatus::Ok)
                return false;
        }
        if (!m_players->PlayerInsert(aPlayerID, aTable, aSeat).ok())
            return false;
    } catch (const DbError& e) {
        // No message box: the request waits for this answer, and the remote
        // tells its user that the player was not entered.
        qWarning("remote new player %d not entered: %s", aPlayerID, qPrintable(e.text()));
        return false;
    }
    UpdateStatisticPanel();
    return true;
}

int TfrmTimerSmall::OnSeatOpenClient(QObject*, int IDPlayer)
{
    if (GameLocked || !m_players || FID_Game < 1)
        return -1;
    KnockOutResult r;
    try {
        r = m_players->PlayerSeatOpen(IDPlayer);
    } catch (const DbError& e) {
        r.status = KnockOutStatus::SaveFailed;
        r.error = e.text();
    }
    if (r.status == KnockOutStatus::SaveFailed)
        qWarning("remote knock-out of player %d not stored: %s", IDPlayer, qPrintable(r.error));
    if (!r.ok())
        return -1;
    UpdateStatisticPanel();
    return r.place;
}

bool TfrmTimerSmall::OnUndoClient(QObject*)
{
    if (GameLocked || !m_players || FID_Game < 1)
        return false;
    bool ok = false;
    try {
        m_players->seats().LoadDB();
        ok = m_players->PlayerUndo(-1, -1).ok();
    } catch (const DbError& e) {
        qWarning("remote undo not stored: %s", qPrintable(e.text()));
    }
    UpdateStatisticPanel();
    return ok;
}

void TfrmTimerSmall::OnAddOnClient(QObject*, int delta)
{
    if (!GameLocked)
        AddOn(delta);
}

void TfrmTimerSmall::OnReBuyClient(QObject*, int delta)
{
    if (!GameLocked)
        ReBuy(delta);
}

void TfrmTimerSmall::OnChangeBlindClient(QObject*, int Delta)
{
    if (!GameLocked)
        SkipLevel(Delta);
}

void TfrmTimerSmall::OnChangePlayClient(QObject*, bool aPlay)
{
    if (GameLocked)
        return;
    if (aPlay && !m_engine->Running())
        m_engine->Start();
    else if (!aPlay && m_engine->Running())
        m_engine->Stop();
}

void TfrmTimerSmall::OnChangeStatusSingle(QObject*, bool aActive)
{
    if (singleActive == aActive)
        return;
    singleActive = aActive;
    if (aActive) {
        if (isFullScreen())
            ToggleFullscreen();
        HeightPnlChips = pnlChipImages->height();
        pnlChipImages->hide();
        setMinimumHeight(std::max(0, minimumHeight() - HeightPnlChips));
        resize(width(), height() - HeightPnlChips);
    } else {
        const int target = height() + HeightPnlChips;
        setMinimumHeight(minimumHeight() + HeightPnlChips);
        resize(width(), target);
        pnlChipImages->show();
    }
    layoutPanels();
    updateActions();
}

void TfrmTimerSmall::OnChangePlaySingle(QObject*, bool aPlay)
{
    SinglePlay = aPlay;
    if (aPlay && bothMaximized)
        MaximizeBoth(true);
}

void TfrmTimerSmall::OnMaximizeForm(QObject*, bool aMaximize)
{
    MaximizeBoth(aMaximize);
}

void TfrmTimerSmall::OnChangeColor(const QString& boxName, TColor color)
{
    static const QHash<QString, TColor TfrmTimerSmall::*> boxes{
        {QStringLiteral("cbFontFlex"), &TfrmTimerSmall::clFontFlex},
        {QStringLiteral("cbStatFont"), &TfrmTimerSmall::clStatFont},
        {QStringLiteral("cbStatBack"), &TfrmTimerSmall::clStatBack},
        {QStringLiteral("cbMainBack"), &TfrmTimerSmall::clMainBack},
        {QStringLiteral("cbTopBack"), &TfrmTimerSmall::clTopBack},
        {QStringLiteral("cbMenuBack"), &TfrmTimerSmall::clMenuBack},
        {QStringLiteral("cbPriceBack"), &TfrmTimerSmall::clPriceBack},
        {QStringLiteral("cbPriceFont"), &TfrmTimerSmall::clPriceFont},
        {QStringLiteral("cbFontStatic"), &TfrmTimerSmall::clFontStatic},
    };
    const auto it = boxes.constFind(boxName);
    if (it == boxes.constEnd())
        return;
    this->*(it.value()) = color;
    ChangeColors();
}

void TfrmTimerSmall::OnChangeSound(const QString& boxName, const QString& sFileName)
{
    if (boxName == QLatin1String("cbBlind"))
        fnSoundNewLevel = sFileName;
    else if (boxName == QLatin1String("cbMinute"))
        fnSoundLastMinute = sFileName;
    else if (boxName == QLatin1String("cbSecond"))
        fnSoundLastSecond = sFileName;
    else
        return;
    m_engine->fnSoundNewLevel = fnSoundNewLevel;
    m_engine->fnSoundLastMinute = fnSoundLastMinute;
    m_engine->fnSoundLastSecond = fnSoundLastSecond;
}

void TfrmTimerSmall::OnChangeMonitor(int iMonitor)
{
    MonitorTimer = iMonitor;
    ChangeMonitor();
}

// ---------------------------------------------------------------- display

void TfrmTimerSmall::ChangeColors()
{
    setBackground(pnlTop, clTopBack);
    setBackground(pnlBlind, clMainBack);
    setBackground(pnlNextBlind, clMainBack);
    setBackground(pnlStats, clStatBack);
    setBackground(pnlMenu, clMenuBack);
    // Disabled controls of the menu look disabled and stay readable on it.
    {
        QPalette mp = pnlMenu->palette();
        const QColor menuBack = ColorToQColor(clMenuBack);
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
            mp.setColor(QPalette::Disabled, role, ReadableColor::disabledText(mp.color(QPalette::Active, role), menuBack));
        mp.setColor(QPalette::Disabled, QPalette::ButtonText,
                    ReadableColor::disabledText(mp.color(QPalette::Active, QPalette::ButtonText),
                                                mp.color(QPalette::Active, QPalette::Button)));
        pnlMenu->setPalette(mp);
    }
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
    for (FitLabel* l : {lblSessionTimeTxt, lblLeveltxt, lblBreaktimeTxt, lblBlindsTxt, lblAnteTxt, lblNextBlindsTxt,
                        lblNextAnteTxt, lblNextLevelTxt})
        l->setColor(statics);
    const QColor flex = ColorToQColor(clFontFlex);
    for (FitLabel* l : {lblBlindTimeTxT, lblSessionTimeCount, lblLevelCount, lblBreakTimeCount, lblBlindTimeCount,
                        lblBlindsCount, LblAnteCount, lblNextAnteCount, lblNextBlindsCount, lblNextBlindTimeCount})
        l->setColor(flex);
    ptbTimeCount->setColor(flex);
    const QColor statFont = ColorToQColor(clStatFont);
    for (FitLabel* l : {lblPlayersTxt, lblPlayerCount, lblAvgStackCount, lblAvgStackTxt, lblTotalChipsCount,
                        lblTotalChipsTxt, lblPricePoolCount, lblPricePoolTxt})
        l->setColor(statFont);
}

int TfrmTimerSmall::currentMonitor() const
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    const QScreen* s = screen();
    return s ? int(screens.indexOf(const_cast<QScreen*>(s))) : -1;
}

void TfrmTimerSmall::ChangeMonitor()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return;
    QScreen* target = screens.value(std::clamp(MonitorTimer, 0, int(screens.size()) - 1));
    if (windowHandle())
        windowHandle()->setScreen(target);
    const QRect m = target->geometry();
    move(m.left() + (m.width() - width()) / 2, m.top() + (m.height() - height()) / 2);
}

void TfrmTimerSmall::ToggleFullscreen()
{
    if (!isFullScreen()) {
        RestoredWindowState = windowState();
        setWindowState(windowState() | Qt::WindowFullScreen);
    } else {
        setWindowState(RestoredWindowState & ~Qt::WindowFullScreen);
    }
    updateActions();
}

QRect TfrmTimerSmall::ArrangedGeometry(const QRect& workArea, int singleHeight, int titleBarHeight, int deltaWin)
{
    return QRect(workArea.left() + deltaWin, workArea.top(), workArea.width(),
                 workArea.height() - singleHeight - 2 * titleBarHeight);
}

int TfrmTimerSmall::FrameOffset(const QRect& frameGeometry, const QRect& clientGeometry)
{
    return std::min(0, frameGeometry.left() - clientGeometry.left());
}

void TfrmTimerSmall::MaximizeBoth(bool aMaximize)
{
    const int monitor = currentMonitor();
    if (monitor >= 0 && monitor != MonitorTimer)
        MonitorTimer = monitor;
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return;
    const QRect work = screens.value(std::clamp(MonitorTimer, 0, int(screens.size()) - 1))->availableGeometry();
    const int titleBar = geometry().top() - frameGeometry().top();
    deltaWin = FrameOffset(frameGeometry(), geometry());
    if (aMaximize) {
        int singleHeight = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmSingleTimerSmall"))
                singleHeight = w->height();
        setMinimumHeight(200);
        const QRect g = ArrangedGeometry(work, singleHeight, titleBar, deltaWin);
        move(g.topLeft());
        resize(g.size());
        bothMaximized = true;
    } else {
        const int minW = minimumWidth();
        move(work.left() + (work.width() - minW) / 2, frameGeometry().top());
        resize(minW, height());
        bothMaximized = false;
    }
    updateActions();
}

void TfrmTimerSmall::SetMenuVisible(bool visible)
{
    m_menuVisible = visible;
    pnlMenu->setVisible(visible);
    layoutPanels();
    layoutChipImages();
    updateActions();
}

void TfrmTimerSmall::resizeEvent(QResizeEvent* event)
{
    TIniForm::resizeEvent(event);
    layoutPanels();
    layoutChipImages();
    updateActions();
}

void TfrmTimerSmall::layoutPanels()
{
    const bool chipsShown = !pnlChipImages->isHidden();
    const int designH = cDesignHeight - (chipsShown ? 0 : cChipsH);
    const double sx = double(width()) / cDesignWidth;
    const double sy = double(height()) / designH;
    const int W = width();
    const int H = height();
    int y = 0;
    const auto stack = [&](QWidget* p, int designHeight) {
        const int h = scaled(designHeight, sy);
        p->setGeometry(0, y, W, h);
        y += h;
    };
    stack(pnlTop, cTopH);
    stack(pnlBlind, cBlindH);
    stack(pnlNextBlind, cNextH);
    const int menuH = m_menuVisible ? scaled(cMenuH, sy) : 0;
    const int statsH = scaled(cStatsH, sy);
    pnlMenu->setGeometry(0, H - menuH, W, menuH);
    pnlStats->setGeometry(0, H - menuH - statsH, W, statsH);
    pnlChipImages->setGeometry(0, y, W, std::max(0, H - menuH - statsH - y));
    imgLogo->setGeometry(pnlChipImages->rect());
    for (TFormResizer* es : m_resizers)
        es->ResizeAll();
    // Menu texts follow the window's size.
    QFont f = font();
    f.setPixelSize(std::max(9, scaled(11, std::min(sx, sy))));
    for (QWidget* w : pnlMenu->findChildren<QWidget*>())
        if (!qobject_cast<FitLabel*>(w))
            w->setFont(f);
    const int icon = std::max(16, scaled(28, std::min(sx, sy)));
    bbnStart->setIconSize(QSize(icon, icon));
    bbnEnd->setIconSize(QSize(icon, icon));
    layoutPriceStat();
}

void TfrmTimerSmall::layoutPriceStat()
{
    const double sx = double(width()) / cDesignWidth;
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
    const int rowH = std::max(14, (h - gridTop) / 7);
    gf.setPixelSize(std::max(9, rowH * 6 / 10));
    sgPricePlaces->setFont(gf);
    sgPricePlaces->horizontalHeader()->setFont(gf);
    sgPricePlaces->horizontalHeader()->setFixedHeight(rowH);
    sgPricePlaces->verticalHeader()->setDefaultSectionSize(rowH);
    sgPricePlaces->setColumnWidth(0, (w - 4) * 50 / 144);
    sgPricePlaces->setColumnWidth(1, (w - 4) - (w - 4) * 50 / 144 - 2);
}

void TfrmTimerSmall::contextMenuEvent(QContextMenuEvent* event)
{
    updateActions();
    popTimerPnl->popup(event->globalPos());
}
