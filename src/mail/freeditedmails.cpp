/*
 * Builds the page "Bearbeitet" in code and ties together the mail list, the two choices, the
 * template editor and the send button. SetID fixes the game, reads the sending account and loads
 * the rows through EditedMails into m_rows. Each tree item keeps its row's position under
 * cRowRole, and preselection and sending use it to find the row again. SendMails collects the
 * selected rows, builds one MIME message per recipient and hands them to a ReplySender held in
 * m_sender. While m_sender is set, Sending() is true, and SetID and sorting return at once while
 * the choices are disabled. SendEnded drops the sender, restores the controls and reloads the
 * list.
 */
#include "freeditedmails.h"

#include "frekeditor.h"
#include "replymessage.h"
#include "replytemplate.h"
#include "rsregistration.h"
#include "rsreplies.h"

#include "core/db.h"
#include "core/mailpassword.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/rscaptions.h"
#include "core/rscore.h"
#include "core/rsmain.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// This item data role holds the row's index in m_rows. Items are created in m_rows order, but the
// index is read back from the item rather than taken from the item's position.
constexpr int cRowRole = Qt::UserRole; // position in m_rows

// cbTextSelect's items stand for these kinds, in this order.
constexpr TMailLayout cLayouts[] = {mlFree, mlConfirm, mlCancel};
}

TfreEditedMails::TfreEditedMails(QWidget* TheOwner) : TGamePage(TheOwner), FOrder(QString::fromLatin1(EditedMails::cDefaultOrder))
{
    HelpKeyword = QStringLiteral("HTML/mailsedit.html");
    m_mails = std::make_unique<EditedMails>(dmBrelvantix->db());

    auto* layout = new QVBoxLayout(this);
    grpMails = new QGroupBox(this);
    auto* mails = new QVBoxLayout(grpMails);
    vdtMails = new QTreeWidget(grpMails);
    vdtMails->setColumnCount(6);
    vdtMails->setRootIsDecorated(false);
    vdtMails->setAllColumnsShowFocus(true);
    vdtMails->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vdtMails->setSelectionBehavior(QAbstractItemView::SelectRows);
    vdtMails->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vdtMails->header()->setSectionsClickable(true);
    vdtMails->header()->setSortIndicatorShown(false);
    vdtMails->header()->setDefaultAlignment(Qt::AlignCenter);
    vdtMails->header()->setStretchLastSection(false);
    // Only the name column stretches; the date column and the four check columns keep fixed
    // widths.
    vdtMails->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    vdtMails->setColumnWidth(0, 100);
    vdtMails->setColumnWidth(1, 200);
    for (int c = 2; c < 6; ++c)
        vdtMails->setColumnWidth(c, 50);
    mails->addWidget(vdtMails, 1);
    auto* select = new QHBoxLayout;
    lblMailSelect = new QLabel(grpMails);
    cbMailSelect = new QComboBox(grpMails);
    cbMailSelect->setMinimumWidth(180);
    select->addWidget(lblMailSelect);
    select->addWidget(cbMailSelect);
    select->addStretch(1);
    mails->addLayout(select);
    layout->addWidget(grpMails, 2);

    grpMailEditor = new QGroupBox(this);
    auto* editor = new QVBoxLayout(grpMailEditor);
    auto* text = new QHBoxLayout;
    lblTextSelect = new QLabel(grpMailEditor);
    cbTextSelect = new QComboBox(grpMailEditor);
    cbTextSelect->setMinimumWidth(180);
    text->addWidget(lblTextSelect);
    text->addWidget(cbTextSelect);
    text->addStretch(1);
    editor->addLayout(text);
    pnlEditor = new QWidget(grpMailEditor);
    auto* panel = new QVBoxLayout(pnlEditor);
    panel->setContentsMargins(0, 0, 0, 0);
    freEditor = new TfreKEditor(pnlEditor);
    panel->addWidget(freEditor);
    editor->addWidget(pnlEditor, 1);
    auto* send = new QHBoxLayout;
    bbnSendMail = new QPushButton(grpMailEditor);
    bbnSendMail->setMinimumWidth(110);
    send->addStretch(1);
    send->addWidget(bbnSendMail);
    editor->addLayout(send);
    stbMailStatus = new QStatusBar(grpMailEditor);
    stbMailStatus->setSizeGripEnabled(false);
    // Panel 0 holds the recipient count and panel 1 the status text; panel 1 is the only one that
    // stretches. Panel 2 is written only through the sender's Status signal.
    const int widths[3] = {40, 300, 200};
    for (int i = 0; i < 3; ++i) {
        stbPanel[i] = new QLabel(stbMailStatus);
        stbPanel[i]->setTextFormat(Qt::PlainText);
        stbPanel[i]->setFrameShape(QFrame::Panel);
        stbPanel[i]->setFrameShadow(QFrame::Sunken);
        stbPanel[i]->setMinimumWidth(widths[i]);
        stbMailStatus->addWidget(stbPanel[i], i == 1 ? 1 : 0);
    }
    editor->addWidget(stbMailStatus);
    layout->addWidget(grpMailEditor, 3);

    // Both combos get three empty items here, and FillResStrings fills in their texts. Its
    // setItemText calls for indexes 0..2 rely on this count.
    for (QComboBox* box : {cbMailSelect, cbTextSelect}) {
        for (int i = 0; i < 3; ++i)
            box->addItem(QString());
    }
    cbTextSelect->setCurrentIndex(m_textIndex);

    connect(vdtMails->header(), &QHeaderView::sectionClicked, this, &TfreEditedMails::SortBy);
    // m_filling is set while the list is filled or preselected in bulk, so the per-item selection
    // signals do not each recompute the button. The code doing the bulk change calls UpdateActions
    // once at the end.
    connect(vdtMails, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!m_filling)
            UpdateActions();
    });
    connect(cbMailSelect, &QComboBox::activated, this, &TfreEditedMails::cbMailSelectChange);
    connect(cbTextSelect, &QComboBox::activated, this, &TfreEditedMails::cbTextSelectChange);
    connect(bbnSendMail, &QPushButton::clicked, this, &TfreEditedMails::SendMails);

    // The choices and the editor stay disabled until SetID finds a complete account.
    for (QWidget* w : {static_cast<QWidget*>(cbMailSelect), static_cast<QWidget*>(cbTextSelect),
                       static_cast<QWidget*>(freEditor)})
        w->setEnabled(false);
    UpdateActions();
    FillResStrings();
}

