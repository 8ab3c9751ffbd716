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
        QStringList problems;
        WindowTour tour([&problems](QWidget* window, const QString& name) {
            for (const QString& p : AccessibleTree::Problems(window))
                problems << name + QStringLiteral(": ") + p;
        });
        tour.Run();
        if (QTest::currentTestFailed())
            return;

        QVERIFY2(tour.Seen().size() > 30, qPrintable(tour.Seen().join(QLatin1Char('\n'))));
        for (const QString& p : std::as_const(problems))
            qInfo().noquote() << p;
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 problems, listed above").arg(problems.size())));
    }
};

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
