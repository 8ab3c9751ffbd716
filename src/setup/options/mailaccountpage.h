#pragma once
// The mail-account page of the program options: login, incoming server (POP3
// or IMAP, only the chosen one's fields enabled), outgoing server, and how a
// registration mail is recognised (subject, and the labels of first name,
// surname and address, each on one line with its value or on a line above it).
// It shows and takes back a SettingsRow; the password never comes from it:
// when one is stored the field shows a mask, and only what the director typed
// is handed out (TypedPassword). Storing is the window's business.
#include "setup/options/settingsrow.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;

class MailAccountPage : public QWidget {
    Q_OBJECT
public:
    explicit MailAccountPage(QWidget* parent = nullptr);

    void Localize();
    // Shows `row`; `passwordStored`: the password field shows a mask.
    void Load(const SettingsRow& row, bool passwordStored);
    // The row as the fields say (an empty port: NULL). The password is no part
    // of it.
    SettingsRow Save();
    // The password typed since the last Load or PasswordStored: "" when the
    // field was emptied, nothing when it was not touched.
    std::optional<QString> TypedPassword() const;
    // What was typed is stored now: it counts as untouched again.
    void PasswordStored();
    // Shows or hides the warning that there is no keyring.
    void ShowNoKeyring(bool shown);

    // The label grid: whether a cell shows an example value (not selectable).
    bool IsCellLocked(int row, int column) const;
    // Lays the grid out for one or two lines per field with the three labels.
    void SetMailFields();
    // Reads the three labels out of the grid's current layout.
    void UpdateMailFields();

Q_SIGNALS:
    // A server port field's text changed.
    void portEdited();

private:
    void applyPop3Choice();

    QGroupBox *grpLogin, *grpServerIn, *grpServerOut, *grpMailStructure;
    QLabel *lblUsername, *lblPassword, *lblNoKeyring, *lblServerIn, *lblServerInAdress, *lblServerInPort,
        *lblServerOutAdress, *lblServerOutPort, *lblRealName, *lblReplyTo, *lblMailSubject, *lblLinesPerField;
    QLineEdit *edtUsername, *edtPassword, *edtServerInAdress, *dneServerInPort, *edtServerInAdressIMAP,
        *dneServerInPortIMAP, *edtServerOutAdress, *dneServerOutPort, *edtRealName, *edtReplyTo, *edtMailSubject;
    QRadioButton *rbnPOP3, *rbnIMAP, *rbnMailOneLine, *rbnMailTwoLines;
    QCheckBox* chkDeleteIMAP;
    QTableWidget* sgMailFields;
    QString sMailFieldForname, sMailFieldName, sMailFieldSender;
};
