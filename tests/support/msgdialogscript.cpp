/*
 * For the object's life, installs a MsgDialogService responder that records each request and
 * answers with the next queued answer, else the default; the destructor removes it.
 */
#include "msgdialogscript.h"

#include <QStringList>

MsgDialogScript::MsgDialogScript(int defaultAnswer) : m_default(defaultAnswer)
{
    MsgDialogService::setResponder([this](const MsgDialogRequest& r) {
        m_requests.append(r);
        return m_answers.isEmpty() ? m_default : m_answers.takeFirst();
    });
}

MsgDialogScript::~MsgDialogScript()
{
    MsgDialogService::setResponder({});
}

QStringList MsgDialogScript::texts() const
{
    QStringList list;
    for (const auto& r : m_requests)
        list << r.text;
    return list;
}
