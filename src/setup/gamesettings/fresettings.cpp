/*
 * Builds and runs the general game page: a form for name, date and series, a 3×3 grid with price,
 * chips and read-only statistics for buy-in, rebuy and add-on, the prize display box, and the
 * open, new, copy and save buttons. FStatus drives the page: SetID, Load, the buttons and
 * ExitSheet set it, and UpdateSettingsDlg then enables, disables or clears the widgets to match.
 * Load fills the widgets from GameStore::load, CollectData reads them back into a GameData, and
 * ExitSheet or the save button hand that to GameStore::insertNew or update. m_filling marks grid
 * writes made by the code, so only the user's edits set m_gridEdited.
 */
#include "setup/gamesettings/fresettings.h"

#include "setup/widgets/commadecimaldelegate.h"
#include "core/colors.h"
#include "core/dmbrelvantix.h"
#include "core/failuremessage.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/rscaptions.h"
#include "core/rscore.h"
#include "setup/games/frmgames.h"
#include "setup/widgets/optionaldateedit.h"
#include "core/imagelist.h"
#include "setup/gamesettings/rsgamesettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The resource texts break lines with CR LF: this is passed into the mandatory-field message and
// replaced by a plain newline in two button tool tips.
const QString kLineBreak = QStringLiteral("\r\n");
constexpr int cPriceDigits = 7;
// Up to 9,999,999,999 chips: the clocks count chips in 64 bits.
constexpr int cChipDigits = 10;
}

