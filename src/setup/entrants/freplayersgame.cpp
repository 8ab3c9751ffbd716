/*
 * Builds the players page: the picker on the left; on the right, the game's players with cash and
 * coin columns under a two-row header, a two-row totals grid below and a context menu for the
 * players report and the name display. Each structural change first saves pending payment edits
 * with Save, then changes the database through TPlayers or changes the sort order, and then
 * rebuilds the grid from the database with Load. m_saved holds the rows as last loaded or stored
 * and is handed to PlayerPayments::save. The name options come from the ini file and are written
 * back in ExitSheet.
 */
#include "setup/entrants/freplayersgame.h"

#include "setup/widgets/commadecimaldelegate.h"
#include "core/constants.h"
#include "core/db.h"
#include "core/dmbrelvantix.h"
#include "core/failuremessage.h"
#include "core/familyname.h"
#include "core/inifile.h"
#include "core/money.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/players.h"
#include "core/rscore.h"
#include "core/rsmain.h"
#include "setup/participants/freselectparticipant.h"
#include "setup/widgets/iddroptarget.h"
#include "setup/participants/idfilter.h"
#include "setup/entrants/entrantgrid.h"
#include "setup/entrants/playersgamemodel.h"
#include "setup/entrants/rsentrants.h"
#include "setup/widgets/totalsgrid.h"
#include "setup/widgets/tworowheader.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Ini section and keys of the two list options this page writes back.
const QString kSection = QStringLiteral("Playerlist");
const QString kLongName = QStringLiteral("Long Name");
const QString kFornameFirst = QStringLiteral("Forname first");

// Enter in a payment cell stores it and moves on to the next payment cell.
class PaymentView : public QTableView {
public:
    using QTableView::QTableView;

    // Stores what an open cell editor holds.
    void commitOpenEditor()
    {
        // Only an editor opened for editing is committed; otherwise nothing is pending.
        if (state() != QAbstractItemView::EditingState)
            return;
        if (QWidget* editor = indexWidget(currentIndex())) {
            commitData(editor);
            // The base closeEditor is called directly so the override below does not move on to
            // the next cell.
            QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        // The editor is always closed with NoHint, so the view itself does not act on the
        // delegate's hint.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        // Only SubmitModelCache moves on; other hints end the edit where it is.
        if (hint != QAbstractItemDelegate::SubmitModelCache)
            return;
        const QModelIndex next = PlayersGameModel::nextPaymentCell(model(), currentIndex());
        if (next.isValid()) {
            setCurrentIndex(next);
            edit(next);
        }
    }
};
}

