#pragma once
#include "core/poform.h"

class QLabel;
class QPushButton;

// Program name, copyright and version, shown modally from the main window.
class TfrmAbout : public TPoForm {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* owner = nullptr);

    QPushButton* bbnOk = nullptr;
    QLabel* imgProgIcon = nullptr;
    QLabel* lblProgName = nullptr;
    QLabel* lblProgCopyRight = nullptr;
    QLabel* lblProgVersion = nullptr;
    QLabel* lblRights = nullptr;

    void LocalizeForm() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
};

// What the program's version resource carries.
namespace VersionInfo {
QString ProductName();
QString LegalCopyright();
QString ProductVersion(); // a pattern with %0:s for the file version
QString FileVersion();
}

extern TfrmAbout* frmAbout;