// The page starts as soGameBlank, so the closing UpdateSettingsDlg shows it empty and locked until
// SetID or a button gives it a game.
TfreSettings::TfreSettings(QWidget* TheOwner) : TGamePage(TheOwner)
{
    HelpKeyword = QStringLiteral("HTML/settings.html");
    // frmGames is shared by the open and copy buttons; it is made with the first page that needs
    // it and parented to that page.
    if (!frmGames)
        frmGames = new TfrmGames(this);

    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    outer->addLayout(left, 1);

    auto* form = new QFormLayout;
    lblGameName = new QLabel(this);
    edtGameName = new QLineEdit(this);
    edtGameName->setMaxLength(255);
    form->addRow(lblGameName, edtGameName);
    lblDate = new QLabel(this);
    detDate = new OptionalDateEdit(QStringLiteral("dd.MM.yyyy"), true, this);
    detDate->setMaximumWidth(160);
    form->addRow(lblDate, detDate);
    lblRankingFilter = new QLabel(this);
    cbxRankingFilter = new QComboBox(this);
    // Typed series names are not added to the list here; GameStore::seriesId creates a new series
    // when the game is saved.
    cbxRankingFilter->setEditable(true);
    cbxRankingFilter->setInsertPolicy(QComboBox::NoInsert);
    cbxRankingFilter->completer()->setCompletionMode(QCompleter::InlineCompletion);
    cbxRankingFilter->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    cbxRankingFilter->setMinimumWidth(260);
    form->addRow(lblRankingFilter, cbxRankingFilter);
    // Each field is named by its label for assistive technology.
    lblGameName->setBuddy(edtGameName);
    lblDate->setBuddy(detDate);
    lblRankingFilter->setBuddy(cbxRankingFilter);
    left->addLayout(form);

    grpChipsCount = new QGroupBox(this);
    auto* chipsLayout = new QVBoxLayout(grpChipsCount);
    // Rows follow ChipsRow (crBuyIn, crReBuy, crAddOn) and columns follow ChipsColumn (ccPrice,
    // ccChips, ccStats); every later item() call relies on these nine items existing.
    sgChipsCount = new QTableWidget(3, 3, grpChipsCount);
    sgChipsCount->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgChipsCount->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgChipsCount->setSelectionMode(QAbstractItemView::SingleSelection);
    sgChipsCount->setEditTriggers(QAbstractItemView::AllEditTriggers);
    sgChipsCount->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    sgChipsCount->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sgChipsCount->verticalHeader()->setDefaultSectionSize(28);
    sgChipsCount->verticalHeader()->setMinimumWidth(90);
    auto* priceDelegate = new CommaDecimalDelegate(cPriceDigits, 2, sgChipsCount);
    auto* chipsDelegate = new CommaDecimalDelegate(cChipDigits, 0, sgChipsCount);
    sgChipsCount->setItemDelegateForColumn(ccPrice, priceDelegate);
    sgChipsCount->setItemDelegateForColumn(ccChips, chipsDelegate);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem;
            if (c == ccStats) {
                // Statistics are shown only: not selectable, cream, centred.
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(ColorToQColor(clCream));
                item->setTextAlignment(Qt::AlignCenter);
            } else {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            sgChipsCount->setItem(r, c, item);
        }
    }
    // Header plus three rows of 28 plus a 4 pixel margin, so all rows fit with the scroll bars
    // off: a 25 pixel header gives 25 + 84 + 4 = 113.
    sgChipsCount->setFixedHeight(sgChipsCount->horizontalHeader()->sizeHint().height() + 3 * 28 + 4);
    chipsLayout->addWidget(sgChipsCount);
    left->addWidget(grpChipsCount);
    // Enter in a price or chips cell stores it and moves on (price -> chips ->
    // next row's price, from the last row back to the first).
    for (QAbstractItemDelegate* d : {static_cast<QAbstractItemDelegate*>(priceDelegate),
                                     static_cast<QAbstractItemDelegate*>(chipsDelegate)})
        connect(d, &QAbstractItemDelegate::closeEditor, this, [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
            // SubmitModelCache is the hint an Enter commit sends; the move is queued so that it
            // runs after the editor has closed rather than inside its closing signal.
            if (hint == QAbstractItemDelegate::SubmitModelCache)
                QTimer::singleShot(0, this, &TfreSettings::MoveAfterEnter);
        });
    connect(sgChipsCount, &QTableWidget::itemChanged, this, [this] {
        // itemChanged also fires for setText calls made by the code; m_filling keeps those from
        // counting as user edits.
        if (!m_filling)
            m_gridEdited = true;
    });

    grpPriceTable = new QGroupBox(this);
    auto* priceLayout = new QHBoxLayout(grpPriceTable);
    cbxShowPrices = new QCheckBox(grpPriceTable);
    rbPoints = new QRadioButton(grpPriceTable);
    rbPrice = new QRadioButton(grpPriceTable);
    // Both buttons stay disabled until actShowPricesUpdate finds the display box checked on an
    // editable page.
    rbPoints->setEnabled(false);
    rbPrice->setEnabled(false);
    priceLayout->addWidget(cbxShowPrices);
    priceLayout->addSpacing(20);
    priceLayout->addWidget(rbPoints);
    priceLayout->addWidget(rbPrice);
    priceLayout->addStretch(1);
    left->addWidget(grpPriceTable);
    left->addStretch(1);
    connect(cbxShowPrices, &QCheckBox::toggled, this, &TfreSettings::actShowPricesUpdate);

    auto* buttons = new QVBoxLayout;
    outer->addLayout(buttons);
    bbnGameOpen = new QPushButton(ImageList::icon(Icon::Open), QString(), this);
    buttons->addWidget(bbnGameOpen);
    grpGameNew = new QGroupBox(this);
    auto* newLayout = new QVBoxLayout(grpGameNew);
    bbnGameNew = new QPushButton(ImageList::icon(Icon::New), QString(), grpGameNew);
    bbnGameNewCopy = new QPushButton(ImageList::icon(Icon::Preset), QString(), grpGameNew);
    bbnGameSave = new QPushButton(ImageList::icon(Icon::Save), QString(), grpGameNew);
    newLayout->addWidget(bbnGameNew);
    newLayout->addWidget(bbnGameNewCopy);
    newLayout->addWidget(bbnGameSave);
    buttons->addWidget(grpGameNew);
    buttons->addStretch(1);
    for (QPushButton* b : {bbnGameOpen, bbnGameNew, bbnGameNewCopy, bbnGameSave})
        b->setMinimumWidth(130);

    connect(bbnGameOpen, &QPushButton::clicked, this, &TfreSettings::bbnGameOpenClick);
    connect(bbnGameNew, &QPushButton::clicked, this, &TfreSettings::bbnGameNewClick);
    connect(bbnGameNewCopy, &QPushButton::clicked, this, &TfreSettings::bbnGameNewCopyClick);
    connect(bbnGameSave, &QPushButton::clicked, this, &TfreSettings::bbnGameSaveClick);

    LocalizeFrame();
    UpdateSettingsDlg();
}

QString TfreSettings::Caption() const
{
    return rsGrpGameData.text();
}

void TfreSettings::LocalizeFrame()
{
    FillResStrings();
}

