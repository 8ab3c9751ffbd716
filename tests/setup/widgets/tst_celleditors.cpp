/*
 * Tests the comma-decimal cell editor's validation and normalisation with table rows, then runs
 * the optional date editor through its strict and search modes. Each row gives the typed text, the
 * decimals allowed, whether the text is accepted and, if it is, the text stored. optionalDate
 * checks that a strict editor falls back to its last good date and empties on a null date, and
 * that a search editor keeps a partial date.
 */
#include "setup/widgets/commadecimaldelegate.h"
#include "setup/widgets/optionaldateedit.h"

#include <QtTest>

class TestCellEditors : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void moneyAndChips_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("acceptable");
        QTest::addColumn<QString>("stored"); // for acceptable entries
        QTest::newRow("comma") << "12,5" << 2 << true << "12,50";
        QTest::newRow("point is taken as comma") << "12.5" << 2 << true << "12,50";
        QTest::newRow("whole money") << "20" << 2 << true << "20,00";
        QTest::newRow("only decimals") << ",5" << 2 << true << "0,50";
        QTest::newRow("trailing comma") << "7," << 2 << true << "7,00";
        QTest::newRow("leading zeros") << "007,10" << 2 << true << "7,10";
        QTest::newRow("empty stays empty") << "" << 2 << true << "";
        QTest::newRow("three decimals refused") << "1,234" << 2 << false << "";
        QTest::newRow("eight digits refused") << "12345678" << 2 << false << "";
        QTest::newRow("letters refused") << "12a" << 2 << false << "";
        QTest::newRow("chips") << "5000" << 0 << true << "5000";
        QTest::newRow("chips with a comma refused") << "50,5" << 0 << false << "";
    }

    void moneyAndChips()
    {
        QFETCH(QString, typed);
        QFETCH(int, decimals);
        QFETCH(bool, acceptable);
        QFETCH(QString, stored);
        // Money rows (decimals > 0) get a digit limit of 7 and chip rows a limit of 10, so the row
        // of eight digits with 2 decimals is expected to be refused.
        const int digits = decimals > 0 ? 7 : 10;
        QCOMPARE(CommaDecimalDelegate::acceptable(typed, digits, decimals), acceptable);
        // normalise is compared only for accepted rows, so the stored column of refused rows is
        // never read.
        if (acceptable)
            QCOMPARE(CommaDecimalDelegate::normalise(typed, decimals), stored);
    }

    void optionalDate()
    {
        OptionalDateEdit strict(QStringLiteral("dd.MM.yyyy"), true);
        QVERIFY(!strict.date().isValid());
        strict.setDate(QDate(2024, 11, 30));
        QCOMPARE(strict.text(), QStringLiteral("30.11.2024"));
        strict.setText(QStringLiteral("31.02.2024"));
        // The signal is emitted by hand to run what the editor does when the user leaves the
        // field, and 31 February 2024 is no date.
        Q_EMIT strict.editingFinished();
        QCOMPARE(strict.text(), QStringLiteral("30.11.2024")); // not a date: the last good one
        strict.clear();
        Q_EMIT strict.editingFinished();
        QVERIFY(!strict.date().isValid());
        // A null QDate must empty the text rather than show an invalid date.
        strict.setDate(QDate());
        QVERIFY(strict.text().isEmpty());

        // The search cell keeps any part of a date.
        OptionalDateEdit search(QStringLiteral("yyyy-MM-dd"), false);
        search.setText(QStringLiteral("2024-1"));
        Q_EMIT search.editingFinished();
        QCOMPARE(search.text(), QStringLiteral("2024-1"));
    }
};

QTEST_MAIN(TestCellEditors)
#include "tst_celleditors.moc"
