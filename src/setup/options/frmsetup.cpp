/*
 * Runs the program-options dialog: it builds two levels of tabs holding one page per option group,
 * and fills every page on each showing from the INI fields, the database Settings row and the
 * keyring. While the dialog is shown, edits to colours, sounds and monitor are sent at once to the
 * clocks as previews and recorded in m_ledger, so Cancel can send back what the clocks showed
 * before. Save checks the port, restarts the web server if the port changed, then writes the INI
 * file and the Settings row, putting the INI file back if the row fails, and then the password.
 * Cancel reverts the language and the server port, reloads the INI fields without sending
 * previews, and replays the ledger's restores. A half-second timer and each action handler
 * re-evaluate whether database reset, download and install are allowed.
 */
#include "setup/options/frmsetup.h"

#include "setup/options/captionspage.h"
#include "setup/options/colorspage.h"
#include "setup/options/databasepage.h"
#include "setup/options/languagepage.h"
#include "setup/options/mailaccountpage.h"
#include "setup/options/monitorpage.h"
#include "setup/options/optionsfields.h"
#include "setup/options/rsprogramoptions.h"
#include "setup/options/soundspage.h"
#include "setup/options/updatepage.h"
#include "setup/options/webserverpage.h"
#include "setup/widgets/colorbox.h"

#include "core/constants.h"
#include "core/dmbrelvantix.h"
#include "core/mailpassword.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/polocalizer.h"
#include "core/rscaptions.h"
#include "core/rscore.h"
#include "core/updatesource.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

// The destructor clears this only while it still points to the instance being destroyed.
TfrmSetup* frmSetup = nullptr;

namespace {
// Ledger key for monitor previews; sendRestores tests for it before looking for a child widget by
// name.
const QString kMonitorKey = QStringLiteral("Monitor");
using OptionsFields::kBr;
}

TfrmSetup::TfrmSetup(QWidget* owner) : TIniForm(owner)
{
    // CustomizeWindowHint with only WindowTitleHint keeps the title bar but drops the other
    // title-bar buttons the platform would add.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    // Updater is dereferenced without a check in LoadSettings, ShowUpdatePage and the download and
    // install handlers, so one is always created here, owned by the application object.
    if (!Updater)
        Updater = new NoUpdateSource(qApp);
    fDownloadInProgress = false;
    buildWidgets();
    pclSetup->setCurrentIndex(0);
    pclTimerPanel->setCurrentIndex(0);
    pclGeneral->setCurrentIndex(0);
    // Started by showEvent and stopped by done, so actions are re-evaluated only while the dialog
    // is open.
    m_actionTimer = new QTimer(this);
    m_actionTimer->setInterval(500);
    connect(m_actionTimer, &QTimer::timeout, this, &TfrmSetup::UpdateActions);
    // The download ended (finished or failed): a failed one may be started again.
    connect(Updater, &UpdateSource::OnUpdatePossible, this, [this](QObject*, bool) {
        fDownloadInProgress = false;
        UpdateActions();
    });
    // Must follow buildWidgets because it sets texts on the widgets; m_showing is still false, so
    // no boxes are filled yet.
    LocalizeForm();
}

TfrmSetup::~TfrmSetup()
{
    if (frmSetup == this)
        frmSetup = nullptr;
}

MailPassword& TfrmSetup::passwords()
{
    // The Passwords hook when set, otherwise the shared store.
    return Passwords ? *Passwords : MailPassword::shared();
}

// ---------------------------------------------------------------- building

