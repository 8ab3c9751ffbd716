#pragma once
// Every window of the running program, opened the way the program opens it:
// the main window's actions, the clocks' buttons, the pages' buttons, with
// every page and tab entered (tabs inside tabs too). A main event with blinds,
// prizes and ten players at two tables and a single table with two players
// are added to the database first, so every window has something to show.
//
// For each window, or each tab of it in turn, the visitor is called with the
// window as it is shown then and a name such as "settings > Blinds" for the
// messages. Run() fails the current Qt Test function (QVERIFY) when a window
// does not open; a caller checks QTest::currentTestFailed() after it.
//
// Needs a program folder with a database and an INI file (MainWindowFixture);
// creates frmMain, which the fixture deletes.
#include <QStringList>
#include <functional>

class QWidget;

class WindowTour {
public:
    using Visit = std::function<void(QWidget* window, const QString& name)>;
    explicit WindowTour(Visit visit) : m_visit(std::move(visit)) {}

    void Run();
    // The whole check of a window rule: runs a tour in which `problemsOf`
    // lists what is wrong with each window, and fails the current Qt Test
    // function when a window did not open, when the tour saw too few windows,
    // or when anything was found (each problem is listed first, after its
    // window's name; `what` names them in the failure: "cut texts").
    using Problems = std::function<QStringList(QWidget* window, const QString& name)>;
    static void ExpectNone(const Problems& problemsOf, const QString& what);
    // The names of the windows and tabs visited so far.
    const QStringList& Seen() const { return m_seen; }

private:
    void visit(QWidget* window, const QString& name);
    void visitTabs(QWidget* window, const QString& name, QWidget* within = nullptr);
    template <class T>
    bool whenModal(const std::function<void()>& open, const std::function<void(T*)>& inside);

    Visit m_visit;
    QStringList m_seen;
};
