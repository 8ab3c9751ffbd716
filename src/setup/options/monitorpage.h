#pragma once
// The monitor page of the program options: one choice per connected screen
// ("Bildschirm 2 (1280 x 1024)") for the screen the clocks open on, and a
// button to list the screens again. Moving the clocks is the window's business
// (monitorChosen).
#include <QWidget>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class TIniForm;

class MonitorPage : public QWidget {
    Q_OBJECT
public:
    explicit MonitorPage(QWidget* parent = nullptr);

    void Localize();
    // Lists the screens connected now and checks the monitor of `settings`; a
    // monitor no longer connected falls back to the first, in `settings` too.
    void Load(TIniForm& settings);
    // Writes the checked monitor into `settings` (unchanged when none is checked).
    void Save(TIniForm& settings) const;

Q_SIGNALS:
    // The director chose the screen with this index.
    void monitorChosen(int index);
    // The update button pressed: the window lists the screens again.
    void refreshRequested();

private:
    QGroupBox* grpMonitors;
    QButtonGroup* monitorButtons;
    QPushButton* bbnUpdate;
};
