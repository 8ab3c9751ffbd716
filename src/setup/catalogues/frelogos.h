#pragma once
// The logo page of the game settings window: the catalogue logos on the left
// (without the chosen one), the game's logo on the right. A double click on a
// catalogue logo chooses it (the previous choice returns to the catalogue); a
// double click on the name field removes the choice. Leaving the page
// (ExitSheet) stores the choice in table LogosGame.
#include "core/gamepage.h"

class CatalogueListView;
class PictureBox;
class QGroupBox;
class QLineEdit;

class TfreLogos : public TGamePage {
    Q_OBJECT
public:
    explicit TfreLogos(QWidget* TheOwner = nullptr);

    void LocalizeFrame() override;

    void SetID(int ID) override;
    // Saves; false (with a message, the page as it was) when that failed.
    bool ExitSheet() override;
    QString Caption() const override;
    int Id() const { return FID_Game; }
    int SelectedLogo() const { return FID_LogoSelected; }

    CatalogueListView* vtLogos = nullptr;
    PictureBox* imgDBChip = nullptr;
    QLineEdit* edtSelectedLogo = nullptr;
    PictureBox* imgSelectedLogo = nullptr;
    QGroupBox *grpAllLogos = nullptr, *grpSelectedLogo = nullptr;

    void LoadSelectedLogo();
    void RefreshDB();
    void LogoSelect();
    void InsertLogo(int ID_Logo);
    void DeleteLogo();
    bool Save();
    void HeaderClick(int column);
    void ShowImage();
    void ShowDBImage();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillResStrings();
    int FID_Game = -1;
    int FID_LogoSelected = -1;
    int FActLogo = -1;
    bool FOrderDesc = false;
};
