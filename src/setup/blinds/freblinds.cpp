/*
 * Builds the blinds page: a table view over a BlindStructure model and a side panel of buttons,
 * and turns keys, Enter presses and clicks into model operations. The model holds the edit rules;
 * this page shows refused edits through Report and moves the current cell. Loading and saving use
 * dmBrelvantix's database, with DbError shown as a message box. Load(id) fills the model from any
 * game, while Save writes to FID_Game, which is how presets and copies land in the current game;
 * SetID sets FID_Game and loads it, and ExitSheet saves it.
 */
#include "setup/blinds/freblinds.h"

#include "setup/blinds/blindstructure.h"
#include "setup/widgets/commadecimaldelegate.h"
#include "core/dmbrelvantix.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/rscaptions.h"
#include "core/rscore.h"
#include "setup/blinds/frmblindsmgmt.h"
#include "core/imagelist.h"
#include "setup/blinds/rsblinds.h"
#include "setup/widgets/timedelegate.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Passed as the first argument of each blind-amount delegate.
constexpr int cBlindDigits = 10;
// Line-break text placed into the delete-confirmation message.
const QString kLineBreak = QStringLiteral("\r\n");
}

TfreBlinds::TfreBlinds(QWidget* TheOwner) : TGamePage(TheOwner)
{
    HelpKeyword = QStringLiteral("HTML/blinds.html");
    // The picker dialog is created only when none exists yet, with this page as parent, and is
    // reused by every Load click.
    if (!frmBlindsMgmt)
        frmBlindsMgmt = new TfrmBlindsMgmt(this);

    m_model = new BlindStructure(this);
    auto* outer = new QHBoxLayout(this);
    sgBlindList = new QTableView(this);
    sgBlindList->setModel(m_model);
    sgBlindList->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Any key starts an edit in editable cells; keys on the level column are taken by eventFilter
    // before the view handles them.
    sgBlindList->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                 | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    sgBlindList->verticalHeader()->hide();
    sgBlindList->verticalHeader()->setDefaultSectionSize(24);
    sgBlindList->horizontalHeader()->setSectionsClickable(true);
    sgBlindList->setItemDelegateForColumn(BlindStructure::colTime, new TimeDelegate(sgBlindList));
    // Collects the time delegate and, below, the three amount delegates, so one Enter handler can
    // be connected to each.
    QList<QAbstractItemDelegate*> delegates{sgBlindList->itemDelegateForColumn(BlindStructure::colTime)};
    for (int c : {BlindStructure::colSmallBlind, BlindStructure::colBigBlind, BlindStructure::colAnte}) {
        auto* d = new CommaDecimalDelegate(cBlindDigits, 0, sgBlindList);
        sgBlindList->setItemDelegateForColumn(c, d);
        delegates << d;
    }
    // One width per Column value, colSelect through colAddOn; the array length has to match
    // colCount.
    const int widths[] = {50, 60, 80, 100, 104, 104, 60, 60};
    for (int c = 0; c < BlindStructure::colCount; ++c)
        sgBlindList->setColumnWidth(c, widths[c]);
    // Only the amount columns stretch, sharing the spare width.
    for (int c : {BlindStructure::colSmallBlind, BlindStructure::colBigBlind, BlindStructure::colAnte})
        sgBlindList->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
    // The filter handles the level-column keys and Enter on the selection and level columns.
    sgBlindList->installEventFilter(this);
    outer->addWidget(sgBlindList, 1);

    for (QAbstractItemDelegate* d : delegates)
        connect(d, &QAbstractItemDelegate::closeEditor, this, [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
            // Enter closes an editor with SubmitModelCache; other hints, such as Escape or Tab, do
            // not trigger the move.
            if (hint != QAbstractItemDelegate::SubmitModelCache)
                return;
            const QModelIndex at = sgBlindList->currentIndex();
            // The move waits for the next event-loop pass so the view finishes closing the editor
            // first; the index is captured now, before the current cell can change.
            QTimer::singleShot(0, this, [this, at] { MoveAfterEnter(at.row(), at.column()); });
        });
    connect(sgBlindList->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // A click on the selection column's header clears every selection box.
        if (section == BlindStructure::colSelect)
            m_model->clearSelection();
    });

    auto* panel = new QVBoxLayout;
    outer->addLayout(panel);
    grpPresets = new QGroupBox(this);
    auto* presets = new QVBoxLayout(grpPresets);
    bbnLoad = new QPushButton(ImageList::icon(Icon::Open), QString(), grpPresets);
    bbnPreSet = new QPushButton(ImageList::icon(Icon::Preset), QString(), grpPresets);
    presets->addWidget(bbnLoad);
    presets->addWidget(bbnPreSet);
    panel->addWidget(grpPresets);

    grpBlindLevel = new QGroupBox(this);
    auto* level = new QVBoxLayout(grpBlindLevel);
    bbnInsertRow = new QPushButton(ImageList::icon(Icon::Insert), QString(), grpBlindLevel);
    bbnDeleteRow = new QPushButton(ImageList::icon(Icon::Delete), QString(), grpBlindLevel);
    level->addWidget(bbnInsertRow);
    level->addWidget(bbnDeleteRow);
    panel->addWidget(grpBlindLevel);

    grpMultiSelect = new QGroupBox(this);
    auto* multi = new QVBoxLayout(grpMultiSelect);
    lblBlindDefault = new QLabel(grpMultiSelect);
    dtpBlindDefault = new QTimeEdit(QTime(0, 20, 0), grpMultiSelect);
    dtpBlindDefault->setDisplayFormat(TimeDelegate::csFormat);
    lblBlindDefault->setBuddy(dtpBlindDefault);
    bbnChange = new QPushButton(ImageList::icon(Icon::Edit), QString(), grpMultiSelect);
    multi->addWidget(lblBlindDefault);
    multi->addWidget(dtpBlindDefault);
    multi->addWidget(bbnChange);
    // Disabled until more than one row is selected, as the selectionCountChanged connection below
    // decides.
    grpMultiSelect->setEnabled(false);
    panel->addWidget(grpMultiSelect);
    panel->addStretch(1);
    for (QPushButton* b : {bbnLoad, bbnPreSet, bbnInsertRow, bbnDeleteRow, bbnChange})
        b->setMinimumWidth(130);

    connect(bbnLoad, &QPushButton::clicked, this, &TfreBlinds::bbnLoadClick);
    connect(bbnPreSet, &QPushButton::clicked, this, &TfreBlinds::bbnPreSetClick);
    connect(bbnInsertRow, &QPushButton::clicked, this, &TfreBlinds::bbnInsertRowClick);
    connect(bbnDeleteRow, &QPushButton::clicked, this, &TfreBlinds::bbnDeleteRowClick);
    connect(bbnChange, &QPushButton::clicked, this, &TfreBlinds::bbnChangeClick);
    // Each change of the selection count re-evaluates the group; one selected row is not enough.
    connect(m_model, &BlindStructure::selectionCountChanged, this,
            [this](int count) { grpMultiSelect->setEnabled(count > 1); });

    LocalizeFrame();
}

