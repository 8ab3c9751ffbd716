/*
 * Main window of the program: a menu bar, the selected main tournament set, buttons to open,
 * create or start a set, and a status bar with address, port and download panels. Every menu entry
 * and button is driven by a QAction kept in m_actions under its MainAction id. UpdateActions
 * merges the availability flags with the set ids, the seating fill and the visibility of the
 * watched clock and report windows, and enables each action through MainActionEnabled. The
 * constructor builds the actions, then the layout that uses them, then FormCreate, which creates
 * the long-lived windows, runs the Wire functions that connect them and localizes. Closing asks
 * FormCloseQuery and ends the message loop through done().
 */
#include "frmmain.h"

#include "core/constants.h"
#include "core/dmbrelvantix.h"
#include "app/frmabout.h"
#include "core/imagelist.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/polocalizer.h"
#include "core/programlauncher.h"
#include "core/rscore.h"
#include "core/rsmain.h"
#include "core/updatesource.h"

#include "clock/frmsingletimersmall.h"
#include "clock/frmtimersmall.h"
#include "app/clockwiring.h"
#include "app/remotewiring.h"
#include "app/wirecatalogues.h"
#include "app/wirescoring.h"
#include "app/wireseating.h"
#include "app/wiremail.h"
#include "app/wireeditedmails.h"
#include "app/wireparticipants.h"
#include "app/wiresetup.h"
#include "app/wireupdater.h"
#include "remote/rsupdater.h"
#include "remote/updater.h"
#include "setup/games/frmgames.h"
#include "setup/gamesettings/frmgamesettings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSqlRecord>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <optional>

// Set by the application's start-up; the destructor clears it only while it still points at this
// window.
TfrmMain* frmMain = nullptr;

namespace {
// Makes a push button that mirrors an action: a click triggers it, and each changed() copies the
// action's text, enabled state and tooltip, so enabling the action is enough to enable the button.
// The first sync runs at once because changed() fires only on later changes.
QPushButton* actionButton(QWidget* parent, QAction* action)
{
    auto* b = new QPushButton(parent);
    b->setIcon(action->icon());
    b->setMinimumHeight(34);
    QObject::connect(b, &QPushButton::clicked, action, &QAction::trigger);
    auto sync = [b, action] {
        b->setText(action->text());
        b->setEnabled(action->isEnabled());
        b->setToolTip(action->toolTip());
    };
    QObject::connect(action, &QAction::changed, b, sync);
    sync();
    return b;
}

// Hint labels wrap their text and use the tooltip colours of the current palette as their filled
// background.
QLabel* hintLabel(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setAutoFillBackground(true);
    l->setMargin(6);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, p.color(QPalette::ToolTipBase));
    p.setColor(QPalette::WindowText, p.color(QPalette::ToolTipText));
    l->setPalette(p);
    return l;
}
}

TfrmMain::TfrmMain(QWidget* owner) : TIniForm(owner)
{
    // BuildLayout needs the action pointers BuildActions sets, and FormCreate needs the built
    // widgets, so the order of these three calls cannot change.
    HelpKeyword = QStringLiteral("HTML/main.html");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    BuildActions();
    BuildLayout();
    FormCreate();
}

TfrmMain::~TfrmMain()
{
    // The web server started in FormCreate is stopped before the window it reports to goes away.
    RemoteWiring::StopWebServer();
    if (frmMain == this)
        frmMain = nullptr;
}

