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

    // What the clock writes can be read at a glance: every character of its
    // captions has an outline of its own, none is drawn like another one
    // (upper and lower case, digits and letters, "/" and "'"), and "/" is a
    // slash across the height of a capital.
    void captionsHaveDistinctGlyphs()
    {
        TestProgramFolder folder;
        QRawFont font(pnFonts + fnFontLCD, 48);
        QVERIFY(font.isValid());
        const QStringList captions{QStringLiteral("Total Time"), QStringLiteral("Blinds: 25 / 50"),
                                   QStringLiteral("Next Level"), QStringLiteral("Time to Break")};
        QString shown = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                       "0123456789ÄÖÜäöüß:.,-/%+'");
        for (const QString& caption : captions)
            for (const QChar c : caption)
                if (!shown.contains(c) && c != QLatin1Char(' '))
                    shown.append(c);

        QHash<QChar, QPainterPath> outlines;
        for (const QChar c : shown) {
            const auto glyphs = font.glyphIndexesForString(QString(c));
            QCOMPARE(glyphs.size(), 1);
            QVERIFY2(glyphs.first() != 0, qPrintable(QStringLiteral("'%1' is missing").arg(c)));
            const QPainterPath path = font.pathForGlyph(glyphs.first());
            QVERIFY2(!path.isEmpty(), qPrintable(QStringLiteral("'%1' has no outline").arg(c)));
            for (auto it = outlines.cbegin(); it != outlines.cend(); ++it)
                QVERIFY2(it.value() != path, qPrintable(QStringLiteral("'%1' looks like '%2'").arg(c).arg(it.key())));
            outlines.insert(c, path);
        }

        const QRectF capital = outlines.value(QLatin1Char('T')).boundingRect();
        const QRectF slash = outlines.value(QLatin1Char('/')).boundingRect();
        QVERIFY(slash.height() >= 0.9 * capital.height());
        QVERIFY(slash.width() >= 0.5 * capital.width());
        // Lower-case letters are small capitals: lower than the capitals, not a stroke.
        const QRectF small = outlines.value(QLatin1Char('l')).boundingRect();
        QVERIFY(small.height() < 0.8 * capital.height());
        QVERIFY(small.width() > 0.5 * capital.width());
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
