#include "core/constants.h"
#include "scoring/frmreportdialog.h"
#include "scoring/reportlayout.h"
#include "scoring/reportoutput.h"
#include "scoring/reportrenderer.h"
#include "scoring/scoringfixture.h"
#include "support/msgdialogscript.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// The running numbers of a list: the numbers that begin its lines.
QList<int> leadingNumbers(const QString& text)
{
    // A number alone (an empty line) or followed by text: not a line of token captions.
    static const QRegularExpression number(QStringLiteral("^\\s*(\\d+)(\\s+[^\\d\\s].*)?$"));
    QList<int> out;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const auto m = number.match(line);
        if (m.hasMatch())
            out << m.captured(1).toInt();
    }
    return out;
}

QList<int> oneTo(int n)
{
    QList<int> out;
    for (int i = 1; i <= n; ++i)
        out << i;
    return out;
}
}

class TestReports : public QObject {
    Q_OBJECT
    QTemporaryDir m_out;
    int m_runs = 0;
    QString m_text; // the last report as pdftotext -layout reads it

    // Every preview becomes a PDF read back as text.
    void capture()
    {
        ReportOutput::previewHook = [this](const ReportLayout& layout, const ReportData& data) {
            const QString pdf = m_out.path() + QStringLiteral("/r%1.pdf").arg(++m_runs);
            const Outcome written = ReportRenderer(layout, data).WritePdf(pdf);
            QVERIFY2(written.ok(), qPrintable(written.error()));
            QProcess p;
            p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                    {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            QVERIFY(p.waitForFinished(30000));
            m_text = QString::fromUtf8(p.readAllStandardOutput());
        };
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
                 "pdftotext not found: run scripts/install-deps (poppler-utils)");
    }
    void init()
    {
        m_text.clear();
        m_runs = 0;
        capture();
    }
    void cleanup()
    {
        ReportOutput::previewHook = nullptr;
    }

    void playersListFillsUpToTheCap_data()
    {
        QTest::addColumn<int>("entrants");
        QTest::addColumn<int>("lines");
        QTest::newRow("12 entries, cap 48: 36 empty lines") << 12 << 48;
        QTest::newRow("60 entries, cap 48: no empty line") << 60 << 60;
    }
    void playersListFillsUpToTheCap()
    {
        QFETCH(int, entrants);
        QFETCH(int, lines);
        ScoringFixture f;
        const qint64 game = f.reportGame(entrants);
        TfrmReportDialog dialog;
        dialog.SetID(int(game));
        dialog.ShowSinglePlayerslist(roPreview);
        QVERIFY2(leadingNumbers(m_text) == oneTo(lines), qPrintable(m_text));
        QVERIFY(m_text.contains(QStringLiteral("Teilnehmer-Liste für das Turnier vom 07.03.2026")));
        // Sorted by family name, the player without one last among the players.
        const QRegularExpression first(QStringLiteral("\\n\\s*1\\s+Name01\\s+First1\\s+40,00\\s+2\\s+1"));
        QVERIFY2(first.match(m_text).hasMatch(), qPrintable(m_text.left(1200)));
        const QRegularExpression last(QStringLiteral("\\n\\s*%1\\s+First3\\s").arg(entrants));
        QVERIFY2(last.match(m_text).hasMatch(), qPrintable(m_text));
    }

    void shortNamesFollowTheLengthBetweenRuns()
    {
        ScoringFixture f;
        TfrmReportDialog dialog;
        dialog.SetID(int(f.games[0]));
        dialog.rbnNameShort->setChecked(true);
        dialog.OnChangeNameLength(nullptr, 3);
        dialog.ShowSingleResult(roPreview);
        QVERIFY2(m_text.contains(QStringLiteral("Mül.")), qPrintable(m_text));
        QVERIFY(m_text.contains(QStringLiteral("Ott ")));
        QVERIFY(!m_text.contains(QStringLiteral("Müller")));
        dialog.OnChangeNameLength(nullptr, 5); // the options window changed it
        dialog.ShowSingleResult(roPreview);
        QVERIFY(m_text.contains(QStringLiteral("Mülle.")));
        dialog.rbnNameLong->setChecked(true);
        dialog.ShowSingleResult(roPreview);
        QVERIFY(m_text.contains(QStringLiteral("Müller")));
    }

