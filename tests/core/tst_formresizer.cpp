/*
 * Checks TFormResizer: InitializeForm records the controls of a form, and after the form is
 * resized ResizeAll scales each recorded control's bounds by the form's new width and height
 * ratios. Window builds a 200×100 form with a label, a panel holding a label, and a table, so the
 * ratios are easy to read. The tests cover rounding, a return to the start size, which controls
 * are recorded, layouts, font scaling within bounds, deleted controls, EnforceMinSize, an owner
 * without size and the exceptions for missing links. Tests call InitializeForm after building the
 * controls and before resizing the form.
 */
#include "core/formresizer.h"
#include "core/poframe.h"
#include "core/singleresizer.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// A TPoFrame with a button of its own. It shows that a frame is recorded and scaled as one control
// while its own children keep their bounds. LocalizeFrame does nothing here.
class InnerFrame : public TPoFrame {
public:
    explicit InnerFrame(QWidget* owner) : TPoFrame(owner), button(new QPushButton(this)) { button->setGeometry(5, 5, 50, 20); }
    void LocalizeFrame() override {}
    QPushButton* button;
};

// A clock-like window: controls placed by hand, a panel with a label inside.
struct Window {
    QWidget form;
    QLabel* label;
    QFrame* panel;
    QLabel* inPanel;
    QTableWidget* grid;
    Window()
    {
        form.resize(200, 100);
        label = new QLabel(QStringLiteral("Level"), &form);
        label->setGeometry(10, 20, 100, 30);
        panel = new QFrame(&form);
        panel->setGeometry(0, 60, 200, 40);
        inPanel = new QLabel(panel);
        inPanel->setGeometry(3, 5, 51, 11);
        grid = new QTableWidget(3, 3, &form);
        grid->setGeometry(120, 0, 80, 50);
    }
};
}