void TfreSettings::FillResStrings()
{
    // The asterisk marks the one field that a save requires.
    lblGameName->setText(QStringLiteral("*") + rsGameName + QStringLiteral(":"));
    lblGameName->setToolTip(pasFormat(rsMsgMandatoryField, {kLineBreak}));
    lblDate->setText(rsDate + QStringLiteral(":"));
    lblRankingFilter->setText(rsSeries + QStringLiteral(":"));
    // The buddy points at the combo box, so its inner line edit gets the label text as its own
    // accessible name.
    cbxRankingFilter->lineEdit()->setAccessibleName(lblRankingFilter->text());
    detDate->setButtonTexts(rsHintPickDate, rsHintClearDate);
    lblRankingFilter->setToolTip(rsHintMarkASeries);
    cbxRankingFilter->setToolTip(rsHintMarkASeries);
    grpChipsCount->setTitle(rsCountChips);
    sgChipsCount->setHorizontalHeaderLabels({rsPrice, rsChip + QStringLiteral("s"), rsStats});
    const QStringList rowTitles{rsBuyIn, rsReBuy, rsAddOn};
    sgChipsCount->setVerticalHeaderLabels(rowTitles);
    for (int r = 0; r < 3; ++r) {
        sgChipsCount->item(r, ccPrice)->setToolTip(pasFormat(rsHintPrice, {rowTitles[r]}));
        sgChipsCount->item(r, ccChips)->setToolTip(pasFormat(rsHintCountChips, {rowTitles[r]}));
        // The buy-in row's statistic is the player count set by Load; the other two rows show the
        // stored rebuy and add-on counts.
        sgChipsCount->item(r, ccStats)->setToolTip(r == crBuyIn ? rsHintStatisticNoEditPlayers.text()
                                                                : pasFormat(rsHintStatisticNoEditRebuy, {rowTitles[r]}));
    }
    grpPriceTable->setTitle(rsPriceTable);
    cbxShowPrices->setText(rsDisplay);
    cbxShowPrices->setToolTip(rsHintShowPrices);
    rbPoints->setText(rsPoints);
    rbPrice->setText(rsWinnings);
    bbnGameOpen->setText(rsBtnOpen);
    bbnGameOpen->setToolTip(rsHintOpenTournament);
    grpGameNew->setTitle(rsBtnNew);
    bbnGameNew->setText(rsBlank);
    bbnGameNew->setToolTip(rsHintNewTournament);
    bbnGameNewCopy->setText(rsPreSet);
    bbnGameNewCopy->setToolTip(rsHintNewGameCopy.text().replace(kLineBreak, QStringLiteral("\n")));
    bbnGameSave->setText(rsBtnSave);
    bbnGameSave->setToolTip(rsHintSaveTournament.text().replace(kLineBreak, QStringLiteral("\n")));
}

// Valid for rows and columns 0 to 2 only; the constructor creates exactly those items.
QString TfreSettings::Cell(int row, int column) const
{
    return sgChipsCount->item(row, column)->text();
}

void TfreSettings::SetCell(int row, int column, const QString& text)
{
    sgChipsCount->item(row, column)->setText(text);
}

void TfreSettings::ClearCells()
{
    // Clearing is the code's own write, so it is hidden from the itemChanged handler, and the
    // edited flag is reset afterwards.
    m_filling = true;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            SetCell(r, c, QString());
    m_filling = false;
    m_gridEdited = false;
}

void TfreSettings::ClearFields()
{
    edtGameName->clear();
    ClearCells();
    detDate->setDate(QDate());
    // Only the edit text is cleared; the series list stays as it was.
    cbxRankingFilter->setEditText(QString());
}

void TfreSettings::SetPriceTableVisible(bool visible)
{
    grpPriceTable->setVisible(visible);
}

// FNewGame is read once and cleared, so it shapes only this call. With FNewGame set and an ID of 0
// the page becomes soGameNewFirst; without it, soGameBlank. A positive ID is handed to Load, which
// ends in soEditDbase or, when the game can't be read, in soGameBlank.
void TfreSettings::SetID(int ID)
{
    const bool newGame = FNewGame;
    FNewGame = false;
    FID_Game = ID;
    if (ID <= 0) {
        FStatus = newGame ? soGameNewFirst : soGameBlank;
        UpdateSettingsDlg();
    } else {
        Load();
    }
}

void TfreSettings::actShowPricesUpdate()
{
    // Also called from UpdateSettingsDlg, because enabling or disabling the group does not emit
    // toggled.
    const bool on = cbxShowPrices->isChecked() && grpPriceTable->isEnabled();
    rbPoints->setEnabled(on);
    rbPrice->setEnabled(on);
}

