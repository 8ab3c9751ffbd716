/*
 * Dialog with a 3×4 grid. Row 0 holds titles and row 1 the mail's forename, name and address, both
 * read-only; row 2 holds the player's values, editable in columns 1 to 3. The host calls
 * SetNewPlayer, sets ID_Player for an edit and Forname, Name and EMail, then runs the dialog. Each
 * show refills the rows through FormShow, reading an existing player through MailStore. Save
 * inserts or updates through MailStore and accepts only on success. A database error keeps the
 * dialog open with what was typed.
 */
#include "frmeditmail.h"

#include "mailstore.h"
#include "rsregistration.h"

#include "core/db.h"
#include "core/dmbrelvantix.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/rscaptions.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// The program-wide instance, created by its first user. The destructor resets it only if it points
// to this dialog.
TfrmEditMail* frmEditMail = nullptr;

namespace {
constexpr int cRowTitles = 0;
constexpr int cRowMail = 1;
constexpr int cRowPlayer = 2;
}

TfrmEditMail::TfrmEditMail(QWidget* AOwner) : TPoForm(AOwner)
{
    HelpKeyword = QStringLiteral("HTML/editmail.html");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(620, 170);
    auto* layout = new QVBoxLayout(this);
    sgMailData = new QTableWidget(3, 4, this);
    sgMailData->horizontalHeader()->hide();
    sgMailData->verticalHeader()->hide();
    sgMailData->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    sgMailData->setSelectionMode(QAbstractItemView::SingleSelection);
    sgMailData->setEditTriggers(QAbstractItemView::AllEditTriggers);
    sgMailData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgMailData->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    layout->addWidget(sgMailData, 1);
    auto* buttons = new QHBoxLayout;
    bbnReset = new QPushButton(this);
    bbnSave = new QPushButton(this);
    bbnCancel = new QPushButton(this);
    buttons->addWidget(bbnReset);
    buttons->addStretch(1);
    buttons->addWidget(bbnSave);
    buttons->addWidget(bbnCancel);
    layout->addLayout(buttons);
    bbnSave->setDefault(true);

    // All twelve cells get an item here. PlayerValue, SetPlayerValue and the reset use item()
    // without a null check and rely on this.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            SetCell(row, column, QString(), row == cRowPlayer && column > 0);

    connect(bbnReset, &QPushButton::clicked, this, &TfrmEditMail::bbnResetClick);
    connect(bbnSave, &QPushButton::clicked, this, &TfrmEditMail::bbnSaveClick);
    connect(bbnCancel, &QPushButton::clicked, this, &QDialog::reject);
    FillResStrings();
}

TfrmEditMail::~TfrmEditMail()
{
    if (frmEditMail == this)
        frmEditMail = nullptr;
}

// The title row and column 0 look like headers, with the button colour, and are read-only. The
// mail row is always read-only. In the player row the editable flag decides; the flag is ignored
// in the other rows.
void TfrmEditMail::SetCell(int row, int column, const QString& text, bool editable)
{
    auto* item = sgMailData->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        sgMailData->setItem(row, column, item);
    }
    item->setText(text);
    if (row == cRowTitles || column == 0) {
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(palette().button());
    } else if (row == cRowMail) {
        item->setFlags(Qt::ItemIsEnabled);
    } else {
        item->setFlags(editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::ItemIsEnabled);
    }
}

void TfrmEditMail::SetNewPlayer(bool bNewPlayer)
{
    FNewPlayer = bNewPlayer;
    setWindowTitle(FNewPlayer ? rsNewPlayerOfMail.text() : rsEditPlayerOfMail.text());
}

// Columns 0 to 2 map to grid columns 1 to 3, so 2 reads the player's address.
QString TfrmEditMail::PlayerValue(int column) const
{
    return sgMailData->item(cRowPlayer, column + 1)->text();
}

void TfrmEditMail::SetPlayerValue(int column, const QString& value)
{
    sgMailData->item(cRowPlayer, column + 1)->setText(value);
}

void TfrmEditMail::FormShow()
{
    const QString mail[3] = {Forname, Name, EMail};
    for (int c = 0; c < 3; ++c)
        sgMailData->item(cRowMail, c + 1)->setText(mail[c]);
    // A new player starts as a copy of the mail's data.
    if (FNewPlayer) {
        for (int c = 0; c < 3; ++c)
            SetPlayerValue(c, mail[c]);
    } else {
        // A database error is shown and then handled like a missing row, so the player row is
        // emptied.
        std::optional<MailStore::PlayerFields> player;
        try {
            player = MailStore(dmBrelvantix->db()).Player(ID_Player);
        } catch (const DbError& e) {
            MsgDialog(QString(), e.text(), mtError, {mbOK});
        }
        // No row for him: nothing of another player may stay in the row.
        SetPlayerValue(0, player ? player->preName : QString());
        SetPlayerValue(1, player ? player->name : QString());
        SetPlayerValue(2, player ? player->email : QString());
    }
    // Editing starts at the player's forename.
    sgMailData->setCurrentCell(cRowPlayer, 1);
}

// The dialog is reused, so each show reloads its values from the fields set by the host.
void TfrmEditMail::showEvent(QShowEvent* event)
{
    FormShow();
    TPoForm::showEvent(event);
}

void TfrmEditMail::bbnResetClick()
{
    // The mail's value in the current column is copied into the player row. Column 0, or no
    // current cell (-1), does nothing.
    const int column = sgMailData->currentColumn();
    if (column < 1 || column > 3)
        return;
    SetPlayerValue(column - 1, sgMailData->item(cRowMail, column)->text());
}

void TfrmEditMail::bbnSaveClick()
{
    // A cell still being typed in counts: moving the current cell commits it.
    const int column = sgMailData->currentColumn();
    sgMailData->setCurrentCell(cRowMail, 1);
    // The previous column is restored, or column 1 when there was none or it was the label column.
    sgMailData->setCurrentCell(cRowPlayer, column < 1 ? 1 : column);
    const MailStore::PlayerFields fields{PlayerValue(0), PlayerValue(1), PlayerValue(2)};
    try {
        MailStore store(dmBrelvantix->db());
        // The new id is left in ID_Player for the caller to read after accept.
        if (FNewPlayer)
            ID_Player = store.InsertPlayer(fields);
        else
            store.UpdatePlayer(ID_Player, fields);
    } catch (const DbError& e) {
        MsgDialog(QString(), e.text(), mtError, {mbOK});
        // The dialog stays open with the typed values, and the result is not accepted.
        return;
    }
    accept();
}

void TfrmEditMail::FillResStrings()
{
    setWindowTitle(FNewPlayer ? rsNewPlayerOfMail.text() : rsEditPlayerOfMail.text());
    SetCell(cRowTitles, 0, rsMailData, false);
    SetCell(cRowTitles, 1, rsForename, false);
    SetCell(cRowTitles, 2, rsName, false);
    SetCell(cRowTitles, 3, rsMail, false);
    SetCell(cRowMail, 0, rsMail, false);
    SetCell(cRowPlayer, 0, rsPlayer, false);
    bbnSave->setText(rsBtnSave);
    bbnCancel->setText(rsBtnCancel);
    // Same action either way. The label reads Reset for a new player and Copy for an edit.
    bbnReset->setText(FNewPlayer ? rsBtnReset.text() : rsBtnCopy.text());
    bbnReset->setToolTip(pasFormat(rsHintCopyDataOfMail, {QStringLiteral("\r\n")}));
}

void TfrmEditMail::LocalizeForm()
{
    FillResStrings();
}
