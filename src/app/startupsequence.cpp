/*
 * Runs the stored steps in the order they were added. Whatever a step throws is caught so the loop
 * goes on, and each caught error is logged, passed to ShowError and collected for the caller.
 */
#include "startupsequence.h"

#include "core/msgdialog.h"

#include <exception>

StartUpSequence::StartUpSequence()
    : ShowError([](const QString& text) { MsgDialog(QString(), text, mtError, {mbOK}); })
{
}

void StartUpSequence::add(std::function<void()> step)
{
    m_steps.append(std::move(step));
}

QStringList StartUpSequence::run()
{
    QStringList errors;
    for (const auto& step : m_steps) {
        QString text;
        try {
            step();
            continue;
        } catch (const std::exception& e) {
            text = QString::fromLocal8Bit(e.what());
        } catch (...) {
            text = QStringLiteral("?");
        }
        qWarning("start-up: %s", qPrintable(text));
        errors << text;
        // ShowError may be emptied by the caller; errors are then only logged and returned.
        if (ShowError)
            ShowError(text);
    }
    return errors;
}
