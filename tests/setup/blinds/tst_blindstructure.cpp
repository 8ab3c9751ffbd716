/*
 * Tests the blind-structure model without a GUI: editing rules, row limit, editable cells,
 * rebuy/add-on ranges, multi-select, and saving to and loading from a real database. Each case
 * builds rows from a short spec string with build(). It applies one operation to a BlindStructure,
 * then reads the result back through levels() or flags(). Database cases open a fresh
 * TestProgramFolder and compare BlindStructure::read() with the rows that were saved. They also
 * use the Db::beforeExec hook to make a statement throw partway through a save.
 */
#include "core/dmbrelvantix.h"
#include "setup/blinds/blindstructure.h"
#include "support/gamefixture.h"
#include "support/testprogramfolder.h"

#include <QSqlRecord>
#include <QtTest>

namespace {
// "1 2 P 3" -> rows; a level's time is 00:<nn>:00 with nn its position, its
// small blind 10 * position, so tests can follow rows around.
QList<BlindRowData> build(const QString& spec)
{
    // Example: "1 P 2" gives level "1" at 00:01:00 with blinds 10/20, a break at 00:02:00 with no
    // blinds, and level "2" at 00:03:00 with blinds 30/60, because pos also counts breaks.
    QList<BlindRowData> rows;
    int pos = 0;
    for (const QString& token : spec.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        ++pos;
        BlindRowData r;
        // Any token other than "P" is copied unchanged as the level text, so the spec also sets
        // the level numbers the model starts with.
        r.level = token == QLatin1String("P") ? BlindStructure::csBreak : token;
        r.time = QStringLiteral("00:%1:00").arg(pos, 2, 10, QLatin1Char('0'));
        if (!r.isBreak()) {
            r.smallBlind = QString::number(pos * 10);
            r.bigBlind = QString::number(pos * 20);
        }
        rows.append(r);
    }
    return rows;
}

// Inverse of build() for the level column only: breaks print as "P" and levels as their text, so a
// result can be compared with a spec string.
QString levels(const BlindStructure& s)
{
    QStringList out;
    for (const BlindRowData& r : s.rows())
        out << (r.isBreak() ? QStringLiteral("P") : r.level);
    return out.join(QLatin1Char(' '));
}

// Takes a pointer to a bool member, so one helper can list reBuy, addOn or selected for every row
// in order.
QList<bool> flags(const BlindStructure& s, bool BlindRowData::*f)
{
    QList<bool> out;
    for (const BlindRowData& r : s.rows())
        out << r.*f;
    return out;
}
}

