/*
 * Lays out two version labels, a read-only notes box and two buttons, each button driven by an
 * action. A click triggers the action, and the action's triggered signal is forwarded as
 * downloadRequested or installRequested. Whenever an action changes, its button copies the
 * action's enabled state, so SetAllowed and InstallAllowed work on the actions alone.
 */
#include "setup/options/updatepage.h"

#include "setup/options/optionsfields.h"
#include "setup/options/rsprogramoptions.h"

#include "core/pasformat.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

UpdatePage::UpdatePage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsUpdate"));
    auto* outer = new QVBoxLayout(this);
    lblAppVersion = new QLabel(this);
    lblRepoVersion = new QLabel(this);
    lblRepoVersion->setObjectName(QStringLiteral("lblRepoVersion"));
    mmoWhatsNew = new QPlainTextEdit(this);
    mmoWhatsNew->setObjectName(QStringLiteral("mmoWhatsNew"));
    mmoWhatsNew->setReadOnly(true);
    mmoWhatsNew->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    actDownload = new QAction(this);
    actDownload->setObjectName(QStringLiteral("actDownload"));
    actUpdateApp = new QAction(this);
    actUpdateApp->setObjectName(QStringLiteral("actUpdateApp"));
    bbnDownload = new QPushButton(this);
    bbnDownload->setObjectName(QStringLiteral("bbnDownload"));
    bbnUpdateApp = new QPushButton(this);
    bbnUpdateApp->setObjectName(QStringLiteral("bbnUpdateApp"));
    // Each pair is copied by value into the lambda, so each connection keeps its own button and
    // action.
    for (auto [button, action] : {std::pair{bbnDownload, actDownload}, std::pair{bbnUpdateApp, actUpdateApp}}) {
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        // QAction::changed fires for enabling among other property changes; the button follows
        // only isEnabled.
        connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
    }
    connect(actDownload, &QAction::triggered, this, &UpdatePage::downloadRequested);
    connect(actUpdateApp, &QAction::triggered, this, &UpdatePage::installRequested);
    outer->addWidget(lblAppVersion);
    outer->addWidget(lblRepoVersion);
    outer->addWidget(mmoWhatsNew, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(bbnDownload);
    row->addWidget(bbnUpdateApp);
    row->addStretch(1);
    outer->addLayout(row);
}

void UpdatePage::Localize()
{
    using OptionsFields::kBr;
    bbnDownload->setText(rsBtnDownload);
    bbnDownload->setToolTip(pasFormat(rsHintDownload, {kBr}));
    bbnUpdateApp->setText(rsBtnUpdate);
    bbnUpdateApp->setToolTip(pasFormat(rsHintUpdateApp, {kBr}));
    mmoWhatsNew->setAccessibleName(rsAccWhatsNew);
}

void UpdatePage::ShowAppVersion(const QString& version)
{
    // The version fills the placeholder of the localized caption.
    lblAppVersion->setText(pasFormat(rsAppVersion, {version}));
}

void UpdatePage::ShowRepoVersion(const QString& version)
{
    lblRepoVersion->setText(pasFormat(rsRepoVersion, {version}));
}

void UpdatePage::ShowNotes(const QString& text)
{
    mmoWhatsNew->setPlainText(text);
}

void UpdatePage::SetAllowed(bool download, bool install)
{
    // Setting the action's state is enough; the changed connection made in the constructor updates
    // the buttons.
    actDownload->setEnabled(download);
    actUpdateApp->setEnabled(install);
}

bool UpdatePage::InstallAllowed() const
{
    // Reads the action, which the button mirrors.
    return actUpdateApp->isEnabled();
}
