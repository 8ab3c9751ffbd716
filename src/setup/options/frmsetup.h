#pragma once
// The program options: clock colours, sounds and monitor (previewed on the
// running clocks while the window is open and given back exactly on Cancel),
// coin captions, surname length, language, web-server port, the mail account
// (its password in the desktop keyring), the database reset and the update page.
//
// The window knows no other window: the main window connects its events and
// sets the hooks below. Rules live in widget-free classes (SettingsRow,
// SoundCatalogue, PreviewLedger, DatabaseReset, CoinValidator, MailPassword).
// Each tab is a page of its own (ColorsPage ... UpdatePage) that shows and
// takes back its part of the options; the window fills them all, previews,
// and saves them all at once or none.
#include "core/iniform.h"
#include "core/outcome.h"
#include "setup/options/settingsrow.h"
#include "setup/options/databasereset.h"
#include "setup/options/previewledger.h"
#include "setup/options/soundcatalogue.h"

#include <QPointer>
#include <functional>

class CaptionsPage;
class ColorBox;
class ColorsPage;
class DatabasePage;
class LanguagePage;
class MailAccountPage;
class MailPassword;
class MonitorPage;
class QComboBox;
class QPushButton;
class QTabWidget;
class QTimer;
class SoundsPage;
class UpdatePage;
class WebServerPage;

class TfrmSetup : public TIniForm {
    Q_OBJECT
public:
    explicit TfrmSetup(QWidget* owner = nullptr);
    ~TfrmSetup() override;

    void LocalizeForm() override;

    // --- hooks, set by the main window ---
    // The clock windows whose colours, sounds and monitor are previewed: what
    // they show when the window is filled is what Cancel gives back.
    QPointer<TIniForm> MainClock;
    QPointer<TIniForm> SingleClock;
    // The main window: the database reset and the installation of an update
    // are allowed only while no window but it and this one is visible.
    QPointer<QWidget> MainWindow;
    // The port the web server listens on (0: none).
    std::function<quint16()> WebServerPort;
    // Restarts the web server on `port`; fails with the reason when it cannot listen.
    std::function<Outcome(quint16 port)> RestartWebServer;
    // Stops the web server (Cancel after a port change, when it was not
    // listening when the window was filled).
    std::function<void()> StopWebServer;
    // The mail password of this run (MailPassword::shared() unless set).
    MailPassword* Passwords = nullptr;
    // Tests: consulted before each step of the database reset.
    std::function<void(DatabaseReset::Step)> ResetStepHook;

    // A download started from this window is running (until the updater
    // reports its end).
    bool fDownloadInProgress = false;
    QString sLangOld;

    // Filling (on every showing), the backup step, Save and Cancel.
    void LoadSettings();
    void BackupChanges();
    // Returns whether the window closed.
    bool bbnSaveClick();
    void bbnCancelClick();
    void actDeleteDBExecute();
    void actDownloadExecute();
    void actUpdateAppExecute();
    // Re-evaluates the three actions (also every half second while shown).
    void UpdateActions();
    // Fills the update page (when it is shown).
    void ShowUpdatePage();
    // Rebuilds the monitor list from the connected screens.
    void FillMonitorSelect();
    QString GetFile(const QString& sName) const { return m_sounds.FileOf(sName); }

    // The widgets are the pages' own. Each is found by its object name: the
    // tab widgets pclSetup, pclTimerPanel and pclGeneral, the tabs tsTimerPanel
    // and tsGeneral, the pages tsColors ... tsUpdate, and in them the fields by
    // the names they are known by (cbBlind, dnePort, edtUsername, actDeleteDB ...).

Q_SIGNALS:
    // Sender: the colour box (its object name tells which colour).
    void OnChangeColor(QObject* Sender, TColor color);
    void OnChangeColorSingle(QObject* Sender, TColor color);
    // Sender: the sound box; both clocks receive it and act on their own boxes.
    void OnChangeSound(QObject* Sender, const QString& sFileName);
    void OnChangeMonitor(QObject* Sender, int iMonitor);
    void OnChangeMonitorSingle(QObject* Sender, int iMonitor);
    void OnChangeCoin(QObject* Sender, const QString& Coin1, const QString& Coin2, const QString& Coin3);
    void OnChangeNameLength(QObject* Sender, int newNameLength);
    void OnChangeIP(QObject* Sender, const QString& sIP);
    void OnChangePort(QObject* Sender, const QString& sPortBuf);
    void OnDeleteDB(QObject* Sender);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void reject() override;

private:
    void buildWidgets();
    void updateHelpKeyword();

    void fillColorBoxes(bool main, bool single);
    void fillSoundBoxes(bool main, bool single);
    void loadMailPage();
    bool savePassword(const QString& oldUser, const QString& newUser);

    // Sends a preview to a clock and records it for Cancel.
    void sendColor(ColorBox* box, TColor color);
    void sendSound(QComboBox* box);
    void sendMonitor(int index);
    void sendRestores();
    void cbLanguageChange();
    void resetColors(bool single);
    void resetSounds(bool single);
    void testSound(QComboBox* box);
    // A Yes/No question with No as the default button; Escape counts as No.
    // True only when Yes was pressed.
    bool confirmYesNo(const QString& title, const QString& text);
    MailPassword& passwords();

    // The tabs: the timer panel (colours, sounds, monitor) and the general
    // options (captions, language, web server, mail account, database, update).
    QTabWidget *pclSetup, *pclTimerPanel, *pclGeneral;
    QWidget *tsTimerPanel, *tsGeneral;
    ColorsPage* m_colors;
    SoundsPage* m_soundsPage;
    MonitorPage* m_monitor;
    CaptionsPage* m_captions;
    LanguagePage* m_language;
    WebServerPage* m_webServer;
    MailAccountPage* m_mail;
    DatabasePage* m_database;
    UpdatePage* m_update;
    QPushButton *bbnSave, *bbnCancel;

    SoundCatalogue m_sounds;
    PreviewLedger m_ledger;
    SettingsRow m_loadedRow;
    bool m_showing = false;  // previews reach the clocks only while shown
    bool m_quiet = false;    // boxes refilled without sending (Cancel)
    bool m_passwordShown = false;
    quint16 m_serverPortAtFill = 0;
    bool m_serverRestarted = false;
    QTimer* m_actionTimer = nullptr;
};

extern TfrmSetup* frmSetup;
