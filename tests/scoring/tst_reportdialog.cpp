/*
 * Drives TfrmReportDialog against a ScoringFixture database: what it offers with no game and with
 * one, how its series combo boxes exclude one another and follow database changes between
 * showings, the exact bytes of the four CSV exports and the message naming each file, the preview
 * window title of each report, and the error messages when the export folder can't be made or no
 * printer is set up. Each test builds its own fixture and dialog. MsgDialogScript gathers the
 * message requests the dialog makes, so tests can count and read them.
 */
#include "core/constants.h"
#include "scoring/frmreportdialog.h"
#include "scoring/reportoutput.h"
#include "scoring/scoringfixture.h"
#include "support/msgdialogscript.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

namespace {
// Items are written as "id=text", so a test can look for "id=" to tell whether a series is listed,
// whatever its name.
QStringList items(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << QStringLiteral("%1=%2").arg(box->itemData(i).toInt()).arg(box->itemText(i));
    return out;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    // A readable "<missing>" takes the place of an unreadable file, so the comparison fails and
    // shows why.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
}

class TestReportDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void withoutAGameNothingCanBeOutput()
    {
        ScoringFixture f;
        TfrmReportDialog dialog;
        // -1 stands for no game. The selected-tournament field then asks for one.
        dialog.SetID(-1);
        dialog.show();
        QCOMPARE(dialog.edtSelectedTournament->text(), QStringLiteral("Wählen Sie erst ein Turnier aus!"));
        QCOMPARE(dialog.lblResultHint->text(),
                 QStringLiteral("Bitte erst das Turnier auswählen, für das die Daten ausgegeben werden sollen."));
        // Even with a game report chosen, every output button stays disabled without a game. Only
        // bbnOpen stays usable.
        dialog.cbxSelectedReport->setCurrentIndex(1);
        QVERIFY(!dialog.bbnPreviewSingle->isEnabled());
        QVERIFY(!dialog.bbnPrintSingle->isEnabled());
        QVERIFY(!dialog.bbnCSVexportSingle->isEnabled());
        QVERIFY(!dialog.bbnPreviewSeries->isEnabled());
        QVERIFY(dialog.bbnOpen->isEnabled());
        dialog.hide();
    }

    void aGamePreselectsItsSeries()
    {
        ScoringFixture f;
        TfrmReportDialog dialog;
        dialog.SetID(int(f.games[0]));
        dialog.show();
        QCOMPARE(dialog.edtSelectedTournament->text(), QStringLiteral("Game 1"));
        QCOMPARE(dialog.edtDate->text(), QStringLiteral("01.01.2026"));
        // SetID preselects the series the game belongs to, in both FilterID1() and the combo box.
        QCOMPARE(dialog.FilterID1(), int(f.series1));
        QCOMPARE(dialog.cbxSelected1Series->currentData().toInt(), int(f.series1));
        // The duplicate name is another series: both are listed, by id.
        QCOMPARE(items(dialog.cbxSelected1Series).size(), 3);
        // Report 1 enables both preview and CSV export. Report 0 disables CSV export but lets the
        // player cap be edited.
        dialog.cbxSelectedReport->setCurrentIndex(1);
        QVERIFY(dialog.bbnPreviewSingle->isEnabled());
        QVERIFY(dialog.bbnCSVexportSingle->isEnabled());
        dialog.cbxSelectedReport->setCurrentIndex(0);
        QVERIFY(!dialog.bbnCSVexportSingle->isEnabled());
        QVERIFY(dialog.edtCapPlayers->isEnabled());
        dialog.cbxSelectedReportSeries->setCurrentIndex(0);
        QVERIFY(dialog.bbnPreviewSeries->isEnabled());
        dialog.hide();
    }

    void seriesListsExcludeEachOther()
    {
        ScoringFixture f;
        TfrmReportDialog dialog;
        dialog.SetID(int(f.games[0]));
        dialog.show();
        // Index 2 combines two series. Preview stays disabled until the second one is chosen, and
        // the second list leaves out the series chosen first.
        dialog.cbxSelectedReportSeries->setCurrentIndex(2); // combined
        QVERIFY(dialog.cbxSelected2Series->isEnabled());
        QVERIFY(!items(dialog.cbxSelected2Series).join(QLatin1Char(' ')).contains(QStringLiteral("%1=").arg(f.series1)));
        QVERIFY(!dialog.bbnPreviewSeries->isEnabled());
        QCOMPARE(dialog.lblSeriesHint->text(),
                 QStringLiteral("Bitte erst beide Turnier-Serien auswählen, für die die Rangliste ausgegeben werden soll."));
        // Choosing the second series also removes it from the first list, and it enables preview
        // and the second top-X count.
        dialog.cbxSelected2Series->setCurrentIndex(dialog.cbxSelected2Series->findData(int(f.series2)));
        QCOMPARE(dialog.FilterID2(), int(f.series2));
        QVERIFY(!items(dialog.cbxSelected1Series).join(QLatin1Char(' ')).contains(QStringLiteral("%1=").arg(f.series2)));
        QVERIFY(dialog.bbnPreviewSeries->isEnabled());
        QVERIFY(dialog.sedTop2Series->isEnabled());
        // Another first series keeps the second.
        dialog.cbxSelected1Series->setCurrentIndex(dialog.cbxSelected1Series->findData(int(f.series3)));
        QCOMPARE(dialog.FilterID1(), int(f.series3));
        QCOMPARE(dialog.FilterID2(), int(f.series2));
        dialog.hide();
    }

