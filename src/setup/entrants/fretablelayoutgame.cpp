/*
 * Builds the playing-dealer page and keeps its three lists in step with the database: the players,
 * the playing dealers and the paid dealers, each a list view over a LayoutListModel. SetID reads
 * the game's seating into SeatsDistrib, then the stored name options, then the lists through
 * TableLayoutStore. A move first asks SeatsDistrib to switch the seating, and only when that
 * succeeds does the entry pass from one model to the other. Save writes the Dealer flags from the
 * ids of the two movable lists. The option switches and the seat display save before they reload.
 */
#include "setup/entrants/fretablelayoutgame.h"

#include "core/constants.h"
#include "core/db.h"
#include "core/dmbrelvantix.h"
#include "core/failuremessage.h"
#include "core/familyname.h"
#include "core/inifile.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/rscore.h"
#include "core/rsgame.h"
#include "core/seats.h"
#include "core/stringsdragobject.h"
#include "setup/widgets/iddroptarget.h"
#include "setup/participants/idfilter.h"
#include "setup/entrants/layoutlistmodel.h"
#include "setup/entrants/rsentrants.h"
#include "setup/entrants/tablelayoutstore.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Section and keys under which LoadSettings and SaveSettings keep the two name options in the
// program's INI file.
const QString kSection = QStringLiteral("Playing Dealers");
const QString kLongName = QStringLiteral("Long Name");
const QString kFornameFirst = QStringLiteral("Forname first");

// Makes one list view with single selection and no editing. When `draggable` is set, the model is
// handed its view through setDragControl; LayoutListModel uses that view for its drag flags and
// its drag object.
QListView* makeList(QWidget* parent, LayoutListModel* model, bool draggable)
{
    auto* view = new QListView(parent);
    view->setModel(model);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (draggable) {
        model->setDragControl(view);
        view->setDragEnabled(true);
        view->setDragDropMode(QAbstractItemView::DragDrop);
        view->setDefaultDropAction(Qt::MoveAction);
    }
    return view;
}
}

