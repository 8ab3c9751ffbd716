// A clock whose process dies while it runs loses nothing that was counted: the
// test runs the clock in a child process (this program started again with
// "--child"), kills it without warning and reopens the game.
#include "clock/frmtimersmall.h"
#include "clock/levelclock.h"
#include "core/constants.h"
#include "core/db.h"
#include "core/dmbrelvantix.h"
#include "support/gamefixture.h"
#include "support/manualclock.h"
#include "support/msgdialogscript.h"
#include "support/testprogramfolder.h"

#include <QApplication>
#include <QProcess>
#include <QtTest>
#include <cstdio>

namespace {
// A game of 20-minute levels; re-buys in levels 1 and 2, add-ons in level 2;
// five players entered.
int addGame(Db& db)
{
    TestGame game(QStringLiteral("Absturz"));
    game.set({{"BuyIn", 10000}, {"Rebuy", 5000}, {"AddOn", 8000}, {"BuyInPrice", "10,00"}, {"ReBuyPrice", "10,00"},
              {"AddOnPrice", "5,00"}, {"PricePoint", 1}, {"ShowPrices", 0}});
    for (int level = 1; level <= 4; ++level)
        game.level({.small = level * 100, .big = level * 200, .rebuy = level <= 2, .addOn = level == 2});
    for (int i = 0; i < 5; ++i)
        game.entrant(int(db.insert(QStringLiteral("INSERT INTO PlayersAll (Name, PreName) VALUES (?, 'Vor')"),
                                   {QStringLiteral("Spieler%1").arg(i)})));
    return game.add(db);
}

void runSeconds(TfrmTimerSmall& w, ManualClock& clock, int seconds)
{
    for (int i = 0; i < seconds; ++i) {
        clock.advance(1000);
        w.engine().Poll();
    }
}

// The child: opens the game, counts, changes the level and runs on; then says
// where it stands and waits to be killed.
int runChild(const QString& folder, int game)
{
    SetDirectoryNames(folder + QStringLiteral("brelvantix"));
    MsgDialogScript answers{mrYes};
    TdmBrelvantix dm(pnDatabase + fnDatabase, nullptr);
    dmBrelvantix = &dm;
    ManualClock clock;
    TfrmTimerSmall w(nullptr, &clock);
    w.engine().SetTimerEnabled(false);
    w.SetID(game);
    w.show();
    w.StartStop();
    runSeconds(w, clock, 150);
    w.ReBuy(1);
    w.ReBuy(1);
    w.SkipLevel(1);
    w.AddOn(1);
    w.OnReBuyClient(nullptr, 1);
    runSeconds(w, clock, 170);
    // Still running: nothing was closed or saved on the way out.
    std::printf("READY %d %d %d %d\n", w.engine().FintIndexListe(), w.engine().BlindTime(), int(w.wRebuy),
                int(w.wAddon));
    std::fflush(stdout);
    if (!answers.requests().isEmpty() || !w.Running())
        return 2;
    return QApplication::exec(); // until killed
}
}

class TestClockCrash : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void killedWhileRunningResumesWhereItWas();
};

void TestClockCrash::killedWhileRunningResumesWhereItWas()
{
    MsgDialogScript answers{mrYes};
    TestProgramFolder folder;
    TdmBrelvantix* dm = folder.openDatabase();
    const int game = addGame(dm->db());
    folder.closeDatabase();

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), folder.path(), QString::number(game)});
    QVERIFY(child.waitForStarted(10000));
    QByteArray line;
    while (!line.contains('\n') && child.waitForReadyRead(30000))
        line += child.readAllStandardOutput();
    const QList<QByteArray> parts = line.trimmed().split(' ');
    QCOMPARE(parts.size(), 5);
    QCOMPARE(parts.at(0), QByteArray("READY"));
    const int level = parts.at(1).toInt();
    const int remaining = parts.at(2).toInt();
    QCOMPARE(level, 1);
    QCOMPARE(remaining, 20 * 60 - 170);
    QCOMPARE(parts.at(3).toInt(), 3);
    QCOMPARE(parts.at(4).toInt(), 1);
    child.kill(); // SIGKILL: no close, no clean-up
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    // Reopened: level and counters as they were, the time within a minute of the kill.
    dm = folder.openDatabase();
    ManualClock clock;
    TfrmTimerSmall w(nullptr, &clock);
    w.engine().SetTimerEnabled(false);
    w.SetID(game);
    w.show();
    QCOMPARE(w.engine().FintIndexListe(), level);
    QCOMPARE(w.wRebuy, quint16(3));
    QCOMPARE(w.wAddon, quint16(1));
    QVERIFY2(w.engine().BlindTime() >= remaining && w.engine().BlindTime() <= remaining + 60,
             qPrintable(w.sBlindTime()));
    // The total time (5:20 played, counted in whole minutes) within a minute as well.
    QVERIFY(w.engine().sessionTime() >= 4 * 60 && w.engine().sessionTime() <= 5 * 60);
    QVERIFY(!w.Running());
    QVERIFY(answers.requests().isEmpty());
    QVERIFY(w.close());
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc >= 4 && qstrcmp(argv[1], "--child") == 0)
        return runChild(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    TestClockCrash test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_clockcrash.moc"
