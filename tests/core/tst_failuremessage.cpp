/*
 * Checks SaveFailureMessage against fixed German text: the failed thing follows the colon on the
 * first line, and a non-empty reason follows on a second line. The rows also check that an empty
 * reason leaves a single line, and that percent signs in the reason are not treated as format
 * markers.
 */
#include "core/failuremessage.h"

#include <QtTest>

// Every "could not be saved" message names what failed and gives the reason
// on a line of its own.
class TestFailureMessage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saveFailure_data()
    {
        QTest::addColumn<QString>("thing");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the thing, the reason on the next line")
            << "Platz" << "database is locked" << "Änderungen konnten nicht gespeichert werden: Platz\ndatabase is locked";
        // An empty reason adds neither a newline nor anything after the thing.
        QTest::newRow("no reason: one line") << "Turnier" << "" << "Änderungen konnten nicht gespeichert werden: Turnier";
        QTest::newRow("a file name") << "brelvantix.ini" << "Permission denied"
                                     << "Änderungen konnten nicht gespeichert werden: brelvantix.ini\nPermission denied";
        QTest::newRow("a percent sign in the reason stays as it is")
            << "Serie" << "100% voll %s" << "Änderungen konnten nicht gespeichert werden: Serie\n100% voll %s";
    }
    void saveFailure()
    {
        QFETCH(QString, thing);
        QFETCH(QString, reason);
        QTEST(SaveFailureMessage(thing, reason), "expected");
    }

    void reasonDefaultsToNone()
    {
        // Calling with only the thing must give the same text as passing an empty reason.
        QCOMPARE(SaveFailureMessage(QStringLiteral("Punkte")), QStringLiteral("Änderungen konnten nicht gespeichert werden: Punkte"));
    }
};

QTEST_GUILESS_MAIN(TestFailureMessage)
#include "tst_failuremessage.moc"
