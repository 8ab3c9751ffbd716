#include "msgdialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QList>

namespace {
MsgDialogService::Responder& responder()
{
    static MsgDialogService::Responder r;
    return r;
}

QMessageBox::StandardButton toQt(TMsgDlgBtn b)
{
    switch (b) {
    case mbYes: return QMessageBox::Yes;
    case mbNo: return QMessageBox::No;
    case mbOK: return QMessageBox::Ok;
    case mbCancel: return QMessageBox::Cancel;
    case mbAbort: return QMessageBox::Abort;
    case mbRetry: return QMessageBox::Retry;
    case mbIgnore: return QMessageBox::Ignore;
    case mbAll: return QMessageBox::YesToAll;
    case mbNoToAll: return QMessageBox::NoToAll;
    case mbYesToAll: return QMessageBox::YesToAll;
    case mbHelp: return QMessageBox::Help;
    case mbClose: return QMessageBox::Close;
    }
    return QMessageBox::Ok;
}

int fromQt(int button)
{
    switch (button) {
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    case QMessageBox::Ok: return mrOK;
    case QMessageBox::Cancel: return mrCancel;
    case QMessageBox::Abort: return mrAbort;
    case QMessageBox::Retry: return mrRetry;
    case QMessageBox::Ignore: return mrIgnore;
    case QMessageBox::YesToAll: return mrYesToAll;
    case QMessageBox::NoToAll: return mrNoToAll;
    case QMessageBox::Close: return mrClose;
    default: return mrCancel;
    }
}
}

namespace MsgDialogService {
void setResponder(Responder r)
{
    responder() = std::move(r);
}
}

int MsgDialog(const QString& aCaption, const QString& aMsg, TMsgDlgType DlgType, TMsgDlgButtons Buttons)
{
    MsgDialogRequest req{aCaption, aMsg, DlgType, QList<TMsgDlgBtn>(Buttons)};
    if (responder())
        return responder()(req);
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(aCaption);
    box.setText(aMsg);
    switch (DlgType) {
    case mtWarning: box.setIcon(QMessageBox::Warning); break;
    case mtError: box.setIcon(QMessageBox::Critical); break;
    case mtInformation: box.setIcon(QMessageBox::Information); break;
    case mtConfirmation: box.setIcon(QMessageBox::Question); break;
    case mtCustom: break;
    }
    QMessageBox::StandardButtons buttons;
    for (TMsgDlgBtn b : req.buttons)
        buttons |= toQt(b);
    box.setStandardButtons(buttons ? buttons : QMessageBox::Ok);
    const int result = box.exec();
    // Closing the box without a button counts as its escape button's result.
    return fromQt(result);
}
