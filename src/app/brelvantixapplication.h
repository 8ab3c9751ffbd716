#pragma once
// The program's application object. Run() is the whole life of the program:
// the folder lock, folders, clock font, splash, data module, main window,
// message loop and what is undone afterwards.
//
// notify() is the last guard of a program that runs for hours in front of a
// room full of players: an exception that escapes a slot or an event handler
// (every failure the program knows of is caught where it happens) is shown as
// "Unerwarteter Fehler: <text>" and the program goes on with the next event.
#include <QApplication>

class BrelvantixApplication : public QApplication {
    Q_OBJECT
public:
    BrelvantixApplication(int& argc, char** argv);

    // Runs the program whose executable is `executablePath` (its folder holds
    // the data folders) and returns its exit status.
    int Run(const QString& executablePath);

    // The exit status of a start on a folder another running program holds
    // (the user was told).
    static constexpr int cAlreadyRunning = 2;

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void ShowUnexpectedError(const QString& text);
    bool m_showingError = false;
};