void TfrmMain::BuildActions()
{
    struct Def {
        QAction** field;
        MainAction id;
        std::optional<Icon> icon;
    };
    const Def defs[] = {
        {&actExit, MainAction::Exit, Icon::Exit},
        {&actPreferences, MainAction::Preferences, Icon::Options},
        {&actGeneralReports, MainAction::GeneralReports, Icon::Reports},
        {&actGeneralPlayers, MainAction::GeneralPlayers, Icon::Players},
        {&actGeneralDealers, MainAction::GeneralDealers, Icon::Dealers},
        {&actGeneralChips, MainAction::GeneralChips, Icon::Chips},
        {&actGeneralLogos, MainAction::GeneralLogos, Icon::Logos},
        {&actGeneralSeries, MainAction::GeneralSeries, Icon::Series},
        {&actGeneralGames, MainAction::GeneralGames, Icon::Delete},
        {&actHelpManual, MainAction::HelpManual, Icon::Manual},
        {&actHelpAbout, MainAction::HelpAbout, Icon::About},
        {&actMainOpen, MainAction::MainOpen, Icon::Open},
        {&actMainNew, MainAction::MainNew, Icon::New},
        {&actMainSettings, MainAction::MainSettings, Icon::Settings},
        {&actMainModify, MainAction::MainModify, Icon::Settings},
        {&actMainSeats, MainAction::MainSeats, Icon::Seating},
        {&actMainStart, MainAction::MainStart, Icon::StartClock},
        {&actMainClose, MainAction::MainClose, std::nullopt},
        {&actSingleSettings, MainAction::SingleSettings, Icon::Settings},
        {&actSingleSeats, MainAction::SingleSeats, Icon::Seating},
        {&actSingleStart, MainAction::SingleStart, Icon::StartClock},
    };
    // Each action starts without text; texts come from FillResStrings and the enabled state from
    // UpdateActions.
    for (const Def& d : defs) {
        auto* a = new QAction(this);
        if (d.icon)
            a->setIcon(ImageList::icon(*d.icon));
        *d.field = a;
        // The key is the enum's int value; actionFor reads it back the same way.
        m_actions.insert(static_cast<int>(d.id), a);
    }
    actPreferences->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Comma));
    actExit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Q));
    // Application-wide shortcuts fire while any window of the program is active, and adding the
    // actions to this window gives them a widget to belong to even when no menu is open.
    actPreferences->setShortcutContext(Qt::ApplicationShortcut);
    actExit->setShortcutContext(Qt::ApplicationShortcut);
    addAction(actPreferences);
    addAction(actExit);

    // Exit only closes the window, so it goes through closeEvent and its question instead of
    // quitting directly.
    connect(actExit, &QAction::triggered, this, &QWidget::close);
    connect(actMainClose, &QAction::triggered, this, &TfrmMain::actMainCloseExecute);
    connect(actHelpAbout, &QAction::triggered, this, &TfrmMain::actHelpAboutExecute);
    connect(actHelpManual, &QAction::triggered, this, &TfrmMain::actHelpManualExecute);
    // Actions whose windows exist in the program; the others stay disabled until
    // their window is added to the composition root.
    for (MainAction a : {MainAction::Exit, MainAction::HelpManual, MainAction::HelpAbout, MainAction::MainClose})
        m_state.setAvailable(a);
}