void TfrmSetup::buildWidgets()
{
    auto* root = new QVBoxLayout(this);
    pclSetup = new QTabWidget(this);
    pclSetup->setObjectName(QStringLiteral("pclSetup"));
    // Created without a parent; addTab gives them one.
    tsTimerPanel = new QWidget;
    tsTimerPanel->setObjectName(QStringLiteral("tsTimerPanel"));
    tsGeneral = new QWidget;
    tsGeneral->setObjectName(QStringLiteral("tsGeneral"));
    pclSetup->addTab(tsTimerPanel, QString());
    pclSetup->addTab(tsGeneral, QString());
    pclTimerPanel = new QTabWidget(tsTimerPanel);
    pclTimerPanel->setObjectName(QStringLiteral("pclTimerPanel"));
    (new QVBoxLayout(tsTimerPanel))->addWidget(pclTimerPanel);
    pclGeneral = new QTabWidget(tsGeneral);
    pclGeneral->setObjectName(QStringLiteral("pclGeneral"));
    (new QVBoxLayout(tsGeneral))->addWidget(pclGeneral);

    m_colors = new ColorsPage(pclTimerPanel);
    m_soundsPage = new SoundsPage(pclTimerPanel);
    m_monitor = new MonitorPage(pclTimerPanel);
    // The addTab order fixes the indexes 0 to 2 that LocalizeForm uses for the tab texts.
    for (QWidget* page : std::initializer_list<QWidget*>{m_colors, m_soundsPage, m_monitor})
        pclTimerPanel->addTab(page, QString());
    m_captions = new CaptionsPage(pclGeneral);
    m_language = new LanguagePage(pclGeneral);
    m_webServer = new WebServerPage(pclGeneral);
    m_mail = new MailAccountPage(pclGeneral);
    m_database = new DatabasePage(pclGeneral);
    m_update = new UpdatePage(pclGeneral);
    // Six pages, in the same order as the generalTabs array in LocalizeForm.
    for (QWidget* page : std::initializer_list<QWidget*>{m_captions, m_language, m_webServer, m_mail, m_database,
                                                         m_update})
        pclGeneral->addTab(page, QString());
    root->addWidget(pclSetup, 1);

    connect(m_colors, &ColorsPage::colorPicked, this, &TfrmSetup::sendColor);
    connect(m_colors, &ColorsPage::resetRequested, this, &TfrmSetup::resetColors);
    connect(m_soundsPage, &SoundsPage::soundChosen, this, &TfrmSetup::sendSound);
    connect(m_soundsPage, &SoundsPage::testRequested, this, &TfrmSetup::testSound);
    connect(m_soundsPage, &SoundsPage::resetRequested, this, &TfrmSetup::resetSounds);
    connect(m_monitor, &MonitorPage::monitorChosen, this, &TfrmSetup::sendMonitor);
    connect(m_monitor, &MonitorPage::refreshRequested, this, &TfrmSetup::FillMonitorSelect);
    connect(m_language, &LanguagePage::languageChosen, this, &TfrmSetup::cbLanguageChange);
    // The text goes out on every edit, unchecked; only Save validates the port.
    connect(m_webServer, &WebServerPage::portEdited, this, [this](const QString& text) { Q_EMIT OnChangePort(this, text); });
    connect(m_webServer, &WebServerPage::addressRefreshed, this,
            [this](const QString& address) { Q_EMIT OnChangeIP(this, address); });
    // The mail server ports announce the web server's port, as they always did.
    connect(m_mail, &MailAccountPage::portEdited, this, [this] { Q_EMIT OnChangePort(this, m_webServer->PortText()); });
    connect(m_database, &DatabasePage::resetRequested, this, &TfrmSetup::actDeleteDBExecute);
    connect(m_update, &UpdatePage::downloadRequested, this, &TfrmSetup::actDownloadExecute);
    connect(m_update, &UpdatePage::installRequested, this, &TfrmSetup::actUpdateAppExecute);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    bbnSave = new QPushButton(this);
    bbnSave->setObjectName(QStringLiteral("bbnSave"));
    bbnSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    bbnCancel = new QPushButton(this);
    bbnCancel->setObjectName(QStringLiteral("bbnCancel"));
    bbnCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    // Without this, Enter in any field of the dialog would press one of these buttons.
    bbnSave->setAutoDefault(false);
    bbnCancel->setAutoDefault(false);
    buttons->addWidget(bbnSave);
    buttons->addWidget(bbnCancel);
    root->addLayout(buttons);
    connect(bbnSave, &QPushButton::clicked, this, &TfrmSetup::bbnSaveClick);
    connect(bbnCancel, &QPushButton::clicked, this, &TfrmSetup::bbnCancelClick);

    for (QTabWidget* t : {pclSetup, pclTimerPanel, pclGeneral})
        connect(t, &QTabWidget::currentChanged, this, &TfrmSetup::updateHelpKeyword);
    // The update page can become visible in two ways: selected in pclGeneral, or by switching the
    // outer tabs to General while it is already selected. m_showing keeps it from being filled
    // before LoadSettings or after done.
    connect(pclGeneral, &QTabWidget::currentChanged, this, [this] {
        if (pclGeneral->currentWidget() == m_update && m_showing)
            ShowUpdatePage();
    });
    connect(pclSetup, &QTabWidget::currentChanged, this, [this] {
        if (pclSetup->currentWidget() == tsGeneral && pclGeneral->currentWidget() == m_update && m_showing)
            ShowUpdatePage();
    });
    setMinimumSize(760, 560);
    updateHelpKeyword();
}

