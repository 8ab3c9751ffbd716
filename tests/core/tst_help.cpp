/*
 * Checks the help system: every page that a keyword can name exists in the source Help folder and
 * loads nothing from elsewhere; F1 opens the page of the window's keyword, or else the keyword of
 * the frame around the focus; a bad keyword opens nothing and raises one error dialog. For the
 * whole run, file URLs sent to the desktop go to UrlRecorder, so no page really opens. Each case
 * builds a TestProgramFolder and a MsgDialogScript, and reads the script's requests() to see which
 * message dialogs were asked for.
 */
#include "core/constants.h"
#include "core/helpviewer.h"
#include "core/poform.h"
#include "core/poframe.h"
#include "core/rscore.h"
#include "support/msgdialogscript.h"
#include "support/testprogramfolder.h"

#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// A frame holding one edit, so a test can put the focus inside a frame; its own HelpKeyword stays
// empty unless a case sets it.
class HelpFrame : public TPoFrame {
public:
    explicit HelpFrame(QWidget* owner) : TPoFrame(owner), edit(new QLineEdit(this))
    {
        auto* l = new QVBoxLayout(this);
        l->addWidget(edit);
    }
    void LocalizeFrame() override {}
    QLineEdit* edit;
};

// A form with an edit outside its frame and one inside it, so F1 can be pressed with the focus in
// either place.
class HelpWindow : public TPoForm {
public:
    explicit HelpWindow(const QString& keyword) : TPoForm(nullptr), edit(new QLineEdit(this)), frame(new HelpFrame(this))
    {
        HelpKeyword = keyword;
        auto* l = new QVBoxLayout(this);
        l->addWidget(edit);
        l->addWidget(frame);
    }
    void LocalizeForm() override {}
    QLineEdit* edit;
    HelpFrame* frame;
};
}

// Receives the URLs the program asks the desktop to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl& url) { urls << url; }
};

class TestHelp : public QObject {
    Q_OBJECT
private:
    UrlRecorder recorder;

    // Returns only the file names of the URLs recorded so far and clears the record, so each check
    // sees just the pages opened since the last call.
    QStringList openedPages()
    {
        QStringList pages;
        for (const QUrl& u : recorder.urls)
            pages << QFileInfo(u.toLocalFile()).fileName();
        recorder.urls.clear();
        return pages;
    }

private Q_SLOTS:
    // The handler is named by its slot "open", so every file URL passed to
    // QDesktopServices::openUrl lands in recorder.urls instead of a browser.
    void initTestCase() { QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open"); }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    void everyKeywordHasAPage_data()
    {
        QTest::addColumn<QString>("page");
        // Each name becomes a row whose page is the name with ".html" added.
        for (const char* p : {"main", "maintimer", "singletimer", "blindsedit", "blindsmgmt", "bonusedit", "chipsmgm",
                              "chipselect", "dealersall", "editmail", "opengames", "gamesmgm", "logosmgm", "playersall",
                              "playersgameform", "pointsmgm", "priceedit", "report", "seatopen", "seatsdistrib", "series",
                              "tablebalance", "blinds", "chipsgame", "dealersgame", "mailsedit", "logosgame", "mailsgame",
                              "mailsnew", "playersgame", "points", "settings", "tablelayout"})
            QTest::newRow(p) << QString::fromLatin1(p) + QStringLiteral(".html");
    }
    void everyKeywordHasAPage()
    {
        QFETCH(QString, page);
        // The pages are read from the source tree's data/Help folder, not from a program folder.
        QFile f(QStringLiteral(BX_SOURCE_DIR "/data/Help/") + page);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(page));
        const QString html = QString::fromUtf8(f.readAll());
        QVERIFY(html.contains(QLatin1String("<title>")));
        QVERIFY(html.contains(QLatin1String("lang=\"de\"")));
        // Self-contained: nothing fetched from elsewhere.
        QVERIFY(!html.contains(QLatin1String("http:")) && !html.contains(QLatin1String("https:")));
        // "src=" and "@import" would pull in pictures, scripts or style sheets from other files.
        QVERIFY(!html.contains(QLatin1String("src=")) && !html.contains(QLatin1String("@import")));
    }

    void f1OpensTheWindowsPage()
    {
        TestProgramFolder folder;
        MsgDialogScript dialogs;
        HelpWindow w(QStringLiteral("HTML/chipsmgm.html"));
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.edit->setFocus();
        QTest::keyClick(w.edit, Qt::Key_F1);
        QCOMPARE(openedPages(), QStringList({"chipsmgm.html"}));
        // The frame has no keyword here, so Shift+F1 inside it still opens the window's page.
        QTest::keyClick(w.frame->edit, Qt::Key_F1, Qt::ShiftModifier);
        QCOMPARE(openedPages(), QStringList({"chipsmgm.html"}));
        QVERIFY(dialogs.requests().isEmpty());
        // openedPages() has already emptied the record, so this checks that the call really
        // cleared it.
        QCOMPARE(recorder.urls.size(), 0);
    }

    void windowWithoutKeywordUsesTheFrameAroundTheFocus()
    {
        TestProgramFolder folder;
        MsgDialogScript dialogs;
        // Braces are needed: with parentheses, "HelpWindow w(QString())" would declare a function
        // rather than a window.
        HelpWindow w{QString()};
        w.frame->HelpKeyword = QStringLiteral("HTML/blinds.html");
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.frame->edit->setFocus();
        QTest::keyClick(w.frame->edit, Qt::Key_F1);
        QCOMPARE(openedPages(), QStringList({"blinds.html"}));
        // Focus outside the frame: no keyword anywhere, nothing happens.
        w.edit->setFocus();
        QTest::keyClick(w.edit, Qt::Key_F1);
        QVERIFY(openedPages().isEmpty());
        QVERIFY(dialogs.requests().isEmpty());
    }

    void missingPageIsReported_data()
    {
        QTest::addColumn<QString>("keyword");
        // One page that does not exist, one keyword without the "HTML/" prefix, one path that
        // climbs out of the folder with "..", and one path into a subfolder; each must be refused.
        QTest::newRow("no such page") << "HTML/nosuchpage.html";
        QTest::newRow("no prefix") << "main.html";
        QTest::newRow("leaves the folder") << "HTML/../brelvantix.ini";
        QTest::newRow("subfolder") << "HTML/x/main.html";
    }
    void missingPageIsReported()
    {
        QFETCH(QString, keyword);
        TestProgramFolder folder;
        MsgDialogScript dialogs;
        QVERIFY(!HelpViewer::ShowHelpForKeyword(keyword));
        QVERIFY(openedPages().isEmpty());
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests().first().type, mtError);
        QCOMPARE(dialogs.requests().first().caption, QString(rsHelpTitle));
        // The error text must name the keyword that failed.
        QVERIFY(dialogs.requests().first().text.contains(keyword));
    }

    void shippedPageOpensFromTheProgramFolder()
    {
        TestProgramFolder folder;
        QVERIFY(HelpViewer::ShowHelpForKeyword(QStringLiteral("HTML/main.html")));
        QCOMPARE(recorder.urls.size(), 1);
        // The page is opened as a local file in the program folder's help folder, pnHelp.
        QCOMPARE(recorder.urls.first().toLocalFile(), pnHelp + QStringLiteral("/main.html"));
        recorder.urls.clear();
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
