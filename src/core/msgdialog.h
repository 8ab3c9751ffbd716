#pragma once
// The program's modal message box. All questions go through one service so that
// tests can answer them without a modal loop.
#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>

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
    // The button Enter presses; none: the platform's choice.
    std::optional<TMsgDlgBtn> defaultButton;
};

// Shows the box modally and returns the modal result of the button pressed.
// The platform chooses the default button.
int MsgDialog(const QString& aCaption, const QString& aMsg, TMsgDlgType DlgType, TMsgDlgButtons Buttons);
// The same with `DefaultButton` (one of `Buttons`) as the button Enter presses,
// for a question whose careless answer would destroy something.
int MsgDialog(const QString& aCaption, const QString& aMsg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
              TMsgDlgBtn DefaultButton);

namespace MsgDialogService {
using Responder = std::function<int(const MsgDialogRequest&)>;
// Replaces the modal box (tests); an empty responder restores it.
void setResponder(Responder responder);
}