    void aSeriesChangeResetsTheCounts()
    {
        ScoringFixture f;
        TfrmReportDialog dialog;
        dialog.SetID(int(f.games[0]));
        dialog.show();
        dialog.cbxSelectedReportSeries->setCurrentIndex(1);
        // The top-X count starts at 5 and goes back to 5 whenever another series is chosen,
        // dropping the 8 set by hand.
        QCOMPARE(dialog.sedTop1Series->value(), 5);
        dialog.sedTop1Series->setValue(8);
        dialog.cbxSelected1Series->setCurrentIndex(dialog.cbxSelected1Series->findData(int(f.series2)));
        QCOMPARE(dialog.sedTop1Series->value(), 5);
        dialog.hide();
    }

    void aSeriesDeletedMeanwhileIsNoLongerChosen()
    {
        ScoringFixture f;
        TfrmReportDialog dialog;
        dialog.SetID(int(f.games[0]));
        dialog.show();
        // Hiding and showing again reloads the series from the database, so the rename and the new
        // entry appear while the chosen id is kept.
        dialog.hide();
        f.db->exec(QStringLiteral("UPDATE GamesFilter SET FilterName = 'Renamed' WHERE Filter_ID = ?"), {f.series1});
        const qint64 added = f.db->insert(QStringLiteral("INSERT INTO GamesFilter (FilterName) VALUES ('Neu')"));
        dialog.show();
        QCOMPARE(dialog.FilterID1(), int(f.series1)); // still there, new name shown
        QCOMPARE(dialog.cbxSelected1Series->currentText(), QStringLiteral("Renamed"));
        QVERIFY(dialog.cbxSelected1Series->findData(int(added)) >= 0);
        dialog.hide();
        // Once the chosen series is deleted, showing the dialog clears the choice to -1.
        f.db->exec(QStringLiteral("DELETE FROM GamesFilter WHERE Filter_ID = ?"), {f.series1});
        dialog.show();
        QCOMPARE(dialog.FilterID1(), -1);
        dialog.hide();
    }

    void theFourExportsByteForByte()
    {
        ScoringFixture f;
        MsgDialogScript dialogs;
        TfrmReportDialog dialog;
        dialog.SetID(int(f.games[0]));
        dialog.show();
        dialog.cbxSelectedReport->setCurrentIndex(1);
        // The single-game export starts with the unplaced player, whose rank field is empty.
        // Fields that contain a comma are quoted.
        dialog.actCSVexportSingleExecute();
        QCOMPARE(fileBytes(TfrmReportDialog::ExportFile(QStringLiteral("Single"))),
                 QStringLiteral(",Bauer,5\n1,\"Müller, Hans\",40\n2,\"Ott, Anna\",30\n").toUtf8());
        dialog.cbxSelectedReportSeries->setCurrentIndex(0);
        dialog.actCSVexportSeriesExecute();
        // In this export the two players on 55 get running ranks 2 and 3, not a shared rank.
        QCOMPARE(fileBytes(pnExport + QStringLiteral("CSVexpSeriesAll.csv")),
                 QStringLiteral("1,\"Müller, Hans\",105\n2,\"'=Evil, Eva\",55\n3,\"Ott, Anna\",55\n4,Bauer,5\n5,Zoe,3\n")
                     .toUtf8());
        dialog.cbxSelectedReportSeries->setCurrentIndex(1);
        // With the top count at 2, Müller's total drops from 105 to 70 and the file has 4 lines.
        dialog.sedTop1Series->setValue(2);
        dialog.actCSVexportSeriesExecute();
        QCOMPARE(fileBytes(pnExport + QStringLiteral("CSVexpSeriesTopX.csv")),
                 QStringLiteral("1,\"Müller, Hans\",70\n2,\"'=Evil, Eva\",55\n3,\"Ott, Anna\",55\n4,Zoe,3\n").toUtf8());
        dialog.cbxSelectedReportSeries->setCurrentIndex(2);
        dialog.cbxSelected2Series->setCurrentIndex(dialog.cbxSelected2Series->findData(int(f.series2)));
        dialog.sedTop1Series->setValue(2);
        dialog.sedTop2Series->setValue(1);
        dialog.rbnNameShort->setChecked(true);
        // With short names at length 3, a family name longer than that is cut and ends in a dot
        // ("Mül."), while "Ott" and "Zoe" stay whole.
        dialog.OnChangeNameLength(nullptr, 3);
        dialog.actCSVexportSeriesExecute();
        QCOMPARE(fileBytes(pnExport + QStringLiteral("CSVexpSeries2Series.csv")),
                 QStringLiteral("1,\"Mül., Hans\",120\n2,\"'=Ev., Eva\",55\n3,\"Ott, Anna\",55\n4,\"Mei., Karl\",40\n5,Zoe,3\n")
                     .toUtf8());
        // Each message names the file the lines went to.
        const auto told = [](int lines, const QString& kind) {
            // The expected message is built from the line count and the native form of the path
            // ExportFile gives for each kind.
            return QStringLiteral("Es wurden %1 Zeilen erfolgreich exportiert!\nDatei: %2")
                .arg(lines)
                .arg(QDir::toNativeSeparators(TfrmReportDialog::ExportFile(kind)));
        };
        QCOMPARE(dialogs.texts(), (QStringList{told(3, QStringLiteral("Single")), told(5, QStringLiteral("SeriesAll")),
                                               told(4, QStringLiteral("SeriesTopX")),
                                               told(5, QStringLiteral("Series2Series"))}));
        // The first message has to end in the export folder's CSVexpSingle.csv.
        QVERIFY(dialogs.texts()[0].endsWith(QStringLiteral("/export/CSVexpSingle.csv")));
        dialog.hide();
    }

