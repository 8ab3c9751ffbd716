#include "setup/options/frmsetup.h"

#include "setup/widgets/colorbox.h"
#include "setup/options/coinvalidator.h"
#include "setup/entrants/rsentrants.h"
#include "setup/options/rsprogramoptions.h"
#include "setup/participants/rsparticipants.h"

#include "core/colors.h"
#include "core/constants.h"
#include "core/dmbrelvantix.h"
#include "core/mailpassword.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/polocalizer.h"
#include "core/rscore.h"
#include "core/updatesource.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TfrmSetup* frmSetup = nullptr;

namespace {
// Shown in the password field when a password is stored; never the password.
const QString kStoredMask = QStringLiteral("\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022");
const QString kMonitorKey = QStringLiteral("Monitor");
const QString kBr = QStringLiteral("\n");

struct ColorRow {
    const char* main;
    const char* single; // nullptr: main clock only
    TColor TIniForm::*mainField;
    TColor TIniForm::*singleField;
};
const ColorRow kColorRows[] = {
    {"cbFontStatic", "cbFontStaticSingle", &TIniForm::clFontStatic, &TIniForm::clFontStaticSingle},
    {"cbFontFlex", "cbFontFlexSingle", &TIniForm::clFontFlex, &TIniForm::clFontFlexSingle},
    {"cbStatFont", "cbStatFontSingle", &TIniForm::clStatFont, &TIniForm::clStatFontSingle},
    {"cbStatBack", "cbStatBackSingle", &TIniForm::clStatBack, &TIniForm::clStatBackSingle},
    {"cbMainBack", "cbMainBackSingle", &TIniForm::clMainBack, &TIniForm::clMainBackSingle},
    {"cbTopBack", "cbTopBackSingle", &TIniForm::clTopBack, &TIniForm::clTopBackSingle},
    {"cbMenuBack", "cbMenuBackSingle", &TIniForm::clMenuBack, &TIniForm::clMenuBackSingle},
    {"cbPriceBack", nullptr, &TIniForm::clPriceBack, nullptr},
    {"cbPriceFont", nullptr, &TIniForm::clPriceFont, nullptr},
};

QLineEdit* numberEdit(QWidget* parent, int maxLength, int top)
{
    auto* e = new QLineEdit(parent);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setMaxLength(maxLength);
    e->setValidator(new QIntValidator(0, top, e));
    e->setMaximumWidth(90);
    return e;
}

QComboBox* readOnlyCombo(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(false);
    c->setMinimumWidth(180);
    return c;
}

QLabel* redLabel(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    l->setWordWrap(true);
    return l;
}
}

TfrmSetup::TfrmSetup(QWidget* owner) : TIniForm(owner)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    if (!Updater)
        Updater = new NoUpdateSource(qApp);
    fDownloadInProgress = false;
    buildWidgets();
    pclSetup->setCurrentIndex(0);
    pclTimerPanel->setCurrentIndex(0);
    pclGeneral->setCurrentIndex(0);
    m_actionTimer = new QTimer(this);
    m_actionTimer->setInterval(500);
    connect(m_actionTimer, &QTimer::timeout, this, &TfrmSetup::UpdateActions);
    // The download ended (finished or failed): a failed one may be started again.
    connect(Updater, &UpdateSource::OnUpdatePossible, this, [this](QObject*, bool) {
        fDownloadInProgress = false;
        UpdateActions();
    });
    LocalizeForm();
}

TfrmSetup::~TfrmSetup()
{
    if (frmSetup == this)
        frmSetup = nullptr;
}

MailPassword& TfrmSetup::passwords()
{
    return Passwords ? *Passwords : MailPassword::shared();
}

// ---------------------------------------------------------------- building

void TfrmSetup::buildWidgets()
{
    auto* root = new QVBoxLayout(this);
    pclSetup = new QTabWidget(this);
    tsTimerPanel = new QWidget;
    tsGeneral = new QWidget;
    pclSetup->addTab(tsTimerPanel, QString());
    pclSetup->addTab(tsGeneral, QString());
    pclTimerPanel = new QTabWidget(tsTimerPanel);
    (new QVBoxLayout(tsTimerPanel))->addWidget(pclTimerPanel);
    pclGeneral = new QTabWidget(tsGeneral);
    (new QVBoxLayout(tsGeneral))->addWidget(pclGeneral);

    tsColors = buildColorsPage();
    tsSounds = buildSoundsPage();
    tsMonitors = buildMonitorPage();
    for (QWidget* page : {tsColors, tsSounds, tsMonitors})
        pclTimerPanel->addTab(page, QString());
    tsCaptions = buildCaptionsPage();
    tsLanguage = buildLanguagePage();
    tsWebServer = buildWebServerPage();
    tsMail = buildMailPage();
    tsDatabase = buildDatabasePage();
    tsUpdate = buildUpdatePage();
    for (QWidget* page : {tsCaptions, tsLanguage, tsWebServer, tsMail, tsDatabase, tsUpdate})
        pclGeneral->addTab(page, QString());
    root->addWidget(pclSetup, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    bbnSave = new QPushButton(this);
    bbnSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    bbnCancel = new QPushButton(this);
    bbnCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    bbnSave->setAutoDefault(false);
    bbnCancel->setAutoDefault(false);
    buttons->addWidget(bbnSave);
    buttons->addWidget(bbnCancel);
    root->addLayout(buttons);
    connect(bbnSave, &QPushButton::clicked, this, &TfrmSetup::bbnSaveClick);
    connect(bbnCancel, &QPushButton::clicked, this, &TfrmSetup::bbnCancelClick);

    for (QTabWidget* t : {pclSetup, pclTimerPanel, pclGeneral})
        connect(t, &QTabWidget::currentChanged, this, &TfrmSetup::updateHelpKeyword);
    connect(pclGeneral, &QTabWidget::currentChanged, this, [this] {
        if (pclGeneral->currentWidget() == tsUpdate && m_showing)
            ShowUpdatePage();
    });
    connect(pclSetup, &QTabWidget::currentChanged, this, [this] {
        if (pclSetup->currentWidget() == tsGeneral && pclGeneral->currentWidget() == tsUpdate && m_showing)
            ShowUpdatePage();
    });
    setMinimumSize(760, 560);
    updateHelpKeyword();
}

QWidget* TfrmSetup::buildColorsPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    grpColors = new QGroupBox(page);
    auto* grid = new QGridLayout(grpColors);
    lblColorMain = new QLabel(grpColors);
    lblColorSingle = new QLabel(grpColors);
    grid->addWidget(lblColorMain, 0, 1);
    grid->addWidget(lblColorSingle, 0, 2);
    int row = 1;
    for (const ColorRow& r : kColorRows) {
        auto* label = new QLabel(grpColors);
        colorLabels << label;
        grid->addWidget(label, row, 0);
        auto* box = new ColorBox(grpColors);
        box->setObjectName(QLatin1String(r.main));
        mainColorBoxes << box;
        grid->addWidget(box, row, 1);
        connect(box, &ColorBox::colorChanged, this, [this, box](QObject*, TColor c) { sendColor(box, c); });
        if (r.single) {
            auto* single = new ColorBox(grpColors);
            single->setObjectName(QLatin1String(r.single));
            singleColorBoxes << single;
            grid->addWidget(single, row, 2);
            connect(single, &ColorBox::colorChanged, this, [this, single](QObject*, TColor c) { sendColor(single, c); });
        }
        ++row;
    }
    bbnResetColors = new QPushButton(grpColors);
    bbnResetColorsSingle = new QPushButton(grpColors);
    grid->addWidget(bbnResetColors, row, 1);
    grid->addWidget(bbnResetColorsSingle, row, 2);
    grid->setColumnStretch(3, 1);
    connect(bbnResetColors, &QPushButton::clicked, this, [this] { resetColors(false); });
    connect(bbnResetColorsSingle, &QPushButton::clicked, this, [this] { resetColors(true); });
    outer->addWidget(grpColors);
    outer->addStretch(1);
    return page;
}

