/*
 * Drives the series window TfrmSeries against a real database and checks what is stored and what
 * is shown after rows are inserted, named, sorted and deleted. stored reads the names back through
 * SeriesList, and shown takes them from the window, both joined with '|' so that one comparison
 * covers the names and their order. Each case builds its own database, either an empty
 * TestProgramFolder or a ScoringFixture with three series. MsgDialogScript answers every question
 * the window asks and records it.
 */
#include "core/dmbrelvantix.h"
#include "scoring/frmseries.h"
#include "scoring/scoringfixture.h"
#include "scoring/serieslist.h"
#include "support/msgdialogscript.h"

#include <QTableWidget>
#include <QtTest>

namespace {
QString stored(Db& db)
{
    QStringList out;
    for (const SeriesEntry& e : SeriesList::read(db))
        out << e.name;
    return out.join(QLatin1Char('|'));
}

QString shown(const TfrmSeries& w)
{
    QStringList out;
    for (const SeriesEntry& e : w.Entries())
        out << e.name;
    return out.join(QLatin1Char('|'));
}

// Writes the name straight into the item of column 1, the column whose text the cases treat as the
// series name.
void type(TfrmSeries& w, int row, const QString& name)
{
    w.sgSeries->item(row, 1)->setText(name);
}
}

class TestSeries : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Two inserted rows stay in the grid while empty, yet Escape leaves the table without any
    // series.
    void rowsWithoutNameAreNotStored()
    {
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        TfrmSeries w;
        w.show();
        w.bbnInsertRowClick();
        w.bbnInsertRowClick();
        QCOMPARE(w.sgSeries->rowCount(), 2);
        w.reject(); // Escape
        QCOMPARE(stored(db), QString());
    }

    void newRowsAreStoredBeforeSorting()
    {
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        TfrmSeries w;
        w.show();
        w.bbnInsertRowClick();
        type(w, 0, QStringLiteral("Winter"));
        w.bbnInsertRowClick();
        // The newly inserted row is the current one, so its index is taken from the grid instead
        // of assumed.
        type(w, w.sgSeries->currentRow(), QStringLiteral("Sommer"));
        // Both names are in the database before the first header click; that click shows Winter
        // above Sommer, and the second click turns the order round.
        w.sgSeriesHeaderClick(1);
        QCOMPARE(stored(db), QStringLiteral("Sommer|Winter"));
        QCOMPARE(shown(w), QStringLiteral("Winter|Sommer"));
        w.sgSeriesHeaderClick(1);
        QCOMPARE(shown(w), QStringLiteral("Sommer|Winter"));
        w.accept();
    }

    void aRenameIsStoredAndSurvivesEscape()
    {
        ScoringFixture f;
        TfrmSeries w;
        w.show();
        // The fixture's series named FilterName is f.series2; its row is looked up by name because
        // the test does not fix the grid order.
        const int row = shown(w).split(QLatin1Char('|')).indexOf(QStringLiteral("FilterName"));
        QVERIFY(row >= 0);
        type(w, row, QStringLiteral("Frühjahr"));
        // The rename was written when the text changed, so Escape does not take it back.
        w.reject();
        QCOMPARE(SeriesList::Name(*f.db, f.series2), QStringLiteral("Frühjahr"));
    }

    void deletingASeriesFreesItsTournaments()
    {
        ScoringFixture f;
        MsgDialogScript dialogs(mrYes);
        TfrmSeries w;
        w.show();
        const QList<SeriesEntry> entries = w.Entries();
        int row = -1;
        for (int i = 0; i < entries.size(); ++i)
            if (entries[i].id == f.series1)
                row = i;
        w.sgSeries->setCurrentCell(row, 1);
        w.bbnDeleteRowClick();
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests()[0].caption, QStringLiteral("Serie löschen"));
        QCOMPARE(dialogs.requests()[0].buttons, (QList<TMsgDlgBtn>{mbYes, mbNo}));
        QCOMPARE(SeriesList::Name(*f.db, f.series1), QString());
        // 4 of the 6 games now have a NULL filter, matching the four series-1 games that
        // aFailedDeleteChangesNothing finds still assigned, so the games are kept and only lose
        // their series.
        QCOMPARE(f.db->value(QStringLiteral("SELECT COUNT(*) FROM Games WHERE Filter IS NULL")).toInt(), 4);
        QCOMPARE(f.db->value(QStringLiteral("SELECT COUNT(*) FROM Games")).toInt(), 6);
        QCOMPARE(w.sgSeries->rowCount(), 2);
    }

    void closingTheQuestionIsNo()
    {
        ScoringFixture f;
        // Closing the question yields mrCancel, which counts as No: the grid and the table both
        // keep three series.
        MsgDialogScript dialogs(mrCancel);
        TfrmSeries w;
        w.show();
        w.sgSeries->setCurrentCell(0, 1);
        w.bbnDeleteRowClick();
        QCOMPARE(w.sgSeries->rowCount(), 3);
        QCOMPARE(SeriesList::read(*f.db).size(), 3);
    }

    void anUnsavedRowIsDeletedWithoutWriting()
    {
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        MsgDialogScript dialogs(mrYes);
        TfrmSeries w;
        w.show();
        w.bbnInsertRowClick();
        type(w, 0, QStringLiteral("Herbst"));
        // Even a row never written is removed only after the question, and accept afterwards still
        // stores nothing.
        w.bbnDeleteRowClick();
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(w.sgSeries->rowCount(), 0);
        w.accept();
        QCOMPARE(stored(db), QString());
    }

    void aFailedDeleteChangesNothing()
    {
        ScoringFixture f;
        MsgDialogScript dialogs(mrYes);
        TfrmSeries w;
        w.show();
        const QList<SeriesEntry> entries = w.Entries();
        for (int i = 0; i < entries.size(); ++i)
            if (entries[i].id == f.series1)
                w.sgSeries->setCurrentCell(i, 1);
        // The hook throws for the statement that removes the series after Yes, so the error
        // message follows the question as the second request.
        f.db->beforeExec = [](const QString& sql) {
            if (sql.startsWith(QStringLiteral("DELETE FROM GamesFilter")))
                throw DbError(QStringLiteral("simulated failure"));
        };
        w.bbnDeleteRowClick();
        f.db->beforeExec = nullptr;
        QCOMPARE(dialogs.requests().size(), 2);
        QVERIFY(dialogs.texts()[1].startsWith(QStringLiteral("Änderungen konnten nicht gespeichert werden: Serie")));
        QCOMPARE(f.db->value(QStringLiteral("SELECT COUNT(*) FROM Games WHERE Filter = ?"), {f.series1}).toInt(), 4);
        QCOMPARE(w.sgSeries->rowCount(), 3);
    }
};

QTEST_MAIN(TestSeries)
#include "tst_series.moc"
