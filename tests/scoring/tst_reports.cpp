/*
 * Renders the reports to PDF and reads them back as text to check what they contain. Before each
 * test, init() sets ReportOutput::previewHook so that every preview the dialog asks for is written
 * by ReportRenderer to a numbered PDF in m_out. The hook then turns that PDF into text with
 * pdftotext -layout and keeps it in m_text, and cleanup() clears the hook. The tests cover the
 * players list filled up to its cap, short names, placings order, cash settlement, missing
 * layouts, rankings, a PDF saved whole under write limits, and the database file's bytes being
 * unchanged after reports and exports. initTestCase stops the run if pdftotext can't be found.
 */
#include "core/constants.h"
#include "scoring/frmreportdialog.h"
#include "scoring/reportlayout.h"
#include "scoring/reportoutput.h"
#include "scoring/reportrenderer.h"
#include "scoring/scoringfixture.h"
#include "support/msgdialogscript.h"
#include "support/writefailures.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    // An empty hash on open failure makes the before/after comparison fail instead of passing on
    // two missing files.
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// The running numbers of a list: the numbers that begin its lines.
QList<int> leadingNumbers(const QString& text)
{
    // A number alone (an empty line) or followed by text: not a line of token captions.
    static const QRegularExpression number(QStringLiteral("^\\s*(\\d+)(\\s+[^\\d\\s].*)?$"));
    QList<int> out;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // For "  12  Name01 First1" the match captures 12, and a line holding only "7" gives 7. A
        // caption line such as "1 2 3" gives nothing, because the text after the first number must
        // not start with a digit.
        const auto m = number.match(line);
        if (m.hasMatch())
            out << m.captured(1).toInt();
    }
    return out;
}

// The three ways aPdfIsSavedWholeOrNotAtAll writes the large PDF: unhindered, under a per-process
// file-size limit, or onto a full file system.
enum class PdfLimit { None, FileSize, FullFileSystem };

// A list of `rows` players with their points, one line each.
ReportLayout playersLayout()
{
    ReportLayout layout;
    layout.title = {QStringLiteral("Teilnehmer")};
    // Three columns with their widths and alignments. The footer uses the {#PAGE} and {#PAGES}
    // tokens, so a many-page PDF gets page counts.
    layout.columns = {{QStringLiteral("#"), QStringLiteral("Nr."), 8, Qt::AlignRight},
                      {QStringLiteral("Name"), QStringLiteral("Name"), 40, Qt::AlignLeft},
                      {QStringLiteral("Points"), QStringLiteral("Punkte"), 12, Qt::AlignRight}};
    layout.footer = QStringLiteral("Seite {#PAGE} von {#PAGES}");
    return layout;
}

ReportData players(int rows)
{
    ReportData data;
    data.fields = {QStringLiteral("Name"), QStringLiteral("Points")};
    for (int i = 1; i <= rows; ++i)
        data.rows << QStringList{QStringLiteral("Spielerin %1").arg(i), QString::number(1000 - i % 500)};
    return data;
}

QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// What a poppler tool prints about a file; empty when it fails.
QString poppler(const QString& tool, const QStringList& arguments)
{
    QProcess p;
    // When the tool can't be found the program path is empty and the start fails, so
    // waitForFinished returns false and the result is empty.
    p.start(QStandardPaths::findExecutable(tool), arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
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
            // Each preview writes a new file, and m_runs counts the previews. Tests check that
            // count to show that no preview, or how many previews, ran.
            const QString pdf = m_out.path() + QStringLiteral("/r%1.pdf").arg(++m_runs);
            const Outcome written = ReportRenderer(layout, data).WritePdf(pdf);
            // A failure here only returns from the hook. The test itself then fails on the
            // QVERIFY.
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
        // The hook is set again before every test, because cleanup() clears it after each one.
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
        // The last numbered line, whose number equals the entry count, must hold First3.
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
        // The new length applies to the next run, so "Müller" becomes "Mülle." with 5 letters.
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
        // The unplaced Bauer has to come before the placed players, and Müller before Ott.
        QVERIFY(bauer > 0 && bauer < mueller && mueller < ott);
        QVERIFY(QRegularExpression(QStringLiteral("Bauer\\s+5\\s+5\\n")).match(m_text).hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("1\\s+Müller\\s+Hans\\s+40\\s+40\\n")).match(m_text).hasMatch());
    }

    void cashSettlement()
    {
        ScoringFixture f;
        // Three entrants feed the income line, which has to read 120,00. After the 25,50 paid out
        // to the dealer, the balance is 94,50.
        const qint64 game = f.reportGame(3);
        f.db->exec(QStringLiteral("INSERT INTO Payment (ID_Game, ID_Dealer, Salary) VALUES (?, 1, 25.5)"), {game});
        TfrmReportDialog dialog;
        dialog.SetID(int(game));
        // The three coin names given here have to come back as the coin column headings.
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
        // With the layout file gone, no preview runs and one message names the missing path.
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
        // Text that isn't JSON is refused the same way: still no preview, and a second message.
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
        // A series name with a comma and quotes is printed as stored.
        QVERIFY2(m_text.contains(QStringLiteral("Rangliste für die Turnier-Serie Winter, \"Cup\"")), qPrintable(m_text));
        QVERIFY(QRegularExpression(QStringLiteral("1\\s+Müller\\s+Hans\\s+105\\n")).match(m_text).hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("5\\s+Zoe\\s+3\\n")).match(m_text).hasMatch());
    }

    // A PDF saved over an older one on a disk that fills up on the way (a
    // file-size limit, a really full file system): the failure says the
    // system's reason, the old PDF keeps its bytes and no temporary file is
    // left. With room, the new PDF takes the old one's place whole.
    void aPdfIsSavedWholeOrNotAtAll_data()
    {
        QTest::addColumn<PdfLimit>("limit");
        QTest::newRow("room enough") << PdfLimit::None;
        QTest::newRow("file-size limit") << PdfLimit::FileSize;
        QTest::newRow("full file system") << PdfLimit::FullFileSystem;
    }

    void aPdfIsSavedWholeOrNotAtAll()
    {
        QFETCH(PdfLimit, limit);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("pdf"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/Teilnehmer.pdf");
        const ReportLayout layout = playersLayout();
        const ReportData small = players(3);
        const ReportData large = players(2000);
        // The small PDF written first is the older file, which the large one must replace whole or
        // leave untouched.
        const Outcome old = ReportRenderer(layout, small).WritePdf(file);
        QVERIFY2(old.ok(), qPrintable(old.error()));
        const QByteArray before = bytesOf(file);
        QVERIFY(before.contains("%%EOF"));

        std::unique_ptr<FullFileSystem> full;
        std::unique_ptr<FileSizeLimit> sizeLimit;
        QString reason;
        if (limit == PdfLimit::FullFileSystem) {
            full = std::make_unique<FullFileSystem>(folder);
            if (!full->isFull())
                QSKIP(qPrintable(QStringLiteral("no full file system here: ") + full->error()));
            reason = QString::fromLocal8Bit(std::strerror(ENOSPC));
        } else if (limit == PdfLimit::FileSize) {
            // The file-size limit is set only in this case, and the failure text has to contain
            // the system's EFBIG text. In the full-file-system case it has to contain the ENOSPC
            // text.
            sizeLimit = std::make_unique<FileSizeLimit>(8192);
            QVERIFY(sizeLimit->isSet());
            reason = QString::fromLocal8Bit(std::strerror(EFBIG));
        }
        // 2000 rows make the PDF long enough to run into either limit.
        const Outcome written = ReportRenderer(layout, large).WritePdf(file);
        const QByteArray after = bytesOf(file);
        const QStringList left = QDir(folder).entryList(QDir::Files);
        // The file bytes and the directory listing are read first, and then the limits are lifted
        // so that the checks and the poppler tools below run without them.
        full.reset();
        sizeLimit.reset();

        // Only the target file may remain, so no temporary file from the failed or successful
        // write is left behind.
        QCOMPARE(left, QStringList{QStringLiteral("Teilnehmer.pdf")});
        if (limit != PdfLimit::None) {
            QVERIFY2(!written.ok(), "a PDF that was not written was reported as saved");
            QVERIFY2(written.error().contains(reason), qPrintable(written.error()));
            // On failure the older PDF must keep its exact bytes.
            QCOMPARE(after, before);
            return;
        }
        QVERIFY2(written.ok(), qPrintable(written.error()));
        const QString info = poppler(QStringLiteral("pdfinfo"), {file});
        // The page count needs at least two digits, so the large report runs to 10 pages or more.
        QVERIFY2(QRegularExpression(QStringLiteral("Pages:\\s+[1-9]\\d+\\n")).match(info).hasMatch(), qPrintable(info));
        const QString text = poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        QVERIFY(QRegularExpression(QStringLiteral("2000\\s+Spielerin 2000\\s+1000\\n")).match(text).hasMatch());
    }

    void reportsAndExportsLeaveTheDatabaseAsItWas()
    {
        MsgDialogScript dialogs;
        ScoringFixture f;
        const qint64 game = f.reportGame(12);
        // The database is closed so that the file on disk can be hashed. f.db is then pointed at
        // the newly opened connection.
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
        // Five previews went through the hook, while the three exports did not. The hash shows
        // that none of them changed the database file.
        QCOMPARE(m_runs, 5);
        f.folder.closeDatabase();
        QCOMPARE(fileHash(file), before);
    }
};

QTEST_MAIN(TestReports)
#include "tst_reports.moc"