QString TfreBlinds::Caption() const
{
    return rsTbsBlinds.text();
}

void TfreBlinds::LocalizeFrame()
{
    FillResStrings();
}

void TfreBlinds::FillResStrings()
{
    // Header titles come from headerData, so the view is told to fetch them again in the current
    // language.
    Q_EMIT m_model->headerDataChanged(Qt::Horizontal, 0, BlindStructure::colCount - 1);
    grpPresets->setTitle(rsGrpPresets);
    grpPresets->setToolTip(rsHintGrpPresets);
    bbnLoad->setText(rsBtnLoad);
    bbnLoad->setToolTip(rsHintLoadBlindStructure);
    bbnPreSet->setText(rsBtnPreset);
    bbnPreSet->setToolTip(rsHintPresetBlind);
    grpBlindLevel->setTitle(rsBlindLevel);
    bbnInsertRow->setText(rsBtnInsert);
    bbnInsertRow->setToolTip(pasFormat(rsHintInsertItem, {rsBlindLevel.text()}));
    bbnDeleteRow->setText(rsBtnDelete);
    bbnDeleteRow->setToolTip(pasFormat(rsHintDeleteItem, {rsBlindLevel.text()}));
    grpMultiSelect->setTitle(rsGrpMultiSelect);
    lblBlindDefault->setText(rsNewBlindTime);
    dtpBlindDefault->setToolTip(rsHintDtpBlind);
    bbnChange->setText(rsBtnChange);
}