TfreTableLayoutGame::TfreTableLayoutGame(QWidget* TheOwner) : TGamePage(TheOwner)
{
    HelpKeyword = QStringLiteral("HTML/tablelayout.html");
    // The seating is read through the same database handle that TableLayoutStore uses; nothing is
    // read until SetID.
    SeatsDistrib = std::make_unique<TSeats>(dmBrelvantix->db());
    m_players = new LayoutListModel(this);
    m_playingDealers = new LayoutListModel(this);
    m_dealers = new LayoutListModel(this);

    auto* outer = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    grpPlayers = new QGroupBox(this);
    auto* l1 = new QVBoxLayout(grpPlayers);
    sgPlayers = makeList(grpPlayers, m_players, true);
    l1->addWidget(sgPlayers);
    lists->addWidget(grpPlayers, 1);

    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    btnDealer = new QPushButton(QStringLiteral("-->"), this);
    btnPlayer = new QPushButton(QStringLiteral("<--"), this);
    buttons->addWidget(btnDealer);
    buttons->addWidget(btnPlayer);
    buttons->addStretch(1);
    lists->addLayout(buttons);

    grpPlayingDealers = new QGroupBox(this);
    auto* l2 = new QVBoxLayout(grpPlayingDealers);
    sgPlayingDealers = makeList(grpPlayingDealers, m_playingDealers, true);
    l2->addWidget(sgPlayingDealers);
    lists->addWidget(grpPlayingDealers, 1);

    grpStaticDealers = new QGroupBox(this);
    auto* l3 = new QVBoxLayout(grpStaticDealers);
    sgDealers = makeList(grpStaticDealers, m_dealers, false);
    // The paid dealers are only shown: no selection and no drag, and no button or drop target acts
    // on this list.
    sgDealers->setSelectionMode(QAbstractItemView::NoSelection);
    l3->addWidget(sgDealers);
    lists->addWidget(grpStaticDealers, 1);
    outer->addLayout(lists, 1);

    auto* options = new QHBoxLayout;
    grpNameSelect = new QGroupBox(this);
    auto* o1 = new QHBoxLayout(grpNameSelect);
    rbnNameFull = new QRadioButton(grpNameSelect);
    rbnNameCut = new QRadioButton(grpNameSelect);
    o1->addWidget(rbnNameFull);
    o1->addWidget(rbnNameCut);
    grpNameSort = new QGroupBox(this);
    auto* o2 = new QHBoxLayout(grpNameSort);
    rbnName = new QRadioButton(grpNameSort);
    rbnForename = new QRadioButton(grpNameSort);
    o2->addWidget(rbnName);
    o2->addWidget(rbnForename);
    options->addWidget(grpNameSelect);
    options->addWidget(grpNameSort);
    options->addStretch(1);
    bbnShowSeats = new QPushButton(this);
    bbnShowSeats->setMinimumWidth(130);
    options->addWidget(bbnShowSeats);
    outer->addLayout(options);
    // Defaults until LoadSettings checks the stored choice; the seat button stays off until
    // UpdateShowSeats finds a filled seating.
    rbnNameFull->setChecked(true);
    rbnName->setChecked(true);
    bbnShowSeats->setEnabled(false);

    // Each list takes drags only from the other one.
    new IdDropTarget(
        sgPlayingDealers,
        [this](const QMimeData* data, const QStringList&) {
            // Accepted only when the drag is a TStringsDragObject started from the players list;
            // plain mime data or a drag from any other view is refused.
            auto* drag = qobject_cast<const TStringsDragObject*>(data);
            return drag && drag->Control() == sgPlayers;
        },
        [this](const QStringList& ids) {
            // Each parsed id is moved on its own through Switch, so an id the seating refuses
            // stops only its own move.
            for (int id : IdFilter::parse(ids))
                MovePlayer(id);
        });
    new IdDropTarget(
        sgPlayers,
        [this](const QMimeData* data, const QStringList&) {
            auto* drag = qobject_cast<const TStringsDragObject*>(data);
            return drag && drag->Control() == sgPlayingDealers;
        },
        [this](const QStringList& ids) {
            for (int id : IdFilter::parse(ids))
                MovePlayingDealer(id);
        });

    connect(btnDealer, &QPushButton::clicked, this, &TfreTableLayoutGame::btnDealerClick);
    connect(btnPlayer, &QPushButton::clicked, this, &TfreTableLayoutGame::btnPlayerClick);
    // A double click acts as the matching button, which moves the row ChosenId finds selected.
    connect(sgPlayers, &QListView::doubleClicked, this, [this] { btnDealerClick(); });
    connect(sgPlayingDealers, &QListView::doubleClicked, this, [this] { btnPlayerClick(); });
    connect(bbnShowSeats, &QPushButton::clicked, this, &TfreTableLayoutGame::bbnShowSeatsClick);
    // Bound to clicked, not toggled: the setChecked calls in LoadSettings and in the setters emit
    // no clicked, so only the director's clicks save and reload.
    connect(rbnNameFull, &QRadioButton::clicked, this, [this] { SetShowFullName(true); });
    connect(rbnNameCut, &QRadioButton::clicked, this, [this] { SetShowFullName(false); });
    connect(rbnName, &QRadioButton::clicked, this, [this] { SetForenameFirst(false); });
    connect(rbnForename, &QRadioButton::clicked, this, [this] { SetForenameFirst(true); });
    // Runs last because FillResStrings sets texts on every widget created above.
    LocalizeFrame();
}

TfreTableLayoutGame::~TfreTableLayoutGame() = default;

QString TfreTableLayoutGame::Caption() const
{
    return rsTbsSeats.text();
}

void TfreTableLayoutGame::LocalizeFrame()
{
    FillResStrings();
}

