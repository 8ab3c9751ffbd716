/*
 * Builds the dealers page: the participant picker on the left; on the right, the game's dealer
 * grid with a hint above it and a one-row total beneath. SetID binds a game, loads its dealers
 * through DealerPayments and hides them in the picker by its filter. Adding or removing a dealer
 * seats him or frees his dealer place in TSeats at once. The dealer list and the salaries reach
 * the database only through Save, which ExitSheet calls. m_modified records grid changes made
 * since loading.
 */
#include "setup/entrants/fredealersgame.h"

#include "setup/widgets/commadecimaldelegate.h"
#include "core/constants.h"
#include "core/db.h"
#include "core/dmbrelvantix.h"
#include "core/failuremessage.h"
#include "core/familyname.h"
#include "core/money.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/rscore.h"
#include "core/seats.h"
#include "setup/entrants/dealersgamemodel.h"
#include "setup/entrants/entrantgrid.h"
#include "setup/participants/freselectparticipant.h"
#include "setup/widgets/iddroptarget.h"
#include "setup/participants/idfilter.h"
#include "setup/entrants/rsentrants.h"
#include "setup/widgets/totalsgrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

TfreDealersGame::TfreDealersGame(QWidget* TheOwner) : TGamePage(TheOwner)
{
    HelpKeyword = QStringLiteral("HTML/dealersgame.html");
    // The seating is created unbound here and is bound to a game in SetID.
    SeatsDistrib = std::make_unique<TSeats>(dmBrelvantix->db());

    auto* layout = new QHBoxLayout(this);
    grpAllDealers = new QGroupBox(this);
    auto* left = new QVBoxLayout(grpAllDealers);
    freSelectDealers = new TfreSelectParticipant(grpAllDealers);
    freSelectDealers->Configure(ParticipantKind::Dealers);
    left->addWidget(freSelectDealers);
    // Stretch factors 5 and 4 share the page width between picker and list.
    layout->addWidget(grpAllDealers, 5);

    grpSelectedDealers = new QGroupBox(this);
    auto* right = new QVBoxLayout(grpSelectedDealers);
    lblHint = new QLabel(grpSelectedDealers);
    lblHint->setWordWrap(true);
    right->addWidget(lblHint);
    m_model = new DealersGameModel(this);
    sgDealersGame = new QTableView(grpSelectedDealers);
    sgDealersGame->setModel(m_model);
    EntrantGrid::SetUp(sgDealersGame);
    sgDealersGame->horizontalHeader()->setSectionsClickable(true);
    sgDealersGame->setColumnWidth(DealersGameModel::cForename, 110);
    sgDealersGame->setColumnWidth(DealersGameModel::cName, 110);
    sgDealersGame->horizontalHeader()->setStretchLastSection(true);
    sgDealersGame->setItemDelegateForColumn(DealersGameModel::cSalary, new CommaDecimalDelegate(8, 2, sgDealersGame));
    // Drops from the picker are checked by AcceptsDrop and then handled like a choice made in the
    // picker.
    new IdDropTarget(
        sgDealersGame, [this](const QMimeData*, const QStringList& ids) { return AcceptsDrop(ids); },
        [this](const QStringList& ids) { InsertDealers(IdFilter::parse(ids)); });
    right->addWidget(sgDealersGame, 1);
    sgTotal = new TotalsGrid(1, {250, 80}, grpSelectedDealers);
    right->addWidget(sgTotal);
    layout->addWidget(grpSelectedDealers, 4);

    connect(freSelectDealers, &TfreSelectParticipant::OnSelectId, this,
            [this](QObject*, int id) { InsertDealers({id}); });
    connect(freSelectDealers, &TfreSelectParticipant::OnSelectButton, this,
            [this](QObject*, const QStringList& ids) { InsertDealers(IdFilter::parse(ids)); });
    // A double click on a name removes the dealer; on the salary it edits.
    connect(sgDealersGame, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.column() != DealersGameModel::cSalary)
            DeleteRow(index.row());
    });
    connect(sgDealersGame->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        m_model->sortByColumn(column);
        // Sorting counts as a change, so ExitSheet then also drops rows without names.
        m_modified = true;
    });
    connect(m_model, &DealersGameModel::salaryEdited, this, [this] {
        m_modified = true;
        UpdateTotal();
    });
    LocalizeFrame();
}

