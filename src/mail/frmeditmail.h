#pragma once
// The dialog that makes a new player of the master list from a registration
// mail, or corrects an existing one: row "E-Mail" shows what the mail says,
// row "Spieler" what is saved ("Kopiere" takes the mail's value of the
// current column). "Sichern" writes row "Spieler" and closes with OK; a new
// player's id is then in ID_Player. "Abbruch" and Escape save nothing.
#include "core/poform.h"

#include <QString>

class QPushButton;
class QTableWidget;

class TfrmEditMail : public TPoForm {
    Q_OBJECT
public:
    explicit TfrmEditMail(QWidget* AOwner = nullptr);
    ~TfrmEditMail() override;

    void LocalizeForm() override;

    // true: a new player is made; false: ID_Player is corrected.
    void SetNewPlayer(bool bNewPlayer);
    bool NewPlayer() const { return FNewPlayer; }

    int ID_Player = 0;
    QString Forname;
    QString Name;
    QString EMail;

    // Fills both rows (what FormShow does when the dialog opens).
    void FormShow();
    // Copies the mail's value of the current column into row "Spieler".
    void bbnResetClick();
    // Saves row "Spieler"; closes with OK, or shows the database's message
    // and stays open.
    void bbnSaveClick();

    // The values of row "Spieler" (column 0 forename, 1 name, 2 address).
    QString PlayerValue(int column) const;
    void SetPlayerValue(int column, const QString& value);

    QTableWidget* sgMailData = nullptr;
    QPushButton* bbnSave = nullptr;
    QPushButton* bbnCancel = nullptr;
    QPushButton* bbnReset = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillResStrings();
    void SetCell(int row, int column, const QString& text, bool editable);
    bool FNewPlayer = false;
};

extern TfrmEditMail* frmEditMail;