QWidget* TfrmSetup::buildSoundsPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    grpSounds = new QGroupBox(page);
    auto* grid = new QGridLayout(grpSounds);
    lblSoundMain = new QLabel(grpSounds);
    lblSoundSingle = new QLabel(grpSounds);
    grid->addWidget(lblSoundMain, 0, 1);
    grid->addWidget(lblSoundSingle, 0, 3);
    lblBlind = new QLabel(grpSounds);
    lblMinute = new QLabel(grpSounds);
    lblSecond = new QLabel(grpSounds);
    cbBlind = readOnlyCombo(grpSounds, "cbBlind");
    cbMinute = readOnlyCombo(grpSounds, "cbMinute");
    cbSecond = readOnlyCombo(grpSounds, "cbSecond");
    cbBlindSingle = readOnlyCombo(grpSounds, "cbBlindSingle");
    cbMinuteSingle = readOnlyCombo(grpSounds, "cbMinuteSingle");
    cbSecondSingle = readOnlyCombo(grpSounds, "cbSecondSingle");
    QToolButton** tests[] = {&bbnTestBlind, &bbnTestMinute, &bbnTestSecond,
                             &bbnTestBlindSingle, &bbnTestMinuteSingle, &bbnTestSecondSingle};
    QComboBox* boxes[] = {cbBlind, cbMinute, cbSecond, cbBlindSingle, cbMinuteSingle, cbSecondSingle};
    QLabel* labels[] = {lblBlind, lblMinute, lblSecond};
    for (int i = 0; i < 6; ++i) {
        auto* test = new QToolButton(grpSounds);
        test->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
        *tests[i] = test;
        QComboBox* box = boxes[i];
        const int row = 1 + i % 3;
        const int col = i < 3 ? 1 : 3;
        if (i < 3)
            grid->addWidget(labels[i], row, 0);
        grid->addWidget(box, row, col);
        grid->addWidget(test, row, col + 1);
        connect(box, &QComboBox::activated, this, [this, box] { sendSound(box); });
        connect(test, &QToolButton::clicked, this, [this, box] { testSound(box); });
    }
    bbnResetSounds = new QPushButton(grpSounds);
    bbnResetSoundsSingle = new QPushButton(grpSounds);
    grid->addWidget(bbnResetSounds, 4, 1);
    grid->addWidget(bbnResetSoundsSingle, 4, 3);
    grid->setColumnStretch(5, 1);
    connect(bbnResetSounds, &QPushButton::clicked, this, [this] { resetSounds(false); });
    connect(bbnResetSoundsSingle, &QPushButton::clicked, this, [this] { resetSounds(true); });
    outer->addWidget(grpSounds);
    outer->addStretch(1);
    return page;
}

QWidget* TfrmSetup::buildMonitorPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    grpMonitors = new QGroupBox(page);
    new QVBoxLayout(grpMonitors);
    monitorButtons = new QButtonGroup(this);
    connect(monitorButtons, &QButtonGroup::idClicked, this, &TfrmSetup::sendMonitor);
    bbnUpdate = new QPushButton(page);
    connect(bbnUpdate, &QPushButton::clicked, this, &TfrmSetup::FillMonitorSelect);
    outer->addWidget(grpMonitors);
    auto* row = new QHBoxLayout;
    row->addWidget(bbnUpdate);
    row->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(1);
    return page;
}

QWidget* TfrmSetup::buildCaptionsPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    grpCoins = new QGroupBox(page);
    auto* coins = new QVBoxLayout(grpCoins);
    lblCoins = new QLabel(grpCoins);
    sgCoins = new QTableWidget(2, 4, grpCoins);
    sgCoins->horizontalHeader()->hide();
    sgCoins->verticalHeader()->hide();
    sgCoins->setFixedHeight(2 * 30 + 4);
    sgCoins->setMaximumWidth(4 * 100 + 4);
    for (int c = 0; c < 4; ++c)
        sgCoins->setColumnWidth(c, 100);
    for (int r = 0; r < 2; ++r)
        sgCoins->setRowHeight(r, 30);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (r == 1 && c > 0)
                continue;
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled);
            item->setTextAlignment(Qt::AlignCenter);
            item->setBackground(QColor(0xC0, 0xC0, 0xC0));
            sgCoins->setItem(r, c, item);
        }
    }
    for (int i = 0; i < 3; ++i) {
        auto* e = new QLineEdit(sgCoins);
        e->setObjectName(QStringLiteral("edtCoin%1").arg(i + 1));
        e->setAlignment(Qt::AlignCenter);
        e->setValidator(new CoinValidator(e));
        e->setFrame(false);
        coinEdits[i] = e;
        sgCoins->setCellWidget(1, i + 1, e);
        // Enter moves on to the next coin.
        connect(e, &QLineEdit::returnPressed, this, [this, i] {
            if (i < 2)
                coinEdits[i + 1]->setFocus();
        });
    }
    lblHint = new QLabel(grpCoins);
    lblHint->setWordWrap(true);
    coins->addWidget(lblCoins);
    coins->addWidget(sgCoins);
    coins->addWidget(lblHint);
    outer->addWidget(grpCoins);

    grpNameLength = new QGroupBox(page);
    auto* name = new QHBoxLayout(grpNameLength);
    lblNameLength = new QLabel(grpNameLength);
    dneNameLength = numberEdit(grpNameLength, 3, 999);
    dneNameLength->setObjectName(QStringLiteral("dneNameLength"));
    connect(dneNameLength, &QLineEdit::editingFinished, this, [this] {
        if (dneNameLength->text().trimmed().toInt() == 0)
            dneNameLength->setText(QStringLiteral("1"));
    });
    name->addWidget(lblNameLength);
    name->addWidget(dneNameLength);
    name->addStretch(1);
    outer->addWidget(grpNameLength);
    outer->addStretch(1);
    return page;
}

