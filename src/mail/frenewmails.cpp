/*
 * Builds the page from two lists. The upper list holds a game's open mails, with the decision
 * buttons and a two-panel status bar; the lower list holds the players matching the focused mail.
 * SetID reads the account and then LoadFromDatabase fills the mail list. When exactly one mail is
 * selected and current, MailSelect records its fields and the id of the mail below it, and
 * LookUpPlayers fills the player list. PlayerFocused sets FPlayerSelectedID, and UpdateActions
 * enables the buttons from that state. Each decision goes through Decide, which reloads and
 * re-selects FNextMail, and m_filling mutes the selection handlers while lists are filled from
 * code.
 */
#include "frenewmails.h"

#include "frmeditmail.h"
#include "rsregistration.h"

#include "core/db.h"
#include "core/dmbrelvantix.h"
#include "core/mailpassword.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/players.h"
#include "core/rscaptions.h"
#include "core/rscore.h"
#include "core/rsgame.h"
#include "core/rsmain.h"
#include "setup/games/frmgames.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Item data role of the row id (ID_Mail or ID_Player) and of the entrant flag.
constexpr int cIdRole = Qt::UserRole;
// The entrant flag is stored on column 0 only. The delegate reads it through siblingAtColumn(0),
// so every cell of an entrant's row gets the colours.
constexpr int cEntrantRole = Qt::UserRole + 1;

// A player who is an entrant already keeps his yellow row when it is selected
// (a darker yellow with black text).
class EntrantDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Only the selection colours are changed. An unselected entrant row keeps the yellow item
    // background set in LookUpPlayers. Setting both Active and Inactive keeps the colour when the
    // list loses focus.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!index.siblingAtColumn(0).data(cEntrantRole).toBool())
            return;
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            option->palette.setColor(group, QPalette::Highlight, QColor(0xE6, 0xC8, 0x00));
            option->palette.setColor(group, QPalette::HighlightedText, Qt::black);
        }
    }
};

// Shared setup for both lists: flat read-only rows with whole-row selection. The column count
// follows widths, so {105, 115, 200} gives three columns.
QTreeWidget* makeList(QWidget* parent, const QList<int>& widths)
{
    auto* list = new QTreeWidget(parent);
    list->setColumnCount(int(widths.size()));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int i = 0; i < widths.size(); ++i)
        list->setColumnWidth(i, widths[i]);
    return list;
}
}