void TfrmMain::BuildLayout()
{
    // The menu bar sits in the margin-free root layout; the body below it has its own margins and
    // holds the group boxes.
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    mnuMain = new QMenuBar(this);
    // Menus are created with empty titles; FillResStrings names them.
    mnuFile = mnuMain->addMenu(QString());
    mnuFile->addAction(actPreferences);
    mnuFile->addSeparator();
    mnuFile->addAction(actExit);
    mnuGeneral = mnuMain->addMenu(QString());
    mnuGeneral->addAction(actGeneralReports);
    mnuGeneral->addSeparator();
    mnuGeneral->addActions({actGeneralPlayers, actGeneralDealers, actGeneralChips, actGeneralLogos});
    mnuGeneral->addSeparator();
    mnuGeneral->addAction(actGeneralSeries);
    mnuGeneral->addSeparator();
    mnuGeneral->addAction(actGeneralGames);
    mnuTurnier = mnuMain->addMenu(QString());
    mnuTurnier->addActions({actMainSettings, actMainSeats});
    mnuTurnier->addSeparator();
    mnuTurnier->addAction(actMainStart);
    mnuSingle = mnuMain->addMenu(QString());
    mnuSingle->addActions({actSingleSettings, actSingleSeats});
    mnuSingle->addSeparator();
    mnuSingle->addAction(actSingleStart);
    mnuHelp = mnuMain->addMenu(QString());
    mnuHelp->addActions({actHelpManual, actHelpAbout});
    root->setMenuBar(mnuMain);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 12, 12, 12);
    body->setSpacing(10);
    root->addLayout(body, 1);

    grpSelectedSet = new QGroupBox(this);
    auto* setGrid = new QGridLayout(grpSelectedSet);
    lblSelectedTournament = new QLabel(grpSelectedSet);
    edtSelectedTournament = new QLineEdit(grpSelectedSet);
    edtSelectedTournament->setReadOnly(true);
    edtSelectedTournament->setFocusPolicy(Qt::NoFocus);
    lblDate = new QLabel(grpSelectedSet);
    edtDate = new QLineEdit(grpSelectedSet);
    edtDate->setReadOnly(true);
    edtDate->setFocusPolicy(Qt::NoFocus);
    edtDate->setMaximumWidth(140);
    // Each field is named by its label for assistive technology.
    lblSelectedTournament->setBuddy(edtSelectedTournament);
    lblDate->setBuddy(edtDate);
    bbnModify = actionButton(grpSelectedSet, actMainModify);
    bbnMainClose = actionButton(grpSelectedSet, actMainClose);
    // The close-set action has no icon of its own, so its button is given the cancel icon
    // directly; the other buttons take their action's icon.
    bbnMainClose->setIcon(ImageList::icon(Icon::Cancel));
    setGrid->addWidget(lblSelectedTournament, 0, 0);
    setGrid->addWidget(edtSelectedTournament, 1, 0);
    setGrid->addWidget(lblDate, 0, 1);
    setGrid->addWidget(edtDate, 1, 1);
    setGrid->addWidget(bbnModify, 1, 2);
    setGrid->addWidget(bbnMainClose, 1, 3);
    setGrid->setColumnStretch(0, 1);
    body->addWidget(grpSelectedSet);

    grpOptions = new QGroupBox(this);
    auto* optRow = new QHBoxLayout(grpOptions);
    auto* pnlOpen = new QVBoxLayout;
    lblOpenHint = hintLabel(grpOptions);
    bbnOpen = actionButton(grpOptions, actMainOpen);
    // The hint takes the spare height with stretch 1, which keeps the button at the bottom of its
    // column.
    pnlOpen->addWidget(lblOpenHint, 1);
    pnlOpen->addWidget(bbnOpen);
    auto* pnlNew = new QVBoxLayout;
    lblNewHint = hintLabel(grpOptions);
    bbnNew = actionButton(grpOptions, actMainNew);
    pnlNew->addWidget(lblNewHint, 1);
    pnlNew->addWidget(bbnNew);
    optRow->addLayout(pnlOpen);
    optRow->addLayout(pnlNew);
    body->addWidget(grpOptions);

    grpStart = new QGroupBox(this);
    auto* startCol = new QVBoxLayout(grpStart);
    lblStartHint = hintLabel(grpStart);
    bbnStart = actionButton(grpStart, actMainStart);
    startCol->addWidget(lblStartHint, 1);
    startCol->addWidget(bbnStart);
    body->addWidget(grpStart);

    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    bbnClose = actionButton(this, actExit);
    bbnClose->setMinimumWidth(140);
    closeRow->addWidget(bbnClose);
    body->addLayout(closeRow);

    stbMainForm = new QStatusBar(this);
    stbMainForm->setSizeGripEnabled(false);
    // Panel widths in pixels; only the last panel stretches. Panel 1 shows the IP address, panel 2
    // the port and panel 3 the download state.
    const int widths[4] = {30, 250, 80, 250};
    for (int i = 0; i < 4; ++i) {
        stbPanels[i] = new QLabel(stbMainForm);
        stbPanels[i]->setMinimumWidth(widths[i]);
        stbPanels[i]->setTextInteractionFlags(Qt::NoTextInteraction);
        stbMainForm->addWidget(stbPanels[i], i == 3 ? 1 : 0);
    }
    // The filter sits on the bar and on every panel because a double click lands on whichever
    // widget is under the mouse.
    stbMainForm->installEventFilter(this);
    for (QLabel* l : stbPanels)
        l->installEventFilter(this);
    root->addWidget(stbMainForm);

    // The size is fixed first, so rect() is final when the window is centred on the primary
    // screen's free area.
    setFixedSize(720, 520);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmMain::FormCreate()
{
    // Ids of -1 mean no set is chosen, so UpdateDlg shows the blank set.
    ID_Main = -1;
    ID_Single = -1;
    FilledMain = false;
    FilledSingle = false;
    FStatus = soGameBlank;
    UpdateDlg();

    tmrStatusbarCopied = new QTimer(this);
    tmrStatusbarCopied->setSingleShot(true);
    // Single-shot: the copied note on the address panel is replaced once, after the interval.
    tmrStatusbarCopied->setInterval(770);
    connect(tmrStatusbarCopied, &QTimer::timeout, this, &TfrmMain::tmrStatusbarCopiedTimer);

    // Long-lived windows of the program, each created once.
    if (!frmAbout)
        frmAbout = new TfrmAbout(nullptr);
    // frmTimerSmall must exist before WireClocks, which uses it without creating it.
    if (!frmTimerSmall)
        frmTimerSmall = new TfrmTimerSmall(nullptr);
    ClockWiring::WireClocks(this);
    WireUpdater(this);
    WireSetupWindows();
    WireCatalogues(this);
    SeatingWiring::WireSeating(this);
    WireParticipants(this);

    // StartWebServer below is given sPort as it stands after the INI settings are loaded.
    LoadIniSettings();

    // Web remote control: listens on the INI port until the window is destroyed.
    RemoteWiring::StartWebServer(this, frmTimerSmall, sPort, frmSingleTimerSmall);
    WireSetup(this);

    // Main-event clock: started for the main set; its closing is reported back.
    connect(actMainStart, &QAction::triggered, this, [this]() { ClockWiring::StartMainClock(this); });
    connect(frmTimerSmall, &TfrmTimerSmall::OnCloseWindow, this, &TfrmMain::OnCloseMainWindow, Qt::UniqueConnection);
    // The start action becomes available only once its slot and the close report are connected.
    m_state.setAvailable(MainAction::MainStart);
    // Installs the visibility filters on the clocks and the report window known at this point.
    SetWatchedWindows(frmTimerSmall, frmSingleTimerSmall, m_reportWindow);
    WireScoring(this);
    WireMail(this);
    WireEditedMails(this);

    // Localizing last gives every window its texts, including the windows the Wire functions
    // created. UpdateActions then sets the first enabled states.
    POLocalizer->Localize(sLang, pnPoFiles);
    UpdateActions();
}

