#pragma once
// Page "Turnier-Daten" of the game settings window: name, date, series, chips
// and prices of buy-in, rebuy and add-on, prize display and prizes or points.
// Here a game comes into being ("Blanko" + "Sichern", or a copy of a template
// with "Vorlage") or another one is opened ("Öffnen"); an existing game is
// saved whenever the page is left.
#include "core/gamepage.h"
#include "setup/games/gamestore.h"

#include <QDate>
#include <functional>

class OptionalDateEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class TfreSettings : public TGamePage {
    Q_OBJECT
public:
    enum TStatusSettingsOptions { soGameBlank = 0, soGameNew = 1, soGameNewFirst = 2, soEditDbase = 3 };
    // Rows and columns of the chips-and-prices grid.
    enum ChipsRow { crBuyIn, crReBuy, crAddOn };
    enum ChipsColumn { ccPrice, ccChips, ccStats };

    explicit TfreSettings(QWidget* TheOwner = nullptr);

    void LocalizeFrame() override;

    // Page protocol. SetID with an id of 0 or less shows no game: an empty
    // page for a new one when FNewGame is set, else a blank page. SetID
    // clears FNewGame: it holds for the one SetID that follows.
    void SetID(int ID) override;
    // Saves the shown game. False when it could not be saved (a message told
    // the user why); the page then keeps everything typed.
    bool ExitSheet() override;
    QString Caption() const override;
    int GetID() const { return FID_Game; }
    bool FNewGame = false;
    TStatusSettingsOptions Status() const { return FStatus; }

    // The single-table set has no prize table.
    void SetPriceTableVisible(bool visible);

    // Button handlers; "Öffnen" and "Vorlage" ask frmGames for the game and
    // then call OpenGame / LoadNewCopy.
    void bbnGameNewClick();
    void bbnGameNewCopyClick();
    void bbnGameOpenClick();
    void bbnGameSaveClick();
    void OpenGame(int id);
    void LoadNewCopy(int id);

    // Today's date (tests set a fixed one).
    std::function<QDate()> Today = [] { return QDate::currentDate(); };

    QLineEdit* edtGameName = nullptr;
    OptionalDateEdit* detDate = nullptr;
    QComboBox* cbxRankingFilter = nullptr;
    QTableWidget* sgChipsCount = nullptr;
    QGroupBox* grpPriceTable = nullptr;
    QCheckBox* cbxShowPrices = nullptr;
    QRadioButton* rbPoints = nullptr;
    QRadioButton* rbPrice = nullptr;
    QPushButton* bbnGameOpen = nullptr;
    QPushButton* bbnGameNew = nullptr;
    QPushButton* bbnGameNewCopy = nullptr;
    QPushButton* bbnGameSave = nullptr;

    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);

private:
    void Load();
    void UpdateSettingsDlg();
    void FillComboFilter();
    void FillResStrings();
    void ClearCells();
    // Empties name, grid, date and series text (the series list stays).
    void ClearFields();
    void actShowPricesUpdate();
    GameData CollectData() const;
    void ShowMandatoryField();
    void MoveAfterEnter();

    QLabel* lblGameName = nullptr;
    QLabel* lblDate = nullptr;
    QLabel* lblRankingFilter = nullptr;
    QGroupBox* grpChipsCount = nullptr;
    QGroupBox* grpGameNew = nullptr;

    int FID_Game = -1;
    TStatusSettingsOptions FStatus = soGameBlank;
    bool m_filling = false;
    bool m_gridEdited = false;
};
