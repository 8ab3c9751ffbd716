// The program's last guard: an exception that escapes a slot or an event
// handler is caught by the application object, shown as "Unerwarteter Fehler"
// with its text, and the program goes on with its next event. The test runs
// under the program's own application object.
#include "app/brelvantixapplication.h"
#include "core/db.h"
#include "support/msgdialogscript.h"

#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <stdexcept>

namespace {
// A window whose key handler fails once for every key.
class FailingWindow : public QWidget {
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent*) override
    {
        ++keys;
        throw std::runtime_error("key handler failed");
    }
};
}

class TestUnexpectedError : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(qobject_cast<BrelvantixApplication*>(qApp)); }

    void escapedExceptionIsShownAndTheProgramGoesOn_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("message");
        QTest::newRow("slot of a clicked button") << "click" << "Unerwarteter Fehler: database is locked";
        QTest::newRow("queued slot") << "queued" << "Unerwarteter Fehler: no such table: Games";
        QTest::newRow("timer") << "timer" << "Unerwarteter Fehler: ?";
        QTest::newRow("key handler of a window") << "key" << "Unerwarteter Fehler: key handler failed";
    }
    void escapedExceptionIsShownAndTheProgramGoesOn()
    {
        QFETCH(QString, source);
        QFETCH(QString, message);
        MsgDialogScript dialogs;
        int attempts = 0;
        QPushButton button(QStringLiteral("Sichern"));
        QObject::connect(&button, &QPushButton::clicked, [&attempts] {
            ++attempts;
            throw DbError(QStringLiteral("database is locked"));
        });
        FailingWindow window;
        button.show();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Twice: after the first failure the program still runs its events,
        // the same source included.
        for (int round = 1; round <= 2; ++round) {
            if (source == QLatin1String("click")) {
                QTest::mouseClick(&button, Qt::LeftButton);
            } else if (source == QLatin1String("queued")) {
                QMetaObject::invokeMethod(
                    &button,
                    [&attempts] {
                        ++attempts;
                        throw DbError(QStringLiteral("no such table: Games"));
                    },
                    Qt::QueuedConnection);
            } else if (source == QLatin1String("timer")) {
                QTimer::singleShot(1, &button, [&attempts] {
                    ++attempts;
                    throw 42; // no exception class at all
                });
            } else {
                QTest::keyClick(&window, Qt::Key_A);
            }
            QTRY_COMPARE(attempts + window.keys, round);
            QTRY_COMPARE(dialogs.requests().size(), round);
            QCOMPARE(dialogs.requests().last().text, message);
            QCOMPARE(dialogs.requests().last().type, mtError);
        }

        // And the next event of another kind runs as before.
        bool later = false;
        QTimer::singleShot(1, &button, [&later] { later = true; });
        QTRY_VERIFY(later);
        QCOMPARE(dialogs.requests().size(), 2);
    }
};

int main(int argc, char* argv[])
{
    BrelvantixApplication app(argc, argv);
    TestUnexpectedError test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_unexpectederror.moc"
