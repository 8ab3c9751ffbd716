/*
 * A management window: TfreGames with multi-row selection and the search below the list, a Delete
 * button and OK. Delete is enabled only while the selection model reports a selection. Deleting
 * asks a singular or plural question, passes every selected id to one GamesDeleter call, and then
 * reloads. Afterwards GetMainID and GetSingleID check the saved open-set ids against the Games
 * table, so the caller can tell which sets were deleted.
 */
#include "setup/games/frmgamesmgmt.h"

#include "core/dmbrelvantix.h"
#include "core/failuremessage.h"
#include "core/imagelist.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/rscore.h"
#include "setup/games/fregames.h"
#include "setup/games/gamesdeleter.h"
#include "setup/games/rsgames.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmGamesMgmt* frmGamesMgmt = nullptr;

TfrmGamesMgmt::TfrmGamesMgmt(QWidget* AOwner) : TPoForm(AOwner)
{
    HelpKeyword = QStringLiteral("HTML/gamesmgm.html");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(630, 380);
    resize(883, 743);
    auto* root = new QVBoxLayout(this);
    freGames = new TfreGames(this);
    freGames->HelpKeyword.clear(); // the window's own page applies
    freGames->PlaceSearchBelowList();
    // Extended selection allows Shift and Ctrl ranges, which SelectedIds then returns in list
    // order.
    freGames->vtGames->setSelectionMode(QAbstractItemView::ExtendedSelection);
    root->addWidget(freGames, 1);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    root->addWidget(line);
    auto* buttons = new QHBoxLayout;
    bbnDelete = new QPushButton(ImageList::icon(Icon::Delete), QString(), this);
    bbnDelete->setEnabled(false);
    buttons->addWidget(bbnDelete);
    buttons->addStretch(1);
    bbnOK = new QPushButton(ImageList::icon(Icon::Ok), QString(), this);
    bbnOK->setMinimumWidth(120);
    buttons->addWidget(bbnOK);
    root->addLayout(buttons);

    connect(bbnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbnDelete, &QPushButton::clicked, this, &TfrmGamesMgmt::bbnDeleteClick);
    // The Delete button's enabled state follows the frame's selection model on every selection
    // change.
    connect(freGames->vtGames->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { bbnDelete->setEnabled(freGames->vtGames->selectionModel()->hasSelection()); });
    LocalizeForm();
}

void TfrmGamesMgmt::LocalizeForm()
{
    FillResStrings();
}

void TfrmGamesMgmt::FillResStrings()
{
    setWindowTitle(rsFrmDeleteGame);
    bbnDelete->setText(rsBtnDelete);
    bbnDelete->setToolTip(rsHintDeleteGames);
    bbnOK->setText(rsBtnOK);
}

void TfrmGamesMgmt::showEvent(QShowEvent* event)
{
    // The order is reset on each show, so a header sort from an earlier opening does not carry
    // over.
    freGames->SetOrder(GameList::csDefaultOrder);
    RefreshDB();
    TPoForm::showEvent(event);
}

void TfrmGamesMgmt::RefreshDB()
{
    freGames->RefreshDB();
    // After a reload, Delete is disabled until the user makes a new selection.
    bbnDelete->setEnabled(false);
}

QString TfrmGamesMgmt::DeleteQuestionTitle(int count)
{
    // A count of 1 or less picks the singular title, and 2 or more picks the plural one.
    return count > 1 ? rsTitleDeleteXTournaments.text() : rsTitleDeleteATournament.text();
}

QString TfrmGamesMgmt::DeleteQuestionText(int count)
{
    // For example, with a count of 3 the plural message is formatted with 3. The three CRLF
    // arguments supply line breaks inside the rsMsgDeleteAllData text.
    const QString question = count > 1 ? pasFormat(rsMsgDeleteXTournaments, {count}) : rsMsgDeleteATournament.text();
    const QString crlf = QStringLiteral("\r\n");
    return question + pasFormat(rsMsgDeleteAllData, {crlf, crlf, crlf});
}

void TfrmGamesMgmt::bbnDeleteClick()
{
    const QList<int> ids = freGames->SelectedIds();
    if (ids.isEmpty())
        return;
    const int count = int(ids.size());
    // Any answer other than Yes, including closing the dialog, cancels without deleting.
    if (MsgDialog(DeleteQuestionTitle(count), DeleteQuestionText(count), mtWarning, {mbYes, mbNo}) != mrYes)
        return;
    try {
        GamesDeleter::DeleteGames(dmBrelvantix->db(), ids);
    } catch (const DbError& e) {
        // On failure the list is not reloaded, so it still shows the selected games.
        MsgDialog(rsFrmDeleteGame, SaveFailureMessage(rsGames, e.text()), mtError, {mbOK});
        return;
    }
    RefreshDB();
}

int TfrmGamesMgmt::Surviving(int id) const
{
    // Ids below 1 (no open set) give -1 without querying the database.
    if (id < 1)
        return -1;
    try {
        return GamesDeleter::GameExists(dmBrelvantix->db(), id) ? id : -1;
    } catch (const DbError&) {
        return id; // unknown: the set stays as it is
    }
}

int TfrmGamesMgmt::GetMainID() const
{
    return Surviving(FSavedID_Game);
}

int TfrmGamesMgmt::GetSingleID() const
{
    return Surviving(FSavedID_GameSingle);
}

TfrmGamesMgmt::~TfrmGamesMgmt()
{
    if (frmGamesMgmt == this)
        frmGamesMgmt = nullptr;
}