TfrePlayersGame::TfrePlayersGame(QWidget* TheOwner) : TGamePage(TheOwner)
{
    HelpKeyword = QStringLiteral("HTML/playersgame.html");
    Players = std::make_unique<TPlayers>(dmBrelvantix->db());

    auto* layout = new QHBoxLayout(this);
    grpAllPlayers = new QGroupBox(this);
    auto* left = new QVBoxLayout(grpAllPlayers);
    freSelectPlayer = new TfreSelectParticipant(grpAllPlayers);
    freSelectPlayer->Configure(ParticipantKind::Players);
    left->addWidget(freSelectPlayer);
    layout->addWidget(grpAllPlayers, 4);

    grpSelectedPlayers = new QGroupBox(this);
    auto* right = new QVBoxLayout(grpSelectedPlayers);
    m_model = new PlayersGameModel(this);
    sgPlayersGame = new PaymentView(grpSelectedPlayers);
    sgPlayersGame->setHorizontalHeader(new TwoRowHeader(sgPlayersGame));
    sgPlayersGame->setModel(m_model);
    EntrantGrid::SetUp(sgPlayersGame);
    sgPlayersGame->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sgPlayersGame->setItemDelegateForColumn(PlayersGameModel::cCash, new CommaDecimalDelegate(8, 2, sgPlayersGame));
    for (int c = PlayersGameModel::cCoin1; c < PlayersGameModel::cCount; ++c)
        sgPlayersGame->setItemDelegateForColumn(c, new CommaDecimalDelegate(5, 0, sgPlayersGame));
    // The array is sized by cCount, one width per model column.
    const int widths[PlayersGameModel::cCount] = {110, 110, 75, 38, 38, 38, 38, 38, 38};
    for (int c = 0; c < PlayersGameModel::cCount; ++c)
        sgPlayersGame->setColumnWidth(c, widths[c]);
    new IdDropTarget(
        sgPlayersGame, [this](const QMimeData*, const QStringList& ids) { return AcceptsDrop(ids); },
        [this](const QStringList& ids) { InsertPlayers(IdFilter::parse(ids)); });
    // The custom policy makes the view emit customContextMenuRequested, which pops up popPlayers.
    sgPlayersGame->setContextMenuPolicy(Qt::CustomContextMenu);
    right->addWidget(sgPlayersGame, 1);

    // Row 0 holds the caption and the sums, row 1 the labels under them; FillResStrings and
    // UpdateTotal fill those cells.
    sgTotal = new TotalsGrid(2, {250, 75, 38, 38, 38, 38, 38, 38}, grpSelectedPlayers);
    right->addWidget(sgTotal);
    layout->addWidget(grpSelectedPlayers, 6);

    popPlayers = new QMenu(this);
    popMiPreviewPlayers = popPlayers->addAction(QString());
    popMiPrintPlayers = popPlayers->addAction(QString());
    popPlayers->addSeparator();
    popMiName = popPlayers->addAction(QString());
    popMiSequence = popPlayers->addAction(QString());
    connect(popPlayers, &QMenu::aboutToShow, this, [this] {
        // Preview and print need both the report callback and a bound game.
        const bool report = bool(ShowPlayersList) && FID_Game > 0;
        popMiPreviewPlayers->setEnabled(report);
        popMiPrintPlayers->setEnabled(report);
    });
    connect(sgPlayersGame, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { popPlayers->popup(sgPlayersGame->viewport()->mapToGlobal(pos)); });
    connect(popMiPreviewPlayers, &QAction::triggered, this, [this] { PrintPlayers(true); });
    connect(popMiPrintPlayers, &QAction::triggered, this, [this] { PrintPlayers(false); });
    connect(popMiName, &QAction::triggered, this, &TfrePlayersGame::popMiNameClick);
    connect(popMiSequence, &QAction::triggered, this, &TfrePlayersGame::popMiSequenceClick);

    connect(freSelectPlayer, &TfreSelectParticipant::OnSelectId, this,
            [this](QObject*, int id) { InsertPlayers({id}); });
    connect(freSelectPlayer, &TfreSelectParticipant::OnSelectButton, this,
            [this](QObject*, const QStringList& ids) { InsertPlayers(IdFilter::parse(ids)); });
    connect(sgPlayersGame, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // Columns up to cSecond hold the names; a double click there asks to delete the player,
        // while payment cells are edited instead.
        if (index.column() <= PlayersGameModel::cSecond)
            DeletePlayer(index.row());
    });
    connect(sgPlayersGame->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrePlayersGame::HeaderClick);
    // Each payment edit updates the totals at once.
    connect(m_model, &PlayersGameModel::paymentEdited, this, &TfrePlayersGame::UpdateTotal);

    LocalizeFrame();
    // Filling the totals now gives empty sum cells before any game is bound.
    UpdateTotal();
}

TfrePlayersGame::~TfrePlayersGame() = default;

QString TfrePlayersGame::Caption() const
{
    return rsPlayer.text();
}

void TfrePlayersGame::LocalizeFrame()
{
    FillResStrings();
}

void TfrePlayersGame::FillResStrings()
{
    grpAllPlayers->setTitle(pasFormat(rsCapPossibleItem, {rsPlayers.text()}));
    grpSelectedPlayers->setTitle(pasFormat(rsCapSelectedItem, {rsPlayers.text()}));
    m_model->setTitles(rsNameShort, rsForename, rsCash, rsCoinValue);
    popMiPreviewPlayers->setText(rsPopMiPreviewPlayers);
    popMiPrintPlayers->setText(rsPopMiPrintPlayers);
    UpdateMenuCaptions();
    sgTotal->item(0, 0)->setText(rsSum);
    sgTotal->setAccessibleName(rsSum);
    const QStringList labels{rsCash, QStringLiteral("+"), rsCoinValue, QStringLiteral("+"),
                             QStringLiteral("-"), rsCoinValue, QStringLiteral("-")};
    // Columns 1 to 7 of row 1 take the seven labels in order.
    for (int c = 1; c < 8; ++c)
        sgTotal->item(1, c)->setText(labels[c - 1]);
    freSelectPlayer->LocalizeFrame();
}

void TfrePlayersGame::UpdateMenuCaptions()
{
    // Each item names the state it switches to, so while full names are shown it offers the
    // shortened form.
    popMiName->setText(FShowFullName ? rsPopMiNameCut : rsPopMiNameFull);
    popMiSequence->setText(FSeqFornameName ? rsPopMiNameForename : rsPopMiForenameName);
}