QWidget* TfrmSetup::buildLanguagePage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    grpLanguage = new QGroupBox(page);
    auto* row = new QHBoxLayout(grpLanguage);
    lblLanguage = new QLabel(grpLanguage);
    cbLanguage = readOnlyCombo(grpLanguage, "cbLanguage");
    connect(cbLanguage, &QComboBox::activated, this, &TfrmSetup::cbLanguageChange);
    row->addWidget(lblLanguage);
    row->addWidget(cbLanguage);
    row->addStretch(1);
    outer->addWidget(grpLanguage);
    outer->addStretch(1);
    return page;
}

QWidget* TfrmSetup::buildWebServerPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    grpWebServer = new QGroupBox(page);
    auto* grid = new QGridLayout(grpWebServer);
    lblPort = new QLabel(grpWebServer);
    dnePort = numberEdit(grpWebServer, 5, 65535);
    dnePort->setObjectName(QStringLiteral("dnePort"));
    lblPortHint = new QLabel(grpWebServer);
    lblPortHint->setWordWrap(true);
    lblIP = new QLabel(grpWebServer);
    edtIP = new QLineEdit(grpWebServer);
    edtIP->setReadOnly(true);
    edtIP->setMaximumWidth(200);
    bbnUpdateIP = new QPushButton(grpWebServer);
    grid->addWidget(lblPort, 0, 0);
    grid->addWidget(dnePort, 0, 1);
    grid->addWidget(lblPortHint, 0, 2, 1, 2);
    grid->addWidget(lblIP, 1, 0);
    grid->addWidget(edtIP, 1, 1);
    grid->addWidget(bbnUpdateIP, 1, 2);
    grid->setColumnStretch(3, 1);
    connect(dnePort, &QLineEdit::textChanged, this, [this] { Q_EMIT OnChangePort(this, dnePort->text()); });
    connect(bbnUpdateIP, &QPushButton::clicked, this, [this] {
        edtIP->setText(GetIPAddress());
        Q_EMIT OnChangeIP(this, edtIP->text());
    });
    outer->addWidget(grpWebServer);
    outer->addStretch(1);
    return page;
}

QWidget* TfrmSetup::buildMailPage()
{
    auto* page = new QWidget;
    auto* outer = new QGridLayout(page);

    grpLogin = new QGroupBox(page);
    auto* login = new QGridLayout(grpLogin);
    lblUsername = new QLabel(grpLogin);
    edtUsername = new QLineEdit(grpLogin);
    lblPassword = new QLabel(grpLogin);
    edtPassword = new QLineEdit(grpLogin);
    edtPassword->setEchoMode(QLineEdit::Password);
    lblNoKeyring = redLabel(grpLogin);
    lblNoKeyring->hide();
    login->addWidget(lblUsername, 0, 0);
    login->addWidget(edtUsername, 0, 1);
    login->addWidget(lblPassword, 1, 0);
    login->addWidget(edtPassword, 1, 1);
    login->addWidget(lblNoKeyring, 2, 0, 1, 2);
    outer->addWidget(grpLogin, 0, 0);

    const auto portChanged = [this] { Q_EMIT OnChangePort(this, dnePort->text()); };
    grpServerIn = new QGroupBox(page);
    auto* in = new QGridLayout(grpServerIn);
    lblServerIn = new QLabel(grpServerIn);
    lblServerInAdress = new QLabel(grpServerIn);
    lblServerInPort = new QLabel(grpServerIn);
    rbnPOP3 = new QRadioButton(QStringLiteral("POP3"), grpServerIn);
    rbnIMAP = new QRadioButton(QStringLiteral("IMAP"), grpServerIn);
    edtServerInAdress = new QLineEdit(grpServerIn);
    dneServerInPort = numberEdit(grpServerIn, 5, 65535);
    edtServerInAdressIMAP = new QLineEdit(grpServerIn);
    dneServerInPortIMAP = numberEdit(grpServerIn, 5, 65535);
    chkDeleteIMAP = new QCheckBox(grpServerIn);
    in->addWidget(lblServerIn, 0, 0);
    in->addWidget(lblServerInAdress, 0, 1);
    in->addWidget(lblServerInPort, 0, 2);
    in->addWidget(rbnPOP3, 1, 0);
    in->addWidget(edtServerInAdress, 1, 1);
    in->addWidget(dneServerInPort, 1, 2);
    in->addWidget(rbnIMAP, 2, 0);
    in->addWidget(edtServerInAdressIMAP, 2, 1);
    in->addWidget(dneServerInPortIMAP, 2, 2);
    in->addWidget(chkDeleteIMAP, 3, 1);
    connect(rbnPOP3, &QRadioButton::toggled, this, &TfrmSetup::applyPop3Choice);
    for (QLineEdit* e : {dneServerInPort, dneServerInPortIMAP})
        connect(e, &QLineEdit::textChanged, this, portChanged);
    outer->addWidget(grpServerIn, 1, 0);

    grpServerOut = new QGroupBox(page);
    auto* out = new QGridLayout(grpServerOut);
    lblServerOutAdress = new QLabel(grpServerOut);
    lblServerOutPort = new QLabel(grpServerOut);
    edtServerOutAdress = new QLineEdit(grpServerOut);
    dneServerOutPort = numberEdit(grpServerOut, 5, 65535);
    lblRealName = new QLabel(grpServerOut);
    edtRealName = new QLineEdit(grpServerOut);
    lblReplyTo = new QLabel(grpServerOut);
    edtReplyTo = new QLineEdit(grpServerOut);
    out->addWidget(lblServerOutAdress, 0, 0);
    out->addWidget(edtServerOutAdress, 0, 1);
    out->addWidget(lblServerOutPort, 0, 2);
    out->addWidget(dneServerOutPort, 0, 3);
    out->addWidget(lblRealName, 1, 0);
    out->addWidget(edtRealName, 1, 1, 1, 3);
    out->addWidget(lblReplyTo, 2, 0);
    out->addWidget(edtReplyTo, 2, 1, 1, 3);
    connect(dneServerOutPort, &QLineEdit::textChanged, this, portChanged);
    outer->addWidget(grpServerOut, 2, 0);

    grpMailStructure = new QGroupBox(page);
    auto* structure = new QGridLayout(grpMailStructure);
    lblMailSubject = new QLabel(grpMailStructure);
    edtMailSubject = new QLineEdit(grpMailStructure);
    lblLinesPerField = new QLabel(grpMailStructure);
    rbnMailOneLine = new QRadioButton(grpMailStructure);
    rbnMailTwoLines = new QRadioButton(grpMailStructure);
    sgMailFields = new QTableWidget(grpMailStructure);
    sgMailFields->horizontalHeader()->hide();
    sgMailFields->verticalHeader()->hide();
    sgMailFields->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    sgMailFields->setTextElideMode(Qt::ElideRight);
    sgMailFields->horizontalHeader()->setStretchLastSection(true);
    sgMailFields->setTabKeyNavigation(true);
    structure->addWidget(lblMailSubject, 0, 0);
    structure->addWidget(edtMailSubject, 0, 1, 1, 2);
    structure->addWidget(lblLinesPerField, 1, 0);
    structure->addWidget(rbnMailOneLine, 1, 1);
    structure->addWidget(rbnMailTwoLines, 1, 2);
    structure->addWidget(sgMailFields, 2, 0, 1, 3);
    auto* linesGroup = new QButtonGroup(grpMailStructure);
    linesGroup->addButton(rbnMailOneLine);
    linesGroup->addButton(rbnMailTwoLines);
    connect(linesGroup, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool checked) {
        if (!checked)
            return;
        UpdateMailFields();
        SetMailFields();
    });
    outer->addWidget(grpMailStructure, 0, 1, 3, 1);
    return page;
}