void TfrmSetup::updateHelpKeyword()
{
    // The visible page is the current inner tab of whichever outer tab is current.
    QWidget* front = pclSetup->currentWidget() == tsTimerPanel ? pclTimerPanel->currentWidget()
                                                                : pclGeneral->currentWidget();
    const QList<std::pair<QWidget*, const char*>> keywords{
        {m_colors, "HTML/setuptimercolors.html"},          {m_soundsPage, "HTML/setuptimersounds.html"},
        {m_monitor, "HTML/setuptimermonitors.html"},       {m_captions, "HTML/setupgeneralcaptions.html"},
        {m_language, "HTML/setupgenerallanguage.html"},    {m_webServer, "HTML/setupgeneralwebserver.html"},
        {m_mail, "HTML/setupgeneralmail.html"},            {m_database, "HTML/setupgeneraldatabase.html"},
        {m_update, "HTML/setupgeneralupdate.html"},
    };
    // When no page matches, HelpKeyword keeps its previous value.
    for (const auto& [page, keyword] : keywords)
        if (page == front)
            HelpKeyword = QLatin1String(keyword);
}

// ---------------------------------------------------------------- texts

void TfrmSetup::LocalizeForm()
{
    setWindowTitle(rsFrmSetup);
    bbnSave->setText(rsBtnSave);
    bbnCancel->setText(rsBtnCancel);
    pclSetup->setTabText(0, rsTimerPanel);
    pclSetup->setTabText(1, rsGeneral);
    pclTimerPanel->setTabText(0, rsColors);
    pclTimerPanel->setTabText(1, rsSounds);
    pclTimerPanel->setTabText(2, rsTsMonitors);
    const QString generalTabs[] = {rsCaptions, rsTsLanguage, rsGrpWebServer, rsTsMail, rsGrpDatabase, rsGrpUpdate};
    // The bound 6 must match both the array and the number of pages added in buildWidgets.
    for (int i = 0; i < 6; ++i)
        pclGeneral->setTabText(i, generalTabs[i]);

    m_colors->Localize();
    m_soundsPage->Localize();
    m_monitor->Localize();
    m_captions->Localize();
    m_language->Localize(sLang);
    m_webServer->Localize();
    m_mail->Localize();
    m_database->Localize();
    m_update->Localize();
    m_update->ShowAppVersion(Updater ? Updater->AppVersion() : programVersion());
    m_update->ShowRepoVersion(Updater ? Updater->RepoVersion() : QString());

    // The colour boxes and monitor list are rebuilt only while the dialog is shown; otherwise the
    // next LoadSettings fills them.
    if (m_showing) {
        fillColorBoxes(true, true);
        FillMonitorSelect();
    }
}

// ---------------------------------------------------------------- filling

void TfrmSetup::showEvent(QShowEvent* event)
{
    TIniForm::showEvent(event);
    // Spontaneous show events come from the window system, for example restoring a minimised
    // window. Only the program's own show reloads, so unsaved edits survive a restore.
    if (event->spontaneous())
        return;
    LoadSettings();
    m_actionTimer->start();
}