class TestBlindStructure : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each case gives a starting spec, an operation, the focused row (-1 for none), the expected
    // levels afterwards and the expected return code.
    void editingRules_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("result");

        // The new level takes the break's number 3, and the level after the break is renumbered
        // from 3 to 4.
        QTest::newRow("insert at a break gives a level before it") << "1 2 P 3" << "insert" << 2 << "1 2 3 P 4" << int(BlindStructure::erDone);
        QTest::newRow("insert at the first row") << "1 2" << "insert" << 0 << "1 2 3" << int(BlindStructure::erDone);
        QTest::newRow("insert at a leading break") << "P 1" << "insert" << 0 << "1 P 2" << int(BlindStructure::erDone);
        QTest::newRow("insert without focus into an empty list") << "" << "insert" << -1 << "1" << int(BlindStructure::erDone);
        QTest::newRow("insert without focus appends after the last level") << "1 P 2" << "insert" << -1 << "1 P 2 3" << int(BlindStructure::erDone);
        QTest::newRow("append after a trailing break") << "1 P" << "append" << -1 << "1 P 2" << int(BlindStructure::erDone);
        QTest::newRow("P on a middle level") << "1 2 3" << "toggle" << 1 << "1 P 2" << int(BlindStructure::erDone);
        // Turning row 2 into a break would put it next to the break at row 1, so the list is left
        // as it was.
        QTest::newRow("P next to a break does nothing") << "1 P 2" << "toggle" << 2 << "1 P 2" << int(BlindStructure::erNothing);
        QTest::newRow("P on row 1 above a break does nothing") << "1 P 2" << "toggle" << 0 << "1 P 2" << int(BlindStructure::erNothing);
        QTest::newRow("P on row 1") << "1 2" << "toggle" << 0 << "P 1" << int(BlindStructure::erDone);
        QTest::newRow("P on the last row") << "1 2" << "toggle" << 1 << "1 P" << int(BlindStructure::erDone);
        QTest::newRow("a single row cannot become a break") << "1" << "toggle" << 0 << "1" << int(BlindStructure::erNothing);
        QTest::newRow("a break becomes a level") << "1 P 2" << "toggle" << 1 << "1 2 3" << int(BlindStructure::erDone);
        QTest::newRow("a leading break becomes level 1") << "P 1" << "toggle" << 0 << "1 2" << int(BlindStructure::erDone);
        QTest::newRow("delete a break keeps the numbers") << "1 P 2" << "delete" << 1 << "1 2" << int(BlindStructure::erDone);
        QTest::newRow("delete a level renumbers below") << "1 2 3" << "delete" << 1 << "1 2" << int(BlindStructure::erDone);
        QTest::newRow("delete the last row") << "1 2 3" << "delete" << 2 << "1 2" << int(BlindStructure::erDone);
        QTest::newRow("delete the only row") << "1" << "delete" << 0 << "" << int(BlindStructure::erDone);
        QTest::newRow("delete without focus") << "1 2" << "delete" << -1 << "1 2" << int(BlindStructure::erNothing);
        // Removing level 2 would leave the two breaks side by side, so the delete is refused and
        // reported with its own code.
        QTest::newRow("delete between two breaks is refused") << "1 P 2 P 3" << "delete" << 2 << "1 P 2 P 3" << int(BlindStructure::erAdjacentBreaks);
        QTest::newRow("delete between two breaks at the end is refused") << "1 P 2 P" << "delete" << 2 << "1 P 2 P" << int(BlindStructure::erAdjacentBreaks);
        QTest::newRow("delete a level after a leading break") << "P 1 2" << "delete" << 1 << "P 1" << int(BlindStructure::erDone);
    }

    // Any op other than insert, append or delete is treated as a toggle. After every case it
    // checks two invariants that each operation must keep: a break holds no blinds or ante, and no
    // two breaks are adjacent.
    void editingRules()
    {
        QFETCH(QString, start);
        QFETCH(QString, op);
        QFETCH(int, row);
        QFETCH(QString, expected);
        QFETCH(int, result);

        BlindStructure s;
        s.setRows(build(start));
        int r = -1;
        if (op == QLatin1String("insert"))
            r = s.InsertRow(row);
        else if (op == QLatin1String("append"))
            r = s.AppendLevel();
        else if (op == QLatin1String("delete"))
            r = s.DeleteRow(row);
        else
            r = s.ToggleLevel(row);
        QCOMPARE(r, result);
        QCOMPARE(levels(s), expected);
        for (const BlindRowData& b : s.rows()) {
            if (b.isBreak())
                QVERIFY(b.smallBlind.isEmpty() && b.bigBlind.isEmpty() && b.ante.isEmpty());
        }
        for (int i = 1; i < s.count(); ++i)
            QVERIFY2(!(s.rows()[i].isBreak() && s.rows()[i - 1].isBreak()), "two breaks side by side");
    }

    void insertedRowLooksLikeANewLevel()
    {
        BlindStructure s;
        s.setRows(build("1 2 P 3"));
        // Marks a rebuy range first, so the check below shows that an inserted row does not take
        // the reBuy flag of the rows around it.
        s.setReBuy(3, true);
        QCOMPARE(s.InsertRow(1), BlindStructure::erDone);
        const BlindRowData& n = s.rows()[1];
        QCOMPARE(n.level, QStringLiteral("2"));
        QCOMPARE(n.time, QStringLiteral("00:02:00")); // time of the focused level
        QVERIFY(n.smallBlind.isEmpty() && n.bigBlind.isEmpty() && n.ante.isEmpty());
        QVERIFY(!n.reBuy && !n.addOn && !n.selected);
        // The pushed-down row keeps its values.
        QCOMPARE(s.rows()[2].smallBlind, QStringLiteral("20"));
        // "Einfügen" with no row focused appends a level of the default length,
        // whatever the last row's length.
        QCOMPARE(s.InsertRow(-1), BlindStructure::erDone);
        // Rows are now "1 2 3 P 4" plus the appended row, so the new level is numbered 5.
        QCOMPARE(s.rows().last().level, QStringLiteral("5"));
        QCOMPARE(s.rows().last().time, QStringLiteral("00:20:00"));
    }

    void newRowTime_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("focused");
        QTest::addColumn<QString>("time");
        QTest::newRow("no focus") << "1 2" << -1 << "00:20:00";
        QTest::newRow("first level") << "1 2" << 0 << "00:01:00";
        QTest::newRow("leading break") << "P 1" << 0 << "00:20:00";
        QTest::newRow("a level") << "1 2 3" << 2 << "00:03:00";
        QTest::newRow("a break takes the row above") << "1 2 P 3" << 2 << "00:02:00";
    }

    // GetBlindTime gives the time for a new row at the focused position. With no focus, or a
    // leading break, it uses the default 00:20:00. A level gives its own time, and a break gives
    // the time of the row above.
    void newRowTime()
    {
        QFETCH(QString, start);
        QFETCH(int, focused);
        QFETCH(QString, time);
        BlindStructure s;
        s.setRows(build(start));
        QCOMPARE(s.GetBlindTime(focused), time);
    }

    // Fills the list to one below the limit with copies of one level, then inserts one more. The
    // insert renumbers every row, so the last level's number equals the row count at the limit.
    void rowLimit()
    {
        BlindStructure s;
        QList<BlindRowData> rows = build("1");
        while (rows.size() < BlindStructure::cMaxRows - 1)
            rows.append(rows.first());
        s.setRows(rows);
        QCOMPARE(s.InsertRow(0), BlindStructure::erDone);
        QCOMPARE(s.count(), BlindStructure::cMaxRows);
        QCOMPARE(s.rows().last().level, QStringLiteral("256"));
        QCOMPARE(s.InsertRow(3), BlindStructure::erRowLimit);
        QCOMPARE(s.InsertRow(-1), BlindStructure::erRowLimit);
        QCOMPARE(s.AppendLevel(), BlindStructure::erRowLimit);
        QCOMPARE(s.count(), BlindStructure::cMaxRows);
        // Toggling stays possible at the limit.
        QCOMPARE(s.ToggleLevel(5), BlindStructure::erDone);
    }

    void smallBlindFillsBigBlind_data()
    {
        QTest::addColumn<QString>("small");
        QTest::addColumn<QString>("big");
        QTest::newRow("100") << "100" << "200";
        // Doubling 9999999999 gives 19999999998, which is beyond a 32-bit int, so the big blind
        // has to be computed without overflowing.
        QTest::newRow("ten digits") << "9999999999" << "19999999998";
        QTest::newRow("empty") << "" << "";
    }

    // Writing a small blind through the model's setData also sets the big blind to twice that
    // value. An empty small blind leaves the big blind empty.
    void smallBlindFillsBigBlind()
    {
        QFETCH(QString, small);
        QFETCH(QString, big);
        BlindStructure s;
        s.setRows(build("1 2"));
        QVERIFY(s.setData(s.index(1, BlindStructure::colSmallBlind), small, Qt::EditRole));
        QCOMPARE(s.rows()[1].smallBlind, small);
        QCOMPARE(s.rows()[1].bigBlind, big);
    }

    // The blind and ante cells of a break carry no item flags and refuse setData. On a level the
    // small blind is editable, while the level number is never editable.
    void breakBlindsCannotBeEdited()
    {
        BlindStructure s;
        s.setRows(build("1 P 2"));
        for (int c : {BlindStructure::colSmallBlind, BlindStructure::colBigBlind, BlindStructure::colAnte}) {
            QCOMPARE(s.flags(s.index(1, c)), Qt::NoItemFlags);
            QVERIFY(!s.setData(s.index(1, c), QStringLiteral("5"), Qt::EditRole));
        }
        QVERIFY(s.flags(s.index(0, BlindStructure::colSmallBlind)) & Qt::ItemIsEditable);
        QVERIFY(!(s.flags(s.index(0, BlindStructure::colLevel)) & Qt::ItemIsEditable));
    }

    // Rebuy and add-on are ranges that start at the first row. Checking row 5 through the model
    // marks rows 0 to 5, including any break inside the range.
    void rebuyAndAddOnRanges()
    {
        BlindStructure s;
        s.setRows(build("1 2 3 4 5 6 P 7 8"));
        s.setAddOn(8, true);
        QVERIFY(s.setData(s.index(5, BlindStructure::colReBuy), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(flags(s, &BlindRowData::reBuy),
                 (QList<bool>{true, true, true, true, true, true, false, false, false}));
        // Checking a lower row moves the end of the range down, clearing nothing above.
        s.setReBuy(7, true);
        QCOMPARE(flags(s, &BlindRowData::reBuy),
                 (QList<bool>{true, true, true, true, true, true, true, true, false}));
        // Unchecking clears that row and all below, the rows above stay.
        s.setReBuy(3, false);
        QCOMPARE(flags(s, &BlindRowData::reBuy),
                 (QList<bool>{true, true, true, false, false, false, false, false, false}));
        // Checking up to an earlier row clears the rows below it.
        s.setAddOn(2, true);
        QCOMPARE(flags(s, &BlindRowData::addOn),
                 (QList<bool>{true, true, true, false, false, false, false, false, false}));
    }

    // A single checked row does not enable multi-select. The second checked box, here set through
    // the model's check-state role, turns it on.
    void multiSelect()
    {
        BlindStructure s;
        s.setRows(build("1 2 P 3"));
        QSignalSpy counts(&s, &BlindStructure::selectionCountChanged);
        s.setSelected(0, true);
        QVERIFY(!s.multiSelectEnabled());
        QVERIFY(s.setData(s.index(3, BlindStructure::colSelect), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(s.multiSelectEnabled());
        // Only the two checked rows take the new time. The unchecked level at row 1 keeps
        // 00:02:00.
        s.setTimeOfSelected(QStringLiteral("00:30:00"));
        QCOMPARE(s.rows()[0].time, QStringLiteral("00:30:00"));
        QCOMPARE(s.rows()[1].time, QStringLiteral("00:02:00"));
        QCOMPARE(s.rows()[3].time, QStringLiteral("00:30:00"));
        QCOMPARE(s.selectedCount(), 2); // boxes stay checked
        // Deleting a checked row updates the count.
        QCOMPARE(s.DeleteRow(0), BlindStructure::erDone);
        // One checked row remains after the delete, so multi-select is off again.
        QVERIFY(!s.multiSelectEnabled());
        s.clearSelection();
        QCOMPARE(s.selectedCount(), 0);
        // The last selectionCountChanged signal carries the count after clearSelection.
        QCOMPARE(counts.last().first().toInt(), 0);
    }

    // Saves twelve rows under two games, then saves ten rows under the first game. Its Nr values
    // must run 1 to 10 with the two extra rows gone, while the other game's twelve rows stay
    // untouched.
    void saveReusesRowsAndDeletesTheRest()
    {
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        const int game = TestGame("A").add(db);
        const int other = TestGame("B").add(db);
        BlindStructure s;
        s.setRows(build("1 2 3 4 P 5 6 7 8 P 9 10"));
        s.Save(db, game);
        s.Save(db, other);
        QCOMPARE(BlindStructure::read(db, game).size(), 12);

        // Sets an ante and a rebuy so the read-back comparison also covers those fields, not only
        // the level numbers and times.
        QList<BlindRowData> ten = build("1 2 3 P 4 5 6 7 8 9");
        ten[1].ante = QStringLiteral("25");
        ten[0].reBuy = true;
        s.setRows(ten);
        s.Save(db, game);
        const auto nrs = db.rows(QStringLiteral("SELECT Nr FROM Blinds WHERE ID_Game = ? ORDER BY Nr"), {game});
        QCOMPARE(nrs.size(), 10);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(nrs[i].value(0).toInt(), i + 1);
        QCOMPARE(BlindStructure::read(db, game), ten);
        QCOMPARE(BlindStructure::read(db, other).size(), 12);
        // Empty cells (the blinds of a break, a level without ante) are stored as
        // the empty text, as the preset rows hold them, never as NULL.
        QCOMPARE(db.value(QStringLiteral("SELECT COUNT(*) FROM Blinds WHERE ID_Game IN (?, ?) AND (Level IS NULL OR "
                                         "Time IS NULL OR SmallBlind IS NULL OR BigBlind IS NULL OR Ante IS NULL)"),
                          {game, other})
                     .toInt(),
                 0);
        // The single break in the ten rows is stored with the level text Pause and empty blind and
        // ante cells.
        QCOMPARE(db.value(QStringLiteral("SELECT COUNT(*) FROM Blinds WHERE ID_Game = ? AND Level = 'Pause' AND "
                                         "SmallBlind = '' AND BigBlind = '' AND Ante = ''"),
                          {game})
                     .toInt(),
                 1);
    }

    // The stored list has four rows and the new list has five. The hook throws on the first
    // INSERT, so any statements already run by this Save must be undone.
    void failedSaveChangesNothing()
    {
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        BlindStructure s;
        s.setRows(build("1 2 P 3"));
        s.Save(db, 7);
        s.setRows(build("1 2 3 4 5"));
        int statements = 0;
        db.beforeExec = [&](const QString& sql) {
            if (sql.startsWith(QLatin1String("INSERT")) && ++statements == 1)
                throw DbError(QStringLiteral("disk full"));
        };
        QVERIFY_THROWS_EXCEPTION(DbError, s.Save(db, 7));
        db.beforeExec = nullptr;
        QCOMPARE(BlindStructure::read(db, 7), build("1 2 P 3"));
        // A depth of zero shows that the save's transaction was closed even though it ended with
        // an exception.
        QCOMPARE(db.transactionDepth(), 0);
    }

    // Loads the preset stored under csPresetBlindsID: 27 rows with levels 1 to 25, so two of the
    // rows are breaks, one of them at row 8.
    void presetStructure()
    {
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        BlindStructure s;
        s.Load(db, csPresetBlindsID);
        QCOMPARE(s.count(), 27);
        QCOMPARE(s.rows()[0].level, QStringLiteral("1"));
        QCOMPARE(s.rows()[0].smallBlind, QStringLiteral("25"));
        QCOMPARE(s.rows()[0].bigBlind, QStringLiteral("50"));
        QVERIFY(s.rows()[8].isBreak());
        QCOMPARE(s.rows().last().level, QStringLiteral("25"));
        // Saving the loaded rows under another game copies them there. The count below shows the
        // preset's own rows are neither moved nor deleted.
        s.Save(db, 3);
        QCOMPARE(BlindStructure::read(db, 3), s.rows());
        // The preset itself is untouched.
        QCOMPARE(db.value(QStringLiteral("SELECT COUNT(*) FROM Blinds WHERE ID_Game = ?"), {csPresetBlindsID}).toInt(), 27);
    }
};

// The model needs no widgets, so the test runs with a core application only.
QTEST_GUILESS_MAIN(TestBlindStructure)
#include "tst_blindstructure.moc"
