/*
 * Builds the mail account page in four group boxes and moves its values between the widgets and a
 * SettingsRow: Load fills every field, and Save builds a fresh row from them. The password stays
 * out of the row and is tracked by the line edit's modified flag, which Load and PasswordStored
 * clear and TypedPassword reads. The grid sgMailFields shows the three field labels in a one-line
 * or two-line layout. The labels are cached in sMailFieldForname, sMailFieldName and
 * sMailFieldSender, and each layout switch first reads them out of the old grid and then rebuilds
 * the grid from the cache.
 */
#include "setup/options/mailaccountpage.h"

#include "setup/options/optionsfields.h"
#include "setup/options/rsprogramoptions.h"

#include "core/pasformat.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace {
// Shown in the password field when a password is stored; never the password.
const QString kStoredMask = QStringLiteral("\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022");

// Sets the Qt object name and returns the widget, so a field is created and named in one
// expression.
template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}
}

MailAccountPage::MailAccountPage(QWidget* parent) : QWidget(parent)
{
    using OptionsFields::NumberEdit;
    setObjectName(QStringLiteral("tsMail"));
    auto* outer = new QGridLayout(this);

    grpLogin = new QGroupBox(this);
    auto* login = new QGridLayout(grpLogin);
    lblUsername = new QLabel(grpLogin);
    edtUsername = named(new QLineEdit(grpLogin), "edtUsername");
    lblPassword = new QLabel(grpLogin);
    edtPassword = named(new QLineEdit(grpLogin), "edtPassword");
    edtPassword->setEchoMode(QLineEdit::Password);
    lblNoKeyring = OptionsFields::WarningLabel(grpLogin);
    lblNoKeyring->hide();
    login->addWidget(lblUsername, 0, 0);
    login->addWidget(edtUsername, 0, 1);
    login->addWidget(lblPassword, 1, 0);
    login->addWidget(edtPassword, 1, 1);
    login->addWidget(lblNoKeyring, 2, 0, 1, 2);
    outer->addWidget(grpLogin, 0, 0);

    grpServerIn = new QGroupBox(this);
    auto* in = new QGridLayout(grpServerIn);
    lblServerIn = new QLabel(grpServerIn);
    lblServerInAdress = new QLabel(grpServerIn);
    lblServerInPort = new QLabel(grpServerIn);
    // The protocol names are fixed and not localized. Both buttons share grpServerIn as parent, so
    // Qt's auto-exclusivity keeps at most one of them checked.
    rbnPOP3 = named(new QRadioButton(QStringLiteral("POP3"), grpServerIn), "rbnPOP3");
    rbnIMAP = named(new QRadioButton(QStringLiteral("IMAP"), grpServerIn), "rbnIMAP");
    edtServerInAdress = named(new QLineEdit(grpServerIn), "edtServerInAdress");
    // Up to five digits, values 0 to 65535 per the validator. The field may also be empty, and
    // Save hands that to PortFromText.
    dneServerInPort = named(NumberEdit(grpServerIn, 5, 65535), "dneServerInPort");
    edtServerInAdressIMAP = named(new QLineEdit(grpServerIn), "edtServerInAdressIMAP");
    dneServerInPortIMAP = named(NumberEdit(grpServerIn, 5, 65535), "dneServerInPortIMAP");
    chkDeleteIMAP = named(new QCheckBox(grpServerIn), "chkDeleteIMAP");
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
    // toggled fires on both check and uncheck, so this one connection also reacts when IMAP is
    // chosen and POP3 gets unchecked.
    connect(rbnPOP3, &QRadioButton::toggled, this, &MailAccountPage::applyPop3Choice);
    // textChanged also fires on programmatic setText, so Load emits portEdited for each port
    // field.
    for (QLineEdit* e : {dneServerInPort, dneServerInPortIMAP})
        connect(e, &QLineEdit::textChanged, this, &MailAccountPage::portEdited);
    outer->addWidget(grpServerIn, 1, 0);

    grpServerOut = new QGroupBox(this);
    auto* out = new QGridLayout(grpServerOut);
    lblServerOutAdress = new QLabel(grpServerOut);
    lblServerOutPort = new QLabel(grpServerOut);
    edtServerOutAdress = named(new QLineEdit(grpServerOut), "edtServerOutAdress");
    dneServerOutPort = named(NumberEdit(grpServerOut, 5, 65535), "dneServerOutPort");
    lblRealName = new QLabel(grpServerOut);
    edtRealName = named(new QLineEdit(grpServerOut), "edtRealName");
    lblReplyTo = new QLabel(grpServerOut);
    edtReplyTo = named(new QLineEdit(grpServerOut), "edtReplyTo");
    out->addWidget(lblServerOutAdress, 0, 0);
    out->addWidget(edtServerOutAdress, 0, 1);
    out->addWidget(lblServerOutPort, 0, 2);
    out->addWidget(dneServerOutPort, 0, 3);
    out->addWidget(lblRealName, 1, 0);
    out->addWidget(edtRealName, 1, 1, 1, 3);
    out->addWidget(lblReplyTo, 2, 0);
    out->addWidget(edtReplyTo, 2, 1, 1, 3);
    connect(dneServerOutPort, &QLineEdit::textChanged, this, &MailAccountPage::portEdited);
    outer->addWidget(grpServerOut, 2, 0);

    grpMailStructure = new QGroupBox(this);
    auto* structure = new QGridLayout(grpMailStructure);
    lblMailSubject = new QLabel(grpMailStructure);
    edtMailSubject = named(new QLineEdit(grpMailStructure), "edtMailSubject");
    lblLinesPerField = new QLabel(grpMailStructure);
    rbnMailOneLine = named(new QRadioButton(grpMailStructure), "rbnMailOneLine");
    rbnMailTwoLines = named(new QRadioButton(grpMailStructure), "rbnMailTwoLines");
    sgMailFields = named(new QTableWidget(grpMailStructure), "sgMailFields");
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
    // The group is exclusive, so a switch emits buttonToggled twice: unchecked for the old button,
    // checked for the new one. Acting only on the checked call rebuilds the grid once per switch.
    auto* linesGroup = new QButtonGroup(grpMailStructure);
    linesGroup->addButton(rbnMailOneLine);
    linesGroup->addButton(rbnMailTwoLines);
    connect(linesGroup, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool checked) {
        if (!checked)
            return;
        // The labels must be read while the grid still has the old layout, whose row count
        // UpdateMailFields uses to find them. Only then is the grid rebuilt in the new layout. In
        // the reverse order, edits typed into the grid would be lost.
        UpdateMailFields();
        SetMailFields();
    });
    outer->addWidget(grpMailStructure, 0, 1, 3, 1);
}

