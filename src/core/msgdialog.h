#pragma once
// The program's modal message box. All questions go through one service so that
// tests can answer them without a modal loop.
#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose };
using TMsgDlgButtons = std::initializer_list<TMsgDlgBtn>;

// Modal results
enum TModalResult {
    mrNone = 0, mrOK = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
    mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10, mrClose = 11
};

struct MsgDialogRequest {
    QString caption;
    QString text;
    TMsgDlgType type;
    QList<TMsgDlgBtn> buttons;
};

// Shows the box modally and returns the modal result of the button pressed.
int MsgDialog(const QString& aCaption, const QString& aMsg, TMsgDlgType DlgType, TMsgDlgButtons Buttons);

namespace MsgDialogService {
using Responder = std::function<int(const MsgDialogRequest&)>;
// Replaces the modal box (tests); an empty responder restores it.
void setResponder(Responder responder);
}
