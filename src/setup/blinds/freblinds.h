#pragma once
// Page "Blinds-Struktur": the blind structure of one game in a grid. The rules
// live in BlindStructure; the page turns keys and buttons into its operations,
// loads the structure on SetID and saves it on ExitSheet. "Vorlage" puts in the
// preset structure, "Laden" a copy of another game's structure (both saved at once).
#include "core/gamepage.h"

class BlindStructure;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;
class QTimeEdit;

class TfreBlinds : public TGamePage {
    Q_OBJECT
public:
    explicit TfreBlinds(QWidget* TheOwner = nullptr);

    void LocalizeFrame() override;

    // Page protocol.
    void SetID(int NewID) override;
    // Saves the structure. False when it could not be saved (the message was
    // shown; the rows stay in the grid).
    bool ExitSheet() override;
    QString Caption() const override;
    int Id() const { return FID_Game; }

    void Load(int ID_Game);
    bool Save();

    BlindStructure* Model() const { return m_model; }
    // The focused grid row, -1 when none.
    int FocusedRow() const;

    // Buttons.
    void bbnInsertRowClick();
    void bbnDeleteRowClick();
    void bbnPreSetClick();
    void bbnLoadClick();
    void bbnChangeClick();
    // The copy after the picker closed with OK: the picker's game, or -1 when
    // it offers none.
    void CopyFrom(int ID_Game);

    QTableView* sgBlindList = nullptr;
    QTimeEdit* dtpBlindDefault = nullptr;
    QGroupBox* grpMultiSelect = nullptr;
    QPushButton* bbnLoad = nullptr;
    QPushButton* bbnPreSet = nullptr;
    QPushButton* bbnInsertRow = nullptr;
    QPushButton* bbnDeleteRow = nullptr;
    QPushButton* bbnChange = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillResStrings();
    void Report(int editResult);
    void MoveAfterEnter(int row, int column);

    QGroupBox* grpPresets = nullptr;
    QGroupBox* grpBlindLevel = nullptr;
    QLabel* lblBlindDefault = nullptr;
    BlindStructure* m_model = nullptr;
    int FID_Game = -1;
};