void TfrmSetup::LoadSettings()
{
    // m_showing must be true before the boxes are filled: fillSoundBoxes sends each sound as a
    // preview, and sendSound drops it otherwise.
    m_showing = true;
    m_serverRestarted = false;
    m_serverPortAtFill = WebServerPort ? WebServerPort() : 0;
    // The snapshot of what the clocks show is taken before any preview below is sent. It is what
    // Cancel gives back.
    m_ledger.Clear();
    if (MainClock)
        m_ledger.Begin(PreviewLedger::MainClock, PreviewLedger::MainClockOptions(*MainClock));
    if (SingleClock)
        m_ledger.Begin(PreviewLedger::SingleClock, PreviewLedger::SingleClockOptions(*SingleClock));

    // 1. sound names
    m_sounds.Clear();
    m_soundsPage->Clear();
    // On a database error the catalogue stays empty as cleared above, and the filling continues.
    try {
        if (dmBrelvantix)
            m_sounds.Load(dmBrelvantix->db());
    } catch (const DbError&) {
        MsgDialog(QString(), pasFormat(rsErrorLoading, {QString(rsSounds)}), mtError, {mbOK});
    }
    // 2. the INI options
    LoadIniSettings();
    // Remembered so Cancel can undo a language chosen while the dialog is open.
    sLangOld = sLang;
    // 3. sound boxes
    fillSoundBoxes(true, true);
    // 4. the Settings row
    loadMailPage();
    // 5. coins and the name length
    m_captions->Load(*this);
    // 6. colour boxes
    fillColorBoxes(true, true);
    // 7. - 10.
    m_language->Load(*this);
    FillMonitorSelect();
    m_webServer->Load(*this);
    Q_EMIT OnChangePort(this, m_webServer->PortText());
    m_update->ShowAppVersion(Updater->AppVersion());
    m_update->ShowRepoVersion(Updater->RepoVersion());
    // When the update page is already current at showing, no currentChanged signal fires, so it is
    // filled here.
    if (pclSetup->currentWidget() == tsGeneral && pclGeneral->currentWidget() == m_update)
        ShowUpdatePage();
    UpdateActions();
}

void TfrmSetup::fillSoundBoxes(bool main, bool single)
{
    m_soundsPage->Load(*this, m_sounds, main, single);
    // Each box's current file goes to the clocks and into the ledger, unless m_quiet is set during
    // Cancel.
    for (QComboBox* box : m_soundsPage->Boxes(main, single))
        sendSound(box);
}

void TfrmSetup::fillColorBoxes(bool main, bool single)
{
    m_colors->Load(*this, main, single);
}

void TfrmSetup::FillMonitorSelect()
{
    m_monitor->Load(*this);
}

void TfrmSetup::loadMailPage()
{
    // Reset first, so a failed load shows an empty account rather than the previous one.
    m_loadedRow = SettingsRow();
    m_passwordShown = false;
    m_mail->ShowNoKeyring(false);
    if (dmBrelvantix) {
        try {
            m_loadedRow = SettingsRow::Load(dmBrelvantix->db());
        } catch (const DbError& e) {
            MsgDialog(QString(), pasFormat(rsErrorLoading, {QString(rsTsMail)}), mtError, {mbOK});
        }
    }
    const SettingsRow& r = m_loadedRow;
    // A password an older version kept in the database moves to the keyring.
    if (!r.LegacyPassword.isEmpty() && dmBrelvantix) {
        const PasswordStore::Result moved = passwords().Set(r.Username, r.LegacyPassword);
        if (moved.ok()) {
            try {
                SettingsRow::ClearStoredPassword(dmBrelvantix->db());
            } catch (const DbError&) {
                // Stays in the column until the next showing tries again.
            }
        } else {
            m_mail->ShowNoKeyring(true);
        }
        m_loadedRow.LegacyPassword.clear();
    }
    // A Failed lookup means the keyring could not be reached. m_passwordShown is true only when a
    // password was found, and it later decides whether a renamed user takes it along.
    const PasswordStore::Result stored = passwords().Lookup(r.Username);
    if (stored.status == PasswordStore::Status::Failed)
        m_mail->ShowNoKeyring(true);
    m_passwordShown = stored.ok();
    m_mail->Load(r, m_passwordShown);
}

// ---------------------------------------------------------------- live preview

void TfrmSetup::sendColor(ColorBox* box, TColor color)
{
    // m_showing stops previews before LoadSettings and after done; m_quiet stops them while Cancel
    // refills the boxes.
    if (!m_showing || m_quiet)
        return;
    const bool single = m_colors->IsSingle(box);
    // The box's object name is the ledger key, so sendRestores can find the box again with
    // findChild.
    m_ledger.Sent(single ? PreviewLedger::SingleClock : PreviewLedger::MainClock, box->objectName(), qint64(color));
    if (single)
        Q_EMIT OnChangeColorSingle(box, color);
    else
        Q_EMIT OnChangeColor(box, color);
}

void TfrmSetup::sendSound(QComboBox* box)
{
    if (!m_showing || m_quiet)
        return;
    const QString file = GetFile(box->currentText());
    // The clock is chosen from the box's object name alone.
    m_ledger.Sent(PreviewLedger::ClockOfBox(box->objectName()), box->objectName(), file);
    Q_EMIT OnChangeSound(box, file);
}

