// The game pages on tabs: a tab change saves the page left and loads the page
// picked, in that order; a page that cannot save stays in front and the page
// picked is not loaded; without a game nothing is saved or loaded; the
// program's own changes leave and enter no page.
#include "core/gamepagetabs.h"
#include "support/recordinggamepage.h"

#include <QTabWidget>
#include <QtTest>

namespace {
// Three recording pages "A", "B", "C" on the tabs, sharing one journal.
struct Tabs {
    QStringList journal; // outlives the pages
    QTabWidget widget;
    GamePageTabs* tabs = new GamePageTabs(&widget);
    QList<RecordingGamePage*> pages;

    Tabs()
    {
        for (const QString& caption : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
            auto* page = new RecordingGamePage(caption);
            page->journal = &journal;
            tabs->InsertPage(tabs->Count(), page);
            pages << page;
        }
    }
};

// A host whose page "B" may not be left while its flag is set, whatever the
// page answers, and which counts the pages entered.
class GuardedTabs : public GamePageTabs {
public:
    using GamePageTabs::GamePageTabs;
    bool holdB = false;
    QList<int> entered;

protected:
    bool LeavePage(int index) override { return !(holdB && index == 1) && GamePageTabs::LeavePage(index); }
    void EnterPage(int index) override
    {
        entered << index;
        GamePageTabs::EnterPage(index);
    }
};
}

class TestGamePageTabs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pagesAreOnTheirTabs()
    {
        Tabs t;
        QCOMPARE(t.widget.count(), 3);
        QCOMPARE(t.tabs->Count(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(t.widget.widget(i), t.pages[i]);
            QCOMPARE(t.tabs->Page(i), t.pages[i]);
            QCOMPARE(t.widget.tabText(i), t.pages[i]->Caption());
        }
        QCOMPARE(t.tabs->Shown(), 0);
        // Adding pages saved and loaded nothing.
        QVERIFY(t.journal.isEmpty());
    }

    void aTabChangeSavesThePageLeftThenLoadsThePagePicked()
    {
        Tabs t;
        t.tabs->SetGame(7);
        t.widget.setCurrentIndex(2);
        QCOMPARE(t.journal, QStringList({"A ExitSheet", "C SetID 7"}));
        QCOMPARE(t.tabs->Shown(), 2);
        t.journal.clear();
        t.widget.setCurrentIndex(1);
        QCOMPARE(t.journal, QStringList({"C ExitSheet", "B SetID 7"}));
        QCOMPARE(t.tabs->Shown(), 1);
    }

    void aPageThatCannotSaveStaysInFront()
    {
        Tabs t;
        t.tabs->SetGame(7);
        t.pages[0]->saveWorks = false;
        t.widget.setCurrentIndex(1);
        QCOMPARE(t.journal, QStringList({"A ExitSheet"}));
        QCOMPARE(t.widget.currentIndex(), 0);
        QCOMPARE(t.tabs->Shown(), 0);
        // Tried again, it is saved again; it goes once it can save.
        t.widget.setCurrentIndex(2);
        QCOMPARE(t.journal, QStringList({"A ExitSheet", "A ExitSheet"}));
        QCOMPARE(t.widget.currentIndex(), 0);
        t.pages[0]->saveWorks = true;
        t.widget.setCurrentIndex(2);
        QCOMPARE(t.journal, QStringList({"A ExitSheet", "A ExitSheet", "A ExitSheet", "C SetID 7"}));
        QCOMPARE(t.widget.currentIndex(), 2);
        QCOMPARE(t.tabs->Shown(), 2);
    }

    void withoutAGameNothingIsSavedOrLoaded_data()
    {
        QTest::addColumn<int>("game");
        QTest::newRow("none yet") << -1;
        QTest::newRow("zero") << 0;
    }
    void withoutAGameNothingIsSavedOrLoaded()
    {
        QFETCH(int, game);
        Tabs t;
        t.tabs->SetGame(game);
        t.pages[0]->saveWorks = false;
        t.widget.setCurrentIndex(1);
        QCOMPARE(t.widget.currentIndex(), 1);
        QCOMPARE(t.tabs->Shown(), 1);
        QVERIFY(t.journal.isEmpty());
    }

    void theProgramsOwnChangesLeaveAndEnterNoPage()
    {
        Tabs t;
        t.tabs->SetGame(7);
        t.pages[0]->saveWorks = false;
        t.tabs->ShowPage(2);
        QCOMPARE(t.widget.currentIndex(), 2);
        QCOMPARE(t.tabs->Shown(), 2);
        // A page put in front of the one shown moves it right; it stays in front.
        auto* first = new RecordingGamePage(QStringLiteral("first"));
        first->journal = &t.journal;
        t.tabs->InsertPage(0, first);
        QCOMPARE(t.tabs->Page(0), first);
        QCOMPARE(t.widget.currentIndex(), 3);
        QCOMPARE(t.tabs->Shown(), 3);
        QVERIFY(t.journal.isEmpty());
        // The user's next change leaves the page really shown.
        t.widget.setCurrentIndex(0);
        QCOMPARE(t.journal, QStringList({"C ExitSheet", "first SetID 7"}));
    }

    void aHostMayKeepAPageForReasonsOfItsOwn()
    {
        QTabWidget widget;
        auto* tabs = new GuardedTabs(&widget);
        RecordingGamePage* pages[] = {new RecordingGamePage(QStringLiteral("A")), new RecordingGamePage(QStringLiteral("B"))};
        tabs->InsertPage(0, pages[0]);
        tabs->InsertPage(1, pages[1]);
        tabs->SetGame(3);
        widget.setCurrentIndex(1);
        tabs->holdB = true;
        widget.setCurrentIndex(0);
        QCOMPARE(widget.currentIndex(), 1);
        QCOMPARE(tabs->entered, QList<int>({1}));
        QCOMPARE(pages[1]->saves, 0);
        tabs->holdB = false;
        widget.setCurrentIndex(0);
        QCOMPARE(widget.currentIndex(), 0);
        QCOMPARE(tabs->entered, QList<int>({1, 0}));
        QCOMPARE(pages[0]->loads, QList<int>({3}));
        QCOMPARE(pages[1]->saves, 1);
    }

    void takingTheTabsDownSavesAndLoadsNothing()
    {
        QStringList journal;
        {
            auto* widget = new QTabWidget;
            auto* tabs = new GamePageTabs(widget);
            tabs->SetGame(7);
            for (const QString& caption : {QStringLiteral("A"), QStringLiteral("B")}) {
                auto* page = new RecordingGamePage(caption);
                page->journal = &journal;
                tabs->InsertPage(tabs->Count(), page);
            }
            delete widget;
        }
        QVERIFY(journal.isEmpty());
    }
};

QTEST_MAIN(TestGamePageTabs)
#include "tst_gamepagetabs.moc"