void TfreTableLayoutGame::FillResStrings()
{
    grpPlayers->setTitle(rsPlayers);
    grpPlayingDealers->setTitle(pasFormat(rsPlaying, {rsDealers.text()}));
    grpStaticDealers->setTitle(pasFormat(rsStatic, {rsDealers.text()}));
    // The accessible names copy the group titles, so the titles must be set first.
    sgPlayers->setAccessibleName(grpPlayers->title());
    sgPlayingDealers->setAccessibleName(grpPlayingDealers->title());
    sgDealers->setAccessibleName(grpStaticDealers->title());
    btnDealer->setToolTip(rsHintMakePlayingDealer);
    btnPlayer->setToolTip(rsHintMakePlayer);
    bbnShowSeats->setText(rsDisplay);
    bbnShowSeats->setToolTip(rsHintShowSeats);
    grpNameSelect->setTitle(rsGrpNameSelect);
    rbnNameFull->setText(rsRbnNameFull);
    rbnNameCut->setText(rsRbnNameCut);
    const QString nameHint = pasFormat(rsLblNameSelect, {QStringLiteral("\n")});
    for (QWidget* w : {static_cast<QWidget*>(grpNameSelect), static_cast<QWidget*>(rbnNameFull),
                       static_cast<QWidget*>(rbnNameCut)})
        w->setToolTip(nameHint);
    grpNameSort->setTitle(rsGrpNameSort);
    rbnName->setText(rsName);
    rbnForename->setText(rsForename);
    rbnName->setToolTip(pasFormat(rsHintNameSort, {rsName.text()}));
    rbnForename->setToolTip(pasFormat(rsHintNameSort, {rsForename.text()}));
}

// An id of zero or less leaves the page bound to its previous game. A failed seating read is only
// reported: binding, options and lists still go on. LoadSettings runs before Load so the lists are
// built with the stored name format.
void TfreTableLayoutGame::SetID(int ID)
{
    if (ID <= 0) {
        MsgDialog(rsTbsSeats, rsErrorInvalidID, mtError, {mbOK});
        return;
    }
    FID_Game = ID;
    try {
        SeatsDistrib->SetID(ID);
    } catch (const DbError& e) {
        MsgDialog(rsTbsSeats, pasFormat(rsErrorLoading, {e.text()}), mtError, {mbOK});
    }
    UpdateShowSeats();
    LoadSettings();
    Load();
}

void TfreTableLayoutGame::UpdateShowSeats()
{
    // Enabled only when the hook is set, a game is bound and SeatsDistrib reports a filled grid.
    bbnShowSeats->setEnabled(bool(ShowSeats) && FID_Game > 0 && SeatsDistrib->FilledGrid());
}

bool TfreTableLayoutGame::ExitSheet()
{
    // Both writes are attempted even when the first fails, so the options are stored whatever
    // happens to the flags.
    const bool saved = Save();
    // The list options are part of what the page keeps; a file that cannot
    // be written keeps the page in front like a failed save.
    const bool settingsSaved = SaveSettings();
    return saved && settingsSaved;
}

void TfreTableLayoutGame::Load()
{
    // Emptied first, so an unbound page or a failed read shows empty lists, never those of the
    // previous game.
    m_players->setEntries({});
    m_playingDealers->setEntries({});
    m_dealers->setEntries({});
    if (FID_Game <= 0)
        return;
    TableLayoutStore store(dmBrelvantix->db());
    TableLayoutLists lists;
    try {
        // Passes -1 when full names are chosen, else FNameLength as read by LoadSettings, together
        // with the sort order.
        lists = store.load(FID_Game, FShowFullName ? -1 : FNameLength, FSeqFornameName);
    } catch (const DbError& e) {
        MsgDialog(rsTbsSeats, rsErrorLoadPlayerID + QStringLiteral("\n") + e.text(), mtError, {mbOK});
        return;
    }
    m_players->setEntries(lists.players);
    m_playingDealers->setEntries(lists.playingDealers);
    m_dealers->setEntries(lists.dealers);
}

bool TfreTableLayoutGame::Save()
{
    // An unbound page has nothing to write and counts as saved, so ExitSheet and the option
    // switches go on.
    if (FID_Game <= 0)
        return true;
    try {
        // The flags follow the current contents of the two movable lists; the paid dealers are not
        // passed.
        TableLayoutStore(dmBrelvantix->db()).saveFlags(FID_Game, m_playingDealers->ids(), m_players->ids());
        return true;
    } catch (const DbError& e) {
        MsgDialog(rsTbsSeats, pasFormat(rsErrorUpdateDealer, {rsTrue.text()}) + QStringLiteral("\n") + e.text(),
                  mtError, {mbOK});
        return false;
    }
}

int TfreTableLayoutGame::ChosenId(QListView* view) const
{
    // Only a row selected in this very list counts: the focus frame a list
    // shows when it merely takes the keyboard focus is no choice.
    const QModelIndexList chosen = view->selectionModel()->selectedIndexes();
    // Exactly one selected index yields its IdRole value; none yields -1, which the buttons treat
    // as no choice.
    return chosen.size() == 1 ? chosen.first().data(LayoutListModel::IdRole).toInt() : -1;
}