void TfrmSetup::sendMonitor(int index)
{
    if (!m_showing)
        return;
    // One monitor choice applies to both clocks, so it is recorded and sent for each.
    m_ledger.Sent(PreviewLedger::MainClock, kMonitorKey, index);
    m_ledger.Sent(PreviewLedger::SingleClock, kMonitorKey, index);
    Q_EMIT OnChangeMonitor(this, index);
    Q_EMIT OnChangeMonitorSingle(this, index);
}

void TfrmSetup::sendRestores()
{
    // Monitor entries emit the monitor signals. Other keys are looked up as child widgets: colour
    // boxes emit colour signals, any other widget a sound. Keys with no matching child are
    // skipped.
    for (const PreviewLedger::Restore& r : m_ledger.Restores()) {
        const bool single = r.clock == PreviewLedger::SingleClock;
        if (r.key == kMonitorKey) {
            if (single)
                Q_EMIT OnChangeMonitorSingle(this, r.value.toInt());
            else
                Q_EMIT OnChangeMonitor(this, r.value.toInt());
            continue;
        }
        // Searches all descendants, so object names must be unique across the pages.
        QObject* box = findChild<QObject*>(r.key);
        if (!box)
            continue;
        if (auto* color = qobject_cast<ColorBox*>(box)) {
            if (single)
                Q_EMIT OnChangeColorSingle(color, TColor(r.value.toLongLong()));
            else
                Q_EMIT OnChangeColor(color, TColor(r.value.toLongLong()));
        } else {
            Q_EMIT OnChangeSound(box, r.value.toString());
        }
    }
}

void TfrmSetup::testSound(QComboBox* box)
{
    // Only plays the file; nothing is sent to the clocks or recorded.
    Play(GetFile(box->currentText()));
}

bool TfrmSetup::confirmYesNo(const QString& title, const QString& text)
{
    // These questions reset or delete: a stray Enter answers No, as Escape does.
    return MsgDialog(title, text, mtConfirmation, {mbYes, mbNo}, mbNo) == mrYes;
}

void TfrmSetup::resetColors(bool single)
{
    // Declining leaves the fields and boxes untouched.
    if (!confirmYesNo(rsTitleResetStandard, pasFormat(rsMsgResetStandard, {QString(rsColors), kBr, QString(rsColors)})))
        return;
    if (single)
        DefaultColorsSingle();
    else
        DefaultColorsMain();
    // Refills only the reset clock's boxes; for example, single=true gives fillColorBoxes(false,
    // true).
    fillColorBoxes(!single, single);
}

void TfrmSetup::resetSounds(bool single)
{
    if (!confirmYesNo(rsTitleResetStandard, pasFormat(rsMsgResetStandard, {QString(rsSounds), kBr, QString(rsSounds)})))
        return;
    if (single)
        DefaultSoundsSingle();
    else
        DefaultSoundsMain();
    // Refilling also sends the default sounds to that clock as previews.
    fillSoundBoxes(!single, single);
}

void TfrmSetup::cbLanguageChange()
{
    // Copies the pages into the fields first, because relocalizing refills the boxes from those
    // fields and would otherwise drop unsaved edits.
    BackupChanges();
    if (POLocalizer)
        POLocalizer->Localize(sLang, pnPoFiles);
}

// ---------------------------------------------------------------- backup, save, cancel

void TfrmSetup::BackupChanges()
{
    // Writes into the form's fields only; nothing reaches disk here.
    m_monitor->Save(*this);
    m_soundsPage->Save(*this, m_sounds);
    m_webServer->Save(*this);
    m_captions->Save(*this);
    m_colors->Save(*this);
    m_language->Save(*this);
}

bool TfrmSetup::savePassword(const QString& oldUser, const QString& newUser)
{
    MailPassword& store = passwords();
    PasswordStore::Result written;
    // nullopt means the password field was not touched. An empty typed password removes the entry
    // under both names. A non-empty one is stored under the new name and the old entry is dropped.
    // An untouched field with a rename, for example "a" to "b", looks up "a", stores it as "b" and
    // removes "a".
    if (const std::optional<QString> typed = m_mail->TypedPassword()) {
        if (typed->isEmpty()) {
            store.Remove(oldUser);
            if (newUser != oldUser)
                store.Remove(newUser);
        } else {
            written = store.Set(newUser, *typed);
            if (newUser != oldUser)
                store.Remove(oldUser);
        }
    } else if (newUser != oldUser && m_passwordShown) {
        // A new user name takes the stored password with it.
        const PasswordStore::Result old = store.Lookup(oldUser);
        if (old.ok()) {
            written = store.Set(newUser, old.password);
            store.Remove(oldUser);
        }
    }
    // Only the result of a Set is checked; Remove results are not looked at.
    return written.status != PasswordStore::Status::Failed;
}

