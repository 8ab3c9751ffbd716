/*
 * Adds a select button and dragging to the shared list and turns the focused or selected rows into
 * ids for the host. Before each choice FActParticipant moves to the row after the focused one.
 * When the host then hides the chosen ids and reloads, the focus lands on the next candidate.
 * Filter is parsed into hidden ids on each load.
 */
#include "setup/participants/freselectparticipant.h"

#include "core/imagelist.h"
#include "core/pasformat.h"
#include "setup/participants/idfilter.h"
#include "setup/participants/rsparticipants.h"

#include <QHBoxLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QTableView>

TfreSelectParticipant::TfreSelectParticipant(QWidget* TheOwner) : ParticipantFrameBase(TheOwner)
{
    bbnSelect = new QPushButton(ImageList::icon(Icon::Ok), QString(), grpSearch);
    // Enabled only once a load finds FActParticipant or rows are selected.
    bbnSelect->setEnabled(false);
    ButtonRow()->addWidget(bbnSelect);
    vtParticipant->setDragEnabled(true);
    vtParticipant->setDragDropMode(QAbstractItemView::DragOnly);

    connect(vtParticipant, &QTableView::doubleClicked, this, [this] { ParticipantSelect(); });
    connect(bbnSelect, &QPushButton::clicked, this, &TfreSelectParticipant::bbnSelectClick);
    connect(bbnNewParticipant, &QPushButton::clicked, this, &TfreSelectParticipant::bbnNewParticipantClick);
    LocalizeFrame();
}

void TfreSelectParticipant::LocalizeFrame()
{
    FillResStrings();
}

void TfreSelectParticipant::FillResStrings()
{
    FillBaseStrings();
    const QString word = ParticipantWord();
    grpSearch->setTitle(pasFormat(rsGrpSearchNew, {word}));
    bbnNewParticipant->setText(rsBtnInsert);
    bbnNewParticipant->setToolTip(pasFormat(rsHintNewItem, {word}));
    bbnSelect->setText(rsBtnSelect);
    bbnSelect->setToolTip(pasFormat(rsHintSelectItem, {word, word}));
}

QList<int> TfreSelectParticipant::HiddenIds() const
{
    return IdFilter::parse(FFilter);
}

void TfreSelectParticipant::AfterLoad(bool activeFound)
{
    // This only ever enables the button; SelectionChanged, which ShowRows calls right after, sets
    // the final state from the selection.
    if (activeFound)
        bbnSelect->setEnabled(true);
}

void TfreSelectParticipant::SelectionChanged()
{
    bbnSelect->setEnabled(vtParticipant->selectionModel()->hasSelection());
}

void TfreSelectParticipant::ParticipantSelect()
{
    const int row = FocusedRow();
    // There is no current row, for example when the list is empty, so nothing is chosen and no
    // signal is raised.
    if (row < 0)
        return;
    FID_Participant = IdAt(row);
    // This is taken before the host reloads; for example, a focused row 2 of 4 remembers the id of
    // row 3.
    FActParticipant = FollowingId();
    Q_EMIT OnSelectId(this, FID_Participant);
}

void TfreSelectParticipant::bbnSelectClick()
{
    FActParticipant = FollowingId();
    QStringList ids;
    for (int id : SelectedIds())
        ids << QString::number(id);
    Q_EMIT OnSelectButton(this, ids);
}

QStringList TfreSelectParticipant::DragIds()
{
    StartDrag();
    QStringList ids;
    for (int id : SelectedIds())
        ids << QString::number(id);
    return ids;
}

void TfreSelectParticipant::StartDrag()
{
    FActParticipant = FollowingId();
}

void TfreSelectParticipant::bbnNewParticipantClick()
{
    InsertFromSearchFields();
}