    void placingsOfARunningGameShowTheUnplacedFirst()
    {
        ScoringFixture f;
        TfrmReportDialog dialog;
        dialog.SetID(int(f.games[0])); // Bauer unplaced with 5 bonus; Müller 1st, Ott 2nd
        dialog.ShowSingleResult(roPreview);
        QVERIFY(m_text.contains(QStringLiteral("Rangliste für das Turnier Game 1")));
        QVERIFY(m_text.contains(QStringLiteral("gespielt am 01.01.2026")));
        const qsizetype bauer = m_text.indexOf(QStringLiteral("Bauer"));
        const qsizetype mueller = m_text.indexOf(QStringLiteral("Müller"));
        const qsizetype ott = m_text.indexOf(QStringLiteral("Ott"));
        QVERIFY(bauer > 0 && bauer < mueller && mueller < ott);
        QVERIFY(QRegularExpression(QStringLiteral("Bauer\\s+5\\s+5\\n")).match(m_text).hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("1\\s+Müller\\s+Hans\\s+40\\s+40\\n")).match(m_text).hasMatch());
    }

    void cashSettlement()
    {
        ScoringFixture f;
        const qint64 game = f.reportGame(3);
        f.db->exec(QStringLiteral("INSERT INTO Payment (ID_Game, ID_Dealer, Salary) VALUES (?, 1, 25.5)"), {game});
        TfrmReportDialog dialog;
        dialog.SetID(int(game));
        dialog.OnChangeCoin(nullptr, QStringLiteral("Rot"), QStringLiteral("Grün"), QStringLiteral("Blau"));
        dialog.ShowSinglePayment(roPreview);
        QVERIFY2(m_text.contains(QStringLiteral("Kassen-Abrechnung")), qPrintable(m_text));
        QVERIFY(m_text.contains(QStringLiteral("Club Night vom 07.03.2026")));
        QVERIFY(QRegularExpression(QStringLiteral("Einnahmen von Spielern\\s+120,00")).match(m_text).hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("Ausgaben an Dealer\\s+25,50")).match(m_text).hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("Saldo\\s+94,50")).match(m_text).hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("Rot\\s+Grün\\s+Blau")).match(m_text).hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("Erhaltene Coins\\s+6\\s+0\\s+0")).match(m_text).hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("Saldo\\s+3\\s+0\\s+0")).match(m_text).hasMatch());

        // A game without payments: the titles only.
        const qint64 empty = TestGame("Leer").date("2026-03-08").add(*f.db);
        dialog.SetID(int(empty));
        dialog.ShowSinglePayment(roPreview);
        QVERIFY(m_text.contains(QStringLiteral("Leer vom 08.03.2026")));
        QVERIFY(!m_text.contains(QStringLiteral("Einnahmen")));
    }

    void aMissingLayoutIsNamedAndNothingShown()
    {
        ScoringFixture f;
        MsgDialogScript dialogs;
        QVERIFY(QFile::remove(pnReports + fnSingleReport));
        TfrmReportDialog dialog;
        dialog.SetID(int(f.games[0]));
        dialog.ShowSingleResult(roPreview);
        QCOMPARE(m_runs, 0);
        QCOMPARE(dialogs.requests().size(), 1);
        QVERIFY(dialogs.texts()[0].contains(pnReports + fnSingleReport));
        // An unreadable one the same way.
        QFile broken(pnReports + fnSingleReport);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("{ not json");
        broken.close();
        dialog.ShowSingleResult(roPreview);
        QCOMPARE(m_runs, 0);
        QCOMPARE(dialogs.requests().size(), 2);
    }

    void rankingsAreRendered()
    {
        ScoringFixture f;
        TfrmReportDialog dialog;
        dialog.SetID(int(f.games[0])); // preselects series 1
        dialog.ShowSeriesAll(roPreview);
        QVERIFY2(m_text.contains(QStringLiteral("Rangliste für die Turnier-Serie Winter, \"Cup\"")), qPrintable(m_text));
        QVERIFY(QRegularExpression(QStringLiteral("1\\s+Müller\\s+Hans\\s+105\\n")).match(m_text).hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("5\\s+Zoe\\s+3\\n")).match(m_text).hasMatch());
    }

    void reportsAndExportsLeaveTheDatabaseAsItWas()
    {
        MsgDialogScript dialogs;
        ScoringFixture f;
        const qint64 game = f.reportGame(12);
        f.folder.closeDatabase();
        const QString file = pnDatabase + fnDatabase;
        const QByteArray before = fileHash(file);
        f.db = &f.folder.openDatabase()->db();
        {
            TfrmReportDialog dialog;
            dialog.SetID(int(game));
            dialog.ShowSinglePlayerslist(roPreview);
            dialog.ShowSingleResult(roPreview);
            dialog.ShowSinglePayment(roPreview);
            dialog.actCSVexportSingleExecute();
            dialog.SetID(int(f.games[0]));
            dialog.ShowSeriesAll(roPreview);
            dialog.ShowSeriesTopX(roPreview);
            dialog.ExportSeriesAll();
            dialog.ExportSeriesTopX();
        }
        QCOMPARE(m_runs, 5);
        f.folder.closeDatabase();
        QCOMPARE(fileHash(file), before);
    }
};

QTEST_MAIN(TestReports)
#include "tst_reports.moc"