TfreEditedMails::~TfreEditedMails()
{
    // The worker stops before the list and the database it reports to go.
    delete m_sender.data();
}

void TfreEditedMails::FillResStrings()
{
    grpMails->setTitle(rsGrpEditedMails);
    vdtMails->setAccessibleName(grpMails->title());
    lblMailSelect->setText(rsLblMailSelect);
    cbMailSelect->setToolTip(rsSelectNotRepliedMails);
    grpMailEditor->setTitle(rsGrpMailDelivery);
    lblTextSelect->setText(rsLblTextSelect);
    // During a send the button carries the abort text and keeps it across a language change.
    if (!Sending())
        bbnSendMail->setText(rsBtnSendMail);
    bbnSendMail->setToolTip(pasFormat(rsHintSendMailWithTemplate, {QStringLiteral("\n")}));

    auto* header = vdtMails->headerItem();
    header->setText(0, rsDate.text() + QLatin1Char('\n') + rsTime.text());
    header->setText(1, rsForename.text() + QLatin1Char(' ') + rsName.text() + QLatin1Char('\n') + rsMail.text());
    header->setText(2, rsRegistered);
    header->setToolTip(2, rsHintPlayerRegistered);
    header->setText(3, rsDeclined);
    header->setToolTip(3, pasFormat(rsHintPlayerDeclined, {QStringLiteral("\n")}));
    header->setText(4, rsReplied);
    header->setToolTip(4, rsHintPlayerGotMail);
    header->setText(5, rsNotRelevantAbbreviation);
    header->setToolTip(5, pasFormat(rsHintMailNotRelevant, {QStringLiteral("\n")}));

    cbMailSelect->setItemText(0, rsCbNoSelection);
    cbMailSelect->setItemText(1, rsCbAcceptParticipation);
    cbMailSelect->setItemText(2, rsCbRefuseParticipation);
    cbTextSelect->setItemText(0, rsCbFree);
    cbTextSelect->setItemText(1, rsCbConfirm);
    cbTextSelect->setItemText(2, rsCbCancel);
}

