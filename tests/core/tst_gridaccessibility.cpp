// A table with a hidden id column, as our grids keep one, read through the
// accessibility tree: the tree lists the shown columns only, cells and headers
// are where a screen reader expects them, and the view's own child numbers in
// its focus events are put into the tree's order.
#include "core/gridaccessibility.h"

#include <QAccessible>
#include <QHeaderView>
#include <QTableWidget>
#include <QtTest>

class TestGridAccessibility : public QObject {
    Q_OBJECT
    std::unique_ptr<QTableWidget> m_table;

private Q_SLOTS:
    void initTestCase() { GridAccessibility::install(); }

    void init()
    {
        // ID (hidden), Name, Platz; three rows; no row header shown.
        m_table = std::make_unique<QTableWidget>(3, 3);
        m_table->setHorizontalHeaderLabels({"ID", "Name", "Platz"});
        const QStringList names{"Anna", "Bert", "Clara"};
        for (int r = 0; r < 3; ++r) {
            m_table->setItem(r, 0, new QTableWidgetItem(QString::number(100 + r)));
            m_table->setItem(r, 1, new QTableWidgetItem(names[r]));
            m_table->setItem(r, 2, new QTableWidgetItem(QString::number(r + 1)));
        }
        m_table->setColumnHidden(0, true);
        m_table->verticalHeader()->hide();
        m_table->setAccessibleName("Spieler");
        m_table->resize(400, 300);
        m_table->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_table.get()));
    }
    void cleanup() { m_table.reset(); }

    void theTreeListsTheShownColumnsOnly()
    {
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(m_table.get());
        QVERIFY(grid);
        QCOMPARE(grid->role(), QAccessible::Table);
        QCOMPARE(grid->text(QAccessible::Name), QStringLiteral("Spieler"));
        QAccessibleTableInterface* table = grid->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->columnCount(), 2);
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->columnDescription(0), QStringLiteral("Name"));
        QCOMPARE(table->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("Bert"));
        QCOMPARE(table->cellAt(1, 1)->text(QAccessible::Name), QStringLiteral("2"));
        QVERIFY(!table->cellAt(1, 2));

        // Corner, two headers, then per row its (hidden) row header and two cells.
        QCOMPARE(grid->childCount(), 12);
        QStringList texts;
        for (int i = 0; i < grid->childCount(); ++i) {
            QAccessibleInterface* c = grid->child(i);
            QVERIFY(c);
            QCOMPARE(grid->indexOfChild(c), i);
            if (c->role() == QAccessible::ColumnHeader || c->role() == QAccessible::Cell)
                texts << c->text(QAccessible::Name);
            if (c->role() == QAccessible::RowHeader)
                QVERIFY(c->state().invisible); // the view hides its row header
        }
        QCOMPARE(texts, (QStringList{"Name", "Platz", "Anna", "1", "Bert", "2", "Clara", "3"}));
        for (const QString& hidden : {"ID", "100", "101", "102"})
            QVERIFY2(!texts.contains(hidden), qPrintable(hidden));

        QAccessibleTableCellInterface* cell = table->cellAt(2, 1)->tableCellInterface();
        QVERIFY(cell);
        QCOMPARE(cell->rowIndex(), 2);
        QCOMPARE(cell->columnIndex(), 1);
        QCOMPARE(cell->columnHeaderCells().value(0)->text(QAccessible::Name), QStringLiteral("Platz"));
    }

    void aColumnShownAgainComesBack()
    {
        m_table->setColumnHidden(0, false);
        QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(m_table.get())->tableInterface();
        QCOMPARE(table->columnCount(), 3);
        QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("100"));
    }

    void theViewsNumbersAreRenumbered()
    {
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(m_table.get());
        // The handler installed with the factory; events reach it only while a
        // screen reader listens, so it is called here as Qt would call it.
        const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler(nullptr);
        QAccessible::installUpdateHandler(handler);
        QVERIFY(handler);
        QStringList names;
        QList<int> children;
        // The view counts all columns and both headers: (row + 1) * (3 + 1) + column + 1.
        for (const auto& [row, column] : {std::pair{2, 2}, std::pair{1, 1}, std::pair{0, 0}}) {
            QAccessibleEvent event(m_table.get(), QAccessible::Focus);
            event.setChild((row + 1) * 4 + column + 1);
            handler(&event);
            children << event.child();
            QAccessibleInterface* target = event.accessibleInterface();
            names << (target ? target->text(QAccessible::Name) : QString());
        }
        // Clara's place, Bert, and for Anna's hidden id her row's first shown cell.
        QCOMPARE(names, (QStringList{"3", "Bert", "Anna"}));
        QCOMPARE(children.value(0), grid->indexOfChild(grid->tableInterface()->cellAt(2, 1)));
        QVERIFY(QAccessible::installUpdateHandler(handler) == handler); // still in place
    }

    void selectingARowThroughTheTree()
    {
        m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_table->setSelectionMode(QAbstractItemView::SingleSelection);
        QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(m_table.get())->tableInterface();
        QVERIFY(table->selectRow(1));
        QCOMPARE(table->selectedRows(), QList<int>{1});
        QVERIFY(table->isRowSelected(1));
        QCOMPARE(table->selectedCellCount(), 2); // the hidden id is no cell of the tree
        QVERIFY(table->cellAt(1, 0)->state().selected);
    }
};

QTEST_MAIN(TestGridAccessibility)
#include "tst_gridaccessibility.moc"
