#pragma once
// Commands of the web remote that a clock could not store, collected in one
// window that never blocks the director: the first failure shows it (without
// taking the focus from the clock), later ones are added to its list with
// their times, and the count says how many there are. The phone has been
// answered with an error for each of them already. Closing the window clears
// the list; the next failure shows it again.
#include "core/poform.h"

#include <QStringList>
#include <QTime>

class QLabel;
class QListWidget;
class QPushButton;

class TfrmRemoteNotice : public TPoForm {
    Q_OBJECT
public:
    explicit TfrmRemoteNotice(QWidget* owner = nullptr);

    QLabel* lblCount = nullptr;
    QListWidget* lstMessages = nullptr;
    QPushButton* bbnClose = nullptr;

    // Adds one failure ("hh:mm:ss  message") and shows the window.
    void Add(const QString& message, const QTime& at = QTime::currentTime());
    // A clock's OnClientFailure: Add(message) at the current time.
    void OnClientFailure(QObject* Sender, const QString& message);
    // Failures listed now.
    int Count() const;
    // The listed lines, oldest first.
    QStringList Lines() const;

    void LocalizeForm() override;

    // Closing (the button, the window's close box, Esc) clears the list.
    void done(int result) override;
};
