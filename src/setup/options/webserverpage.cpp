/*
 * Shows the web server port in an edit field and this computer's address in a read-only field.
 * Load and Save copy both texts to and from a TIniForm unchanged, so a port that is out of range
 * is still stored; Port() is the validating reading. Typing in the port field is forwarded as
 * portEdited. The update button fetches the address with GetIPAddress, shows it and reports it
 * through addressRefreshed.
 */
#include "setup/options/webserverpage.h"

#include "setup/options/optionsfields.h"
#include "setup/options/rsprogramoptions.h"

#include "core/constants.h"
#include "core/iniform.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

WebServerPage::WebServerPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsWebServer"));
    auto* outer = new QVBoxLayout(this);
    grpWebServer = new QGroupBox(this);
    auto* grid = new QGridLayout(grpWebServer);
    lblPort = new QLabel(grpWebServer);
    lblPort->setObjectName(QStringLiteral("lblPort"));
    dnePort = OptionsFields::NumberEdit(grpWebServer, 5, 65535);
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
    connect(dnePort, &QLineEdit::textChanged, this, &WebServerPage::portEdited);
    // The signal carries the field's text after setText, that is, the address just shown.
    connect(bbnUpdateIP, &QPushButton::clicked, this, [this] {
        edtIP->setText(GetIPAddress());
        Q_EMIT addressRefreshed(edtIP->text());
    });
    outer->addWidget(grpWebServer);
    outer->addStretch(1);
}

void WebServerPage::Localize()
{
    grpWebServer->setTitle(rsGrpWebServer);
    grpWebServer->setToolTip(rsHintWebServer);
    lblPort->setText(rsLblPort);
    dnePort->setToolTip(rsHintPort);
    // The same hint text serves as the port field's tooltip and as the wrapped label beside it.
    lblPortHint->setText(rsHintPort);
    lblIP->setText(rsLblIPAddress);
    edtIP->setToolTip(rsHintIPAddress);
    bbnUpdateIP->setText(rsBtnUpdate);
    bbnUpdateIP->setToolTip(rsHintUpdateIP);
    lblPort->setBuddy(dnePort);
    lblIP->setBuddy(edtIP);
}

void WebServerPage::Load(const TIniForm& settings)
{
    dnePort->setText(settings.sPort);
    edtIP->setText(settings.sIPAddress);
}

void WebServerPage::Save(TIniForm& settings) const
{
    settings.sPort = dnePort->text();
    settings.sIPAddress = edtIP->text();
}

QString WebServerPage::PortText() const
{
    return dnePort->text();
}

std::optional<quint16> WebServerPage::Port() const
{
    bool ok = false;
    const uint port = dnePort->text().trimmed().toUInt(&ok);
    // Text that toUInt cannot read, such as "-1" or "", fails; "0" and "70000" parse but fall
    // outside the range. All of them give nullopt.
    if (!ok || port < 1 || port > 65535)
        return std::nullopt;
    return quint16(port);
}

void WebServerPage::FocusPort()
{
    dnePort->setFocus();
}