TfreNewMails::TfreNewMails(QWidget* TheOwner) : TGamePage(TheOwner)
{
    HelpKeyword = QStringLiteral("HTML/mailsnew.html");
    Players = std::make_unique<TPlayers>(dmBrelvantix->db());
    m_store = std::make_unique<MailStore>(dmBrelvantix->db());
    // frmGames and frmEditMail are program-wide dialogs. A new one is made, parented to this page,
    // only while the pointer is null; otherwise the existing one is used.
    if (!frmGames)
        frmGames = new TfrmGames(this);
    if (!frmEditMail)
        frmEditMail = new TfrmEditMail(this);

    auto* layout = new QVBoxLayout(this);
    grpMails = new QGroupBox(this);
    auto* mails = new QVBoxLayout(grpMails);
    vtMails = makeList(grpMails, {165, 105, 115, 200});
    // Several mails may be selected for Reject, Decline and Move. The player lookup in the
    // selection handler runs only for a single selection.
    vtMails->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vtMails->header()->setSectionsClickable(true);
    // The order lives in FOrder and is applied by the database query, so the header shows no
    // indicator of its own.
    vtMails->header()->setSortIndicatorShown(false);
    mails->addWidget(vtMails, 1);
    auto* mailButtons = new QHBoxLayout;
    bbnLoad = new QPushButton(grpMails);
    bbnReject = new QPushButton(grpMails);
    bbnDecline = new QPushButton(grpMails);
    bbnMove = new QPushButton(grpMails);
    chkDeleteIMAP = new QCheckBox(grpMails);
    for (QPushButton* b : {bbnLoad, bbnReject, bbnDecline, bbnMove}) {
        b->setMinimumWidth(110);
        mailButtons->addWidget(b);
    }
    mailButtons->addWidget(chkDeleteIMAP);
    mailButtons->addStretch(1);
    mails->addLayout(mailButtons);
    stbMailStatus = new QStatusBar(grpMails);
    stbMailStatus->setSizeGripEnabled(false);
    stbPanel0 = new QLabel(stbMailStatus);
    stbPanel0->setMinimumWidth(60); // grows for " 1203 / 1203"
    stbPanel1 = new QLabel(stbMailStatus);
    for (QLabel* panel : {stbPanel0, stbPanel1}) {
        panel->setTextFormat(Qt::PlainText);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
    }
    stbMailStatus->addWidget(stbPanel0);
    stbMailStatus->addWidget(stbPanel1, 1);
    mails->addWidget(stbMailStatus);
    layout->addWidget(grpMails, 3);

    grpSearchResults = new QGroupBox(this);
    auto* search = new QVBoxLayout(grpSearchResults);
    vtSearchResults = makeList(grpSearchResults, {105, 115, 200});
    vtSearchResults->setSelectionMode(QAbstractItemView::SingleSelection);
    vtSearchResults->setItemDelegate(new EntrantDelegate(vtSearchResults));
    search->addWidget(vtSearchResults, 1);
    auto* playerButtons = new QHBoxLayout;
    bbnSelect = new QPushButton(grpSearchResults);
    bbnEdit = new QPushButton(grpSearchResults);
    bbnNew = new QPushButton(grpSearchResults);
    for (QPushButton* b : {bbnSelect, bbnEdit, bbnNew}) {
        b->setMinimumWidth(110);
        playerButtons->addWidget(b);
    }
    playerButtons->addStretch(1);
    search->addLayout(playerButtons);
    layout->addWidget(grpSearchResults, 2);

    // Load stays off until SetID finds a complete account, and the delete box stays hidden until
    // the account turns out not to be POP3.
    bbnLoad->setEnabled(false);
    chkDeleteIMAP->hide();

    connect(bbnLoad, &QPushButton::clicked, this, &TfreNewMails::bbnLoadClick);
    connect(bbnReject, &QPushButton::clicked, this, &TfreNewMails::actRejectExecute);
    connect(bbnDecline, &QPushButton::clicked, this, &TfreNewMails::actDeclineExecute);
    connect(bbnMove, &QPushButton::clicked, this, &TfreNewMails::actMoveExecute);
    connect(bbnSelect, &QPushButton::clicked, this, &TfreNewMails::actSelectExecute);
    connect(bbnEdit, &QPushButton::clicked, this, &TfreNewMails::actEditExecute);
    connect(bbnNew, &QPushButton::clicked, this, &TfreNewMails::actNewExecute);
    connect(vtMails->header(), &QHeaderView::sectionClicked, this, &TfreNewMails::SortBy);
    // Programmatic fills are ignored. Players are looked up only when the sole selected mail is
    // also the current one. Any other selection empties the player list and clears the player id,
    // which turns off Select and Edit.
    connect(vtMails, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (m_filling)
            return;
        const auto selected = vtMails->selectedItems();
        if (selected.size() == 1 && selected.first() == vtMails->currentItem()) {
            MailSelect();
        } else {
            vtSearchResults->clear();
            FPlayerSelectedID = 0;
        }
        UpdateActions();
    });
    connect(vtSearchResults, &QTreeWidget::itemSelectionChanged, this, &TfreNewMails::PlayerFocused);
    UpdateActions();
    FillResStrings();
}

// When no fetcher exists, m_fetcher.data() is null and the delete does nothing.
TfreNewMails::~TfreNewMails()
{
    // The fetcher's worker stops before the store it writes through goes.
    delete m_fetcher.data();
}

void TfreNewMails::SetID(int ID)
{
    if (ID <= 0) {
        MsgDialog(QString(), rsErrorIDnotNull, mtError, {mbOK});
        return;
    }
    FID_Game = ID;
    try {
        Players->SetID(ID);
    } catch (const DbError&) {
        // Listing mails needs no seating: the players stay bound to the game,
        // and entering one reads the seating again and reports a failure.
    }
    // A mail id remembered from the previous game must not be picked out of the new game's list.
    FNextMail.clear();
    // An incomplete account only disables "Laden": the game's mails are
    // listed all the same, never those of the game shown before.
    const bool complete = LoadMailAccountProperties();
    LoadFromDatabase();
    // During a fetch the button is the cancel button, so it stays enabled even with an incomplete
    // account.
    bbnLoad->setEnabled(complete || Fetching());
}