QWidget* TfrmSetup::buildDatabasePage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    grpDatabase = new QGroupBox(page);
    auto* box = new QVBoxLayout(grpDatabase);
    actDeleteDB = new QAction(this);
    bbnDeleteDB = new QPushButton(grpDatabase);
    bbnDeleteDB->setStyleSheet(QStringLiteral("QPushButton:enabled { background-color: #d00000; color: white; "
                                              "font-weight: bold; padding: 6px 18px; }"));
    connect(bbnDeleteDB, &QPushButton::clicked, actDeleteDB, &QAction::trigger);
    connect(actDeleteDB, &QAction::changed, bbnDeleteDB, [this] { bbnDeleteDB->setEnabled(actDeleteDB->isEnabled()); });
    connect(actDeleteDB, &QAction::triggered, this, &TfrmSetup::actDeleteDBExecute);
    lblDeleteDB = redLabel(grpDatabase);
    auto* row = new QHBoxLayout;
    row->addWidget(bbnDeleteDB);
    row->addWidget(lblDeleteDB, 1);
    box->addLayout(row);
    outer->addWidget(grpDatabase);
    outer->addStretch(1);
    return page;
}

QWidget* TfrmSetup::buildUpdatePage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    lblAppVersion = new QLabel(page);
    lblRepoVersion = new QLabel(page);
    mmoWhatsNew = new QPlainTextEdit(page);
    mmoWhatsNew->setReadOnly(true);
    mmoWhatsNew->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    actDownload = new QAction(this);
    actUpdateApp = new QAction(this);
    bbnDownload = new QPushButton(page);
    bbnUpdateApp = new QPushButton(page);
    for (auto [button, action] : {std::pair{bbnDownload, actDownload}, std::pair{bbnUpdateApp, actUpdateApp}}) {
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
    }
    connect(actDownload, &QAction::triggered, this, &TfrmSetup::actDownloadExecute);
    connect(actUpdateApp, &QAction::triggered, this, &TfrmSetup::actUpdateAppExecute);
    outer->addWidget(lblAppVersion);
    outer->addWidget(lblRepoVersion);
    outer->addWidget(mmoWhatsNew, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(bbnDownload);
    row->addWidget(bbnUpdateApp);
    row->addStretch(1);
    outer->addLayout(row);
    return page;
}