    void previewTitleNamesTheReport_data()
    {
        QTest::addColumn<int>("report");
        QTest::addColumn<QString>("title");
        QTest::newRow("players list") << 0 << "Vorschau der gemeldeten Teilnehmer";
        QTest::newRow("placings") << 1 << "Vorschau der Platzierungen";
        QTest::newRow("cash settlement") << 2 << "Vorschau der Kassen-Abrechnung";
        QTest::newRow("ranking of all results") << 3 << "Vorschau der Rangliste";
        QTest::newRow("ranking of the best X") << 4 << "Vorschau der Rangliste";
        QTest::newRow("ranking of two series") << 5 << "Vorschau der gemeinsamen Rangliste";
    }
    void previewTitleNamesTheReport()
    {
        QFETCH(int, report);
        QFETCH(QString, title);
        ScoringFixture f;
        MsgDialogScript dialogs;
        TfrmReportDialog dialog;
        dialog.SetID(int(f.games[0]));
        // The second series is chosen before show() so that the combined ranking in row 5 has both
        // series.
        dialog.cbxSelected2Series->setCurrentIndex(dialog.cbxSelected2Series->findData(int(f.series2)));
        dialog.show();
        // The real preview window: its title is read, then it is closed.
        QString seen;
        // Each Show* call blocks in the preview's modal loop. The timer checks every 10 ms, reads
        // the preview's title and rejects it, so the call returns.
        QTimer watch;
        watch.setInterval(10);
        connect(&watch, &QTimer::timeout, &dialog, [&] {
            if (auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
                seen = preview->windowTitle();
                preview->reject();
            }
        });
        watch.start();
        switch (report) {
        case 0: dialog.ShowSinglePlayerslist(roPreview); break;
        case 1: dialog.ShowSingleResult(roPreview); break;
        case 2: dialog.ShowSinglePayment(roPreview); break;
        case 3: dialog.ShowSeriesAll(roPreview); break;
        case 4: dialog.ShowSeriesTopX(roPreview); break;
        default: dialog.ShowSeries2SeriesTopX(roPreview); break;
        }
        // The ranking of all results and the ranking of the best X share one title, so the two
        // rows expect the same text.
        QCOMPARE(seen, title);
        QVERIFY(dialogs.requests().isEmpty());
        dialog.hide();
    }

    void anExportFolderThatCannotBeMadeIsReported()
    {
        ScoringFixture f;
        MsgDialogScript dialogs;
        // The export folder is removed and a plain file is put at its path, so making the folder
        // fails.
        QVERIFY(QDir(pnExport).removeRecursively());
        QFile blocker(QDir::cleanPath(pnExport));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        blocker.close();
        TfrmReportDialog dialog;
        dialog.SetID(int(f.games[0]));
        dialog.actCSVexportSingleExecute();
        // There is exactly one message, of type mtError. It names the target file and has no
        // success wording.
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests()[0].type, mtError);
        QVERIFY(dialogs.texts()[0].contains(TfrmReportDialog::ExportFile(QStringLiteral("Single"))));
        QVERIFY(!dialogs.texts()[0].contains(QStringLiteral("erfolgreich")));
    }

    void printingWithoutAPrinterSaysSo()
    {
        // With a default printer present the report would actually print, so this case runs only
        // without one.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("a default printer is set up here");
        ScoringFixture f;
        MsgDialogScript dialogs;
        TfrmReportDialog dialog;
        dialog.SetID(int(f.games[0]));
        dialog.ShowSingleResult(roPrint);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Es ist kein Drucker eingerichtet; der Bericht wurde nicht gedruckt.")});
    }
};

QTEST_MAIN(TestReportDialog)
#include "tst_reportdialog.moc"