bool TfreNewMails::ExitSheet()
{
    // Always true, because this page holds no unsaved input.
    if (m_fetcher)
        m_fetcher->Cancel();
    return true;
}

// Spontaneous hides come from outside the application, for example minimizing the window, and
// leave the fetch running.
void TfreNewMails::hideEvent(QHideEvent* event)
{
    // The page or its window goes away: a running fetch stops.
    if (!event->spontaneous() && m_fetcher)
        m_fetcher->Cancel();
    TPoFrame::hideEvent(event);
}

bool TfreNewMails::LoadMailAccountProperties()
{
    try {
        // On a database error the message is shown and a default-constructed account is used,
        // whose Complete() then decides the Load button.
        m_account = MailAccount::Load(dmBrelvantix->db());
    } catch (const DbError& e) {
        MsgDialog(QString(), e.text(), mtError, {mbOK});
        m_account = MailAccount();
    }
    m_accountComplete = m_account.Complete();
    // The IMAP delete choice is offered only when the account is not POP3, and for POP3 it is also
    // forced off.
    chkDeleteIMAP->setVisible(!m_account.pop3);
    chkDeleteIMAP->setChecked(!m_account.pop3 && m_account.deleteImap);
    return m_accountComplete;
}

void TfreNewMails::bbnLoadClick()
{
    // A second click during a fetch only requests cancellation. A new fetch can start only after
    // FetchEnded has cleared m_fetcher.
    if (m_fetcher) {
        m_fetcher->Cancel();
        return;
    }
    if (FID_Game <= 0 || !m_accountComplete)
        return;
    // The injected password source is used when set; otherwise the shared instance.
    MailPassword& passwords = Passwords ? *Passwords : MailPassword::shared();
    const std::optional<QString> password = passwords.Get(m_account.user);
    // Without a password the click ends with the page unchanged.
    if (!password)
        return;

    MailFetcher::Options options;
    options.account = m_account;
    options.password = *password;
    // The delete choice is read once here. The box is disabled below so it cannot change during
    // the fetch.
    options.deleteMails = !m_account.pop3 && chkDeleteIMAP->isChecked();
    options.extraCaFile = ExtraCaFile;
    auto* fetcher = new MailFetcher(options, this);
    // Fetched mails are filed under the game shown when the fetch starts.
    fetcher->Store = MailFetcher::StoreInto(*m_store, FID_Game);
    // An empty string leaves its panel unchanged, so a step-only update keeps the shown count.
    connect(fetcher, &MailFetcher::Status, this, [this](const QString& counts, const QString& step) {
        if (!counts.isEmpty())
            stbPanel0->setText(counts);
        if (!step.isEmpty())
            stbPanel1->setText(step);
    });
    connect(fetcher, &MailFetcher::Finished, this, &TfreNewMails::FetchEnded);
    m_fetcher = fetcher;

    // The lists are read again when the fetch ends; meanwhile there is
    // nothing to decide on.
    m_filling = true;
    vtMails->clear();
    vtSearchResults->clear();
    m_filling = false;
    FPlayerSelectedID = 0;
    chkDeleteIMAP->setEnabled(false);
    bbnLoad->setText(rsBtnAbortFetch);
    bbnLoad->setEnabled(true);
    UpdateActions();
    // Status and Finished are connected and the page is updated before Start, so the page is ready
    // for the first signal.
    fetcher->Start();
}

