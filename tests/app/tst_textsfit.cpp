// Every window of the running program shows its texts whole, in German and
// in English: each window is opened the way the program opens it, at the
// size it opens with, every page and tab is entered, and no shown label,
// check box, radio button, push button or group box title needs more room
// than it has (TextFit). The first test shows the measure itself tells a cut
// text from a whole one.
#include "clock/frmsingletimersmall.h"
#include "clock/frmtimersmall.h"
#include "core/constants.h"
#include "core/inisection.h"
#include "core/translation.h"
#include "support/mainwindowfixture.h"
#include "support/textfit.h"
#include "support/windowtour.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

class TestTextsFit : public QObject {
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
        // The clocks outlive the main window; the next walk opens them anew.
        for (QWidget* clock : {static_cast<QWidget*>(frmTimerSmall), static_cast<QWidget*>(frmSingleTimerSmall)})
            if (clock && clock->isVisible()) {
                fixture->dialogs().queue(mrYes);
                clock->close();
            }
        fixture.reset();
    }

    // A widget is given the size it would ask for to show `room` (lines
    // high, for labels), then shows `text` in it. Kinds: label, buddy (a
    // label with a buddy), wrap (a word-wrapped label), outside (a label in a
    // parent half its width), covered (a label whose right half lies under an
    // opaque sibling), check, radio, button, group.
    void measureTellsCutFromWhole_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("room");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("cut");
        const QString shortText = QStringLiteral("Nachname");
        const QString longText = QStringLiteral("Nachname, Vorname und Geburtstag");
        QTest::newRow("label: as wide as its room") << "label" << shortText << shortText << 1 << false << false;
        QTest::newRow("label: wider than its room") << "label" << longText << shortText << 1 << false << true;
        QTest::newRow("label: a hidden one is not looked at") << "label" << longText << shortText << 1 << true << false;
        QTest::newRow("label with buddy: & marks the mnemonic") << "buddy" << "&Nachname" << shortText << 1 << false << false;
        QTest::newRow("label without buddy: & is shown") << "label" << "&Nachname" << shortText << 1 << false << true;
        QTest::newRow("label: a second line in one line's height") << "label" << "Nachname\nVorname" << shortText << 1 << false << true;
        QTest::newRow("label: two lines in two lines' height") << "label" << "Nachname\nVorname" << shortText << 2 << false << false;
        QTest::newRow("label: tags take no room") << "label" << "<b>Name</b>" << "NameMM" << 1 << false << false;
        QTest::newRow("label: a second paragraph in one line's height") << "label" << "<p>Name</p><p>Name</p>" << "NameMM" << 1 << false << true;
        QTest::newRow("label: half outside its parent") << "outside" << shortText << shortText << 1 << false << true;
        QTest::newRow("label: half under a sibling") << "covered" << shortText << shortText << 1 << false << true;
        QTest::newRow("wrapped label: long text in enough lines") << "wrap" << "eins zwei eins zwei" << "eins zwei" << 2 << false << false;
        QTest::newRow("wrapped label: long text in too few lines") << "wrap" << "eins zwei eins zwei" << "eins zwei" << 1 << false << true;
        QTest::newRow("wrapped label: a word wider than the label") << "wrap" << "Donaudampfschifffahrt" << "Donau" << 6 << false << true;
        QTest::newRow("check box: as wide as its room") << "check" << shortText << shortText << 1 << false << false;
        QTest::newRow("check box: wider than its room") << "check" << longText << shortText << 1 << false << true;
        QTest::newRow("radio button: as wide as its room") << "radio" << shortText << shortText << 1 << false << false;
        QTest::newRow("radio button: wider than its room") << "radio" << longText << shortText << 1 << false << true;
        QTest::newRow("push button: as wide as its room") << "button" << longText << longText << 1 << false << false;
        QTest::newRow("push button: wider than its room") << "button" << longText + longText << longText << 1 << false << true;
        QTest::newRow("group box: title as wide as its room") << "group" << longText << longText << 1 << false << false;
        QTest::newRow("group box: title wider than the box") << "group" << longText + longText << longText << 1 << false << true;
    }
    void measureTellsCutFromWhole()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QString, room);
        QFETCH(int, lines);
        QFETCH(bool, hidden);
        QFETCH(bool, cut);

        QWidget window;
        window.resize(900, 600);
        QWidget* widget = nullptr;
        std::function<void(const QString&)> setText;
        QWidget* parent = &window;
        if (kind == "outside")
            parent = new QWidget(&window);
        if (kind == "label" || kind == "buddy" || kind == "wrap" || kind == "outside" || kind == "covered") {
            auto* l = new QLabel(parent);
            if (kind == "buddy")
                l->setBuddy(new QLineEdit(&window));
            setText = [l](const QString& t) { l->setText(t); };
            widget = l;
        } else if (kind == "check" || kind == "radio" || kind == "button") {
            QAbstractButton* b = nullptr;
            if (kind == "check")
                b = new QCheckBox(&window);
            else if (kind == "radio")
                b = new QRadioButton(&window);
            else
                b = new QPushButton(&window);
            setText = [b](const QString& t) { b->setText(t); };
            widget = b;
        } else {
            auto* g = new QGroupBox(&window);
            setText = [g](const QString& t) { g->setTitle(t); };
            widget = g;
        }
        setText(room);
        QSize size = widget->sizeHint().expandedTo(widget->minimumSizeHint());
        if (auto* l = qobject_cast<QLabel*>(widget)) {
            size.setHeight(lines * l->fontMetrics().lineSpacing());
            l->setWordWrap(kind == "wrap");
        }
        setText(text);
        widget->setGeometry(QRect(QPoint(10, 10), size));
        if (kind == "outside") {
            parent->setGeometry(QRect(QPoint(10, 10), QSize(size.width() / 2 + 10, size.height() + 20)));
        } else if (kind == "covered") {
            auto* cover = new QWidget(&window);
            cover->setAutoFillBackground(true);
            cover->setGeometry(QRect(QPoint(10 + size.width() / 2, 10), size));
        }
        widget->setVisible(!hidden);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QStringList problems = TextFit::Problems(&window);
        QVERIFY2(problems.size() == (cut ? 1 : 0), qPrintable(problems.join(QLatin1Char('\n'))));
        if (cut)
            QVERIFY2(problems.first().contains(QString::fromLatin1(widget->metaObject()->className())),
                     qPrintable(problems.first()));
    }

    void everyWindowShowsItsTextsWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << QStringLiteral("de");
        QTest::newRow("English") << QStringLiteral("en");
    }
    void everyWindowShowsItsTextsWhole()
    {
        QFETCH(QString, language);
        // The program starts in the language of its INI file, as after the
        // user chose it in the options.
        {
            QFile ini(pnApp + fnIniFile);
            QVERIFY(ini.open(QIODevice::Append));
            QVERIFY(ini.write(QStringLiteral("[%1]\nCountry=%2\n").arg(IniSection::Language, language).toUtf8()) > 0);
        }

        WindowTour::ExpectNone(
            [&language](QWidget* window, const QString& name) {
                QStringList problems;
                // The splash comes before the options are read; every other window is in their language.
                if (name != QStringLiteral("splash") && Translation::current().language() != language)
                    problems << QStringLiteral("shown in language ") + Translation::current().language();
                const QString size = QStringLiteral("(%1x%2) ").arg(window->width()).arg(window->height());
                for (const QString& p : TextFit::Problems(window))
                    problems << size + p;
                return problems;
            },
            QStringLiteral("cut texts"));
    }
};

QTEST_MAIN(TestTextsFit)
#include "tst_textsfit.moc"