void MailAccountPage::Localize()
{
    using OptionsFields::kBr;
    grpLogin->setTitle(rsGrpLogin);
    lblUsername->setText(rsLblUsername);
    lblPassword->setText(rsLblPassword);
    edtPassword->setToolTip(rsHintPasswordKeyring);
    lblNoKeyring->setText(rsNoKeyring);
    grpServerIn->setTitle(rsGrpServerIn);
    lblServerIn->setText(rsLblServer);
    lblServerInAdress->setText(rsLblAdress);
    lblServerInPort->setText(rsLblPort);
    // pasFormat fills each %s of these hints with kBr, putting a line break into the tooltip.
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

    // Each field is named by its label; the IMAP fields by their column's
    // label and their row's choice.
    const std::pair<QLabel*, QWidget*> buddies[] = {
        {lblUsername, edtUsername},         {lblPassword, edtPassword},
        {lblServerOutAdress, edtServerOutAdress}, {lblServerOutPort, dneServerOutPort},
        {lblRealName, edtRealName},         {lblReplyTo, edtReplyTo},
        {lblMailSubject, edtMailSubject},   {lblServerInAdress, edtServerInAdress},
        {lblServerInPort, dneServerInPort},
    };
    for (const auto& [label, field] : buddies)
        label->setBuddy(field);
    // The IMAP fields have no label of their own. Each gets an accessible name built from the
    // current texts: label "Adresse" and button "IMAP" give "Adresse (IMAP)". It reads the texts
    // set above, so it must come after them.
    const auto both = OptionsFields::RowAndColumn;
    edtServerInAdressIMAP->setAccessibleName(both(lblServerInAdress, rbnIMAP->text()));
    dneServerInPortIMAP->setAccessibleName(both(lblServerInPort, rbnIMAP->text()));
}