// Called on a language change: the texts first, then the set display again, because UpdateDlg
// writes translated hints.
void TfrmMain::LocalizeForm()
{
    FillResStrings();
    UpdateDlg();
}

void TfrmMain::FillResStrings()
{
    setWindowTitle(QString()); // the main window has no caption of its own
    grpSelectedSet->setTitle(rsActiveSet);
    lblSelectedTournament->setText(rsGameName);
    lblDate->setText(rsDate);
    grpOptions->setTitle(rsGrpOptions);
    lblOpenHint->setText(rsLblOpenHint);
    lblNewHint->setText(rsLblNewHint);
    grpStart->setTitle(rsGrpStartGame);
    mnuFile->setTitle(rsMnuFile);
    mnuGeneral->setTitle(rsMnuGeneral);
    mnuTurnier->setTitle(rsMnuTurnier);
    mnuSingle->setTitle(rsMnuSingle);
    mnuHelp->setTitle(rsMnuHelp);

    actExit->setText(rsBtnExit);
    actExit->setToolTip(rsHintClose);
    actPreferences->setText(rsMnuFilePreferences);
    actPreferences->setToolTip(rsHintPreferences);
    actGeneralReports->setText(rsMnuGeneralReports);
    actGeneralPlayers->setText(rsMnuGeneralPlayers);
    actGeneralDealers->setText(rsMnuGeneralDealers);
    actGeneralChips->setText(rsMnuGeneralChips);
    actGeneralLogos->setText(rsMnuGeneralLogos);
    actGeneralSeries->setText(rsMnuGeneralSeries);
    actGeneralGames->setText(rsMnuGeneralGames);
    actHelpManual->setText(rsMnuHelpManual);
    actHelpAbout->setText(rsMnuHelpAbout);
    actMainOpen->setText(rsBtnOpen);
    actMainOpen->setToolTip(rsHintOpenTournament);
    actMainNew->setText(rsBtnNew);
    actMainNew->setToolTip(rsHintNewTournament);
    actMainSettings->setText(rsMnuTurnierSettings);
    actMainModify->setText(rsBtnModify);
    actMainModify->setToolTip(rsHintModifyTournament);
    actMainSeats->setText(rsTbsSeats);
    actMainStart->setText(rsBtnStart);
    actMainStart->setToolTip(rsHintStartGame);
    actMainClose->setText(rsBtnClose);
    actMainClose->setToolTip(rsHintCloseTournament);
    actSingleSettings->setText(rsMnuTurnierSettings);
    actSingleSeats->setText(rsTbsSeats);
    actSingleStart->setText(rsBtnStart);

    // The port panel shows either the port or, when the web server is not running, the failure,
    // with the same text as its tooltip.
    ShowAddressPanel();
    if (RemoteWiring::WebServerRunning())
        ShowPortPanel();
    else
        ShowPortFailure(sPort);
}