class TestFormResizer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keepsProportions_data()
    {
        // Each coordinate is scaled by its own axis ratio and rounded. At 300×200 the ratios are
        // 1.5 and 2, so the panel label's x goes 3 → 4.5 → 4 and its width 51 → 76.5 → 76, while y
        // 5 → 10 and height 11 → 22.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QRect>("label");
        QTest::addColumn<QRect>("inPanel");
        // label starts at (10,20) 100x30, the panel's label at (3,5) 51x11.
        QTest::newRow("twice the height, 1.5 the width") << 300 << 200 << QRect(15, 40, 150, 60) << QRect(4, 10, 76, 22);
        QTest::newRow("unchanged") << 200 << 100 << QRect(10, 20, 100, 30) << QRect(3, 5, 51, 11);
        QTest::newRow("half") << 100 << 50 << QRect(5, 10, 50, 15) << QRect(2, 2, 26, 6);
        QTest::newRow("wider only") << 400 << 100 << QRect(20, 20, 200, 30) << QRect(6, 5, 102, 11);
        // Full HD uses ratios of 9.6 and 10.8, so the panel label becomes 3 → 28.8 → 29, 5 → 54,
        // 51 → 489.6 → 490 and 11 → 118.8 → 119.
        QTest::newRow("full HD") << 1920 << 1080 << QRect(96, 216, 960, 324) << QRect(29, 54, 490, 119);
    }
    void keepsProportions()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QRect, label);
        QFETCH(QRect, inPanel);
        Window w;
        TFormResizer es(&w.form);
        es.InitializeForm();
        w.form.resize(width, height);
        es.ResizeAll();
        QCOMPARE(w.label->geometry(), label);
        // The label inside the panel gets the form's ratios, not ratios taken from the panel's own
        // change of size.
        QCOMPARE(w.inPanel->geometry(), inPanel);
        // The panel is as wide as the form, so its width equals the new form width and its y and
        // height follow the height ratio.
        QCOMPARE(w.panel->geometry(), QRect(0, qRound(60.0 * height / 100), width, qRound(40.0 * height / 100)));
    }

    // qRound would give 5, 77, 8 and 17 for these halves. The expected bounds show halves going to
    // the even neighbour instead.
    void roundsHalvesToEven()
    {
        Window w;
        TFormResizer es(&w.form);
        es.InitializeForm();
        // 1.5 x: 3 -> 4.5 -> 4, 51 -> 76.5 -> 76, 5 -> 7.5 -> 8, 11 -> 16.5 -> 16
        w.form.resize(300, 150);
        es.ResizeAll();
        QCOMPARE(w.inPanel->geometry(), QRect(4, 8, 76, 16));
    }

    void backToStartSizeRestoresExactBounds()
    {
        Window w;
        TFormResizer es(&w.form);
        es.InitializeForm();
        // After four odd sizes, returning to 200×100 must give the exact start bounds, so rounding
        // from earlier steps must not build up.
        for (const QSize s : {QSize(333, 77), QSize(1001, 999), QSize(17, 13), QSize(640, 480)}) {
            w.form.resize(s);
            es.ResizeAll();
        }
        w.form.resize(200, 100);
        es.ResizeAll();
        QCOMPARE(w.label->geometry(), QRect(10, 20, 100, 30));
        QCOMPARE(w.inPanel->geometry(), QRect(3, 5, 51, 11));
        QCOMPARE(w.panel->geometry(), QRect(0, 60, 200, 40));
    }

    void remembersOnlyTheWindowsOwnControls()
    {
        Window w;
        auto* frame = new InnerFrame(&w.form);
        frame->setGeometry(0, 0, 100, 50);
        auto* dialog = new QWidget(&w.form, Qt::Dialog);
        TFormResizer es(&w.form);
        es.InitializeForm();
        // Calling InitializeForm a second time must not add the controls again; there are still
        // five entries.
        es.InitializeForm();
        QList<QWidget*> remembered;
        for (TSingleResizer* e : es.Entries())
            remembered << e->Component();
        QCOMPARE(remembered.size(), 5); // label, panel, its label, grid, frame
        QVERIFY(remembered.contains(frame));
        QVERIFY(!remembered.contains(frame->button)); // the frame's own
        QVERIFY(!remembered.contains(dialog));        // another window
        // The table's viewport is the table's own child, and a child created with the Qt::Dialog
        // flag is a separate window; neither is recorded.
        QVERIFY(!remembered.contains(w.grid->viewport()));
        w.form.resize(400, 200);
        es.ResizeAll();
        QCOMPARE(frame->geometry(), QRect(0, 0, 200, 100));
        // At 400×200 the frame doubles to 200×100, while its button keeps its bounds because it
        // was never recorded.
        QCOMPARE(frame->button->geometry(), QRect(5, 5, 50, 20));
    }

    void controlsInALayoutFollowTheLayout()
    {
        QWidget form;
        form.resize(200, 100);
        auto* box = new QGroupBox(&form);
        box->setGeometry(10, 10, 100, 50);
        auto* layout = new QVBoxLayout(box);
        auto* inLayout = new QPushButton(QStringLiteral("x"));
        layout->addWidget(inLayout);
        // activate makes the layout place the button now, so that placed holds its laid-out bounds
        // before the resizer runs.
        layout->activate();
        const QRect placed = inLayout->geometry();
        TFormResizer es(&form);
        es.InitializeForm();
        form.resize(400, 200);
        es.ResizeAll();
        QCOMPARE(box->geometry(), QRect(20, 20, 200, 100));
        QCOMPARE(inLayout->geometry(), placed); // left to the layout, not scaled by the resizer
    }

    // The font is the start size times the height ratio, clamped to the 8 to 48 point range these
    // rows show. 12 × 5 = 60 is capped at 48, 12 × 0.5 = 6 is raised to 8, and 12 × 1.5 = 18.
    void fontsFollowTheHeightWithinBounds_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("points");
        QTest::newRow("5 x the height: capped at 48") << 500 << 48;
        QTest::newRow("half the height: 6 raised to 8") << 50 << 8;
        QTest::newRow("1.5 x: 18") << 150 << 18;
        QTest::newRow("start size: 12 again") << 100 << 12;
    }
    void fontsFollowTheHeightWithinBounds()
    {
        QFETCH(int, height);
        QFETCH(int, points);
        Window w;
        QFont f = w.label->font();
        f.setPointSize(12);
        w.label->setFont(f);
        TFormResizer es(&w.form);
        es.ResizeFonts = true;
        es.InitializeForm();
        // The resize to 1000×333 comes first to show that the final size depends only on the last
        // height, not on earlier steps.
        w.form.resize(1000, 333);
        es.ResizeAll();
        w.form.resize(900, height); // the width never changes a font
        es.ResizeAll();
        QCOMPARE(w.label->font().pointSize(), points);
    }

    void fontsStayWhenFontResizingIsOff()
    {
        Window w;
        QFont f = w.label->font();
        f.setPointSize(12);
        w.label->setFont(f);
        TFormResizer es(&w.form);
        // Font resizing is off unless ResizeFonts is set, so even these wide limits leave 12
        // points unchanged.
        es.MinFontSize = 2;
        es.MaxFontSize = 190;
        es.InitializeForm();
        w.form.resize(1000, 500);
        es.ResizeAll();
        QCOMPARE(w.label->font().pointSize(), 12);
    }

    void freedControlIsSkipped()
    {
        Window w;
        TFormResizer es(&w.form);
        es.InitializeForm();
        QList<QWidget*> reported;
        // OnPostResize fires once per entry with the resizer, the control, the height ratio and
        // the width ratio. At 300×200 those ratios are 2.0 and 1.5.
        connect(&es, &TFormResizer::OnPostResize, this,
                [&](QObject* sender, QWidget* comp, double h, double wr) {
                    QCOMPARE(sender, &es);
                    QCOMPARE(h, 2.0);
                    QCOMPARE(wr, 1.5);
                    reported << comp;
                });
        delete w.label;
        w.form.resize(300, 200);
        es.ResizeAll();
        // Four entries are reported: label, panel, panel label and grid. The deleted label's entry
        // still fires, with a null control, and the remaining controls are still scaled.
        QCOMPARE(reported.size(), 4);
        QCOMPARE(reported.first(), nullptr); // the gone label's entry stays, unlinked
        QCOMPARE(w.inPanel->geometry(), QRect(4, 10, 76, 22));
    }

    void enforceMinSize()
    {
        Window w;
        TFormResizer es(&w.form);
        es.EnforceMinSize = true;
        es.InitializeForm();
        w.form.resize(100, 300);
        es.ResizeAll();
        QCOMPARE(w.form.size(), QSize(200, 300));
        // With EnforceMinSize the form cannot be narrower than its start width, so a width of 100
        // becomes 200 again. Height 300 gives a ratio of 3, so the label's 20 and 30 become 60 and
        // 90, and its width ratio stays 1.
        QCOMPARE(w.label->geometry(), QRect(10, 60, 100, 90));
    }

    void ownerWithoutSizeGivesNoProportions()
    {
        QWidget form;
        // With a zero start size no ratio can be formed, so ResizeAll leaves the label where it
        // was.
        form.resize(0, 0);
        auto* label = new QLabel(&form);
        label->setGeometry(1, 2, 3, 4);
        TFormResizer es(&form);
        es.InitializeForm();
        form.resize(100, 100);
        es.ResizeAll();
        QCOMPARE(label->geometry(), QRect(1, 2, 3, 4));
    }

    void refusesMissingLinks()
    {
        QObject notAWidget;
        // The owner must be a widget. A null owner and a plain QObject both throw.
        QVERIFY_THROWS_EXCEPTION(EResizerException, TFormResizer(nullptr));
        QVERIFY_THROWS_EXCEPTION(EResizerException, TFormResizer{&notAWidget});
        QWidget form;
        // A null in either of the first two arguments of TSingleResizer throws.
        QVERIFY_THROWS_EXCEPTION(EResizerException, TSingleResizer(nullptr, &form, false, 8, 48));
        QVERIFY_THROWS_EXCEPTION(EResizerException, TSingleResizer(&form, nullptr, false, 8, 48));
        try {
            TFormResizer r{&notAWidget};
        } catch (const EResizerException& e) {
            // The exception text for a non-widget owner is checked word for word.
            QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("TFormResizer owner must be a panel or form"));
        }
    }
};

QTEST_MAIN(TestFormResizer)
#include "tst_formresizer.moc"