void TfreNewMails::FetchEnded(const MailFetcher::Summary& summary)
{
    // FetchEnded is a slot of the fetcher's own Finished signal, so the object is released through
    // the event loop instead of inside its emission.
    if (m_fetcher)
        m_fetcher->deleteLater();
    m_fetcher = nullptr;
    bbnLoad->setText(rsBtnLoad);
    // After the fetch, Load is enabled again only for a complete account.
    bbnLoad->setEnabled(m_accountComplete);
    chkDeleteIMAP->setEnabled(true);

    // Done adds nothing. Cancelled and LoginRefused set a fixed status text, and login refusal
    // also shows a dialog. The other failures show the count of mails stored before the error,
    // plus the error in a dialog.
    switch (summary.outcome) {
    case MailFetcher::FetchResult::Done:
        break;
    case MailFetcher::FetchResult::Cancelled:
        stbPanel1->setText(rsMailFetchCancelled);
        break;
    case MailFetcher::FetchResult::LoginRefused:
        stbPanel1->setText(rsMailStatusLoginFailed);
        MsgDialog(rsMailLoginErrorCaption, rsMailLoginErrorText, mtError, {mbOK});
        break;
    case MailFetcher::FetchResult::ConnectFailed:
    case MailFetcher::FetchResult::ServerError:
    case MailFetcher::FetchResult::RecordFailed:
        stbPanel1->setText(MailFetcher::EndText(summary.stored));
        MsgDialog(QString(), summary.error, mtError, {mbOK});
        break;
    case MailFetcher::FetchResult::StoreFailed:
        stbPanel1->setText(MailFetcher::EndText(summary.stored));
        MsgDialog(QString(), pasFormat(rsMailStoreFailed, {summary.error}), mtError, {mbOK});
        break;
    }
    // Skipped items are listed one per line, after a leading line break, in a separate information
    // dialog.
    if (!summary.skipped.isEmpty())
        MsgDialog(QString(), pasFormat(rsMailsSkipped, {QStringLiteral("\r\n") + summary.skipped.join(QStringLiteral("\r\n"))}),
                  mtInformation, {mbOK});
    // The list is reloaded even after a failure, so mails stored before the error are listed.
    if (FID_Game > 0)
        LoadFromDatabase();
    UpdateActions();
    Q_EMIT FetchFinished(summary);
}

// The selection fields are cleared but FNextMail is kept. For example, with mails A, B and C and B
// decided, FNextMail holds C's id and C becomes current after the reload. If C is gone too,
// nothing is selected.
void TfreNewMails::LoadFromDatabase()
{
    m_filling = true;
    vtMails->clear();
    vtSearchResults->clear();
    FMailSelectedID.clear();
    FMailSelectedPreName.clear();
    FMailSelectedName.clear();
    FMailSelectedEMail.clear();
    FPlayerSelectedID = 0;
    // If the query fails, both lists stay empty and the error is shown.
    QList<MailStore::OpenMail> rows;
    try {
        rows = m_store->OpenMails(FID_Game, FOrder);
    } catch (const DbError& e) {
        m_filling = false;
        MsgDialog(QString(), e.text(), mtError, {mbOK});
        UpdateActions();
        return;
    }
    QTreeWidgetItem* next = nullptr;
    for (const MailStore::OpenMail& mail : rows) {
        auto* item = new QTreeWidgetItem(vtMails, {mail.dateTime, mail.preName, mail.name, mail.email});
        item->setData(0, cIdRole, mail.id);
        // FNextMail holds the id as text, so each row's id is compared in the same form.
        if (!FNextMail.isEmpty() && QString::number(mail.id) == FNextMail)
            next = item;
    }
    // m_filling is reset before setCurrentItem, so the selection change it causes reaches the
    // handler and the players of the re-selected mail are looked up.
    m_filling = false;
    if (next) {
        vtMails->setCurrentItem(next);
        vtMails->scrollToItem(next);
    } else {
        // With no follow-up mail, nothing is current or selected and the player list stays empty.
        vtMails->setCurrentItem(nullptr);
        vtMails->clearSelection();
    }
    UpdateActions();
}

void TfreNewMails::MailSelect()
{
    QTreeWidgetItem* item = vtMails->currentItem();
    if (!item)
        return;
    // An empty FMailSelectedID means no mail is focused, which UpdateActions and the actions test
    // for.
    FMailSelectedID = QString::number(item->data(0, cIdRole).toLongLong());
    FMailSelectedPreName = item->text(1);
    FMailSelectedName = item->text(2);
    FMailSelectedEMail = item->text(3);
    const int index = vtMails->indexOfTopLevelItem(item);
    // Past the last row topLevelItem returns null, so deciding the last mail leaves FNextMail
    // empty.
    QTreeWidgetItem* after = vtMails->topLevelItem(index + 1);
    FNextMail = after ? QString::number(after->data(0, cIdRole).toLongLong()) : QString();
    FPlayerSelectedID = 0;
    LookUpPlayers();
}