void TfrmMain::UpdateDlg()
{
    // The blank state writes the hint centred into the name field. In the selected state only the
    // start hint changes, because LoadMain fills the fields.
    if (FStatus == soGameBlank) {
        edtSelectedTournament->setReadOnly(true);
        edtSelectedTournament->clear();
        edtSelectedTournament->setAlignment(Qt::AlignCenter);
        edtSelectedTournament->setText(rsCapOpenTournamentFirst);
        edtDate->setReadOnly(true);
        edtDate->clear();
        lblStartHint->setText(rsCapOpenTournamentFirst);
    } else {
        lblStartHint->setText(rsHintStartTournament);
    }
}

void TfrmMain::LoadMain()
{
    // Any id below 1 blanks the set without touching the database.
    if (ID_Main < 1) {
        FStatus = soGameBlank;
        UpdateDlg();
        UpdateActions();
        return;
    }
    try {
        // Without a data module the row is empty, which is handled like a deleted game.
        const auto row = dmBrelvantix
                             ? dmBrelvantix->db().one(QStringLiteral("select * from Games where ID_Game = ?"), {ID_Main})
                             : std::nullopt;
        if (!row) {
            // The game no longer exists: the set stays blank instead of showing
            // stale texts as selected.
            actMainCloseExecute();
            return;
        }
        edtSelectedTournament->clear();
        edtSelectedTournament->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        edtSelectedTournament->setText(row->value(QStringLiteral("Name_Tournament")).toString());
        // The date is stored as yyyy-MM-dd and shown as dd.MM.yyyy; an empty or unparsable value
        // leaves the field empty.
        const QDate date = QDate::fromString(row->value(QStringLiteral("Datum")).toString(), QStringLiteral("yyyy-MM-dd"));
        edtDate->setText(date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    } catch (const DbError&) {
        MsgDialog(rsTitleOpenTournament, rsErrorOpenTournament, mtWarning, {mbOK});
        // Status and display stay as they were; the actions follow the set id.
        UpdateActions();
        return;
    }
    // Only a row read without error marks the set as selected.
    FStatus = soGameSelected;
    UpdateDlg();
    UpdateActions();
}

void TfrmMain::SetMainSet(int id)
{
    ID_Main = id;
    LoadMain(); // blanks the set for an id below 1
}

void TfrmMain::actMainCloseExecute()
{
    // Also runs on the close action's trigger, before the later slot connected in
    // WireSetupWindows, which puts the settings window back into new-game mode.
    ID_Main = -1;
    FilledMain = false;
    FStatus = soGameBlank;
    UpdateDlg();
    UpdateActions();
}

// ---- tournament sets: picker and game settings window ---------------------

void TfrmMain::WireSetupWindows()
{
    if (!frmGameSettings)
        frmGameSettings = new TfrmGameSettings(this);
    if (!frmGames)
        frmGames = new TfrmGames(this);

    connect(actMainOpen, &QAction::triggered, this, [this] {
        // The picker is told both current sets; a cancelled picker leaves the main set as it was.
        frmGames->MainID = ID_Main;
        frmGames->SingleID = ID_Single;
        if (frmGames->exec() != QDialog::Accepted)
            return;
        SetMainSet(frmGames->ID());
    });
    // Shows the game settings window for a game (-1: a new one); returns the game
    // shown when it closed.
    const auto editGame = [this](bool newGame, bool singleTable, int id) {
        frmGames->MainID = ID_Main;
        frmGames->SingleID = ID_Single;
        // The mode and the single-table flag are set before SetID, which shows the window for that
        // id.
        frmGameSettings->FNewGame = newGame;
        frmGameSettings->SetSingleTable(singleTable);
        frmGameSettings->SetID(id);
        return frmGameSettings->Id();
    };
    connect(actMainNew, &QAction::triggered, this, [this, editGame] {
        // The game shown when the window closed becomes the main set, also
        // when another one was opened there.
        SetMainSet(editGame(true, false, -1));
    });
    // Settings and modify share this: the id the window ends on replaces ID_Main, and only an id
    // of 1 or more reloads the display; otherwise only the actions are updated.
    const auto mainSettings = [this, editGame] {
        ID_Main = editGame(false, false, ID_Main);
        if (ID_Main >= 1)
            LoadMain();
        UpdateActions();
    };
    connect(actMainSettings, &QAction::triggered, this, mainSettings);
    connect(actMainModify, &QAction::triggered, this, mainSettings);
    // The single set has no display of its own, so only the actions follow its new id.
    connect(actSingleSettings, &QAction::triggered, this, [this, editGame] {
        ID_Single = editGame(false, true, ID_Single);
        UpdateActions();
    });
    connect(actMainClose, &QAction::triggered, this, [] {
        frmGameSettings->FNewGame = true;
        frmGameSettings->SetSingleTable(false);
    });
    // These actions become available now that their slots are connected.
    for (MainAction a : {MainAction::MainOpen, MainAction::MainNew, MainAction::MainSettings, MainAction::MainModify,
                         MainAction::SingleSettings})
        m_state.setAvailable(a);
}

void TfrmMain::actHelpAboutExecute()
{
    // Created here if it does not exist yet, then shown modally.
    if (!frmAbout)
        frmAbout = new TfrmAbout(nullptr);
    frmAbout->exec();
}

void TfrmMain::actHelpManualExecute()
{
    // The manual is opened as a local file through the program launcher.
    ProgramLauncher::OpenUrl(QUrl::fromLocalFile(pnManual + fnManual));
}

void TfrmMain::StayOnTop()
{
    // In Qt, changing a window flag on a shown window hides it. That is why Run shows the main
    // window again after each of these two calls.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void TfrmMain::StayNormal()
{
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    update();
}

// ---- enabling ---------------------------------------------------------------

void TfrmMain::SetWatchedWindows(QWidget* mainClock, QWidget* singleClock, QWidget* reportWindow)
{
    // Filters are removed from the old windows first; null entries are skipped.
    for (QWidget* w : {m_mainClock.data(), m_singleClock.data(), m_reportWindow.data()})
        if (w)
            w->removeEventFilter(this);
    m_mainClock = mainClock;
    m_singleClock = singleClock;
    m_reportWindow = reportWindow;
    for (QWidget* w : {mainClock, singleClock, reportWindow})
        if (w)
            w->installEventFilter(this);
    // The actions follow the new windows' current visibility at once.
    UpdateActions();
}

void TfrmMain::SetActionAvailable(MainAction action, bool available)
{
    // Availability says that a window exists to open; UpdateActions still combines it with the set
    // state.
    m_state.setAvailable(action, available);
    UpdateActions();
}

MainActionState TfrmMain::actionState() const
{
    // A copy of the availability flags with the live set ids, seating fill and window visibility
    // filled in. A watched window that was not given counts as hidden.
    MainActionState s = m_state;
    s.ID_Main = ID_Main;
    s.ID_Single = ID_Single;
    s.FilledMain = FilledMain;
    s.FilledSingle = FilledSingle;
    s.mainClockVisible = m_mainClock && m_mainClock->isVisible();
    s.singleClockVisible = m_singleClock && m_singleClock->isVisible();
    s.reportVisible = m_reportWindow && m_reportWindow->isVisible();
    return s;
}

void TfrmMain::UpdateActions()
{
    // Without the SeatingFilled hook the fill flags keep their last values.
    if (SeatingFilled) {
        FilledMain = SeatingFilled(ID_Main);
        FilledSingle = SeatingFilled(ID_Single);
    }
    const MainActionState s = actionState();
    // Every registered action is set again on each call, so no action keeps a stale enabled state.
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it)
        it.value()->setEnabled(MainActionEnabled(static_cast<MainAction>(it.key()), s));
}

QAction* TfrmMain::actionFor(MainAction action) const
{
    // Returns null for an id that was never registered.
    return m_actions.value(static_cast<int>(action), nullptr);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    // Only Show and Hide of the three watched windows trigger a recompute; every other event
    // passes through unchanged.
    if ((type == QEvent::Show || type == QEvent::Hide) &&
        (watched == m_mainClock || watched == m_singleClock || watched == m_reportWindow)) {
        // Recompute once the visibility has settled.
        QMetaObject::invokeMethod(this, &TfrmMain::UpdateActions, Qt::QueuedConnection);
    }
    // A double click anywhere on the status bar or a panel is consumed and copies the address.
    if (type == QEvent::MouseButtonDblClick &&
        (watched == stbMainForm || std::find(std::begin(stbPanels), std::end(stbPanels), watched) != std::end(stbPanels))) {
        stbMainFormDblClick();
        return true;
    }
    return TIniForm::eventFilter(watched, event);
}

// ---- status bar ---------------------------------------------------------------

QString TfrmMain::statusText(int panel) const
{
    // Panels 0 to 3; any other index gives an empty string.
    return (panel >= 0 && panel < 4) ? stbPanels[panel]->text() : QString();
}

void TfrmMain::ShowAddressPanel()
{
    stbPanels[1]->setText(pasFormat(rsStbIPAddress, {sIPAddress}));
}

void TfrmMain::ShowPortPanel()
{
    stbPanels[2]->setText(pasFormat(rsStbPort, {sPort}));
    stbPanels[2]->setToolTip(QString());
}

void TfrmMain::ShowPortFailure(const QString& port)
{
    stbPanels[2]->setText(pasFormat(rsStbPortFailed, {port}));
    stbPanels[2]->setToolTip(pasFormat(rsStbPortFailed, {port}));
}

void TfrmMain::stbMainFormDblClick()
{
    // The address goes to the clipboard, and the panel shows a copied marker before it until the
    // timer restores the plain text.
    QGuiApplication::clipboard()->setText(sIPAddress);
    stbPanels[1]->setText(pasFormat(QStringLiteral("   [%s] %s"), {QString(rsStbCopied), sIPAddress}));
    tmrStatusbarCopied->start();
}

void TfrmMain::tmrStatusbarCopiedTimer()
{
    tmrStatusbarCopied->stop();
    ShowAddressPanel();
}

void TfrmMain::OnChangeIP(QObject*, const QString& sIP)
{
    sIPAddress = sIP;
    ShowAddressPanel();
}

void TfrmMain::OnChangePort(QObject*, const QString& sNewPort)
{
    sPort = sNewPort;
    ShowPortPanel();
}

void TfrmMain::OnDownloadProgress(QObject*, int aProgress)
{
    // 100 percent means the download is done and the files are being copied; below that the
    // percentage is shown.
    if (aProgress == 100)
        stbPanels[3]->setText(QStringLiteral("Kopiere Dateien..."));
    else
        stbPanels[3]->setText(pasFormat(rsMsgDownloadInProgress, {aProgress}));
}

void TfrmMain::OnUpdatePossible(QObject*, bool aUpdatePossible)
{
    stbPanels[3]->setText(aUpdatePossible ? QStringLiteral("Fertig! Update nun möglich!")
                                          : QStringLiteral("Download gescheitert!"));
}

// ---- events of the other windows ----------------------------------------------------

void TfrmMain::OnCloseMainWindow(QObject*)
{
    // Listeners hear of the closing first, then the actions follow the clock's new visibility.
    Q_EMIT mainClockClosed();
    UpdateActions();
}

void TfrmMain::OnCloseSingleWindow(QObject*)
{
    Q_EMIT singleClockClosed();
    UpdateActions();
}

void TfrmMain::OnShowDistribution(QObject*, bool aVisible)
{
    // Showing or hiding the distribution is left to the seating wiring.
    SeatingWiring::ShowDistribution(this, aVisible);
}

void TfrmMain::OnDeleteDB(QObject*)
{
    // Both sets are dropped with the database. When the hook is set, UpdateActions recomputes the
    // fill flags.
    ID_Main = -1;
    ID_Single = -1;
    FStatus = soGameBlank;
    UpdateDlg();
    UpdateActions();
}

// ---- closing ---------------------------------------------------------------

bool TfrmMain::FormCloseQuery()
{
    // Each visible clock is asked to close; a clock that stays visible has refused, and the exit
    // is cancelled.
    for (QWidget* clock : {m_mainClock.data(), m_singleClock.data()}) {
        if (clock && clock->isVisible()) {
            clock->close();
            if (clock->isVisible())
                return false;
        }
    }
    // A running update lets the window close without asking.
    if (Updater && Updater->UpdateInProgress())
        return true;
    // During a download the user decides; yes cancels the download and closes.
    if (auto* updater = qobject_cast<TUpdater*>(Updater); updater && updater->Downloading()) {
        if (MsgDialog(rsTitleExitProgram, rsUpdExitDuringDownload, mtConfirmation, {mbYes, mbNo}) != mrYes)
            return false;
        updater->CancelDownload();
        return true;
    }
    // Otherwise a plain yes/no confirmation decides.
    return MsgDialog(rsTitleExitProgram, rsMsgExitProgram, mtConfirmation, {mbYes, mbNo}) == mrYes;
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // A refused query keeps the window open and the message loop running.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    // Hides the window and emits finished(), which ends the message loop.
    QDialog::done(QDialog::Accepted);
}

// Replaces QDialog's default reject, so closing always goes through closeEvent.
void TfrmMain::reject()
{
    // Escape does not close the main window.
}
