#pragma once
// The steps of the program's start-up, run in order. An error raised by one step
// is shown to the user and the next step still runs, so a part that fails to
// come up does not silently take the rest of the start-up with it.
#include <QList>
#include <QString>
#include <functional>

class StartUpSequence {
public:
    StartUpSequence();

    void add(std::function<void()> step);
    // Runs every step in order; returns the texts of the errors shown.
    QStringList run();

    // Shows the error of a step; by default an error box with its text.
    std::function<void(const QString& text)> ShowError;

    // The program's exit status when the message loop cannot run because the
    // main window could not be built (its error was shown before).
    static constexpr int cNoMainWindow = 1;

private:
    QList<std::function<void()>> m_steps;
};