void TfrePlayersGame::SetCoinValues(const QString& aCoin1, const QString& aCoin2, const QString& aCoin3)
{
    FCoins = {aCoin1, aCoin2, aCoin3};
}

void TfrePlayersGame::SetID(int ID)
{
    if (ID <= 0) {
        MsgDialog(rsPlayer, rsErrorIDnotNull, mtError, {mbOK});
        return;
    }
    FID_Game = ID;
    try {
        Players->SetID(ID);
    } catch (const DbError&) {
        // The players are bound to the game all the same; entering one reads the
        // seating again and says so when it still cannot be read.
        MsgDialog(rsPlayer, pasFormat(rsErrorLoading, {rsTbsSeats.text()}), mtError, {mbOK});
    }
    // Settings are read before Load so that the name length and name order apply to the query.
    LoadSettings();
    Load();
    freSelectPlayer->RefreshDB();
}

bool TfrePlayersGame::ExitSheet()
{
    const bool saved = Save();
    // The list options are part of what the page keeps; a file that cannot
    // be written keeps the page in front like a failed save.
    const bool settingsSaved = SaveSettings();
    // Save and SaveSettings have both run by now, so the options are written even when the
    // payments could not be saved.
    return saved && settingsSaved;
}

void TfrePlayersGame::Load()
{
    // Coin captions and name order are passed even without a game, so an empty grid still carries
    // the current headers.
    m_model->setCoinCaptions(FCoins);
    m_model->setForenameFirst(FSeqFornameName);
    if (FID_Game <= 0) {
        m_model->setRows({});
        m_saved.clear();
        UpdateTotal();
        return;
    }
    try {
        PlayerPayments payments(dmBrelvantix->db());
        // -1 stands for full family names.
        m_model->setRows(payments.load(FID_Game, FShowFullName ? -1 : FNameLength, FOrder));
        // On a failed load neither the model nor m_saved changes, and the filter below is built
        // from the rows still shown.
        m_saved = m_model->rows();
    } catch (const DbError& e) {
        MsgDialog(rsPlayer, pasFormat(rsErrorLoading, {e.text()}), mtError, {mbOK});
    }
    QList<int> ids;
    for (const PlayerPaymentRow& r : m_model->rows())
        ids << r.playerId;
    freSelectPlayer->SetFilter(IdFilter::join(ids));
    UpdateTotal();
}

bool TfrePlayersGame::Save()
{
    if (FID_Game <= 0)
        return true;
    // A value typed into an open editor is written to the model first, or it would be missing from
    // the save; the cast holds because the constructor made sgPlayersGame a PaymentView.
    static_cast<PaymentView*>(sgPlayersGame)->commitOpenEditor();
    try {
        PlayerPayments payments(dmBrelvantix->db());
        const PlayerPayments::SaveResult result = payments.save(FID_Game, m_model->rows(), &m_saved);
        if (result.ok()) {
            // The stored rows become the reference for the next save.
            m_saved = m_model->rows();
            return true;
        }
        // badField 0 is the cash and n is the nth coin column: badField 3 selects cCoin1 + 2.
        const int column = result.badField == 0 ? PlayersGameModel::cCash : PlayersGameModel::cCoin1 + result.badField - 1;
        sgPlayersGame->setCurrentIndex(m_model->index(result.badRow, column));
        MsgDialog(rsPlayer, SaveFailureMessage(rsPlayer), mtError, {mbOK});
    } catch (const DbError& e) {
        MsgDialog(rsPlayer, SaveFailureMessage(rsPlayer, e.text()), mtError, {mbOK});
    }
    return false;
}

bool TfrePlayersGame::RefreshDB()
{
    if (!Save())
        return false;
    Load();
    return true;
}

bool TfrePlayersGame::InsertPlayers(const QList<int>& ids)
{
    // Saving first keeps typed payments that the Load below would otherwise overwrite.
    if (FID_Game <= 0 || ids.isEmpty() || !Save())
        return false;
    // The players of one drop or choice are entered together or not at all.
    try {
        Transaction tx(dmBrelvantix->db());
        for (int id : ids)
            Players->PlayerInsert(id, -1, -1);
        tx.commit();
    } catch (const DbError& e) {
        // The seating the model holds may show entries that were rolled back.
        try {
            // A failure to reread the seating is dropped; the save error is still shown.
            Players->seats().LoadDB();
        } catch (const DbError&) {
        }
        MsgDialog(rsPlayer, SaveFailureMessage(rsPlayer, e.text()), mtError, {mbOK});
        return false;
    }
    // The grid is rebuilt from the database rather than extended in memory, and the picker is
    // refreshed with the filter Load sets.
    Load();
    freSelectPlayer->RefreshDB();
    return true;
}