QString TfreEditedMails::Caption() const
{
    return rsEdited.text();
}

void TfreEditedMails::LocalizeFrame()
{
    FillResStrings();
    freEditor->LocalizeFrame();
}

void TfreEditedMails::SetID(int ID)
{
    if (ID <= 0) {
        MsgDialog(QString(), rsErrorIDnotNull, mtError, {mbOK});
        return;
    }
    // During a send nothing changes. A false from the editor means its unsaved template could not
    // be saved, and the page then keeps the old game as well.
    if (Sending() || !freEditor->SetID(ID))
        return;
    FID_Game = ID;
    const bool complete = LoadMailAccountProperties();
    // An incomplete account only stops sending: the game's mails are listed
    // all the same, never those of the game shown before.
    LoadFromDatabase();
    for (QWidget* w : {static_cast<QWidget*>(cbMailSelect), static_cast<QWidget*>(cbTextSelect),
                       static_cast<QWidget*>(freEditor)})
        w->setEnabled(complete);
    // Resets the choices to "Keine" and the confirmation kind. m_textIndex is set by hand because
    // setCurrentIndex does not emit activated, so cbTextSelectChange does not run here.
    cbMailSelect->setCurrentIndex(0);
    cbTextSelect->setCurrentIndex(1);
    m_textIndex = 1;
    freEditor->SetMailText(mlConfirm);
    vdtMails->clearSelection();
    UpdateActions();
}

bool TfreEditedMails::ExitSheet()
{
    // The send is only asked to stop. The template is saved whether or not a send was running.
    if (m_sender)
        m_sender->Cancel();
    return freEditor->SaveMailText();
}

bool TfreEditedMails::LoadMailAccountProperties()
{
    try {
        m_account = SendingAccount::Load(dmBrelvantix->db());
    } catch (const DbError& e) {
        MsgDialog(QString(), pasFormat(rsErrorLoading, {e.text()}), mtError, {mbOK});
        // A load error leaves a default account in place of the previous one, so a game switch
        // never keeps the old account's values.
        m_account = SendingAccount{};
    }
    m_accountComplete = m_account.Complete();
    return m_accountComplete;
}