void TfreTableLayoutGame::btnDealerClick()
{
    const int id = ChosenId(sgPlayers);
    if (id >= 0)
        MovePlayer(id);
}

void TfreTableLayoutGame::btnPlayerClick()
{
    const int id = ChosenId(sgPlayingDealers);
    if (id >= 0)
        MovePlayingDealer(id);
}

void TfreTableLayoutGame::MovePlayer(int playerId)
{
    Switch(playerId, true);
}

void TfreTableLayoutGame::MovePlayingDealer(int playerId)
{
    Switch(playerId, false);
}

// The id is looked up in the source list first, so an id not found there does nothing and touches
// no seating. For example, moving id 17 from row 4 of the players puts its entry at the top of the
// playing dealers and removes row 4.
void TfreTableLayoutGame::Switch(int playerId, bool toPlayingDealer)
{
    LayoutListModel* from = toPlayingDealer ? m_players : m_playingDealers;
    LayoutListModel* to = toPlayingDealer ? m_playingDealers : m_players;
    const int row = from->ids().indexOf(playerId);
    if (row < 0)
        return;
    SeatStatus status = SeatStatus::Ok;
    try {
        status = SeatsDistrib->SwitchPlayingDealer(playerId, toPlayingDealer);
    } catch (const DbError& e) {
        MsgDialog(rsTbsSeats, SaveFailureMessage(rsTbsSeats, e.text()), mtError, {mbOK});
        return;
    }
    // A refused status leaves both lists as they were and only shows a message.
    if (!ok(status)) {
        MsgDialog(rsTbsSeats, rsSeatNotChanged, mtError, {mbOK});
        return;
    }
    // Copied before the insert; the row stays valid because the insert goes into the other model.
    const LayoutEntry entry = from->entries().at(row);
    to->insertAtTop(entry);
    from->removeEntry(row);
    // The list would make the next row current by itself; nobody chose it.
    (toPlayingDealer ? sgPlayers : sgPlayingDealers)->selectionModel()->clear();
    UpdateShowSeats();
}

void TfreTableLayoutGame::bbnShowSeatsClick()
{
    // Saves first so the display sees the current Dealer flags; without a hook, a bound game or a
    // successful save nothing is shown.
    if (!ShowSeats || FID_Game <= 0 || !Save())
        return;
    ShowSeats(FID_Game);
    // What the display may have changed: the page's own reading of it.
    try {
        SeatsDistrib->SetID(FID_Game);
    } catch (const DbError& e) {
        MsgDialog(rsTbsSeats, pasFormat(rsErrorLoading, {e.text()}), mtError, {mbOK});
    }
    UpdateShowSeats();
    Load();
}

// Saves first because Load rebuilds the lists from the database with the new name format.
void TfreTableLayoutGame::SetShowFullName(bool full)
{
    Save();
    FShowFullName = full;
    (full ? rbnNameFull : rbnNameCut)->setChecked(true);
    Load();
}

void TfreTableLayoutGame::SetForenameFirst(bool forenameFirst)
{
    Save();
    FSeqFornameName = forenameFirst;
    (forenameFirst ? rbnForename : rbnName)->setChecked(true);
    Load();
}

void TfreTableLayoutGame::LoadSettings()
{
    const IniFile ini(pnApp + fnIniFile);
    FNameLength = FamilyName::LengthSetting(ini);
    // Missing keys give full names and surname first.
    FShowFullName = ini.ReadBool(kSection, kLongName, true);
    FSeqFornameName = ini.ReadBool(kSection, kFornameFirst, false);
    (FShowFullName ? rbnNameFull : rbnNameCut)->setChecked(true);
    (FSeqFornameName ? rbnForename : rbnName)->setChecked(true);
}

// Both keys are written to the in-memory file and then flushed once by UpdateFile; on failure the
// file's own message is shown.
bool TfreTableLayoutGame::SaveSettings()
{
    IniFile ini(pnApp + fnIniFile);
    ini.WriteBool(kSection, kLongName, FShowFullName);
    ini.WriteBool(kSection, kFornameFirst, FSeqFornameName);
    if (ini.UpdateFile())
        return true;
    MsgDialog(rsTbsSeats, ini.failureMessage(), mtError, {mbOK});
    return false;
}