int TfreBlinds::FocusedRow() const
{
    const QModelIndex current = sgBlindList->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TfreBlinds::SetID(int NewID)
{
    // An id below 1 is refused with a warning, and the previous game stays loaded.
    if (NewID < 1) {
        MsgDialog(rsTbsBlinds, rsErrorInvalidID, mtWarning, {mbOK});
        return;
    }
    FID_Game = NewID;
    Load(FID_Game);
}

bool TfreBlinds::ExitSheet()
{
    // With no game there is nothing to save and leaving is allowed; otherwise a failed save
    // returns false.
    if (FID_Game < 1)
        return true;
    return Save();
}

void TfreBlinds::Load(int ID_Game)
{
    try {
        // On DbError the model keeps its previous rows and only the message is shown.
        m_model->Load(dmBrelvantix->db(), ID_Game);
    } catch (const DbError& e) {
        MsgDialog(rsTbsBlinds, pasFormat(rsErrorLoading, {e.text()}), mtError, {mbOK});
    }
    // Also disables the group when loading failed and no count signal was sent.
    grpMultiSelect->setEnabled(false);
}

bool TfreBlinds::Save()
{
    // Without a valid game nothing is written and false is returned without a message.
    if (FID_Game < 1)
        return false;
    try {
        m_model->Save(dmBrelvantix->db(), FID_Game);
    } catch (const DbError& e) {
        MsgDialog(rsTbsBlinds, rsErrorSavingBlinds + QStringLiteral("\n") + e.text(), mtError, {mbOK});
        return false;
    }
    return true;
}

void TfreBlinds::Report(int editResult)
{
    // erDone and erNothing need no message; only the two refusals are shown.
    if (editResult == BlindStructure::erRowLimit)
        MsgDialog(rsTbsBlinds, pasFormat(rsMsgMaxBlindRows, {BlindStructure::cMaxRows}), mtWarning, {mbOK});
    else if (editResult == BlindStructure::erAdjacentBreaks)
        MsgDialog(rsTbsBlinds, rsMsgAdjacentBreaks, mtWarning, {mbOK});
}

void TfreBlinds::bbnInsertRowClick()
{
    const int focused = FocusedRow();
    const BlindStructure::EditResult result = m_model->InsertRow(focused);
    Report(result);
    if (ok(result))
        sgBlindList->setCurrentIndex(m_model->index(focused < 0 ? m_model->count() - 1 : focused, BlindStructure::colLevel));
    // Focus returns to the grid so keys keep working after the button click.
    sgBlindList->setFocus();
}

void TfreBlinds::bbnDeleteRowClick()
{
    Report(m_model->DeleteRow(FocusedRow()));
    sgBlindList->setFocus();
}

void TfreBlinds::bbnChangeClick()
{
    // Only rows with a checked selection box get the time, formatted as the time column shows it.
    m_model->setTimeOfSelected(dtpBlindDefault->time().toString(TimeDelegate::csFormat));
}

void TfreBlinds::bbnPreSetClick()
{
    // Confirmation is asked only when rows would be replaced; an empty structure is filled without
    // asking.
    if (m_model->count() > 0
        && MsgDialog(rsTitleDeleteBlinds, pasFormat(rsMsgDeleteBlinds, {kLineBreak, kLineBreak + kLineBreak}), mtWarning,
                     {mbYes, mbNo})
            != mrYes)
        return;
    // Load reads the preset game's rows into the model without changing FID_Game, so the following
    // Save writes them as this game's structure, replacing its stored rows.
    Load(csPresetBlindsID);
    Save();
}

void TfreBlinds::bbnLoadClick()
{
    // The picker gets the current game before it opens.
    frmBlindsMgmt->SetID(FID_Game);
    if (frmBlindsMgmt->exec() != QDialog::Accepted)
        return;
    CopyFrom(frmBlindsMgmt->GetID());
}

void TfreBlinds::CopyFrom(int ID_Game)
{
    if (ID_Game < 1) {
        // Nothing to copy: the current structure goes only on an explicit Yes.
        if (m_model->count() == 0
            || MsgDialog(rsFrmBlindsMgmt, rsMsgCopyBlindsNoGame, mtConfirmation, {mbYes, mbNo}) != mrYes)
            return;
        // After Yes the structure is emptied, and Save then deletes every stored row of the game.
        m_model->setRows({});
    } else {
        // As with the preset, the other game's rows enter the model and Save below writes them
        // under FID_Game.
        Load(ID_Game);
    }
    Save();
}

void TfreBlinds::MoveAfterEnter(int row, int column)
{
    if (row < 0 || row >= m_model->count())
        return;
    const bool isBreak = m_model->rows()[row].isBreak();
    const bool last = row == m_model->count() - 1;
    // Enter moves along a level: time, small blind, big blind, ante, then the next row's selection
    // box. A break has no blinds, so Enter in its time cell goes to the next row, or back to its
    // level cell when it is the last row.
    switch (column) {
    case BlindStructure::colTime:
        if (!isBreak)
            sgBlindList->setCurrentIndex(m_model->index(row, BlindStructure::colSmallBlind));
        else if (!last)
            sgBlindList->setCurrentIndex(m_model->index(row + 1, BlindStructure::colSelect));
        else
            sgBlindList->setCurrentIndex(m_model->index(row, BlindStructure::colLevel));
        break;
    case BlindStructure::colSmallBlind:
    case BlindStructure::colBigBlind:
        sgBlindList->setCurrentIndex(m_model->index(row, column + 1));
        break;
    case BlindStructure::colAnte:
        // Enter in the last row's ante appends a level first. At cMaxRows the append is refused,
        // the message is shown and the cursor stays. Example: with rows 0..3, Enter in row 3's
        // ante adds row 4 and moves to its selection box.
        if (last) {
            const BlindStructure::EditResult result = m_model->AppendLevel();
            Report(result);
            if (!ok(result))
                return;
        }
        sgBlindList->setCurrentIndex(m_model->index(row + 1, BlindStructure::colSelect));
        break;
    default:
        break;
    }
}

bool TfreBlinds::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == sgBlindList && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex current = sgBlindList->currentIndex();
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (current.isValid() && current.column() == BlindStructure::colLevel) {
            // Typing a digit, "P" or "T" in either case in a level cell flips the row between
            // level and break; the key is consumed even when the toggle is refused.
            const QString text = key->text().toUpper();
            if (!text.isEmpty() && (text.at(0).isDigit() || text == QLatin1String("P") || text == QLatin1String("T"))) {
                m_model->ToggleLevel(current.row());
                return true;
            }
            // Enter on a level cell jumps to the time cell of the same row.
            if (enter) {
                sgBlindList->setCurrentIndex(m_model->index(current.row(), BlindStructure::colTime));
                return true;
            }
        }
        // Enter on a selection box moves to the level cell of the same row.
        if (current.isValid() && current.column() == BlindStructure::colSelect && enter) {
            sgBlindList->setCurrentIndex(m_model->index(current.row(), BlindStructure::colLevel));
            return true;
        }
    }
    // All other events go through the base frame's filter.
    return TPoFrame::eventFilter(watched, event);
}