void TfreEditedMails::LoadFromDatabase()
{
    m_filling = true;
    vdtMails->clear();
    // m_rows is emptied before loading, so after a failed load no item or row from the previous
    // game remains to be selected or sent to.
    m_rows.clear();
    try {
        m_rows = m_mails->Load(FID_Game, FOrder);
    } catch (const DbError& e) {
        m_filling = false;
        MsgDialog(QString(), pasFormat(rsErrorLoading, {e.text()}), mtError, {mbOK});
        UpdateActions();
        return;
    }
    for (int i = 0; i < m_rows.size(); ++i) {
        const EditedMails::Row& r = m_rows[i];
        auto* item = new QTreeWidgetItem(vdtMails);
        item->setData(0, cRowRole, i);
        item->setText(0, r.Date() + QLatin1Char('\n') + r.Time());
        item->setText(1, r.preName + QLatin1Char(' ') + r.name + QLatin1Char('\n') + r.email);
        // The order matches header columns 2..5 and orderColumns: accepted, declined, replied, set
        // aside.
        const bool flags[4] = {r.selected, r.declined, r.replied, r.rejected};
        for (int c = 0; c < 4; ++c)
            item->setCheckState(c + 2, flags[c] ? Qt::Checked : Qt::Unchecked);
        // Without ItemIsUserCheckable the check boxes only show state and cannot be clicked.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    m_filling = false;
    UpdateActions();
}

void TfreEditedMails::SortBy(int column)
{
    if (Sending())
        return;
    // With no game set yet, only the order is remembered; it takes effect at the next load.
    FOrder = EditedMails::NextOrder(FOrder, column);
    if (FID_Game > 0)
        LoadFromDatabase();
}

TMailLayout TfreEditedMails::GetMailLayout() const
{
    const int index = cbTextSelect->currentIndex();
    // An index outside 0..2, such as -1 for an empty combo, falls back to the confirmation kind.
    return index >= 0 && index < 3 ? cLayouts[index] : mlConfirm;
}

void TfreEditedMails::cbMailSelectChange(int index)
{
    m_filling = true;
    // The selection is cleared first, so "Keine" (index 0, mode None) simply deselects everything.
    vdtMails->clearSelection();
    const auto mode = index == 1   ? EditedMails::Preselection::Confirm
                      : index == 2 ? EditedMails::Preselection::Cancel
                                   : EditedMails::Preselection::None;
    const QList<int> picked = EditedMails::Preselect(m_rows, mode);
    for (int i = 0; i < vdtMails->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = vdtMails->topLevelItem(i);
        // Preselect returns positions in m_rows, and each item is matched to them through its
        // cRowRole value.
        if (picked.contains(item->data(0, cRowRole).toInt()))
            item->setSelected(true);
    }
    m_filling = false;
    UpdateActions();
}

void TfreEditedMails::cbTextSelectChange(int index)
{
    // Choosing the kind already shown does nothing, so the editor is not reloaded.
    if (index == m_textIndex)
        return;
    // cbTextSelect already shows the new index at this point, and GetMailLayout reads it from
    // there.
    if (!freEditor->SetMailText(GetMailLayout())) {
        // The shown template could not be saved: it stays, and so does its kind.
        cbTextSelect->setCurrentIndex(m_textIndex);
        return;
    }
    m_textIndex = index;
}

void TfreEditedMails::UpdateActions()
{
    // While sending, the button acts as cancel and stays enabled whatever the selection.
    if (Sending()) {
        bbnSendMail->setEnabled(true);
        return;
    }
    bbnSendMail->setEnabled(m_accountComplete && FID_Game > 0 && !vdtMails->selectedItems().isEmpty());
}

void TfreEditedMails::SendMails()
{
    // A click while a sender exists only requests that it cancel.
    if (m_sender) {
        m_sender->Cancel();
        return;
    }
    if (FID_Game <= 0 || !m_accountComplete)
        return;
    // A failed save was reported by the editor; the stored template goes out.
    freEditor->SaveMailText();

    QList<ReplySender::Recipient> recipients;
    for (int i = 0; i < vdtMails->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = vdtMails->topLevelItem(i);
        if (item->isSelected()) {
            const EditedMails::Row& r = m_rows[item->data(0, cRowRole).toInt()];
            // The address is trimmed. The message stays empty until it is built below.
            recipients.append({r.id, r.email.trimmed(), QByteArray()});
        }
    }
    if (recipients.isEmpty())
        return;
    for (QLabel* panel : stbPanel)
        panel->clear();
    stbPanel[0]->setText(QStringLiteral(" %1").arg(recipients.size()));
    stbPanel[1]->setText(rsReplyRecipientsSelected);

    // The sender address is checked before the template and the password are fetched, so a bad
    // account never asks for a password.
    if (!ReplySender::AddressValid(m_account.user)) {
        stbPanel[1]->setText(rsReplySenderBad);
        MsgDialog(rsReplySenderErrorCaption, rsReplySenderErrorText, mtError, {mbOK});
        return;
    }
    ReplyTemplate reply;
    try {
        reply = ReplyTemplate::Load(dmBrelvantix->db(), FID_Game, GetMailLayout());
    } catch (const DbError& e) {
        MsgDialog(QString(), pasFormat(rsErrorLoading, {e.text()}), mtError, {mbOK});
        return;
    }
    // Passwords lets a caller supply its own store. If no password comes back, the send ends
    // without a message, and the status bar keeps the count.
    MailPassword& passwords = Passwords ? *Passwords : MailPassword::shared();
    const std::optional<QString> password = passwords.Get(m_account.user);
    if (!password)
        return;

    ReplyMessage message;
    message.senderName = m_account.senderName;
    message.senderAddress = m_account.user;
    message.replyTo = m_account.replyTo;
    message.subject = reply.subject;
    message.plainText = reply.plainText;
    message.html = reply.html;
    // All recipients share one date; only the recipient changes between ToMime calls. A recipient
    // whose address fails AddressValid keeps an empty message.
    message.date = QDateTime::currentDateTime();
    for (ReplySender::Recipient& r : recipients) {
        message.recipient = r.address;
        if (ReplySender::AddressValid(r.address))
            r.message = message.ToMime();
    }

    ReplySender::Account account = ReplySender::AccountFor(m_account, *password);
    account.extraCaFile = ExtraCaFile;
    auto* sender = new ReplySender(account, recipients, this);
    // The game is captured by value, so marks go to the game the send started with. A DbError
    // becomes a failed Outcome instead of leaving the callback as an exception.
    const int game = FID_Game;
    sender->MarkReplied = [this, game](const ReplySender::Recipient& r) {
        try {
            m_mails->MarkReplied(game, r.mailId);
            return Outcome();
        } catch (const DbError& e) {
            return Outcome::Failed(e.text());
        }
    };
    sender->ShowRefusal = [this](const ReplySender::Recipient& r, ReplySender::Refusal why, const QString&) {
        ShowRefusal(r, why);
    };
    connect(sender, &ReplySender::Status, this, [this](int panel, const QString& text) {
        // Panel indexes outside 0..2 coming from the sender are ignored.
        if (panel >= 0 && panel < 3)
            stbPanel[panel]->setText(text);
    });
    connect(sender, &ReplySender::Finished, this, &TfreEditedMails::SendEnded);
    m_sender = sender;

    // The list, the choices and the editor are locked for the whole send, so the selection and the
    // chosen template cannot change while it runs.
    for (QWidget* w : {static_cast<QWidget*>(vdtMails), static_cast<QWidget*>(cbMailSelect),
                       static_cast<QWidget*>(cbTextSelect), static_cast<QWidget*>(freEditor)})
        w->setEnabled(false);
    bbnSendMail->setText(rsBtnAbortFetch);
    UpdateActions();
    sender->Start();
}

void TfreEditedMails::ShowRefusal(const ReplySender::Recipient& recipient, ReplySender::Refusal)
{
    MsgDialog(rsReplySendErrorCaption, pasFormat(rsReplySendErrorText, {recipient.address}), mtError, {mbOK});
}

void TfreEditedMails::SendEnded(const ReplySender::Summary& summary)
{
    // deleteLater leaves the deletion to the event loop instead of destroying the sender from
    // inside the slot its Finished signal called. Clearing m_sender makes Sending() false again.
    if (m_sender)
        m_sender->deleteLater();
    m_sender = nullptr;
    bbnSendMail->setText(rsBtnSendMail);
    vdtMails->setEnabled(true);
    // The choices and the editor come back only with a complete account; the list is enabled in
    // every case.
    for (QWidget* w : {static_cast<QWidget*>(cbMailSelect), static_cast<QWidget*>(cbTextSelect),
                       static_cast<QWidget*>(freEditor)})
        w->setEnabled(m_accountComplete);

    switch (summary.outcome) {
    // Done and Cancelled need no message; the reread list shows which mails were marked replied.
    case ReplySender::SendResult::Done:
    case ReplySender::SendResult::Cancelled:
        break;
    case ReplySender::SendResult::LoginRefused:
        MsgDialog(rsMailLoginErrorCaption, rsMailLoginErrorText, mtError, {mbOK});
        break;
    case ReplySender::SendResult::SenderRefused:
        MsgDialog(rsReplySenderErrorCaption, rsReplySenderErrorText, mtError, {mbOK});
        break;
    case ReplySender::SendResult::ConnectFailed:
        MsgDialog(QString(), pasFormat(rsMailConnectFailed, {summary.error}), mtError, {mbOK});
        break;
    case ReplySender::SendResult::MarkFailed:
        MsgDialog(QString(), rsReplyUpdateError.text() + QLatin1Char(' ') + summary.error, mtError, {mbOK});
        break;
    }
    // Reloading rebuilds the list, which also drops the selection.
    if (FID_Game > 0)
        LoadFromDatabase();
    Q_EMIT SendFinished(summary);
}
