#pragma once
// The program options: clock colours, sounds and monitor (previewed on the
// running clocks while the window is open and given back exactly on Cancel),
// coin captions, surname length, language, web-server port, the mail account
// (its password in the desktop keyring), the database reset and the update page.
//
// The window knows no other window: the main window connects its events and
// sets the hooks below. Rules live in widget-free classes (SettingsRow,
// SoundCatalogue, PreviewLedger, DatabaseReset, CoinValidator, MailPassword).
#include "core/iniform.h"
#include "core/outcome.h"
#include "setup/options/settingsrow.h"
#include "setup/options/databasereset.h"
#include "setup/options/previewledger.h"
#include "setup/options/soundcatalogue.h"

#include <QPointer>
#include <functional>

class ColorBox;
class MailPassword;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;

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

    // Widgets named as the window's parts (public for tests).
    QTabWidget *pclSetup, *pclTimerPanel, *pclGeneral;
    QWidget *tsTimerPanel, *tsGeneral, *tsColors, *tsSounds, *tsMonitors, *tsCaptions, *tsLanguage, *tsWebServer,
        *tsMail, *tsDatabase, *tsUpdate;
    QPushButton *bbnSave, *bbnCancel;
    // Colours: main column (9) and single column (7).
    QList<ColorBox*> mainColorBoxes, singleColorBoxes;
    QPushButton *bbnResetColors, *bbnResetColorsSingle;
    QGroupBox* grpColors;
    QLabel *lblColorMain, *lblColorSingle;
    QList<QLabel*> colorLabels;
    // Sounds
    QGroupBox* grpSounds;
    QComboBox *cbBlind, *cbMinute, *cbSecond, *cbBlindSingle, *cbMinuteSingle, *cbSecondSingle;
    QToolButton *bbnTestBlind, *bbnTestMinute, *bbnTestSecond, *bbnTestBlindSingle, *bbnTestMinuteSingle,
        *bbnTestSecondSingle;
    QPushButton *bbnResetSounds, *bbnResetSoundsSingle;
    QLabel *lblSoundMain, *lblSoundSingle, *lblBlind, *lblMinute, *lblSecond;
    // Monitor
    QGroupBox* grpMonitors;
    QButtonGroup* monitorButtons;
    QPushButton* bbnUpdate;
    // Captions
    QGroupBox *grpCoins, *grpNameLength;
    QLabel *lblCoins, *lblHint, *lblNameLength;
    QTableWidget* sgCoins;
    QLineEdit* coinEdits[3];
    QLineEdit* dneNameLength;
    // Language
    QGroupBox* grpLanguage;
    QLabel* lblLanguage;
    QComboBox* cbLanguage;
    // Web server
    QGroupBox* grpWebServer;
    QLabel *lblPort, *lblIP, *lblPortHint;
    QLineEdit *dnePort, *edtIP;
    QPushButton* bbnUpdateIP;
    // Mail account
    QGroupBox *grpLogin, *grpServerIn, *grpServerOut, *grpMailStructure;
    QLabel *lblUsername, *lblPassword, *lblNoKeyring, *lblServerIn, *lblServerInAdress, *lblServerInPort,
        *lblServerOutAdress, *lblServerOutPort, *lblRealName, *lblReplyTo, *lblMailSubject, *lblLinesPerField;
    QLineEdit *edtUsername, *edtPassword, *edtServerInAdress, *dneServerInPort, *edtServerInAdressIMAP,
        *dneServerInPortIMAP, *edtServerOutAdress, *dneServerOutPort, *edtRealName, *edtReplyTo, *edtMailSubject;
    QRadioButton *rbnPOP3, *rbnIMAP, *rbnMailOneLine, *rbnMailTwoLines;
    QCheckBox* chkDeleteIMAP;
    QTableWidget* sgMailFields;
    QString sMailFieldForname, sMailFieldName, sMailFieldSender;
    // Database
    QGroupBox* grpDatabase;
    QAction* actDeleteDB;
    QPushButton* bbnDeleteDB;
    QLabel* lblDeleteDB;
    // Update
    QLabel *lblAppVersion, *lblRepoVersion;
    QPlainTextEdit* mmoWhatsNew;
    QAction *actDownload, *actUpdateApp;
    QPushButton *bbnDownload, *bbnUpdateApp;

    // Mail-structure grid: whether a cell shows an example value (not selectable).
    bool IsCellLocked(int row, int column) const;
    // Lays the grid out for one or two lines per field with the three labels.
    void SetMailFields();
    // Reads the three labels out of the grid's current layout.
    void UpdateMailFields();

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
    QWidget* buildColorsPage();
    QWidget* buildSoundsPage();
    QWidget* buildMonitorPage();
    QWidget* buildCaptionsPage();
    QWidget* buildLanguagePage();
    QWidget* buildWebServerPage();
    QWidget* buildMailPage();
    QWidget* buildDatabasePage();
    QWidget* buildUpdatePage();
    void updateHelpKeyword();

    QList<QComboBox*> soundBoxes() const;
    QString& soundField(QComboBox* box);
    TColor& colorField(ColorBox* box);
    void fillColorBoxes(bool main, bool single);
    // Names every field by its label for assistive technology: a field beside its
    // label is its buddy; a field of a second column (the single table, IMAP) is
    // named by its row's label and its column's heading.
    void nameFields();
    void fillSoundBoxes(bool main, bool single);
    void loadMailPage();
    void applyPop3Choice();
    SettingsRow mailRowFromControls();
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
