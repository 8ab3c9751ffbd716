#pragma once
// The sub-page "Bearbeitet": the decided registration mails of one game with
// their decision and reply state, a preselection of the mails still waiting
// for a confirmation or a cancellation, the reply template editor
// (TfreKEditor) with the choice of template kind, and "Senden", which saves
// the template and sends it to every selected mail's address (ReplySender on
// its worker thread; the button reads "Abbrechen" meanwhile and stops between
// recipients). Each mail is marked replied as soon as the server took its
// reply; the list is read again at the end.
#include "editedmails.h"
#include "replysender.h"
#include "sendingaccount.h"

#include "core/dmbrelvantix.h"
#include "core/gamepage.h"

#include <QPointer>
#include <QString>
#include <memory>

class MailPassword;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class TfreKEditor;

class TfreEditedMails : public TGamePage {
    Q_OBJECT
public:
    explicit TfreEditedMails(QWidget* TheOwner = nullptr);
    ~TfreEditedMails() override;

    void LocalizeFrame() override;

    // ID <= 0: the message "ID darf nicht Null sein!" and nothing changes.
    // Otherwise the editor is given the game (its unsaved edits are filed
    // under the game they belong to first; when that fails nothing changes),
    // the account is read and the game's mails are listed. "Senden", the two
    // choices and the editor are enabled only with a complete account. The
    // editor shows the confirmation template, "Keine" and "Zusage" are chosen.
    void SetID(int ID) override;
    // Saves the template shown; a running send stops after the current
    // recipient. False when the save failed.
    bool ExitSheet() override;
    QString Caption() const override;
    int Id() const { return FID_Game; }

    // Reads the sending account of the Settings row; true when user name,
    // server, port, sender name and reply address are all filled in (the
    // password lives in the keyring and is asked for when sending).
    bool LoadMailAccountProperties();
    void LoadFromDatabase();
    // A click on the header of list column `column`.
    void SortBy(int column);
    // The template kind chosen in cbTextSelect (by position).
    TMailLayout GetMailLayout() const;
    void cbMailSelectChange(int index);
    void cbTextSelectChange(int index);
    // "Senden": starts sending to the selected mails; while replies are being
    // sent, cancels.
    void SendMails();
    bool Sending() const { return m_sender != nullptr; }

    // Where the password comes from (the program's one instance unless set).
    MailPassword* Passwords = nullptr;
    // A further trusted CA certificate for the mail server (tests only).
    QString ExtraCaFile;

    QGroupBox* grpMails = nullptr;
    QTreeWidget* vdtMails = nullptr;
    QLabel* lblMailSelect = nullptr;
    QComboBox* cbMailSelect = nullptr;
    QGroupBox* grpMailEditor = nullptr;
    QLabel* lblTextSelect = nullptr;
    QComboBox* cbTextSelect = nullptr;
    QWidget* pnlEditor = nullptr;
    TfreKEditor* freEditor = nullptr;
    QPushButton* bbnSendMail = nullptr;
    QStatusBar* stbMailStatus = nullptr;
    QLabel* stbPanel[3] = {};

    QString FOrder;

Q_SIGNALS:
    // A send has ended and the list is read again.
    void SendFinished(const ReplySender::Summary& summary);

private:
    void FillResStrings();
    void UpdateActions();
    void SendEnded(const ReplySender::Summary& summary);
    void ShowRefusal(const ReplySender::Recipient& recipient, ReplySender::Refusal refusal);

    int FID_Game = -1;
    SendingAccount m_account;
    bool m_accountComplete = false;
    std::unique_ptr<EditedMails> m_mails;
    QList<EditedMails::Row> m_rows; // as listed
    int m_textIndex = 1;            // the kind shown in the editor
    bool m_filling = false;
    QPointer<ReplySender> m_sender;
};