void TfrePlayersGame::DeletePlayer(int row)
{
    const int id = m_model->idAt(row);
    if (id < 0)
        return;
    // A name part gets a trailing space only when it is present, so a missing forename leaves no
    // double space in the question.
    const auto part = [](const QString& text) { return text.isEmpty() ? QString() : text + QLatin1Char(' '); };
    const QString first = m_model->index(row, PlayersGameModel::cFirst).data().toString();
    const QString second = m_model->index(row, PlayersGameModel::cSecond).data().toString();
    if (MsgDialog(pasFormat(rsTitleDeleteItem, {rsPlayer.text()}), pasFormat(rsDeletePlayer, {part(first), part(second)}),
                  mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    // The delete follows only a successful save, so no typed payment is lost by the reload.
    if (!Save())
        return;
    try {
        Players->PlayerDelete(id);
    } catch (const DbError& e) {
        MsgDialog(rsPlayer, SaveFailureMessage(rsPlayer, e.text()), mtError, {mbOK});
    }
    Load();
    freSelectPlayer->RefreshDB();
}

void TfrePlayersGame::HeaderClick(int column)
{
    using S = PlayerPayments::SortColumn;
    S sort;
    // Which name a column shows depends on FSeqFornameName, so cFirst sorts by forename when the
    // forename comes first; coin columns do not sort.
    if (column == PlayersGameModel::cCash)
        sort = S::Cash;
    else if (column == PlayersGameModel::cFirst)
        sort = FSeqFornameName ? S::Forename : S::Name;
    else if (column == PlayersGameModel::cSecond)
        sort = FSeqFornameName ? S::Name : S::Forename;
    else
        return;
    if (!Save())
        return;
    // toggledOrder derives the new FOrder from the old one and the clicked column, and Load then
    // queries in that order.
    FOrder = PlayerPayments::toggledOrder(FOrder, sort);
    Load();
}

void TfrePlayersGame::popMiNameClick()
{
    if (!Save())
        return;
    // The option changes only after the pending edits are saved, and Load reads the names anew in
    // the new form.
    FShowFullName = !FShowFullName;
    UpdateMenuCaptions();
    Load();
}

void TfrePlayersGame::popMiSequenceClick()
{
    if (!Save())
        return;
    FSeqFornameName = !FSeqFornameName;
    UpdateMenuCaptions();
    Load();
}

void TfrePlayersGame::PrintPlayers(bool preview)
{
    // The report is opened only after a successful save; afterwards the list and the picker are
    // reloaded.
    if (!ShowPlayersList || FID_Game <= 0 || !Save())
        return;
    ShowPlayersList(FID_Game, preview);
    Load();
    freSelectPlayer->RefreshDB();
}

PaymentTotals TfrePlayersGame::Totals() const
{
    return PlayerPayments::totals(m_model->rows());
}

void TfrePlayersGame::UpdateTotal()
{
    const PaymentTotals t = Totals();
    // When t.any is false, all seven sum cells stay blank.
    sgTotal->item(0, 1)->setText(t.any ? Money::format(t.cash) : QString());
    // The six coin sums go to columns 2 to 7.
    for (int i = 0; i < 6; ++i)
        sgTotal->item(0, 2 + i)->setText(t.any ? QString::number(t.coins[i]) : QString());
}

bool TfrePlayersGame::AcceptsDrop(const QStringList& ids) const
{
    return EntrantGrid::AcceptsDrop(FID_Game, ids, [this](int id) { return m_model->rowOf(id) >= 0; });
}

void TfrePlayersGame::LoadSettings()
{
    const IniFile ini(pnApp + fnIniFile);
    FNameLength = FamilyName::LengthSetting(ini);
    // The current values serve as defaults, so a missing key keeps them.
    FShowFullName = ini.ReadBool(kSection, kLongName, FShowFullName);
    FSeqFornameName = ini.ReadBool(kSection, kFornameFirst, FSeqFornameName);
    UpdateMenuCaptions();
}

bool TfrePlayersGame::SaveSettings()
{
    IniFile ini(pnApp + fnIniFile);
    ini.WriteBool(kSection, kLongName, FShowFullName);
    ini.WriteBool(kSection, kFornameFirst, FSeqFornameName);
    // UpdateFile writes the changes; when it fails, the ini object's own failure message is shown.
    if (ini.UpdateFile())
        return true;
    MsgDialog(rsPlayer, ini.failureMessage(), mtError, {mbOK});
    return false;
}
