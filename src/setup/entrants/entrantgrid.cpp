/*
 * Sets up a game's entrant table and decides whether a drag of participant ids may be dropped on
 * it.
 */
#include "setup/entrants/entrantgrid.h"

#include "setup/participants/idfilter.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

void EntrantGrid::SetUp(QTableView* view)
{
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    view->verticalHeader()->setFixedWidth(30);
    view->verticalHeader()->setDefaultSectionSize(20);
}

bool EntrantGrid::AcceptsDrop(int game, const QStringList& ids, const std::function<bool(int id)>& listed)
{
    if (game <= 0)
        return false;
    const QList<int> dragged = IdFilter::parse(ids);
    // When no id is parsed, none_of is true, so the drop is accepted.
    return std::none_of(dragged.cbegin(), dragged.cend(), listed);
}