// soGameBlank empties the series list and all fields and locks every input. The other states
// unlock them, and the two new-game states also drop the id, refill the series list and clear the
// fields, so a new game starts empty.
void TfreSettings::UpdateSettingsDlg()
{
    bbnGameNew->setEnabled(true);
    bbnGameOpen->setEnabled(true);
    const bool editable = FStatus != soGameBlank;
    if (!editable) {
        cbxRankingFilter->clear();
        ClearFields();
        sgChipsCount->setCurrentCell(-1, -1);
        sgChipsCount->clearSelection();
    }
    edtGameName->setEnabled(editable);
    edtGameName->setReadOnly(!editable);
    sgChipsCount->setEnabled(editable);
    sgChipsCount->setEditTriggers(editable ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    detDate->setEnabled(editable);
    detDate->setReadOnly(!editable);
    // The placeholder shows today, which is the date insertNew and update store when the field is
    // left empty.
    detDate->setPlaceholderText(editable ? Today().toString(detDate->format()) : QString());
    cbxRankingFilter->setEnabled(editable);
    grpPriceTable->setEnabled(editable);
    // Only new games are saved by button; a game already in the database is saved by ExitSheet
    // when the page is left.
    bbnGameSave->setEnabled(FStatus == soGameNew || FStatus == soGameNewFirst);
    if (FStatus == soGameNew || FStatus == soGameNewFirst) {
        FID_Game = -1;
        FillComboFilter();
        ClearFields();
    }
    actShowPricesUpdate();
}

void TfreSettings::FillComboFilter()
{
    cbxRankingFilter->clear();
    // On a database error the user is told, and the list stays empty.
    try {
        cbxRankingFilter->addItems(GameStore(dmBrelvantix->db()).seriesNames());
    } catch (const DbError& e) {
        MsgDialog(rsSeries, pasFormat(rsErrorLoading, {e.text()}), mtError, {mbOK});
    }
}

void TfreSettings::Load()
{
    if (FID_Game <= 0) {
        FStatus = soGameBlank;
        UpdateSettingsDlg();
        return;
    }
    GameStore store(dmBrelvantix->db());
    std::optional<GameData> game;
    // A read error is handled below like a missing game, with one warning.
    try {
        game = store.load(FID_Game);
    } catch (const DbError&) {
    }
    if (!game) {
        MsgDialog(rsTitleLoadTournament, rsMsgErrorLoadingTournament, mtWarning, {mbOK});
        // The game shown before must not stay editable under an id that
        // cannot be read: its edits would never be saved and the other pages
        // would write rows for a game that does not exist.
        FID_Game = -1;
        FStatus = soGameBlank;
        UpdateSettingsDlg();
        return;
    }
    edtGameName->setText(game->name);
    // Only the grid writes are guarded; the edited flag is then reset, so a freshly loaded game
    // counts as untouched.
    m_filling = true;
    SetCell(crBuyIn, ccPrice, game->buyInPrice);
    SetCell(crBuyIn, ccChips, game->buyIn);
    SetCell(crReBuy, ccPrice, game->reBuyPrice);
    SetCell(crReBuy, ccChips, game->reBuy);
    SetCell(crReBuy, ccStats, game->reBuyCount);
    SetCell(crAddOn, ccPrice, game->addOnPrice);
    SetCell(crAddOn, ccChips, game->addOn);
    SetCell(crAddOn, ccStats, game->addOnCount);
    m_filling = false;
    m_gridEdited = false;
    detDate->setDate(game->date);
    // The list is refilled before the series text is set, so that the refill cannot wipe the text.
    FillComboFilter();
    cbxRankingFilter->setEditText(game->series);
    // A NULL flag shows as off, and a NULL choice as points.
    cbxShowPrices->setChecked(game->showPrices.value_or(false));
    const bool price = game->pricePoint.value_or(false);
    rbPrice->setChecked(price);
    rbPoints->setChecked(!price);
    // A failed player count only reports an error; the game is still shown and editable.
    try {
        const int players = store.playerCount(FID_Game);
        m_filling = true;
        SetCell(crBuyIn, ccStats, QString::number(players));
        m_filling = false;
    } catch (const DbError&) {
        MsgDialog(rsTitleLoadTournament, rsMsgErrorCountPlayers, mtError, {mbOK});
    }
    FStatus = soEditDbase;
    UpdateSettingsDlg();
}

// The display flags are left unset here, so insertNew from the save button does not write them;
// ExitSheet sets them itself before saving.
GameData TfreSettings::CollectData() const
{
    GameData d;
    d.name = edtGameName->text();
    d.date = detDate->date();
    d.series = cbxRankingFilter->currentText().trimmed();
    d.buyInPrice = Cell(crBuyIn, ccPrice);
    d.buyIn = Cell(crBuyIn, ccChips);
    d.reBuyPrice = Cell(crReBuy, ccPrice);
    d.reBuy = Cell(crReBuy, ccChips);
    d.addOnPrice = Cell(crAddOn, ccPrice);
    d.addOn = Cell(crAddOn, ccChips);
    return d;
}

void TfreSettings::ShowMandatoryField()
{
    MsgDialog(rsTitleMandatoryField, pasFormat(rsMsgMandatoryField, {kLineBreak}), mtError, {mbOK});
}

void TfreSettings::bbnGameSaveClick()
{
    // A name of only blanks counts as empty.
    if (edtGameName->text().trimmed().isEmpty()) {
        ShowMandatoryField();
        return;
    }
    try {
        FID_Game = GameStore(dmBrelvantix->db()).insertNew(CollectData(), Today());
    } catch (const DbError& e) {
        MsgDialog(rsGrpGameData, SaveFailureMessage(rsGame, e.text()), mtError, {mbOK});
        return;
    }
    // After the insert the page is an existing game, so UpdateSettingsDlg disables save and later
    // exits call update instead of inserting again.
    FStatus = soEditDbase;
    m_gridEdited = false;
    UpdateSettingsDlg();
}

bool TfreSettings::ExitSheet()
{
    switch (FStatus) {
    case soGameBlank:
        return true;
    // The first exit after a new game was opened only moves the page on to soGameNew and saves
    // nothing; later exits go through the checks below.
    case soGameNewFirst:
        FStatus = soGameNew;
        return true;
    case soGameNew:
    case soEditDbase:
        break;
    }
    if (edtGameName->text().trimmed().isEmpty()) {
        // A new game without a name that was never touched is simply not made.
        if (FStatus == soGameNew && !m_gridEdited)
            return true;
        ShowMandatoryField();
        return false;
    }
    GameData d = CollectData();
    d.showPrices = cbxShowPrices->isChecked();
    d.pricePoint = rbPrice->isChecked();
    try {
        GameStore store(dmBrelvantix->db());
        if (FStatus == soGameNew) {
            FID_Game = store.insertNew(d, Today());
            // Saved once: from now on the row is updated, never inserted again.
            FStatus = soEditDbase;
        } else {
            store.update(FID_Game, d, Today());
        }
    } catch (const DbError& e) {
        MsgDialog(rsGrpGameData, SaveFailureMessage(rsGame, e.text()), mtError, {mbOK});
        // Returning false keeps the user on the page with everything typed, so the error can be
        // corrected.
        return false;
    }
    m_gridEdited = false;
    return true;
}

void TfreSettings::bbnGameNewClick()
{
    FStatus = soGameNew;
    UpdateSettingsDlg();
    edtGameName->setFocus();
}

void TfreSettings::bbnGameOpenClick()
{
    // Passes the shown game's id to the picker.
    frmGames->MainID = FID_Game;
    if (frmGames->exec() != QDialog::Accepted)
        return;
    OpenGame(frmGames->ID());
}

void TfreSettings::OpenGame(int id)
{
    // The shown game is saved first; if that fails, the other game is not opened.
    if (!ExitSheet())
        return;
    FID_Game = id;
    Load();
}

void TfreSettings::bbnGameNewCopyClick()
{
    if (frmGames->exec() != QDialog::Accepted)
        return;
    LoadNewCopy(frmGames->ID());
}

void TfreSettings::LoadNewCopy(int id)
{
    int newId = -1;
    try {
        newId = GameStore(dmBrelvantix->db()).copyFromTemplate(id, Today());
    } catch (const DbError& e) {
        MsgDialog(rsGrpGameData, SaveFailureMessage(rsGame, e.text()), mtError, {mbOK});
        return;
    }
    // copyFromTemplate returns -1 for a template that does not exist, and then nothing changes.
    if (newId < 1)
        return;
    FID_Game = newId;
    Load();
}

// From a price cell the cursor goes to chips in the same row, and from chips to the next row's
// price, wrapping: row 2 chips gives (2 + 1) % 3 = 0, the buy-in price. A statistics cell does not
// move.
void TfreSettings::MoveAfterEnter()
{
    const int row = sgChipsCount->currentRow();
    const int col = sgChipsCount->currentColumn();
    if (col == ccPrice)
        sgChipsCount->setCurrentCell(row, ccChips);
    else if (col == ccChips)
        sgChipsCount->setCurrentCell((row + 1) % 3, ccPrice);
}
