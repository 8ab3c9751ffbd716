/*
 * Checks TStringsDragObject, a QMimeData subclass that carries an ordered list of string ids
 * during a drag. One case collects the selected ids of a list widget. Another feeds hand-built
 * drag-enter and drop events to a target that follows the protocol: IsStringsDrag on enter,
 * ItemsOf on drop. The other cases check that the ids can be read back from a raw byte copy under
 * MimeType, and that a QDrag deletes the object when it is destroyed.
 */
#include "core/stringsdragobject.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QPointer>
#include <QtTest>

namespace {
// A drop target following the protocol: accepts only id drags, reads the ids.
class IdList : public QListWidget {
public:
    // Without setAcceptDrops the widget gets no drag events at all, so neither override below
    // would run.
    IdList() { setAcceptDrops(true); }
    QStringList dropped;

protected:
    void dragEnterEvent(QDragEnterEvent* e) override
    {
        // Ignoring on enter is what refuses the drag; a real drag sends no drop event to a target
        // that refused it.
        if (TStringsDragObject::IsStringsDrag(e->mimeData()))
            e->acceptProposedAction();
        else
            e->ignore();
    }
    void dropEvent(QDropEvent* e) override
    {
        // ItemsOf decodes the ids from whatever mime data arrives; for data without the strings
        // format it gives an empty list, as the last check in the second case shows.
        dropped = TStringsDragObject::ItemsOf(e->mimeData());
        e->acceptProposedAction();
    }
};

// The caller owns the returned widget. The five ids are in neither numeric nor text order, so a
// result in display order cannot come from sorting.
QListWidget* sourceList()
{
    auto* list = new QListWidget;
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const char* id : {"11", "7", "42", "3", "19"})
        list->addItem(QString::fromLatin1(id));
    return list;
}
}

class TestStringsDragObject : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void carriesTheSelectedIdsInDisplayOrder()
    {
        std::unique_ptr<QListWidget> list(sourceList());
        // Selected bottom-up and out of order.
        list->item(4)->setSelected(true);
        list->item(0)->setSelected(true);
        list->item(2)->setSelected(true);
        auto* drag = new TStringsDragObject(list.get());
        // Items() returns the object's list by reference, so streaming into it fills the payload.
        drag->Items() << TStringsDragObject::SelectedIds(list.get(), 0);
        QCOMPARE(drag->Items(), QStringList({"11", "42", "19"}));
        QCOMPARE(drag->Control(), list.get());
        // No QDrag took this object, so the test must delete it itself.
        delete drag;
    }

    void targetReadsTheIdsAndRefusesOtherDrags()
    {
        IdList target;
        // A null control is allowed; the events below are built by hand, so no real drag or event
        // loop is needed.
        TStringsDragObject ids(nullptr);
        ids.Items() << QStringLiteral("5") << QStringLiteral("8");

        // Drag events go to the viewport, because a QListWidget handles them there.
        QDragEnterEvent enter(QPoint(1, 1), Qt::MoveAction, &ids, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target.viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(1, 1), Qt::MoveAction, &ids, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target.viewport(), &drop);
        QCOMPARE(target.dropped, QStringList({"5", "8"}));

        // A plain drag (text) is refused.
        QMimeData plain;
        plain.setText(QStringLiteral("5\n8"));
        QDragEnterEvent other(QPoint(1, 1), Qt::MoveAction, &plain, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target.viewport(), &other);
        QVERIFY(!other.isAccepted());
        QVERIFY(TStringsDragObject::ItemsOf(&plain).isEmpty());
    }

    void idsSurviveACopyOfTheData()
    {
        TStringsDragObject ids(nullptr);
        ids.Items() << QStringLiteral("1") << QStringLiteral("22") << QStringLiteral("333");
        // Exactly one format is offered, so a receiver has just one MIME type to test for.
        QCOMPARE(ids.formats(), QStringList({TStringsDragObject::MimeType}));
        QMimeData copy;
        // Only the raw bytes are copied into a plain QMimeData, so the ItemsOf check below proves
        // the ids are decoded from data() and not from the original object's list.
        copy.setData(TStringsDragObject::MimeType, ids.data(TStringsDragObject::MimeType));
        QVERIFY(TStringsDragObject::IsStringsDrag(&copy));
        QCOMPARE(TStringsDragObject::ItemsOf(&copy), ids.Items());
        TStringsDragObject empty(nullptr);
        // An empty object is still recognised, so recognition rests on the format and not on the
        // contents.
        QVERIFY(TStringsDragObject::IsStringsDrag(&empty));
        QVERIFY(TStringsDragObject::ItemsOf(&empty).isEmpty());
    }

    void theDragFreesTheObject()
    {
        QWidget source;
        // QPointer becomes null once the object is deleted, which lets the test see the deletion.
        QPointer<TStringsDragObject> ids = new TStringsDragObject(&source);
        auto* drag = new QDrag(&source);
        // QDrag takes ownership of its mime data.
        drag->setMimeData(ids);
        QVERIFY(ids);
        delete drag; // what Qt does when the drag ends, dropped or cancelled
        QVERIFY(!ids);
    }
};

QTEST_MAIN(TestStringsDragObject)
#include "tst_stringsdragobject.moc"