bool TfrmSetup::bbnSaveClick()
{
    // Checks first: nothing is written while one fails.
    const std::optional<quint16> typedPort = m_webServer->Port();
    // An invalid port opens the web server page and focuses the field; nothing has been written
    // yet.
    if (!typedPort) {
        MsgDialog(rsFrmSetup, rsMsgInvalidPort, mtError, {mbOK});
        pclSetup->setCurrentWidget(tsGeneral);
        pclGeneral->setCurrentWidget(m_webServer);
        m_webServer->FocusPort();
        return false;
    }
    const quint16 port = *typedPort;
    // Runs before BackupChanges so the corrected length is what gets saved.
    m_captions->CorrectNameLength();

    // A changed port is opened now, keeping what the server knows of the games.
    if (RestartWebServer && WebServerPort && WebServerPort() != port) {
        m_serverRestarted = true;
        const Outcome restarted = RestartWebServer(port);
        if (!restarted.ok()) {
            MsgDialog(rsFrmSetup, pasFormat(rsMsgPortNotAvailable, {QString::number(port), restarted.error()}), mtError,
                      {mbOK});
            return false;
        }
    }

    // All or nothing: the INI file first (written whole or not at all), then
    // the Settings row; when the row cannot be stored the file is put back.
    const SettingsRow row = m_mail->Save();
    BackupChanges();
    MarkIniChangedSinceLoad();
    // The INI file's state before saving, used to roll back if the row cannot be stored.
    const IniBackup iniBefore = BackupIni();
    if (!SaveIniSettings()) {
        MsgDialog(rsFrmSetup, IniSaveFailure(), mtError, {mbOK});
        return false;
    }
    if (dmBrelvantix) {
        try {
            row.Save(dmBrelvantix->db());
        } catch (const DbError& e) {
            QString text = QString(rsSaveSettingsError) + e.text();
            // If the rollback also fails, the message says so, since the file then matches neither
            // state.
            if (!RestoreIni(iniBefore))
                text += QStringLiteral("\n\n") + IniSaveFailure();
            MsgDialog(rsFrmSetup, text, mtError, {mbOK});
            return false;
        }
    }
    // Stored last; a keyring failure only warns and does not keep the dialog open.
    if (!savePassword(m_loadedRow.Username, row.Username)) {
        m_mail->ShowNoKeyring(true);
        MsgDialog(rsFrmSetup, rsNoKeyring, mtWarning, {mbOK});
    }
    // The next rename in savePassword is compared against the user just saved.
    m_loadedRow = row;
    m_mail->PasswordStored();

    Q_EMIT OnChangeNameLength(this, iNameLength);
    Q_EMIT OnChangeCoin(this, sCoin1, sCoin2, sCoin3);
    // The previews are now the saved options, so Cancel must not restore anything.
    m_ledger.Clear();
    m_serverRestarted = false;
    accept();
    return true;
}

void TfrmSetup::bbnCancelClick()
{
    // Relocalizes when the language changed, or when the page no longer shows the old language.
    if (sLang != sLangOld || !m_language->Shows(sLangOld)) {
        sLang = sLangOld;
        if (POLocalizer)
            POLocalizer->Localize(sLangOld, pnPoFiles);
    }
    // A port opened by a Save that did not finish is given up again: the
    // server goes back to the port it had, or stops when it had none.
    if (m_serverRestarted) {
        // A port of 0 at fill means the server was not listening, so it is stopped rather than
        // restarted.
        if (m_serverPortAtFill != 0 && RestartWebServer)
            RestartWebServer(m_serverPortAtFill);
        else if (m_serverPortAtFill == 0 && StopWebServer)
            StopWebServer();
    }
    m_serverRestarted = false;

    LoadIniSettings();
    // The boxes are refilled from the reloaded INI fields without sending or recording.
    // sendRestores then sends the ledger's saved originals.
    m_quiet = true;
    fillColorBoxes(true, true);
    fillSoundBoxes(true, true);
    m_quiet = false;
    sendRestores();
    // Both values come from the INI fields just reloaded, undoing any live port text sent while
    // editing.
    Q_EMIT OnChangeIP(this, sIPAddress);
    Q_EMIT OnChangePort(this, sPort);
    m_ledger.Clear();
    // Calls the base reject directly; this->reject would call bbnCancelClick again and recurse.
    QDialog::reject();
}

