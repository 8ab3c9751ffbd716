// How the clocks read across a room: both clock windows are drawn offscreen in
// the clock font and the height of each text's ink is measured in the grabbed
// pixels. The remaining time is the largest text, the present blinds the
// second (at least one and a half times the next level's), everything else
// lower; on a 1920 x 1080 screen the time and the blinds reach sizes read
// from the back of a club room.
#include "clock/fitlabel.h"
#include "clock/frmsingletimersmall.h"
#include "clock/frmtimersmall.h"
#include "clock/levelclock.h"
#include "core/constants.h"
#include "core/dmbrelvantix.h"
#include "support/gamefixture.h"
#include "support/manualclock.h"
#include "support/msgdialogscript.h"
#include "support/recordingsoundplayer.h"
#include "support/testprogramfolder.h"

#include <QFontDatabase>
#include <QImage>
#include <QtTest>

namespace {
struct Fixture {
    MsgDialogScript answers{mrYes};
    TestProgramFolder folder;
    TdmBrelvantix* dm = folder.openDatabase();
    Db& db = dm->db();
    RecordingSoundPlayer sounds;
    ManualClock clock;
    int font = QFontDatabase::addApplicationFont(pnFonts + fnFontLCD); // as the program does at start
    ~Fixture() { QFontDatabase::removeApplicationFont(font); }

    // Two levels: small blinds `small1` and `small2`, big blinds twice those;
    // with `pause`, a break before them.
    int addGame(int small1, int small2, bool pause = false)
    {
        TestGame game(QStringLiteral("Freitag"));
        game.set({{"BuyIn", 10000}, {"Rebuy", 0}, {"AddOn", 0}, {"BuyInPrice", "10,00"}, {"ShowPrices", 0},
                  {"PricePoint", 1}});
        if (pause)
            game.pause();
        for (int small : {small1, small2})
            game.level({.small = small, .big = 2 * small, .ante = small / 4});
        return game.add(db);
    }
};

// A clock window showing `game` at `size`, 18:45 left in its first row.
std::unique_ptr<TfrmClockBase> openClock(Fixture& f, bool single, int game, const QSize& size)
{
    std::unique_ptr<TfrmClockBase> w;
    if (single)
        w = std::make_unique<TfrmSingleTimerSmall>(nullptr, &f.clock);
    else
        w = std::make_unique<TfrmTimerSmall>(nullptr, &f.clock);
    w->engine().SetTimerEnabled(false);
    w->SetID(game);
    w->show();
    w->engine().Resume(0, 18 * 60 + 45);
    w->UpdateTimerPanel();
    w->resize(size);
    return w;
}

// Rows of `label`'s rectangle in `shot` (a grab of `window`) holding a pixel
// other than the background the label is drawn on.
int inkHeight(const QImage& shot, const QWidget* window, const FitLabel* label)
{
    const QRect box = QRect(label->mapTo(window, QPoint(0, 0)), label->size()) & shot.rect();
    const QRgb back = label->parentWidget()->palette().color(QPalette::Window).rgb();
    int rows = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = box.left(); x <= box.right(); ++x) {
            if ((line[x] & 0xffffff) != (back & 0xffffff)) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}
}

class TestClockLegibility : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void countdownThenBlindsThenTheRest_data();
    void countdownThenBlindsThenTheRest();
    void duringABreakTheCountdownStaysLargest_data();
    void duringABreakTheCountdownStaysLargest();
};

void TestClockLegibility::initTestCase()
{
    TestProgramFolder folder;
    const int id = QFontDatabase::addApplicationFont(pnFonts + fnFontLCD);
    QVERIFY2(id >= 0, qPrintable(pnFonts + fnFontLCD));
    QVERIFY(QFontDatabase::applicationFontFamilies(id).contains(QStringLiteral("Small LCD Sign")));
    QFontDatabase::removeApplicationFont(id);
}

