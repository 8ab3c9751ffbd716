// The start-up steps: an error in one is shown and the next still runs.
#include "app/startupsequence.h"
#include "core/db.h"
#include "support/msgdialogscript.h"

#include <QtTest>
#include <stdexcept>

class TestStartUpSequence : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // run calls every added step in order and catches anything a step throws, even an int, so the
    // steps after a failing one still run. It returns one message per failure and shows each as an
    // error box, answered here with mrOK.
    void everyStepRunsAndEveryErrorIsShown()
    {
        MsgDialogScript answers{mrOK};
        StartUpSequence s;
        QStringList ran;
        s.add([&] { ran << "splash"; });
        s.add([&] {
            ran << "database";
            throw DbError(QStringLiteral("unable to open database file"));
        });
        s.add([&] {
            ran << "main window";
            throw std::runtime_error("the main window could not be built");
        });
        s.add([&] {
            ran << "update check";
            throw 42; // not an exception class: still reported
        });
        s.add([&] { ran << "after"; });
        const QStringList errors = s.run();
        QCOMPARE(ran, QStringList({"splash", "database", "main window", "update check", "after"}));
        QCOMPARE(errors.size(), 3);
        // The message is taken from the DbError's text and, next, from the std::exception's
        // what().
        QCOMPARE(errors.at(0), QStringLiteral("unable to open database file"));
        QCOMPARE(errors.at(1), QStringLiteral("the main window could not be built"));
        // Each error is put in front of the user, as an error box.
        QCOMPARE(answers.requests().size(), 3);
        // Only the first two texts are compared, since the thrown int carries no text of its own.
        QCOMPARE(answers.texts().mid(0, 2), errors.mid(0, 2));
        for (const auto& r : answers.requests())
            QCOMPARE(r.type, mtError);
        // The constant only has to differ from 0.
        QVERIFY(StartUpSequence::cNoMainWindow != 0);
    }

    void aQuietStartShowsNothing()
    {
        MsgDialogScript answers{mrOK};
        StartUpSequence s;
        int n = 0;
        s.add([&] { ++n; });
        s.add([&] { ++n; });
        // With no step throwing, run returns an empty list and shows no box.
        QVERIFY(s.run().isEmpty());
        QCOMPARE(n, 2);
        QVERIFY(answers.requests().isEmpty());
    }
};

QTEST_MAIN(TestStartUpSequence)
#include "tst_startupsequence.moc"
