// The program as a test runs it in a process of its own: the real application
// object runs the real start-up, message loop and shut-down on the program
// folder given as the only argument (as if the executable lay there).
//
// Message boxes are answered without a modal loop (questions Yes, others OK)
// and printed on standard output, one a line, with whether the data module and
// the web server existed when the box came up:
//   BOX database=<0|1> web=<0|1> <text>
// "RUNNING" is printed once the main window is shown. "quit" on standard input
// (or its end) closes the main window as the director does. The exit status is
// the program's.
#include "app/brelvantixapplication.h"
#include "app/frmmain.h"
#include "core/dmbrelvantix.h"
#include "core/msgdialog.h"
#include "remote/pokerserver.h"

#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

int main(int argc, char* argv[])
{
    BrelvantixApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: startup_host <program folder>\n");
        return 64;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);

    MsgDialogService::setResponder([](const MsgDialogRequest& r) {
        std::printf("BOX database=%d web=%d %s\n", dmBrelvantix != nullptr, WebServer != nullptr,
                    qPrintable(QString(r.text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
        std::fflush(stdout);
        return r.buttons.contains(mbYes) ? mrYes : mrOK;
    });

    QTimer shown;
    QObject::connect(&shown, &QTimer::timeout, &app, [&shown] {
        if (frmMain && frmMain->isVisible()) {
            shown.stop();
            std::printf("RUNNING\n");
            std::fflush(stdout);
        }
    });
    shown.start(20);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray buffer;
    const auto closeProgram = [] {
        if (frmMain)
            frmMain->close();
    };
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char chunk[256];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0) {
            input.setEnabled(false);
            closeProgram();
            return;
        }
        buffer.append(chunk, n);
        if (buffer.contains("quit\n"))
            closeProgram();
    });

    return app.Run(folder + QStringLiteral("/brelvantix"));
}
