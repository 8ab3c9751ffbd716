#pragma once
// The director's home screen: the main event's tournament set shown in the
// window, the single-table set through its menu, the general actions, the
// status bar with the web address. Its constructor is the composition root.
//
// The floors of src/, lowest first, and what each may include:
//   core                     nothing but itself
//   clock, setup             core
//   scoring, mail, remote    core, clock, setup
//   app                      everything; nothing includes app
// A window that must open one of a higher floor does it through a hook or a
// signal connected here. scripts/check-floors lists any include that breaks this.
#include "core/iniform.h"
#include "app/mainactions.h"

#include <QHash>
#include <QPointer>
#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QTimer;

enum TStatusOptions { soGameBlank = 0, soGameSelected = 1 };

class TfrmMain : public TIniForm {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* owner = nullptr);
    ~TfrmMain() override;

    int ID_Main = -1;
    int ID_Single = -1;
    bool FilledMain = false;
    bool FilledSingle = false;
    TStatusOptions FStatus = soGameBlank;
    // Whether a game has a seating; FilledMain and FilledSingle are read from it
    // whenever the actions are recomputed (set by the seating wiring).
    std::function<bool(int gameId)> SeatingFilled;

    // Components
    QMenuBar* mnuMain = nullptr;
    QMenu *mnuFile = nullptr, *mnuGeneral = nullptr, *mnuTurnier = nullptr, *mnuSingle = nullptr, *mnuHelp = nullptr;
    QGroupBox *grpSelectedSet = nullptr, *grpOptions = nullptr, *grpStart = nullptr;
    QLabel *lblSelectedTournament = nullptr, *lblDate = nullptr;
    QLineEdit *edtSelectedTournament = nullptr, *edtDate = nullptr;
    QLabel *lblOpenHint = nullptr, *lblNewHint = nullptr, *lblStartHint = nullptr;
    QPushButton *bbnModify = nullptr, *bbnMainClose = nullptr, *bbnOpen = nullptr, *bbnNew = nullptr,
                *bbnStart = nullptr, *bbnClose = nullptr;
    QStatusBar* stbMainForm = nullptr;
    QLabel* stbPanels[4] = {};
    QTimer* tmrStatusbarCopied = nullptr;

    QAction *actExit = nullptr, *actPreferences = nullptr, *actGeneralReports = nullptr, *actGeneralPlayers = nullptr,
            *actGeneralDealers = nullptr, *actGeneralChips = nullptr, *actGeneralLogos = nullptr,
            *actGeneralSeries = nullptr, *actGeneralGames = nullptr, *actHelpManual = nullptr,
            *actHelpAbout = nullptr, *actMainOpen = nullptr, *actMainNew = nullptr, *actMainSettings = nullptr,
            *actMainModify = nullptr, *actMainSeats = nullptr, *actMainStart = nullptr, *actMainClose = nullptr,
            *actSingleSettings = nullptr, *actSingleSeats = nullptr, *actSingleStart = nullptr;

    void LocalizeForm() override;
    void FillResStrings();
    // Fills the main set's display from the database.
    void LoadMain();
    // Sets the display for FStatus.
    void UpdateDlg();
    void StayOnTop();
    void StayNormal();

    // Makes a game the main set (after the picker, the settings window or the
    // games management chose it) and shows it.
    void SetMainSet(int id);

    // Enabling rules. The windows the rules look at are watched: showing or
    // hiding one recomputes every action.
    void SetWatchedWindows(QWidget* mainClock, QWidget* singleClock, QWidget* reportWindow);
    // Watches `reportWindow` in place of the report window watched so far.
    void SetReportWindow(QWidget* reportWindow) { SetWatchedWindows(m_mainClock, m_singleClock, reportWindow); }
    void SetActionAvailable(MainAction action, bool available = true);
    void UpdateActions();
    QAction* actionFor(MainAction action) const;
    MainActionState actionState() const;

    // Status bar
    QString statusText(int panel) const;
    void ShowPortFailure(const QString& port);

public Q_SLOTS:
    void OnCloseMainWindow(QObject* Sender);
    void OnCloseSingleWindow(QObject* Sender);
    void OnShowDistribution(QObject* Sender, bool aVisible);
    void OnChangeIP(QObject* Sender, const QString& sIP);
    void OnChangePort(QObject* Sender, const QString& sNewPort);
    void OnDeleteDB(QObject* Sender);
    void OnDownloadProgress(QObject* Sender, int aProgress);
    void OnUpdatePossible(QObject* Sender, bool aUpdatePossible);
    void stbMainFormDblClick();
    void tmrStatusbarCopiedTimer();

Q_SIGNALS:
    // Raised when a clock window reports its closing (the web server stops
    // treating that clock as running).
    void mainClockClosed();
    void singleClockClosed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void FormCreate();
    bool FormCloseQuery();
    void BuildActions();
    void BuildLayout();
    void actMainCloseExecute();
    // Tournament picker and game settings window: open, new and adjust of both sets.
    void WireSetupWindows();
    void actHelpAboutExecute();
    void actHelpManualExecute();
    void ShowAddressPanel();
    // The port the web server listens on; clears an earlier failure's hint.
    void ShowPortPanel();

    QPointer<QWidget> m_mainClock;
    QPointer<QWidget> m_singleClock;
    QPointer<QWidget> m_reportWindow;
    MainActionState m_state;
    QHash<int, QAction*> m_actions;
};

extern TfrmMain* frmMain;
