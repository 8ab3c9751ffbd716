/*
 * Adds editing, deleting and closing to the participant search frame of ParticipantFrameBase. The
 * frame runs in two modes kept in m_editModus. In browse mode the insert button adds a participant
 * from the search fields, and the edit button copies the focused row into those fields and enters
 * edit mode. In edit mode the same two buttons act as Save and Cancel and the table is disabled.
 * FID_Edit holds the row being edited and FActParticipant the id to select after a reload; key
 * presses reach eventFilter from the grid and, through KeyWatchedDelegate, from its cell editors.
 */
#include "setup/participants/freparticipant.h"

#include "core/db.h"
#include "core/failuremessage.h"
#include "core/imagelist.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/rscore.h"
#include "setup/participants/participantmodel.h"
#include "setup/participants/rsparticipants.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The cell editors of the input grid let the frame see the keys typed into them.
class KeyWatchedDelegate : public QStyledItemDelegate {
public:
    KeyWatchedDelegate(QObject* watcher, QObject* parent) : QStyledItemDelegate(parent), m_watcher(watcher) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Every editor the grid opens gets the watcher as its event filter, so key presses typed
        // into a cell reach TfreParticipant::eventFilter as well as those on the grid itself.
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor)
            editor->installEventFilter(m_watcher);
        return editor;
    }

private:
    QObject* m_watcher;
};
}

TfreParticipant::TfreParticipant(QWidget* TheOwner) : ParticipantFrameBase(TheOwner)
{
    bbnEdit = new QPushButton(ImageList::icon(Icon::Edit), QString(), grpSearch);
    bbnDelete = new QPushButton(ImageList::icon(Icon::Delete), QString(), grpSearch);
    // The edit button goes in at position 1 of the base's button row, and delete goes at its end.
    ButtonRow()->insertWidget(1, bbnEdit);
    ButtonRow()->addWidget(bbnDelete);
    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    layout()->addWidget(bevel);
    auto* okRow = new QHBoxLayout;
    okRow->addStretch(1);
    bbnOK = new QPushButton(ImageList::icon(Icon::Ok), QString(), this);
    bbnOK->setMinimumWidth(120);
    okRow->addWidget(bbnOK);
    // The cast relies on the base frame's layout being a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addLayout(okRow);

    // Both stay off until a selection, or AfterLoad reporting an active participant, enables them.
    bbnEdit->setEnabled(false);
    bbnDelete->setEnabled(false);
    sgSearchParam->installEventFilter(this);
    sgSearchParam->setItemDelegate(new KeyWatchedDelegate(this, sgSearchParam));

    connect(bbnEdit, &QPushButton::clicked, this, &TfreParticipant::bbnEditClick);
    connect(bbnNewParticipant, &QPushButton::clicked, this, &TfreParticipant::bbnNewParticipantClick);
    connect(bbnDelete, &QPushButton::clicked, this, &TfreParticipant::bbnDeleteClick);
    connect(bbnOK, &QPushButton::clicked, this, &TfreParticipant::bbnOKClick);
    LocalizeFrame();
}

void TfreParticipant::LocalizeFrame()
{
    FillResStrings();
}

void TfreParticipant::FillResStrings()
{
    FillBaseStrings();
    const QString word = ParticipantWord();
    bbnDelete->setText(rsBtnDelete);
    bbnDelete->setToolTip(pasFormat(rsHintDeleteItem, {word}));
    bbnOK->setText(rsBtnOK);
    SetEditButtons();
}

void TfreParticipant::SetEditButtons()
{
    const QString word = ParticipantWord();
    // The buttons keep their slots in both modes; the click handlers check m_editModus to act as
    // Cancel or Save.
    if (m_editModus) {
        grpSearch->setTitle(rsCapEditLine);
        bbnEdit->setText(rsBtnCancel);
        bbnEdit->setToolTip(pasFormat(rsHintCancelEdit, {word}));
        bbnEdit->setIcon(ImageList::icon(Icon::Cancel));
        bbnNewParticipant->setText(rsBtnSave);
        bbnNewParticipant->setToolTip(pasFormat(rsHintSaveItem, {word}));
        bbnNewParticipant->setIcon(ImageList::icon(Icon::Save));
    } else {
        grpSearch->setTitle(pasFormat(rsGrpSearchEditNew, {word}));
        bbnEdit->setText(rsBtnEdit);
        bbnEdit->setToolTip(pasFormat(rsHintEditItem, {word}));
        bbnEdit->setIcon(ImageList::icon(Icon::Edit));
        bbnNewParticipant->setText(rsBtnInsert);
        bbnNewParticipant->setToolTip(pasFormat(rsHintNewItem, {word}));
        bbnNewParticipant->setIcon(ImageList::icon(Icon::Insert));
    }
}

void TfreParticipant::FrameShow()
{
    // Each showing starts from the first-name order with no active participant and no edit
    // pending, and leaves edit mode if it was open.
    FOrder = ParticipantList::Order::PreNameAsc;
    FActParticipant = -1;
    FID_Edit = -1;
    if (m_editModus)
        ResetEdit();
    for (QPushButton* b : {bbnReset, bbnNewParticipant, bbnDelete, bbnEdit})
        b->setEnabled(false);
    ClearSearchTexts();
    try {
        ShowRows(List().load(FOrder));
    } catch (const DbError&) {
        // On a database failure the table is emptied rather than left with stale rows.
        Model()->setRows({});
        MsgDialog(ParticipantWord(), rsErrorNoDatabaseLink, mtError, {mbOK});
    }
}

void TfreParticipant::RefreshDB()
{
    ParticipantFrameBase::RefreshDB();
}

