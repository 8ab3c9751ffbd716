// The program's message box itself (no scripted answers): a question that
// names a default button gets it as the button Enter presses; Escape answers
// No, or Cancel when the box has one.
#include "core/msgdialog.h"
#include "support/modaldriver.h"

#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

// Registers TMsgDlgBtn with Qt's meta-type system so it can serve as a QTest column and a QFETCH
// type.
Q_DECLARE_METATYPE(TMsgDlgBtn)

class TestMsgDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Return and keypad Enter both press the default button. Escape gives No in the two-button box
    // and Cancel in the three-button one.
    void enterPressesTheDefaultButton_data()
    {
        QTest::addColumn<bool>("withCancel");
        QTest::addColumn<TMsgDlgBtn>("defaultButton");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer");
        QTest::newRow("default No, Enter") << false << mbNo << int(Qt::Key_Return) << int(mrNo);
        QTest::newRow("default No, keypad Enter") << false << mbNo << int(Qt::Key_Enter) << int(mrNo);
        QTest::newRow("default No, Escape") << false << mbNo << int(Qt::Key_Escape) << int(mrNo);
        QTest::newRow("default Yes, Enter") << false << mbYes << int(Qt::Key_Return) << int(mrYes);
        QTest::newRow("with Cancel, default No, Enter") << true << mbNo << int(Qt::Key_Return) << int(mrNo);
        QTest::newRow("with Cancel, default No, Escape") << true << mbNo << int(Qt::Key_Escape) << int(mrCancel);
    }
    void enterPressesTheDefaultButton()
    {
        QFETCH(bool, withCancel);
        QFETCH(TMsgDlgBtn, defaultButton);
        QFETCH(int, key);
        QFETCH(int, answer);
        QObject scope;
        QMessageBox::ButtonRole defaultRole = QMessageBox::InvalidRole;
        bool shown = false;
        // Runs when the box opens: it records that the box appeared and the role of its default
        // button, then answers with the row's key.
        onNextModal<QMessageBox>(&scope, [&](QMessageBox* box) {
            shown = true;
            if (box->defaultButton())
                defaultRole = box->buttonRole(box->defaultButton());
            // The key goes where the director's key goes: to the focused button.
            QWidget* target = box->focusWidget() ? box->focusWidget() : box;
            // The target is the focused widget, or the box itself when nothing has focus.
            QTest::keyClick(target, Qt::Key(key));
        });
        // The two calls differ only in whether Cancel is among the buttons.
        const int result = withCancel ? MsgDialog(QStringLiteral("Frage"), QStringLiteral("Wirklich?"), mtConfirmation,
                                                  {mbYes, mbNo, mbCancel}, defaultButton)
                                      : MsgDialog(QStringLiteral("Frage"), QStringLiteral("Wirklich?"), mtConfirmation,
                                                  {mbYes, mbNo}, defaultButton);
        QVERIFY(shown);
        // Default No must carry NoRole, and default Yes must carry YesRole.
        QCOMPARE(defaultRole, defaultButton == mbNo ? QMessageBox::NoRole : QMessageBox::YesRole);
        QCOMPARE(result, answer);
    }

    void theRequestNamesTheDefaultButton()
    {
        QList<MsgDialogRequest> seen;
        // The responder takes the place of the real box, records each request and answers No. A
        // call without a default leaves defaultButton empty.
        MsgDialogService::setResponder([&seen](const MsgDialogRequest& r) {
            seen << r;
            return int(mrNo);
        });
        MsgDialog(QStringLiteral("A"), QStringLiteral("a"), mtConfirmation, {mbYes, mbNo});
        MsgDialog(QStringLiteral("B"), QStringLiteral("b"), mtConfirmation, {mbYes, mbNo}, mbNo);
        // Cleared before the checks, since a failing QCOMPARE returns at once and would leave the
        // responder in place for later tests.
        MsgDialogService::setResponder({});
        QCOMPARE(seen.size(), 2);
        QVERIFY(!seen[0].defaultButton.has_value());
        QCOMPARE(seen[1].defaultButton, std::optional<TMsgDlgBtn>(mbNo));
    }
};

QTEST_MAIN(TestMsgDialog)
#include "tst_msgdialog.moc"
