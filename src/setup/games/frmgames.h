#pragma once
// The modal tournament picker window: the list with "Auswahl" and "Abbruch".
// The caller sets MainID and SingleID (the games of the open sets, left out of
// the list), shows the window modally and reads ID (-1 after "Abbruch").
#include "core/poform.h"

#include <QRect>

class QPushButton;
class TfreGames;

class TfrmGames : public TPoForm {
    Q_OBJECT
public:
    explicit TfrmGames(QWidget* AOwner = nullptr);
    ~TfrmGames() override;

    void LocalizeForm() override;

    int ID() const { return FSelectedID; }
    int MainID = -1;
    int SingleID = -1;

    TfreGames* freGamesSelect = nullptr;
    QPushButton* bbnSelect = nullptr;
    QPushButton* bbnCancel = nullptr;

    void bbnSelectClick();
    void bbnCancelClick();

    // Where the window opens: its size centred in the screen's work area.
    static QRect CentredGeometry(const QSize& size, const QRect& screenArea);

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void FormShow();
    void FillResStrings();
    int FSelectedID = -1;
};

extern TfrmGames* frmGames;
