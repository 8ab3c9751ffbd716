#pragma once
// The sub-page "Offen": the open registration mails of one game. "Laden"
// fetches new ones from the club's mailbox (MailFetcher on its worker thread;
// the button reads "Abbrechen" meanwhile, and leaving the page cancels), the
// director then decides each mail: "Auswahl" enters the chosen player
// ("Erledigen" when he is an entrant already), "Neu" and "Bearbeiten" make or
// correct the player first (TfrmEditMail), "Irrelevant" and "Voll" set the
// selected mails aside, "Turnier" moves them to another tournament. Every
// decision is committed at once (MailStore); the list is then read again and
// the mail that followed the decided one is selected.
#include "mailaccount.h"
#include "mailfetcher.h"
#include "mailstore.h"

#include "core/gamepage.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class MailPassword;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;
class TfrmEditMail;
class TPlayers;

class TfreNewMails : public TGamePage {
    Q_OBJECT
public:
    explicit TfreNewMails(QWidget* TheOwner = nullptr);
    ~TfreNewMails() override;

    void LocalizeFrame() override;

    // ID <= 0: the message "ID darf nicht Null sein!" and nothing changes.
    // Otherwise reads the account and loads the lists; "Laden" is enabled
    // when the account is complete.
    void SetID(int ID) override;
    // Stops a running fetch (what was stored stays stored); nothing to save.
    bool ExitSheet() override;
    QString Caption() const override;
    int Id() const { return FID_Game; }

    // Reads the incoming account of the Settings row; true when it is complete.
    bool LoadMailAccountProperties();
    // "Laden" starts a fetch for the game shown; while one runs, the button
    // ("Abbrechen") cancels it.
    void bbnLoadClick();
    bool Fetching() const { return m_fetcher != nullptr; }

    void LoadFromDatabase();
    void MailSelect();
    void LookUpPlayers();
    // A click on the header of mail-list column `column`.
    void SortBy(int column);

    void actSelectExecute();
    void actNewExecute();
    void actEditExecute();
    void actRejectExecute();
    void actDeclineExecute();
    void actMoveExecute();

    // Where the password comes from (the program's one instance unless set).
    MailPassword* Passwords = nullptr;
    // A further trusted CA certificate for the mail server (tests only).
    QString ExtraCaFile;
    // The tournament picker: the chosen game, or -1. Unless set, the program's
    // picker opens with this game left out.
    std::function<int(int game)> ChooseGame;
    // Shows the mail dialog modally; true after a save. Unless set, frmEditMail runs.
    std::function<bool(TfrmEditMail& dialog)> RunEditMail;

    QGroupBox* grpMails = nullptr;
    QTreeWidget* vtMails = nullptr;
    QPushButton* bbnLoad = nullptr;
    QPushButton* bbnReject = nullptr;
    QPushButton* bbnDecline = nullptr;
    QPushButton* bbnMove = nullptr;
    QCheckBox* chkDeleteIMAP = nullptr;
    QStatusBar* stbMailStatus = nullptr;
    QLabel* stbPanel0 = nullptr;
    QLabel* stbPanel1 = nullptr;
    QGroupBox* grpSearchResults = nullptr;
    QTreeWidget* vtSearchResults = nullptr;
    QPushButton* bbnSelect = nullptr;
    QPushButton* bbnEdit = nullptr;
    QPushButton* bbnNew = nullptr;

    // The focused open mail and the focused search result.
    QString FMailSelectedID, FMailSelectedPreName, FMailSelectedName, FMailSelectedEMail;
    QString FNextMail;
    int FPlayerSelectedID = 0;
    MailStore::Order FOrder;

Q_SIGNALS:
    // A fetch has ended and the lists are read again.
    void FetchFinished(const MailFetcher::Summary& summary);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void FillResStrings();
    void UpdateActions();
    void PlayerFocused();
    void FetchEnded(const MailFetcher::Summary& summary);
    QList<qint64> SelectedMails() const;
    bool EditPlayer(bool newPlayer);
    // Runs a decision; a database error is shown and the list read again.
    void Decide(const std::function<void()>& decision);

    int FID_Game = -1;
    std::unique_ptr<TPlayers> Players;
    std::unique_ptr<MailStore> m_store;
    MailAccount m_account;
    bool m_accountComplete = false;
    QPointer<MailFetcher> m_fetcher;
    bool m_filling = false;
};