void TfreParticipant::AfterLoad(bool activeFound)
{
    // Only enables; a load without an active participant leaves the buttons as they were.
    if (activeFound) {
        bbnEdit->setEnabled(true);
        bbnDelete->setEnabled(true);
    }
}

void TfreParticipant::SelectionChanged()
{
    // While editing, the table is disabled and the buttons belong to the edit, so selection
    // changes are ignored.
    if (m_editModus)
        return;
    const bool any = vtParticipant->selectionModel()->hasSelection();
    bbnEdit->setEnabled(any);
    bbnDelete->setEnabled(any);
}

bool TfreParticipant::eventFilter(QObject* watched, QEvent* event)
{
    // A key typed into the fields (the grid or a cell's editor) while editing
    // makes the edit savable.
    if (m_editModus && event->type() == QEvent::KeyPress && watched->isWidgetType()
        && (watched == sgSearchParam || sgSearchParam->isAncestorOf(static_cast<QWidget*>(watched))))
        bbnNewParticipant->setEnabled(true);
    // The event is always passed on to the base; this filter only watches.
    return ParticipantFrameBase::eventFilter(watched, event);
}

void TfreParticipant::bbnEditClick()
{
    if (m_editModus) {
        ResetEdit();
        return;
    }
    const int row = FocusedRow();
    // With no focused row there is nothing to edit, and the mode stays unchanged.
    if (row < 0)
        return;
    m_editModus = true;
    const ParticipantRow& r = Model()->rows().at(row);
    SetSearchTextSilently(0, r.preName);
    SetSearchTextSilently(1, r.name);
    SetSearchTextSilently(2, r.email);
    FID_Edit = r.id;
    bbnReset->setEnabled(false);
    bbnDelete->setEnabled(false);
    bbnEdit->setEnabled(true);
    SetEditButtons();
    // Disabling the table keeps the selection from changing while its values are in the fields.
    vtParticipant->setEnabled(false);
}

void TfreParticipant::ResetEdit()
{
    bbnReset->setEnabled(true);
    const bool any = vtParticipant->selectionModel()->hasSelection();
    // Delete and insert come back only when a row is still selected.
    bbnDelete->setEnabled(any);
    bbnNewParticipant->setEnabled(any);
    m_editModus = false;
    SetEditButtons();
    vtParticipant->setEnabled(true);
    vtParticipant->setFocus();
}

void TfreParticipant::bbnNewParticipantClick()
{
    if (!m_editModus) {
        InsertFromSearchFields();
        return;
    }
    const QString word = ParticipantWord();
    // Only Yes saves; closing the question is No.
    if (MsgDialog(pasFormat(rsTitleSaveChanges, {word}),
                  pasFormat(rsMsgSaveChanges, {SearchText(0), SearchText(1), SearchText(2)}), mtConfirmation,
                  {mbYes, mbNo}) != mrYes) {
        // Answering No also leaves edit mode, discarding the typed changes.
        ResetEdit();
        return;
    }
    try {
        List().edit(FID_Edit, SearchText(0), SearchText(1), SearchText(2));
    } catch (const DbError& e) {
        MsgDialog(word, SaveFailureMessage(word, e.text()), mtError, {mbOK});
        // Edit mode stays on after a failed save, so the typed values are not lost.
        return;
    }
    // The edited participant becomes the one selected after the reload.
    FActParticipant = FID_Edit;
    ResetEdit();
    RefreshDB();
}

void TfreParticipant::bbnDeleteClick()
{
    const QList<int> ids = SelectedIds();
    if (ids.isEmpty())
        return;
    const QString word = ParticipantWord();
    try {
        // Checked before asking, so a participant in use never gets a confirmation question.
        if (List().used(ids)) {
            MsgDialog(rsTitleDeleteForbidden, pasFormat(rsMsgDeleteForbidden, {word, QStringLiteral("\n")}), mtError,
                      {mbOK});
            return;
        }
        // Several ids get the counting message, e.g. three selected rows give rsMsgDeleteAllItems
        // with 3; one id gets rsMsgDeleteItem.
        const QString text = ids.size() > 1 ? pasFormat(rsMsgDeleteAllItems, {ids.size(), word})
                                            : pasFormat(rsMsgDeleteItem, {word});
        if (MsgDialog(pasFormat(rsTitleDeleteItem, {word}), text, mtConfirmation, {mbYes, mbNo}) != mrYes)
            return;
        // The row after the focused one is selected after the reload, when it is still there.
        FActParticipant = FollowingId();
        // Checked again with the delete in one transaction.
        if (List().remove(ids) == ParticipantList::DeleteStatus::InUse) {
            MsgDialog(rsTitleDeleteForbidden, pasFormat(rsMsgDeleteForbidden, {word, QStringLiteral("\n")}), mtError,
                      {mbOK});
            return;
        }
    } catch (const DbError& e) {
        MsgDialog(word, SaveFailureMessage(word, e.text()), mtError, {mbOK});
        return;
    }
    // Reached only after a successful delete; every early return above leaves the buttons and the
    // table as they were.
    bbnEdit->setEnabled(false);
    bbnDelete->setEnabled(false);
    RefreshDB();
}

void TfreParticipant::bbnOKClick()
{
    // An open edit is dropped unsaved before closing.
    if (m_editModus)
        ResetEdit();
    try {
        List().cleanUp();
    } catch (const DbError& e) {
        MsgDialog(ParticipantWord(), SaveFailureMessage(ParticipantWord(), e.text()), mtError, {mbOK});
    }
    // Emitted even when cleanUp failed, so the frame is handed back either way.
    Q_EMIT OnOK(this);
}