void TfreNewMails::LookUpPlayers()
{
    // The previous player id, for example a player just created by actNewExecute, is focused again
    // if he is still among the matches.
    const int keep = FPlayerSelectedID;
    m_filling = true;
    vtSearchResults->clear();
    m_filling = false;
    FPlayerSelectedID = 0;
    // With all three mail fields empty there is nothing to match, so no query runs.
    if (FMailSelectedPreName.isEmpty() && FMailSelectedName.isEmpty() && FMailSelectedEMail.isEmpty()) {
        UpdateActions();
        return;
    }
    QList<MailStore::PlayerMatch> players;
    try {
        players = m_store->MatchingPlayers(FID_Game, FMailSelectedPreName, FMailSelectedName, FMailSelectedEMail);
    } catch (const DbError& e) {
        MsgDialog(QString(), e.text(), mtError, {mbOK});
        UpdateActions();
        return;
    }
    QTreeWidgetItem* focus = nullptr;
    QTreeWidgetItem* kept = nullptr;
    m_filling = true;
    for (const MailStore::PlayerMatch& p : players) {
        auto* item = new QTreeWidgetItem(vtSearchResults, {p.preName, p.name, p.email});
        item->setData(0, cIdRole, p.id);
        item->setData(0, cEntrantRole, p.entrant);
        // Entrants are painted yellow, and the first entrant in the list claims the focus.
        if (p.entrant) {
            for (int c = 0; c < 3; ++c)
                item->setBackground(c, QColor(0xFF, 0xFF, 0x00));
            if (!focus)
                focus = item;
        }
        if (keep > 0 && p.id == keep)
            kept = item;
    }
    m_filling = false;
    // Focus goes to the first entrant, otherwise to the kept player, otherwise to no row.
    if (!focus)
        focus = kept;
    if (focus)
        vtSearchResults->setCurrentItem(focus);
    // A direct call as well, because when no row becomes current no selection signal fires, yet
    // the id and the buttons still need updating.
    PlayerFocused();
}

void TfreNewMails::PlayerFocused()
{
    if (m_filling)
        return;
    QTreeWidgetItem* item = vtSearchResults->currentItem();
    // A current row that is not selected counts as no player, so the id is 0.
    FPlayerSelectedID = item && item->isSelected() ? item->data(0, cIdRole).toInt() : 0;
    UpdateActions();
}

void TfreNewMails::UpdateActions()
{
    const int mails = int(vtMails->selectedItems().size());
    QTreeWidgetItem* player = vtSearchResults->currentItem();
    const bool playerFocused = player && player->isSelected() && FPlayerSelectedID > 0;
    const bool entrant = playerFocused && player->data(0, cEntrantRole).toBool();
    // For a player who is already an entrant the button reads Done instead of Select.
    bbnSelect->setText(entrant ? rsBtnDone.text() : rsBtnSelect.text());
    // Select needs a focused player and a focused mail. New needs exactly one selected mail that
    // is also focused.
    bbnSelect->setEnabled(playerFocused && !FMailSelectedID.isEmpty());
    bbnEdit->setEnabled(playerFocused);
    bbnNew->setEnabled(mails == 1 && !FMailSelectedID.isEmpty());
    bbnReject->setEnabled(mails >= 1);
    bbnDecline->setEnabled(mails >= 1);
    bbnMove->setEnabled(mails >= 1);
}

void TfreNewMails::SortBy(int column)
{
    // Only the four mail-list columns sort. MailStore::NextOrder derives the new order from the
    // previous one and the clicked column.
    if (column < 0 || column > 3)
        return;
    FOrder = MailStore::NextOrder(FOrder, MailStore::Column(column));
    LoadFromDatabase();
}

QList<qint64> TfreNewMails::SelectedMails() const
{
    QList<qint64> ids;
    // The ids come in display order, not in the order the rows were selected.
    for (int i = 0; i < vtMails->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = vtMails->topLevelItem(i);
        if (item->isSelected())
            ids << item->data(0, cIdRole).toLongLong();
    }
    return ids;
}

// The list is reloaded after an error too, so it always shows what the database holds.
void TfreNewMails::Decide(const std::function<void()>& decision)
{
    try {
        decision();
    } catch (const DbError& e) {
        MsgDialog(QString(), e.text(), mtError, {mbOK});
    }
    LoadFromDatabase();
}

