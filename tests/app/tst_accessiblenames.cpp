// Every window of the running program as assistive technology meets it: each
// is opened the way the program opens it (the main window's actions, the
// clocks' buttons, the pages' buttons), every page and tab is entered, and the
// accessibility tree Qt exposes must name every control a user can reach, give
// no two sibling controls of one role the same name, and list no hidden column.
#include "support/accessibletree.h"
#include "support/mainwindowfixture.h"
#include "support/windowtour.h"

#include <QtTest>

class TestAccessibleNames : public QObject {
    Q_OBJECT
    std::unique_ptr<MainWindowFixture> fixture;

private Q_SLOTS:
    void init()
    {
        fixture = std::make_unique<MainWindowFixture>();
        QVERIFY(fixture->isValid());
    }
    void cleanup()
    {
        fixture.reset();
    }

    void everyWindowNamesItsControls()
    {
        WindowTour::ExpectNone([](QWidget* window, const QString&) { return AccessibleTree::Problems(window); },
                               QStringLiteral("problems"));
    }
};

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