void TfrmSetup::reject()
{
    // Escape and the window's close run Cancel.
    bbnCancelClick();
}

void TfrmSetup::done(int result)
{
    // Runs for both Save and Cancel: previews stop reaching the clocks and the timer stops.
    m_showing = false;
    m_actionTimer->stop();
    TIniForm::done(result);
}

// ---------------------------------------------------------------- database and update

void TfrmSetup::UpdateActions()
{
    // Counts any visible top-level window other than this dialog and MainWindow. Popups, tooltips,
    // the desktop and menus are ignored.
    bool otherVisible = false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this || w == MainWindow || !w->isVisible() || !w->isWindow())
            continue;
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop || qobject_cast<QMenu*>(w))
            continue;
        otherVisible = true;
        break;
    }
    m_database->SetResetAllowed(!otherVisible && dmBrelvantix);
    // Download needs a newer version and no download already started from here. Install needs a
    // downloaded update and no other window open.
    m_update->SetAllowed(Updater && Updater->DownloadNecessary() && !fDownloadInProgress,
                         Updater && Updater->UpdatePossible() && !otherVisible);
}

void TfrmSetup::ShowUpdatePage()
{
    m_update->ShowRepoVersion(Updater->RepoVersion());
    // Notes are shown only when a newer version exists. An empty file name or an unreadable file
    // shows the error text with the path instead.
    if (Updater->DownloadNecessary() || Updater->UpdatePossible()) {
        const QString file = Updater->WhatsNewFile();
        QFile f(file);
        if (!file.isEmpty() && f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QTextStream in(&f);
            m_update->ShowNotes(in.readAll());
        } else {
            m_update->ShowNotes(QString(rsErrNoWhatsNewFile) + QLatin1Char('\n') + QString(rsWhatsNewPath) + file);
        }
    }
    UpdateActions();
}

void TfrmSetup::actDownloadExecute()
{
    if (!Updater->DownloadNecessary() || fDownloadInProgress)
        return;
    // Set before starting so further clicks are ignored until OnUpdatePossible clears the flag.
    fDownloadInProgress = true;
    Updater->DownloadNewVersion();
    UpdateActions();
}

void TfrmSetup::actUpdateAppExecute()
{
    // The timer's last check may be up to 500 ms old, so the permission is re-evaluated right
    // before it is used.
    UpdateActions();
    if (m_update->InstallAllowed())
        Updater->UpdateToNewVersion();
}

void TfrmSetup::actDeleteDBExecute()
{
    UpdateActions();
    if (!m_database->ResetAllowed() || !dmBrelvantix)
        return;
    // Two questions, both with No as default; either No stops before anything is closed.
    if (!confirmYesNo(rsTitleDeleteDB, pasFormat(rsMsgDeleteDB, {kBr, kBr + kBr, kBr + kBr})))
        return;
    if (!confirmYesNo(rsTitleDeleteDB, pasFormat(rsMsgDeleteDBSure, {kBr + kBr, kBr + kBr, kBr + kBr})))
        return;
    DatabaseReset reset;
    // Passed on so each step of the reset can be made to fail in tests.
    reset.beforeStep = ResetStepHook;
    const DatabaseReset::Result result = reset.Run(dmBrelvantix->db(), dmBrelvantix->databaseFile());
    if (!result.ok) {
        MsgDialog(rsTitleDeleteDB, pasFormat(rsMsgDeleteDBFailed, {result.error}), mtError, {mbOK});
        return;
    }
    // The account of the old database takes its password with it.
    passwords().Remove(m_loadedRow.Username);
    Q_EMIT OnDeleteDB(this);
    MsgDialog(rsTitleDeleteDB, pasFormat(rsMsgDeleteDBDone, {kBr, result.backupFile}), mtInformation, {mbOK});
    loadMailPage();
}
