/*
 * Shows a message box whose buttons are given as a list of TMsgDlgBtn and returns the result code
 * of the button pressed. A responder set through MsgDialogService answers every request in place
 * of a box, so code can run without a user. Otherwise a QMessageBox gets each button's caption and
 * role from buttonInfo, and a map from each added button back to its result decides the return
 * value.
 */
#include "msgdialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QHash>
#include <QList>
#include <QPushButton>

#include "rsinfra.h"

namespace {
MsgDialogService::Responder& responder()
{
    // One responder for the whole program; while it is empty, real boxes are shown.
    static MsgDialogService::Responder r;
    return r;
}

struct ButtonInfo {
    QString caption;
    QMessageBox::ButtonRole role;
    int result;
};

ButtonInfo buttonInfo(TMsgDlgBtn b)
{
    switch (b) {
    case mbYes: return {rsMbYes, QMessageBox::YesRole, mrYes};
    case mbNo: return {rsMbNo, QMessageBox::NoRole, mrNo};
    case mbOK: return {rsMbOK, QMessageBox::AcceptRole, mrOK};
    case mbCancel: return {rsMbCancel, QMessageBox::RejectRole, mrCancel};
    case mbAbort: return {rsMbAbort, QMessageBox::RejectRole, mrAbort};
    case mbRetry: return {rsMbRetry, QMessageBox::AcceptRole, mrRetry};
    case mbIgnore: return {rsMbIgnore, QMessageBox::AcceptRole, mrIgnore};
    case mbAll: return {rsMbAll, QMessageBox::YesRole, mrAll};
    case mbNoToAll: return {rsMbNoToAll, QMessageBox::NoRole, mrNoToAll};
    case mbYesToAll: return {rsMbYesToAll, QMessageBox::YesRole, mrYesToAll};
    case mbHelp: return {rsMbHelp, QMessageBox::HelpRole, mrNone};
    case mbClose: return {rsMbClose, QMessageBox::RejectRole, mrClose};
    }
    // Reached only for a value outside the listed enumerators, which is treated as OK.
    return {rsMbOK, QMessageBox::AcceptRole, mrOK};
}
}

namespace MsgDialogService {
void setResponder(Responder r)
{
    responder() = std::move(r);
}
}

namespace {
int showMsgDialog(const MsgDialogRequest& req)
{
    if (responder())
        return responder()(req);
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(req.caption);
    box.setText(req.text);
    switch (req.type) {
    case mtWarning: box.setIcon(QMessageBox::Warning); break;
    case mtError: box.setIcon(QMessageBox::Critical); break;
    case mtInformation: box.setIcon(QMessageBox::Information); break;
    case mtConfirmation: box.setIcon(QMessageBox::Question); break;
    case mtCustom: break;
    }
    QList<TMsgDlgBtn> buttons = req.buttons;
    // A request with no buttons still gets OK, so the box can be closed.
    if (buttons.isEmpty())
        buttons << mbOK;
    QHash<QAbstractButton*, int> results;
    QAbstractButton* cancel = nullptr;
    QAbstractButton* no = nullptr;
    for (TMsgDlgBtn b : buttons) {
        const ButtonInfo info = buttonInfo(b);
        QPushButton* button = box.addButton(info.caption, info.role);
        results.insert(button, info.result);
        if (b == mbCancel)
            cancel = button;
        else if (b == mbNo)
            no = button;
        if (req.defaultButton == b)
            box.setDefaultButton(button);
    }
    // Escape and the title bar's close button answer like Cancel, or No when
    // there is no Cancel; without either the box can only be left by a button.
    if (cancel || no)
        box.setEscapeButton(cancel ? cancel : no);
    else if (buttons.size() == 1)
        box.setEscapeButton(results.keys().constFirst());
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // A box left with no button pressed answers mrCancel.
    return clicked ? results.value(clicked, mrCancel) : mrCancel;
}
}

int MsgDialog(const QString& aCaption, const QString& aMsg, TMsgDlgType DlgType, TMsgDlgButtons Buttons)
{
    // No default button is set here.
    return showMsgDialog({aCaption, aMsg, DlgType, QList<TMsgDlgBtn>(Buttons), std::nullopt});
}

int MsgDialog(const QString& aCaption, const QString& aMsg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
              TMsgDlgBtn DefaultButton)
{
    return showMsgDialog({aCaption, aMsg, DlgType, QList<TMsgDlgBtn>(Buttons), DefaultButton});
}