TfreDealersGame::~TfreDealersGame() = default;

QString TfreDealersGame::Caption() const
{
    return rsDealer.text();
}

void TfreDealersGame::LocalizeFrame()
{
    FillResStrings();
}

void TfreDealersGame::FillResStrings()
{
    grpAllDealers->setTitle(pasFormat(rsCapPossibleItem, {rsDealers.text()}));
    grpSelectedDealers->setTitle(pasFormat(rsCapSelectedItem, {rsDealers.text()}));
    lblHint->setText(rsHintOnlyStaticDealers);
    sgDealersGame->setToolTip(rsHintOnlyStaticDealers);
    // The titles go in column order: forename, name, salary.
    m_model->setTitles({rsForename, rsName, rsSalary});
    sgTotal->setAccessibleName(rsSum);
    sgTotal->item(0, 0)->setText(rsSum);
    freSelectDealers->LocalizeFrame();
}

void TfreDealersGame::SetID(int ID)
{
    // A non-positive id is refused with a message and leaves the bound game unchanged.
    if (ID <= 0) {
        MsgDialog(rsDealer, rsErrorIDnotNull, mtError, {mbOK});
        return;
    }
    FID_Game = ID;
    SeatsDistrib->SetID(ID);
    // The name length setting is read again on each bind.
    iNameLength = FamilyName::LengthSetting();
    Load();
    // The picker is refreshed after Load so that it applies the filter Load has just set.
    freSelectDealers->RefreshDB();
}

void TfreDealersGame::Load()
{
    // Clearing first means a failed load shows an empty list rather than the previous game's
    // dealers.
    m_model->setRows({});
    m_modified = false;
    try {
        DealerPayments dealers(dmBrelvantix->db());
        m_model->setRows(dealers.load(FID_Game, iNameLength));
    } catch (const DbError& e) {
        MsgDialog(rsDealer, pasFormat(rsErrorLoading, {e.text()}), mtError, {mbOK});
    }
    QList<int> ids;
    for (const DealerRow& r : m_model->rows())
        ids << r.dealerId;
    freSelectDealers->SetFilter(IdFilter::join(ids));
    UpdateTotal();
}

bool TfreDealersGame::AcceptsDrop(const QStringList& ids) const
{
    return EntrantGrid::AcceptsDrop(FID_Game, ids, [this](int id) { return m_model->rowOf(id) >= 0; });
}

void TfreDealersGame::InsertDealers(const QList<int>& ids)
{
    // Without a bound game nothing is looked up or seated.
    if (FID_Game <= 0)
        return;
    // Who joins: dealers of the master list not in the list yet, each once.
    QList<DealerRow> chosen;
    try {
        DealerPayments dealers(dmBrelvantix->db());
        // With ids {4, 4} and 4 not yet listed, the first 4 is chosen and the second is refused
        // with a message; ids missing from the master list are skipped without one.
        for (int id : ids) {
            const std::optional<DealerRow> dealer = dealers.lookup(id, iNameLength);
            if (!dealer)
                continue;
            const bool listed = m_model->rowOf(id) >= 0
                                || std::any_of(chosen.cbegin(), chosen.cend(),
                                               [id](const DealerRow& r) { return r.dealerId == id; });
            if (listed) {
                MsgDialog(rsTitleDouble, pasFormat(rsMsgDouble, {rsDealer.text(), dealer->preName, dealer->name}),
                          mtError, {mbOK});
                continue;
            }
            chosen << *dealer;
        }
    } catch (const DbError& e) {
        // A failed lookup leaves list, seating and picker as they were.
        MsgDialog(rsDealer, pasFormat(rsErrorLoading, {e.text()}), mtError, {mbOK});
        return;
    }
    if (chosen.isEmpty()) {
        freSelectDealers->RefreshDB();
        return;
    }

    // A dealer joins the list only with his dealer place; the dealers of one
    // drop or choice are seated together or not at all.
    bool refused = false;
    try {
        Transaction tx(dmBrelvantix->db());
        for (const DealerRow& dealer : chosen) {
            const SeatStatus status = SeatsDistrib->Add(dealer.dealerId, Dealer);
            // A dealer already seated counts as success; any other refusal stops the loop, and the
            // group's seats are not committed.
            if (!ok(status) && status != SeatStatus::AlreadySeated) {
                refused = true;
                break;
            }
        }
        if (!refused)
            tx.commit();
    } catch (const DbError& e) {
        // A thrown error, like a refusal, rereads the seating so the copy in memory matches what
        // is stored.
        ReloadSeats();
        MsgDialog(rsDealer, SaveFailureMessage(rsDealer, e.text()), mtError, {mbOK});
        return;
    }
    if (refused) {
        ReloadSeats();
        MsgDialog(rsDealer, rsSeatNotChanged, mtError, {mbOK});
        return;
    }

    // A group of dealers goes in at the current row in the order chosen.
    int at = sgDealersGame->currentIndex().isValid() ? sgDealersGame->currentIndex().row() : m_model->rowCount();
    QString filter = freSelectDealers->Filter();
    for (const DealerRow& dealer : chosen) {
        m_model->insertDealer(at++, dealer);
        // The filter grows by each new id so that the picker hides those dealers too.
        filter = IdFilter::with(filter, dealer.dealerId);
    }
    m_modified = true;
    freSelectDealers->SetFilter(filter);
    UpdateTotal();
    freSelectDealers->RefreshDB();
}

