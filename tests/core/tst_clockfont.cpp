// The clock font shipped in Fonts/: it registers under the family the clock
// windows ask for, is gone again after it is removed (as at shut-down), and it
// draws every character the clock shows, with digits of one width.
#include "core/constants.h"
#include "support/testprogramfolder.h"

#include <QFontDatabase>
#include <QPainterPath>
#include <QRawFont>
#include <QtTest>

namespace {
const QString kFamily = QStringLiteral("Small LCD Sign");
}

class TestClockFont : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void registersUnderItsFamilyAndIsGoneAfterRemoval()
    {
        TestProgramFolder folder;
        QVERIFY(!QFontDatabase::families().contains(kFamily));

        const int id = QFontDatabase::addApplicationFont(pnFonts + fnFontLCD);
        QVERIFY2(id >= 0, qPrintable(pnFonts + fnFontLCD));
        QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{kFamily});
        QVERIFY(QFontDatabase::families().contains(kFamily));
        QVERIFY(QFontDatabase::styles(kFamily).contains(QStringLiteral("Regular")));

        QVERIFY(QFontDatabase::removeApplicationFont(id));
        QVERIFY(QFontDatabase::applicationFontFamilies(id).isEmpty());
        QVERIFY(!QFontDatabase::families().contains(kFamily));
    }

    void missingFileIsNotRegistered()
    {
        TestProgramFolder empty(false);
        QCOMPARE(QFontDatabase::addApplicationFont(pnFonts + fnFontLCD), -1);
        QVERIFY(!QFontDatabase::families().contains(kFamily));
    }

    void drawsWhatTheClockShows_data()
    {
        QTest::addColumn<QString>("chars");
        QTest::newRow("digits and separators") << QStringLiteral("0123456789:.,-/ ");
        QTest::newRow("thousands and millions") << QStringLiteral("KM");
        QTest::newRow("upper case") << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        QTest::newRow("lower case") << QStringLiteral("abcdefghijklmnopqrstuvwxyz");
        QTest::newRow("German letters") << QStringLiteral("ÄÖÜäöüß");
    }
    void drawsWhatTheClockShows()
    {
        QFETCH(QString, chars);
        TestProgramFolder folder;
        QRawFont font(pnFonts + fnFontLCD, 48);
        QVERIFY(font.isValid());
        QCOMPARE(font.familyName(), kFamily);
        for (const QChar c : chars) {
            QVERIFY2(font.supportsCharacter(c), qPrintable(QStringLiteral("'%1'").arg(c)));
            if (c == QLatin1Char(' '))
                continue;
            const auto glyphs = font.glyphIndexesForString(QString(c));
            QCOMPARE(glyphs.size(), 1);
            QVERIFY2(!font.pathForGlyph(glyphs.first()).isEmpty(),
                     qPrintable(QStringLiteral("'%1' has no outline").arg(c)));
        }
    }

    void digitsShareOneWidth()
    {
        // A running clock must not jitter when its digits change.
        TestProgramFolder folder;
        QRawFont font(pnFonts + fnFontLCD, 48);
        QVERIFY(font.isValid());
        const auto glyphs = font.glyphIndexesForString(QStringLiteral("0123456789"));
        const auto advances = font.advancesForGlyphIndexes(glyphs);
        QCOMPARE(advances.size(), 10);
        for (const QPointF& a : advances)
            QCOMPARE(a.x(), advances.first().x());
    }
};

QTEST_MAIN(TestClockFont)
#include "tst_clockfont.moc"
