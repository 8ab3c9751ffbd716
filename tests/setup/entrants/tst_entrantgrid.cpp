/*
 * Checks the static EntrantGrid helpers on their own. AcceptsDrop judges a drop from the bound
 * game id, the dragged id texts and a predicate that says which ids are listed. SetUp configures a
 * plain QTableView over a model.
 */
#include "setup/entrants/entrantgrid.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

class TestEntrantGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void acceptsDrop_data()
    {
        QTest::addColumn<int>("game");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<bool>("accepted");
        // Listed already: 7 and 9.
        QTest::newRow("new ids on a bound game") << 4 << QStringList{"3", "5"} << true;
        QTest::newRow("one of them listed already") << 4 << QStringList{"3", "7"} << false;
        // A game id of 0 or below means no game is bound, and the drop is refused.
        QTest::newRow("no game bound") << 0 << QStringList{"3"} << false;
        QTest::newRow("negative game") << -1 << QStringList{"3"} << false;
        QTest::newRow("texts that are no ids are ignored") << 4 << QStringList{"x", "3"} << true;
    }
    void acceptsDrop()
    {
        QFETCH(int, game);
        QFETCH(QStringList, ids);
        // The predicate stands in for the list: 7 and 9 are taken, so any dragged 7 or 9 refuses
        // the whole drop.
        const auto listed = [](int id) { return id == 7 || id == 9; };
        QTEST(EntrantGrid::AcceptsDrop(game, ids, listed), "accepted");
    }

    void setUpGivesOneRowAtATimeAndFixedRows()
    {
        QStandardItemModel model(3, 2);
        QTableView view;
        view.setModel(&model);
        EntrantGrid::SetUp(&view);
        QCOMPARE(view.selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(view.editTriggers().testFlag(QAbstractItemView::DoubleClicked));
        QVERIFY(view.editTriggers().testFlag(QAbstractItemView::AnyKeyPressed));
        QCOMPARE(view.verticalHeader()->defaultSectionSize(), 20);
        QCOMPARE(view.verticalHeader()->width(), 30);
    }
};

QTEST_MAIN(TestEntrantGrid)
#include "tst_entrantgrid.moc"
