#pragma once
// Answers MsgDialog without a modal loop and records every request.
#include "core/msgdialog.h"

#include <QList>

class MsgDialogScript {
public:
    // Every box is answered with `defaultAnswer` unless answers were queued.
    explicit MsgDialogScript(int defaultAnswer = mrOK);
    ~MsgDialogScript();

    void queue(int answer) { m_answers.append(answer); }
    const QList<MsgDialogRequest>& requests() const { return m_requests; }
    QStringList texts() const;
    void clear() { m_requests.clear(); }

private:
    int m_default;
    QList<int> m_answers;
    QList<MsgDialogRequest> m_requests;
};
