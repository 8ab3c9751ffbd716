#pragma once
// The update page of the program options: the version running, the version
// offered, what is new in it, and the buttons to download and to install it.
// The page holds no settings; what the updater offers, and whether a download
// or the installation is allowed now, are the window's business.
#include <QWidget>

class QAction;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class UpdatePage : public QWidget {
    Q_OBJECT
public:
    explicit UpdatePage(QWidget* parent = nullptr);

    void Localize();
    void ShowAppVersion(const QString& version);
    void ShowRepoVersion(const QString& version);
    // What is new in the version offered.
    void ShowNotes(const QString& text);
    // Enables or disables the download and the installation.
    void SetAllowed(bool download, bool install);
    bool InstallAllowed() const;

Q_SIGNALS:
    void downloadRequested();
    void installRequested();

private:
    QLabel *lblAppVersion, *lblRepoVersion;
    QPlainTextEdit* mmoWhatsNew;
    QAction *actDownload, *actUpdateApp;
    QPushButton *bbnDownload, *bbnUpdateApp;
};