void TfrmSetup::updateHelpKeyword()
{
    QWidget* front = pclSetup->currentWidget() == tsTimerPanel ? pclTimerPanel->currentWidget()
                                                                : pclGeneral->currentWidget();
    const QList<std::pair<QWidget*, const char*>> keywords{
        {tsColors, "HTML/setuptimercolors.html"},         {tsSounds, "HTML/setuptimersounds.html"},
        {tsMonitors, "HTML/setuptimermonitors.html"},     {tsCaptions, "HTML/setupgeneralcaptions.html"},
        {tsLanguage, "HTML/setupgenerallanguage.html"},   {tsWebServer, "HTML/setupgeneralwebserver.html"},
        {tsMail, "HTML/setupgeneralmail.html"},           {tsDatabase, "HTML/setupgeneraldatabase.html"},
        {tsUpdate, "HTML/setupgeneralupdate.html"},
    };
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
    for (int i = 0; i < 6; ++i)
        pclGeneral->setTabText(i, generalTabs[i]);

    grpColors->setTitle(rsColors);
    lblColorMain->setText(rsColumnMain);
    lblColorSingle->setText(rsColumnSingle);
    const QString colorTexts[] = {rsColorFontStatic, rsColorFontFlex, rsColorStatFont, rsColorStatBack, rsColorMainBack,
                                  rsColorTopBack,    rsColorMenuBack, rsColorPriceBack, rsColorPriceFont};
    for (int i = 0; i < colorLabels.size(); ++i)
        colorLabels[i]->setText(colorTexts[i]);
    for (ColorBox* b : mainColorBoxes + singleColorBoxes)
        b->Localize();
    bbnResetColors->setText(rsBtnReset);
    bbnResetColorsSingle->setText(rsBtnReset);

    grpSounds->setTitle(rsGrpSounds);
    lblSoundMain->setText(rsColumnMain);
    lblSoundSingle->setText(rsColumnSingle);
    lblBlind->setText(rsSoundBlind);
    lblMinute->setText(rsSoundMinute);
    lblSecond->setText(rsSoundSecond);
    for (QComboBox* b : {cbBlind, cbBlindSingle})
        b->setToolTip(rsHintSoundBlind);
    for (QComboBox* b : {cbMinute, cbMinuteSingle})
        b->setToolTip(rsHintSoundMinute);
    for (QComboBox* b : {cbSecond, cbSecondSingle})
        b->setToolTip(pasFormat(rsHintSoundSecond, {kBr}));
    for (QToolButton* t : {bbnTestBlind, bbnTestMinute, bbnTestSecond, bbnTestBlindSingle, bbnTestMinuteSingle,
                           bbnTestSecondSingle})
        t->setToolTip(rsHintSoundTest);
    bbnResetSounds->setText(rsBtnReset);
    bbnResetSoundsSingle->setText(rsBtnReset);

    grpMonitors->setTitle(rsGrpMonitors);
    grpMonitors->setToolTip(pasFormat(rsHintMonitors, {QString(rsTimerPanel)}));
    bbnUpdate->setText(rsBtnUpdate);
    bbnUpdate->setToolTip(rsHintMonitorUpdate);

    grpCoins->setTitle(rsGrpCoins);
    lblCoins->setText(rsLblCoins);
    lblHint->setText(rsCoinHint);
    sgCoins->item(1, 0)->setText(rsCoinValue);
    for (int c = 1; c <= 3; ++c)
        sgCoins->item(0, c)->setText(QString(rsCoinValue) + QLatin1Char(' ') + QString::number(c));
    grpNameLength->setTitle(rsName);
    lblNameLength->setText(rsLblNameLength);
    lblNameLength->setToolTip(rsHintNameLength);
    dneNameLength->setToolTip(rsHintNameLength);

    grpLanguage->setTitle(rsGrpLanguage);
    lblLanguage->setText(rsLblLanguage);
    {
        const QSignalBlocker block(cbLanguage);
        cbLanguage->clear();
        cbLanguage->addItems({rsGerman, rsEnglish});
        cbLanguage->setCurrentIndex(sLang == QLatin1String("de") || sLang.isEmpty() ? 0 : 1);
    }

    grpWebServer->setTitle(rsGrpWebServer);
    grpWebServer->setToolTip(rsHintWebServer);
    lblPort->setText(rsLblPort);
    dnePort->setToolTip(rsHintPort);
    lblPortHint->setText(rsHintPort);
    lblIP->setText(rsLblIPAddress);
    edtIP->setToolTip(rsHintIPAddress);
    bbnUpdateIP->setText(rsBtnUpdate);
    bbnUpdateIP->setToolTip(rsHintUpdateIP);

    grpLogin->setTitle(rsGrpLogin);
    lblUsername->setText(rsLblUsername);
    lblPassword->setText(rsLblPassword);
    edtPassword->setToolTip(rsHintPasswordKeyring);
    lblNoKeyring->setText(rsNoKeyring);
    grpServerIn->setTitle(rsGrpServerIn);
    lblServerIn->setText(rsLblServer);
    lblServerInAdress->setText(rsLblAdress);
    lblServerInPort->setText(rsLblPort);
    edtServerInAdress->setToolTip(pasFormat(rsHintServerIn, {kBr}));
    chkDeleteIMAP->setText(rsChkDeleteIMAP);
    chkDeleteIMAP->setToolTip(pasFormat(rsHintDeleteIMAP, {kBr}));
    grpServerOut->setTitle(rsGrpServerOut);
    lblServerOutAdress->setText(rsLblAdress);
    lblServerOutPort->setText(rsLblPort);
    edtServerOutAdress->setToolTip(rsHintServerOut);
    lblRealName->setText(rsLblRealName);
    lblRealName->setToolTip(rsHintRealName);
    lblReplyTo->setText(rsLblReplyTo);
    lblReplyTo->setToolTip(rsHintReplyTo);
    grpMailStructure->setTitle(rsGrpMailStructure);
    lblMailSubject->setText(rsLblSubject);
    lblMailSubject->setToolTip(rsHintSubject);
    lblLinesPerField->setText(rsLblLinesPerField);
    rbnMailOneLine->setText(rsOneLine);
    rbnMailTwoLines->setText(rsTwoLines);
    sgMailFields->setToolTip(pasFormat(rsHintMailFields, {kBr}));

    grpDatabase->setTitle(rsGrpDatabase);
    grpDatabase->setToolTip(pasFormat(rsHintDatabase, {kBr}));
    actDeleteDB->setText(rsBtnDelete);
    bbnDeleteDB->setText(rsBtnDelete);
    bbnDeleteDB->setToolTip(pasFormat(rsHintDeleteDB, {kBr}));
    lblDeleteDB->setText(rsLblDeleteDB);

    lblAppVersion->setText(pasFormat(rsAppVersion, {Updater ? Updater->AppVersion() : programVersion()}));
    lblRepoVersion->setText(pasFormat(rsRepoVersion, {Updater ? Updater->RepoVersion() : QString()}));
    bbnDownload->setText(rsBtnDownload);
    bbnDownload->setToolTip(pasFormat(rsHintDownload, {kBr}));
    bbnUpdateApp->setText(rsBtnUpdate);
    bbnUpdateApp->setToolTip(pasFormat(rsHintUpdateApp, {kBr}));

    if (m_showing) {
        fillColorBoxes(true, true);
        FillMonitorSelect();
    }
    nameFields();
}

void TfrmSetup::nameFields()
{
    const std::pair<QLabel*, QWidget*> buddies[] = {
        {lblNameLength, dneNameLength}, {lblLanguage, cbLanguage},       {lblPort, dnePort},
        {lblIP, edtIP},                 {lblUsername, edtUsername},      {lblPassword, edtPassword},
        {lblServerOutAdress, edtServerOutAdress}, {lblServerOutPort, dneServerOutPort},
        {lblRealName, edtRealName},     {lblReplyTo, edtReplyTo},        {lblMailSubject, edtMailSubject},
        {lblCoins, sgCoins},            {lblBlind, cbBlind},             {lblMinute, cbMinute},
        {lblSecond, cbSecond},          {lblServerInAdress, edtServerInAdress},
        {lblServerInPort, dneServerInPort},
    };
    for (const auto& [label, field] : buddies)
        label->setBuddy(field);
    const auto both = [](const QLabel* row, const QString& column) {
        return row->text().trimmed() + QStringLiteral(" (") + column.trimmed() + QLatin1Char(')');
    };
    cbBlindSingle->setAccessibleName(both(lblBlind, lblSoundSingle->text()));
    cbMinuteSingle->setAccessibleName(both(lblMinute, lblSoundSingle->text()));
    cbSecondSingle->setAccessibleName(both(lblSecond, lblSoundSingle->text()));
    // The sound tests and the resets of both columns: row and column name them.
    bbnTestBlind->setAccessibleName(both(lblBlind, lblSoundMain->text()));
    bbnTestMinute->setAccessibleName(both(lblMinute, lblSoundMain->text()));
    bbnTestSecond->setAccessibleName(both(lblSecond, lblSoundMain->text()));
    bbnTestBlindSingle->setAccessibleName(both(lblBlind, lblSoundSingle->text()));
    bbnTestMinuteSingle->setAccessibleName(both(lblMinute, lblSoundSingle->text()));
    bbnTestSecondSingle->setAccessibleName(both(lblSecond, lblSoundSingle->text()));
    bbnResetSounds->setAccessibleName(both(lblSoundMain, bbnResetSounds->text()));
    bbnResetSoundsSingle->setAccessibleName(both(lblSoundSingle, bbnResetSoundsSingle->text()));
    bbnResetColors->setAccessibleName(both(lblColorMain, bbnResetColors->text()));
    bbnResetColorsSingle->setAccessibleName(both(lblColorSingle, bbnResetColorsSingle->text()));
    mmoWhatsNew->setAccessibleName(rsAccWhatsNew);
    edtServerInAdressIMAP->setAccessibleName(both(lblServerInAdress, rbnIMAP->text()));
    dneServerInPortIMAP->setAccessibleName(both(lblServerInPort, rbnIMAP->text()));
    int single = 0;
    for (int i = 0; i < colorLabels.size() && i < mainColorBoxes.size(); ++i) {
        colorLabels[i]->setBuddy(mainColorBoxes[i]);
        if (kColorRows[i].single && single < singleColorBoxes.size())
            singleColorBoxes[single++]->setAccessibleName(both(colorLabels[i], lblColorSingle->text()));
    }
}