void TfreDealersGame::ReloadSeats()
{
    // After a rollback the seating in memory may hold places that were never stored.
    try {
        SeatsDistrib->LoadDB();
    } catch (const DbError&) {
        // The next seating operation reloads it again.
    }
}

void TfreDealersGame::DeleteRow(int row)
{
    // Rows outside the list give -1 and are ignored.
    const int id = m_model->idAt(row);
    if (id < 0)
        return;
    try {
        // The seat is freed in the database first; if that fails, the row stays and the picker is
        // not changed.
        SeatsDistrib->Delete(id, Dealer);
    } catch (const DbError& e) {
        MsgDialog(rsDealer, SaveFailureMessage(rsDealer, e.text()), mtError, {mbOK});
        return;
    }
    freSelectDealers->SetFilter(IdFilter::without(freSelectDealers->Filter(), id));
    freSelectDealers->RefreshDB();
    // The dealer's DealersGame and Payment rows are removed only when Save writes the shortened
    // list.
    m_model->removeDealer(row);
    m_modified = true;
    UpdateTotal();
}

bool TfreDealersGame::Save()
{
    // With no bound game there is nothing to write, which counts as success.
    if (FID_Game <= 0)
        return true;
    try {
        DealerPayments dealers(dmBrelvantix->db());
        const DealerPayments::SaveResult result = dealers.save(FID_Game, m_model->rows());
        if (result.ok())
            return true;
        // An unparsable salary puts the cursor on that row's salary cell before the message is
        // shown.
        sgDealersGame->setCurrentIndex(m_model->index(result.badRow, DealersGameModel::cSalary));
        MsgDialog(rsDealer, SaveFailureMessage(rsDealer), mtError, {mbOK});
    } catch (const DbError& e) {
        MsgDialog(rsDealer, SaveFailureMessage(rsDealer, e.text()), mtError, {mbOK});
    }
    return false;
}

bool TfreDealersGame::ExitSheet()
{
    if (FID_Game <= 0)
        return true;
    if (m_modified)
        for (int row = m_model->rowCount() - 1; row >= 0; --row) {
            const DealerRow& r = m_model->rows().at(row);
            if (r.preName.isEmpty() && r.name.isEmpty())
                DeleteRow(row);
        }
    // If saving fails, the rows and the modified flag stay as they are.
    if (!Save())
        return false;
    // Empty until the next SetID loads it again.
    m_model->setRows({});
    m_modified = false;
    UpdateTotal();
    return true;
}

qint64 TfreDealersGame::Total() const
{
    return DealerPayments::total(m_model->rows());
}

void TfreDealersGame::UpdateTotal()
{
    // The sum cell is blank for an empty list; when there are rows but all their salaries are
    // empty, it shows the formatted zero.
    sgTotal->item(0, 1)->setText(m_model->rowCount() > 0 ? Money::format(Total()) : QString());
}