void TestClockLegibility::countdownThenBlindsThenTheRest_data()
{
    QTest::addColumn<bool>("single");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("small1");
    QTest::addColumn<int>("small2");
    QTest::addColumn<bool>("fullScreen"); // the sizes read from the back of the room are required
    // The single-table clock is 292 pixels high at most; it spans the screen's width.
    for (const auto& [single, size, full] :
         {std::tuple{false, QSize(1920, 1080), true}, std::tuple{false, QSize(790, 590), false},
          std::tuple{true, QSize(1920, 292), false}, std::tuple{true, QSize(790, 292), false}}) {
        const QString clock = QStringLiteral("%1 %2x%3").arg(single ? "single" : "main").arg(size.width()).arg(size.height());
        // Chip counts from 10,000 are written with K: "5000 / 10K". The widest blinds are eleven characters.
        QTest::newRow(qPrintable(clock + ", 100 / 200 then 200 / 400")) << single << size << 100 << 200 << full;
        QTest::newRow(qPrintable(clock + ", 1000 / 2000 then 1500 / 3000")) << single << size << 1000 << 1500 << full;
        QTest::newRow(qPrintable(clock + ", 2500 / 5000 then 5000 / 10K")) << single << size << 2500 << 5000 << full;
    }
}

void TestClockLegibility::countdownThenBlindsThenTheRest()
{
    QFETCH(bool, single);
    QFETCH(QSize, size);
    QFETCH(int, small1);
    QFETCH(int, small2);
    QFETCH(bool, fullScreen);
    Fixture f;
    QVERIFY(f.font >= 0);
    const auto w = openClock(f, single, f.addGame(small1, small2), size);
    QTRY_COMPARE(w->size(), size);
    QCOMPARE(w->lblBlindTimeCount->text(), QStringLiteral("00:18:45"));
    QCOMPARE(w->lblBlindsCount->text(), QStringLiteral("%1 / %2").arg(small1).arg(2 * small1));

    const QImage shot = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), size);
    const int time = inkHeight(shot, w.get(), w->lblBlindTimeCount);
    const int blinds = inkHeight(shot, w.get(), w->lblBlindsCount);
    QString measured = QStringLiteral("time %1, blinds %2").arg(time).arg(blinds);
    QVERIFY2(time > blinds, qPrintable(measured));

    if (auto* main = dynamic_cast<TfrmTimerSmall*>(w.get())) {
        QCOMPARE(main->lblNextBlindsCount->text(),
                 small2 == 5000 ? QStringLiteral("5000 / 10K") : QStringLiteral("%1 / %2").arg(small2).arg(2 * small2));
        const int next = inkHeight(shot, w.get(), main->lblNextBlindsCount);
        measured += QStringLiteral(", next blinds %1").arg(next);
        QVERIFY2(next > 0, qPrintable(measured));
        QVERIFY2(blinds >= 1.5 * next, qPrintable(measured));
    }
    // Every other text of the window is lower than the present blinds.
    for (const FitLabel* other : w->findChildren<FitLabel*>()) {
        if (other == w->lblBlindTimeCount || other == w->lblBlindsCount || !other->isVisible())
            continue;
        const int ink = inkHeight(shot, w.get(), other);
        QVERIFY2(ink < blinds, qPrintable(QStringLiteral("%1 \"%2\": %3; %4")
                                              .arg(other->objectName(), other->text())
                                              .arg(ink)
                                              .arg(measured)));
    }
    if (fullScreen) {
        QVERIFY2(time >= 150, qPrintable(measured));
        QVERIFY2(blinds >= 80, qPrintable(measured));
    }
}

void TestClockLegibility::duringABreakTheCountdownStaysLargest_data()
{
    QTest::addColumn<bool>("single");
    QTest::addColumn<QSize>("size");
    QTest::newRow("main 1920x1080") << false << QSize(1920, 1080);
    QTest::newRow("main 790x590") << false << QSize(790, 590);
    QTest::newRow("single 1920x292") << true << QSize(1920, 292);
    QTest::newRow("single 790x292") << true << QSize(790, 292);
}

void TestClockLegibility::duringABreakTheCountdownStaysLargest()
{
    QFETCH(bool, single);
    QFETCH(QSize, size);
    Fixture f;
    QVERIFY(f.font >= 0);
    const auto w = openClock(f, single, f.addGame(100, 200, true), size);
    QTRY_COMPARE(w->size(), size);
    QVERIFY(w->lblBlindTimeTxT->isVisible());
    QVERIFY(!w->lblBlindsCount->isVisible());
    const QImage shot = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int time = inkHeight(shot, w.get(), w->lblBlindTimeCount);
    const int pause = inkHeight(shot, w.get(), w->lblBlindTimeTxT);
    QVERIFY2(pause > 0 && time > pause, qPrintable(QStringLiteral("time %1, break %2").arg(time).arg(pause)));
}

QTEST_MAIN(TestClockLegibility)
#include "tst_clocklegibility.moc"