// ---------------------------------------------------------------- filling

void TfrmSetup::showEvent(QShowEvent* event)
{
    TIniForm::showEvent(event);
    if (event->spontaneous())
        return;
    LoadSettings();
    m_actionTimer->start();
}

void TfrmSetup::LoadSettings()
{
    m_showing = true;
    m_serverRestarted = false;
    m_serverPortAtFill = WebServerPort ? WebServerPort() : 0;
    m_ledger.Clear();
    if (MainClock)
        m_ledger.Begin(PreviewLedger::MainClock, PreviewLedger::MainClockOptions(*MainClock));
    if (SingleClock)
        m_ledger.Begin(PreviewLedger::SingleClock, PreviewLedger::SingleClockOptions(*SingleClock));

    // 1. sound names
    m_sounds.Clear();
    for (QComboBox* b : soundBoxes())
        b->clear();
    try {
        if (dmBrelvantix)
            m_sounds.Load(dmBrelvantix->db());
    } catch (const DbError&) {
        MsgDialog(QString(), pasFormat(rsErrorLoading, {QString(rsSounds)}), mtError, {mbOK});
    }
    // 2. the INI options
    LoadIniSettings();
    sLangOld = sLang;
    // 3. sound boxes
    fillSoundBoxes(true, true);
    // 4. the Settings row
    loadMailPage();
    // 5. coins
    for (int i = 0; i < 3; ++i)
        coinEdits[i]->setText(QStringList{sCoin1, sCoin2, sCoin3}[i]);
    // 6. colour boxes
    fillColorBoxes(true, true);
    // 7. - 10.
    dneNameLength->setText(QString::number(iNameLength));
    {
        const QSignalBlocker block(cbLanguage);
        cbLanguage->setCurrentIndex(sLang == QLatin1String("de") ? 0 : 1);
    }
    FillMonitorSelect();
    dnePort->setText(sPort);
    Q_EMIT OnChangePort(this, dnePort->text());
    edtIP->setText(sIPAddress);
    lblAppVersion->setText(pasFormat(rsAppVersion, {Updater->AppVersion()}));
    lblRepoVersion->setText(pasFormat(rsRepoVersion, {Updater->RepoVersion()}));
    if (pclSetup->currentWidget() == tsGeneral && pclGeneral->currentWidget() == tsUpdate)
        ShowUpdatePage();
    UpdateActions();
}

QList<QComboBox*> TfrmSetup::soundBoxes() const
{
    return {cbBlind, cbMinute, cbSecond, cbBlindSingle, cbMinuteSingle, cbSecondSingle};
}

QString& TfrmSetup::soundField(QComboBox* box)
{
    QString* fields[] = {&fnSoundNewLevel,       &fnSoundLastMinute,       &fnSoundLastSecond,
                         &fnSoundNewLevelSingle, &fnSoundLastMinuteSingle, &fnSoundLastSecondSingle};
    return *fields[soundBoxes().indexOf(box)];
}

TColor& TfrmSetup::colorField(ColorBox* box)
{
    const int main = mainColorBoxes.indexOf(box);
    if (main >= 0)
        return this->*(kColorRows[main].mainField);
    return this->*(kColorRows[singleColorBoxes.indexOf(box)].singleField);
}

void TfrmSetup::fillSoundBoxes(bool main, bool single)
{
    const QList<QComboBox*> boxes = soundBoxes();
    for (int i = 0; i < boxes.size(); ++i) {
        if ((i < 3 && !main) || (i >= 3 && !single))
            continue;
        QComboBox* box = boxes[i];
        // A file without a row in Sounds is offered under its file name.
        const QString name = m_sounds.NameFor(soundField(box));
        const QSignalBlocker block(box);
        box->clear();
        box->addItems(m_sounds.Names());
        box->setCurrentIndex(box->findText(name));
    }
    for (int i = 0; i < boxes.size(); ++i)
        if ((i < 3 && main) || (i >= 3 && single))
            sendSound(boxes[i]);
}

void TfrmSetup::fillColorBoxes(bool main, bool single)
{
    if (main)
        for (ColorBox* b : mainColorBoxes)
            b->setColor(colorField(b));
    if (single)
        for (ColorBox* b : singleColorBoxes)
            b->setColor(colorField(b));
}

void TfrmSetup::FillMonitorSelect()
{
    for (QAbstractButton* b : monitorButtons->buttons()) {
        monitorButtons->removeButton(b);
        delete b;
    }
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (int i = 0; i < screens.size(); ++i) {
        const QRect g = screens[i]->geometry();
        auto* b = new QRadioButton(pasFormat(rsMonitor, {i + 1, g.width(), g.height()}), grpMonitors);
        monitorButtons->addButton(b, i);
        grpMonitors->layout()->addWidget(b);
    }
    if (MonitorTimer > int(screens.size()) - 1)
        MonitorTimer = 0;
    if (QAbstractButton* b = monitorButtons->button(MonitorTimer))
        b->setChecked(true);
}

