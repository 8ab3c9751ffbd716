/*
 * Filters the drag and drop events of a list view's viewport and lets the two callbacks decide and
 * act. Enter and move events are accepted only for string drag objects that accepts approves, and
 * a drop runs the same check again before handing the ids to dropped.
 */
#include "setup/widgets/iddroptarget.h"

#include "core/stringsdragobject.h"

#include <QAbstractItemView>
#include <QDropEvent>

IdDropTarget::IdDropTarget(QAbstractItemView* view, Accepts accepts, Dropped dropped)
    : QObject(view), m_accepts(std::move(accepts)), m_dropped(std::move(dropped))
{
    view->setAcceptDrops(true);
    view->viewport()->setAcceptDrops(true);
    // Drag events arrive at the viewport, not at the view itself, so the filter sits there.
    view->viewport()->installEventFilter(this);
}

bool IdDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* e = static_cast<QDropEvent*>(event);
        if (TStringsDragObject::IsStringsDrag(e->mimeData())
            && m_accepts(e->mimeData(), TStringsDragObject::ItemsOf(e->mimeData())))
            e->acceptProposedAction();
        else
            e->ignore();
        // Returning true keeps the viewport's own drag handling from seeing the event.
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        if (!TStringsDragObject::IsStringsDrag(e->mimeData())
            || !m_accepts(e->mimeData(), TStringsDragObject::ItemsOf(e->mimeData()))) {
            e->ignore();
            return true;
        }
        const QStringList ids = TStringsDragObject::ItemsOf(e->mimeData());
        e->acceptProposedAction();
        m_dropped(ids);
        return true;
    }
    default: return QObject::eventFilter(watched, event);
    }
}