void TfreNewMails::actSelectExecute()
{
    if (FPlayerSelectedID <= 0 || FMailSelectedID.isEmpty())
        return;
    // The mail id is kept as text and converted here. The player id was set by PlayerFocused.
    const qint64 mail = FMailSelectedID.toLongLong();
    const int player = FPlayerSelectedID;
    Decide([&] { m_store->EnterPlayer(*Players, mail, player); });
}

void TfreNewMails::actRejectExecute()
{
    const QList<qint64> ids = SelectedMails();
    if (ids.isEmpty())
        return;
    Decide([&] { m_store->Reject(ids); });
}

void TfreNewMails::actDeclineExecute()
{
    const QList<qint64> ids = SelectedMails();
    if (ids.isEmpty())
        return;
    Decide([&] { m_store->Decline(ids); });
}

void TfreNewMails::actMoveExecute()
{
    const QList<qint64> ids = SelectedMails();
    if (ids.isEmpty())
        return;
    int game = -1;
    // The injected picker is used when set. Otherwise frmGames opens with the current game as
    // MainID, and a cancel yields -1.
    if (ChooseGame) {
        game = ChooseGame(FID_Game);
    } else {
        frmGames->MainID = FID_Game;
        game = frmGames->exec() == QDialog::Accepted ? frmGames->ID() : -1;
    }
    // A cancelled or invalid choice moves nothing.
    if (game <= 0)
        return;
    Decide([&] { m_store->Move(ids, game); });
}

bool TfreNewMails::EditPlayer(bool newPlayer)
{
    // The dialog is filled with the mail's fields. ID_Player is set only for an edit; for a new
    // player the save writes it.
    TfrmEditMail& dialog = *frmEditMail;
    dialog.SetNewPlayer(newPlayer);
    if (!newPlayer)
        dialog.ID_Player = FPlayerSelectedID;
    dialog.Forname = FMailSelectedPreName;
    dialog.Name = FMailSelectedName;
    dialog.EMail = FMailSelectedEMail;
    return RunEditMail ? RunEditMail(dialog) : dialog.exec() == QDialog::Accepted;
}

void TfreNewMails::actNewExecute()
{
    if (FMailSelectedID.isEmpty())
        return;
    if (!EditPlayer(true))
        return;
    // The new player's id is kept, so LookUpPlayers focuses him if he matches the mail and no
    // entrant comes first.
    FPlayerSelectedID = frmEditMail->ID_Player;
    LookUpPlayers();
}

void TfreNewMails::actEditExecute()
{
    if (FPlayerSelectedID <= 0)
        return;
    if (!EditPlayer(false))
        return;
    // An edited name or address can change which players match, so the list is read again.
    LookUpPlayers();
}

void TfreNewMails::FillResStrings()
{
    // The text follows the fetch state, so a language change during a fetch keeps the cancel
    // label.
    bbnLoad->setText(Fetching() ? rsBtnAbortFetch.text() : rsBtnLoad.text());
    bbnLoad->setToolTip(rsHintLoadMailsOfServer);
    bbnReject->setText(rsNotRelevant);
    bbnReject->setToolTip(rsHintMarkMailsNotRelevant);
    bbnDecline->setText(rsBtnFull);
    bbnDecline->setToolTip(rsHintFullTournament);
    bbnMove->setText(rsGame);
    bbnMove->setToolTip(rsHintMoveMails);
    chkDeleteIMAP->setText(rsChkDeleteMails);
    chkDeleteIMAP->setToolTip(pasFormat(rsHintDeleteMails, {QStringLiteral("\r\n")}));
    bbnEdit->setText(rsBtnEdit);
    bbnNew->setText(rsBtnNew);
    grpSearchResults->setTitle(rsSearchResults);
    grpMails->setTitle(rsGrpMailsLoaded);
    vtMails->setAccessibleName(grpMails->title());
    vtSearchResults->setAccessibleName(grpSearchResults->title());
    vtMails->setHeaderLabels({rsDate.text() + QStringLiteral(" / ") + rsTime.text(), rsForename.text(), rsName.text(),
                              rsMail.text()});
    vtSearchResults->setHeaderLabels({rsForename.text(), rsName.text(), rsMail.text()});
    UpdateActions();
}

QString TfreNewMails::Caption() const
{
    return rsOpen.text();
}

void TfreNewMails::LocalizeFrame()
{
    FillResStrings();
}