void TfrmSetup::loadMailPage()
{
    m_loadedRow = SettingsRow();
    m_passwordShown = false;
    lblNoKeyring->hide();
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
            lblNoKeyring->show();
        }
        m_loadedRow.LegacyPassword.clear();
    }
    edtUsername->setText(r.Username);
    const PasswordStore::Result stored = passwords().Lookup(r.Username);
    if (stored.status == PasswordStore::Status::Failed)
        lblNoKeyring->show();
    m_passwordShown = stored.ok();
    edtPassword->setText(m_passwordShown ? kStoredMask : QString());
    edtPassword->setModified(false);
    {
        const QSignalBlocker b1(rbnPOP3), b2(rbnIMAP);
        rbnPOP3->setChecked(r.POP3);
        rbnIMAP->setChecked(!r.POP3);
    }
    applyPop3Choice();
    edtServerInAdress->setText(r.Mail_In_Adress);
    dneServerInPort->setText(SettingsRow::PortToText(r.Mail_In_Port));
    edtServerInAdressIMAP->setText(r.IMAP_Adress);
    dneServerInPortIMAP->setText(SettingsRow::PortToText(r.IMAP_Port));
    chkDeleteIMAP->setChecked(r.IMAP_Delete_Mails);
    edtServerOutAdress->setText(r.SMTP_Adress);
    dneServerOutPort->setText(SettingsRow::PortToText(r.SMTP_Port));
    edtRealName->setText(r.SMTP_SenderName);
    edtReplyTo->setText(r.SMTP_ReplyTo);
    edtMailSubject->setText(r.EMail_Subject_Filter);
    // The layout first: switching it reads the labels out of the grid.
    rbnMailOneLine->setChecked(r.EMail_Lines_Filter == 1);
    rbnMailTwoLines->setChecked(r.EMail_Lines_Filter != 1);
    sMailFieldForname = r.EMail_Forname_Filter;
    sMailFieldName = r.EMail_Name_Filter;
    sMailFieldSender = r.EMail_Adress_Filter;
    SetMailFields();
}

void TfrmSetup::applyPop3Choice()
{
    const bool pop3 = rbnPOP3->isChecked();
    edtServerInAdress->setEnabled(pop3);
    dneServerInPort->setEnabled(pop3);
    edtServerInAdressIMAP->setEnabled(!pop3);
    dneServerInPortIMAP->setEnabled(!pop3);
    chkDeleteIMAP->setEnabled(!pop3);
}

bool TfrmSetup::IsCellLocked(int row, int column) const
{
    if (sgMailFields->rowCount() > 3)
        return column == 0 && (row == 1 || row == 3 || row == 5);
    return column == 1 && row >= 0 && row <= 2;
}

void TfrmSetup::SetMailFields()
{
    const QString labels[] = {sMailFieldForname, sMailFieldName, sMailFieldSender};
    const QString examples[] = {QStringLiteral("Max"), QStringLiteral("Mustermann"),
                                QStringLiteral("max.mustermann@example.com")};
    const bool one = rbnMailOneLine->isChecked();
    sgMailFields->clear();
    sgMailFields->setColumnCount(one ? 2 : 1);
    sgMailFields->setRowCount(one ? 3 : 6);
    for (int i = 0; i < 3; ++i) {
        auto* label = new QTableWidgetItem(labels[i]);
        auto* example = new QTableWidgetItem(examples[i]);
        // An example cell can be neither selected nor edited; it is drawn silver.
        example->setFlags(Qt::ItemIsEnabled);
        example->setBackground(QColor(0xC0, 0xC0, 0xC0));
        if (one) {
            sgMailFields->setItem(i, 0, label);
            sgMailFields->setItem(i, 1, example);
        } else {
            sgMailFields->setItem(2 * i, 0, label);
            sgMailFields->setItem(2 * i + 1, 0, example);
        }
    }
    sgMailFields->setColumnWidth(0, one ? 110 : 240);
}

void TfrmSetup::UpdateMailFields()
{
    const bool two = sgMailFields->rowCount() > 3;
    const auto text = [this](int row) {
        const QTableWidgetItem* item = sgMailFields->item(row, 0);
        return item ? item->text() : QString();
    };
    sMailFieldForname = text(0);
    sMailFieldName = text(two ? 2 : 1);
    sMailFieldSender = text(two ? 4 : 2);
}

// ---------------------------------------------------------------- live preview

void TfrmSetup::sendColor(ColorBox* box, TColor color)
{
    if (!m_showing || m_quiet)
        return;
    const bool single = singleColorBoxes.contains(box);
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
    m_ledger.Sent(PreviewLedger::ClockOfBox(box->objectName()), box->objectName(), file);
    Q_EMIT OnChangeSound(box, file);
}

void TfrmSetup::sendMonitor(int index)
{
    if (!m_showing)
        return;
    m_ledger.Sent(PreviewLedger::MainClock, kMonitorKey, index);
    m_ledger.Sent(PreviewLedger::SingleClock, kMonitorKey, index);
    Q_EMIT OnChangeMonitor(this, index);
    Q_EMIT OnChangeMonitorSingle(this, index);
}

