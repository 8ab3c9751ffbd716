#pragma once
// The database page of the program options: the button that starts the
// database afresh, with its warning. The page holds no settings; whether the
// reset is allowed now and what it does are the window's business.
#include <QWidget>

class QAction;
class QGroupBox;
class QLabel;
class QPushButton;

class DatabasePage : public QWidget {
    Q_OBJECT
public:
    explicit DatabasePage(QWidget* parent = nullptr);

    void Localize();
    // Enables or disables the reset (its action and its button).
    void SetResetAllowed(bool allowed);
    bool ResetAllowed() const;

Q_SIGNALS:
    // The reset was triggered (by the button or the action).
    void resetRequested();

private:
    QGroupBox* grpDatabase;
    QAction* actDeleteDB;
    QPushButton* bbnDeleteDB;
    QLabel* lblDeleteDB;
};