void MailAccountPage::Load(const SettingsRow& r, bool passwordStored)
{
    edtUsername->setText(r.Username);
    // The field shows kStoredMask when a password is stored and stays empty otherwise; the real
    // password is never loaded.
    edtPassword->setText(passwordStored ? kStoredMask : QString());
    // The field counts as untouched from here on, so TypedPassword reports nothing until the user
    // edits it, and the mask never counts as typed.
    edtPassword->setModified(false);
    {
        // Signals are blocked while both buttons are set, so applyPop3Choice is not called
        // halfway. It is then called once by hand, because the blocked toggled signal will not
        // call it.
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
    // Any value other than 1, such as 0 or 2, selects two lines. If this changes the layout, the
    // group's handler rebuilds the grid from the old labels. Those labels are overwritten below
    // and the grid is built again, which also covers an unchanged layout, where no signal fires.
    rbnMailTwoLines->setChecked(r.EMail_Lines_Filter != 1);
    sMailFieldForname = r.EMail_Forname_Filter;
    sMailFieldName = r.EMail_Name_Filter;
    sMailFieldSender = r.EMail_Adress_Filter;
    SetMailFields();
}

// Not const: UpdateMailFields first pulls the labels edited in the grid into the cache, so edits
// since the last layout switch reach the row.
SettingsRow MailAccountPage::Save()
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

std::optional<QString> MailAccountPage::TypedPassword() const
{
    if (!edtPassword->isModified())
        return std::nullopt;
    return edtPassword->text();
}

void MailAccountPage::PasswordStored()
{
    edtPassword->setModified(false);
}

void MailAccountPage::ShowNoKeyring(bool shown)
{
    lblNoKeyring->setVisible(shown);
}

void MailAccountPage::applyPop3Choice()
{
    const bool pop3 = rbnPOP3->isChecked();
    edtServerInAdress->setEnabled(pop3);
    dneServerInPort->setEnabled(pop3);
    edtServerInAdressIMAP->setEnabled(!pop3);
    dneServerInPortIMAP->setEnabled(!pop3);
    chkDeleteIMAP->setEnabled(!pop3);
}

bool MailAccountPage::IsCellLocked(int row, int column) const
{
    // The layout is told by row count, as in UpdateMailFields. Six rows mean two lines per field,
    // with examples at rows 1, 3 and 5 of column 0; otherwise examples fill column 1 of rows 0 to
    // 2. With six rows, cell (3, 0) is locked and (2, 0) is not.
    if (sgMailFields->rowCount() > 3)
        return column == 0 && (row == 1 || row == 3 || row == 5);
    return column == 1 && row >= 0 && row <= 2;
}

void MailAccountPage::SetMailFields()
{
    // The labels come from the cache, not from the grid, so the cache must be current before this
    // runs.
    const QString labels[] = {sMailFieldForname, sMailFieldName, sMailFieldSender};
    const QString examples[] = {QStringLiteral("Max"), QStringLiteral("Mustermann"),
                                QStringLiteral("max.mustermann@example.com")};
    const bool one = rbnMailOneLine->isChecked();
    // clear removes every item. The counts are then set for the chosen layout: 3 rows by 2 columns
    // for one line, 6 rows by 1 column for two.
    sgMailFields->clear();
    sgMailFields->setColumnCount(one ? 2 : 1);
    sgMailFields->setRowCount(one ? 3 : 6);
    for (int i = 0; i < 3; ++i) {
        // Label items keep the default flags, so they can be edited in place. Such edits live only
        // in the grid until UpdateMailFields copies them into the cache.
        auto* label = new QTableWidgetItem(labels[i]);
        auto* example = new QTableWidgetItem(examples[i]);
        // An example cell can be neither selected nor edited; it is drawn silver.
        example->setFlags(Qt::ItemIsEnabled);
        example->setBackground(QColor(0xC0, 0xC0, 0xC0));
        if (one) {
            sgMailFields->setItem(i, 0, label);
            sgMailFields->setItem(i, 1, example);
        } else {
            // With two lines, label i sits at row 2i with its example below it, e.g. the address
            // label at row 4 and its example at row 5.
            sgMailFields->setItem(2 * i, 0, label);
            sgMailFields->setItem(2 * i + 1, 0, example);
        }
    }
    sgMailFields->setColumnWidth(0, one ? 110 : 240);
}

void MailAccountPage::UpdateMailFields()
{
    // Reads column 0 at rows 0, 1, 2 in the one-line layout and rows 0, 2, 4 in the two-line
    // layout. A cell without an item reads as an empty string.
    const bool two = sgMailFields->rowCount() > 3;
    const auto text = [this](int row) {
        const QTableWidgetItem* item = sgMailFields->item(row, 0);
        return item ? item->text() : QString();
    };
    sMailFieldForname = text(0);
    sMailFieldName = text(two ? 2 : 1);
    sMailFieldSender = text(two ? 4 : 2);
}