void TfrmSetup::sendRestores()
{
    for (const PreviewLedger::Restore& r : m_ledger.Restores()) {
        const bool single = r.clock == PreviewLedger::SingleClock;
        if (r.key == kMonitorKey) {
            if (single)
                Q_EMIT OnChangeMonitorSingle(this, r.value.toInt());
            else
                Q_EMIT OnChangeMonitor(this, r.value.toInt());
            continue;
        }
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
    Play(GetFile(box->currentText()));
}

bool TfrmSetup::confirmYesNo(const QString& title, const QString& text)
{
    // These questions reset or delete: a stray Enter answers No, as Escape does.
    return MsgDialog(title, text, mtConfirmation, {mbYes, mbNo}, mbNo) == mrYes;
}

void TfrmSetup::resetColors(bool single)
{
    if (!confirmYesNo(rsTitleResetStandard, pasFormat(rsMsgResetStandard, {QString(rsColors), kBr, QString(rsColors)})))
        return;
    if (single)
        DefaultColorsSingle();
    else
        DefaultColorsMain();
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
    fillSoundBoxes(!single, single);
}

void TfrmSetup::cbLanguageChange()
{
    BackupChanges();
    if (POLocalizer)
        POLocalizer->Localize(sLang, pnPoFiles);
}

// ---------------------------------------------------------------- backup, save, cancel

void TfrmSetup::BackupChanges()
{
    if (QAbstractButton* b = monitorButtons->checkedButton())
        MonitorTimer = monitorButtons->id(b);
    for (QComboBox* box : soundBoxes())
        soundField(box) = GetFile(box->currentText());
    sPort = dnePort->text();
    sIPAddress = edtIP->text();
    sCoin1 = coinEdits[0]->text();
    sCoin2 = coinEdits[1]->text();
    sCoin3 = coinEdits[2]->text();
    bool ok = false;
    const int length = dneNameLength->text().trimmed().toInt(&ok);
    if (ok && length >= 0 && length <= 999)
        iNameLength = length;
    for (ColorBox* b : mainColorBoxes + singleColorBoxes)
        colorField(b) = b->color();
    sLang = cbLanguage->currentIndex() == 0 ? QStringLiteral("de") : QStringLiteral("en");
}

SettingsRow TfrmSetup::mailRowFromControls()
{
    SettingsRow r;
    r.Username = edtUsername->text();
    r.POP3 = rbnPOP3->isChecked();
    r.Mail_In_Adress = edtServerInAdress->text();
    r.Mail_In_Port = SettingsRow::PortFromText(dneServerInPort->text());
    r.IMAP_Adress = edtServerInAdressIMAP->text();
    r.IMAP_Port = SettingsRow::PortFromText(dneServerInPortIMAP->text());
    r.IMAP_Delete_Mails = chkDeleteIMAP->isChecked();
    r.SMTP_Adress = edtServerOutAdress->text();
    r.SMTP_Port = SettingsRow::PortFromText(dneServerOutPort->text());
    r.SMTP_SenderName = edtRealName->text();
    r.SMTP_ReplyTo = edtReplyTo->text();
    r.EMail_Subject_Filter = edtMailSubject->text();
    r.EMail_Lines_Filter = rbnMailOneLine->isChecked() ? 1 : 2;
    UpdateMailFields();
    r.EMail_Forname_Filter = sMailFieldForname;
    r.EMail_Name_Filter = sMailFieldName;
    r.EMail_Adress_Filter = sMailFieldSender;
    return r;
}

bool TfrmSetup::savePassword(const QString& oldUser, const QString& newUser)
{
    MailPassword& store = passwords();
    PasswordStore::Result written;
    if (edtPassword->isModified()) {
        if (edtPassword->text().isEmpty()) {
            store.Remove(oldUser);
            if (newUser != oldUser)
                store.Remove(newUser);
        } else {
            written = store.Set(newUser, edtPassword->text());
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
    return written.status != PasswordStore::Status::Failed;
}

bool TfrmSetup::bbnSaveClick()
{
    // Checks first: nothing is written while one fails.
    bool ok = false;
    const uint port = dnePort->text().trimmed().toUInt(&ok);
    if (!ok || port < 1 || port > 65535) {
        MsgDialog(rsFrmSetup, rsMsgInvalidPort, mtError, {mbOK});
        pclSetup->setCurrentWidget(tsGeneral);
        pclGeneral->setCurrentWidget(tsWebServer);
        dnePort->setFocus();
        return false;
    }
    if (dneNameLength->text().trimmed().toInt() == 0)
        dneNameLength->setText(QStringLiteral("1"));

    // A changed port is opened now, keeping what the server knows of the games.
    if (RestartWebServer && WebServerPort && WebServerPort() != port) {
        m_serverRestarted = true;
        const Outcome restarted = RestartWebServer(quint16(port));
        if (!restarted.ok()) {
            MsgDialog(rsFrmSetup, pasFormat(rsMsgPortNotAvailable, {QString::number(port), restarted.error()}), mtError,
                      {mbOK});
            return false;
        }
    }

    // All or nothing: the INI file first (written whole or not at all), then
    // the Settings row; when the row cannot be stored the file is put back.
    const SettingsRow row = mailRowFromControls();
    BackupChanges();
    MarkIniChangedSinceLoad();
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
            if (!RestoreIni(iniBefore))
                text += QStringLiteral("\n\n") + IniSaveFailure();
            MsgDialog(rsFrmSetup, text, mtError, {mbOK});
            return false;
        }
    }
    if (!savePassword(m_loadedRow.Username, row.Username)) {
        lblNoKeyring->show();
        MsgDialog(rsFrmSetup, rsNoKeyring, mtWarning, {mbOK});
    }
    m_loadedRow = row;
    edtPassword->setModified(false);

    Q_EMIT OnChangeNameLength(this, iNameLength);
    Q_EMIT OnChangeCoin(this, sCoin1, sCoin2, sCoin3);
    m_ledger.Clear();
    m_serverRestarted = false;
    accept();
    return true;
}

void TfrmSetup::bbnCancelClick()
{
    if (sLang != sLangOld || cbLanguage->currentIndex() != (sLangOld == QLatin1String("de") ? 0 : 1)) {
        sLang = sLangOld;
        if (POLocalizer)
            POLocalizer->Localize(sLangOld, pnPoFiles);
    }
    // A port opened by a Save that did not finish is given up again: the
    // server goes back to the port it had, or stops when it had none.
    if (m_serverRestarted) {
        if (m_serverPortAtFill != 0 && RestartWebServer)
            RestartWebServer(m_serverPortAtFill);
        else if (m_serverPortAtFill == 0 && StopWebServer)
            StopWebServer();
    }
    m_serverRestarted = false;

    LoadIniSettings();
    m_quiet = true;
    fillColorBoxes(true, true);
    fillSoundBoxes(true, true);
    m_quiet = false;
    sendRestores();
    Q_EMIT OnChangeIP(this, sIPAddress);
    Q_EMIT OnChangePort(this, sPort);
    m_ledger.Clear();
    QDialog::reject();
}

void TfrmSetup::reject()
{
    // Escape and the window's close run Cancel.
    bbnCancelClick();
}

void TfrmSetup::done(int result)
{
    m_showing = false;
    m_actionTimer->stop();
    TIniForm::done(result);
}

// ---------------------------------------------------------------- database and update

void TfrmSetup::UpdateActions()
{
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
    actDeleteDB->setEnabled(!otherVisible && dmBrelvantix);
    actDownload->setEnabled(Updater && Updater->DownloadNecessary() && !fDownloadInProgress);
    actUpdateApp->setEnabled(Updater && Updater->UpdatePossible() && !otherVisible);
}

void TfrmSetup::ShowUpdatePage()
{
    lblRepoVersion->setText(pasFormat(rsRepoVersion, {Updater->RepoVersion()}));
    if (Updater->DownloadNecessary() || Updater->UpdatePossible()) {
        mmoWhatsNew->clear();
        const QString file = Updater->WhatsNewFile();
        QFile f(file);
        if (!file.isEmpty() && f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QTextStream in(&f);
            mmoWhatsNew->setPlainText(in.readAll());
        } else {
            mmoWhatsNew->setPlainText(QString(rsErrNoWhatsNewFile) + QLatin1Char('\n') + QString(rsWhatsNewPath) + file);
        }
    }
    UpdateActions();
}

void TfrmSetup::actDownloadExecute()
{
    if (!Updater->DownloadNecessary() || fDownloadInProgress)
        return;
    fDownloadInProgress = true;
    Updater->DownloadNewVersion();
    UpdateActions();
}

void TfrmSetup::actUpdateAppExecute()
{
    UpdateActions();
    if (actUpdateApp->isEnabled())
        Updater->UpdateToNewVersion();
}

void TfrmSetup::actDeleteDBExecute()
{
    UpdateActions();
    if (!actDeleteDB->isEnabled() || !dmBrelvantix)
        return;
    if (!confirmYesNo(rsTitleDeleteDB, pasFormat(rsMsgDeleteDB, {kBr, kBr + kBr, kBr + kBr})))
        return;
    if (!confirmYesNo(rsTitleDeleteDB, pasFormat(rsMsgDeleteDBSure, {kBr + kBr, kBr + kBr, kBr + kBr})))
        return;
    DatabaseReset reset;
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
