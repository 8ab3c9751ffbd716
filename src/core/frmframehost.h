#pragma once
// A small modal window that hosts one game page for one game, so that the
// clocks can edit blinds, entered players or prizes while the game runs. The
// window drives its page:
//   SetID(id)   an id of 0 or less is refused with "ID darf nicht Null sein!";
//               otherwise the page loads the game.
//   OK          the page saves (ExitSheet); the window closes with OK only when
//               that succeeded, else it stays open with everything typed.
//   Escape      saves like OK, or discards like Cancel (set by the subclass).
//   Cancel      closes without saving.
// It opens centred on the primary monitor, never over a clock on a projector.
#include "iniform.h"

class QFrame;
class QPushButton;
class QVBoxLayout;
class TGamePage;

class TfrmFrameHost : public TIniForm {
    Q_OBJECT
public:
    void SetID(int ID);
    int Id() const { return FID_Game; }

    // Sets the game and shows the window modally; true when it closed with OK.
    // An id of 0 or less is refused (message) without showing the window.
    bool Edit(int gameId);

    void bbnOKClick();
    void bbnCancelClick();

    QFrame* pnlFrame = nullptr;
    QPushButton* bbnOK = nullptr;
    QPushButton* bbnCancel = nullptr; // only where Cancel is offered

protected:
    // escapeSaves: Escape works as OK (else as Cancel); withCancel: a Cancel button.
    TfrmFrameHost(QWidget* owner, bool escapeSaves, bool withCancel);

    // Puts the page on the panel; the window drives it from then on.
    void setPage(TGamePage* page);
    TGamePage* page() const { return m_page; }
    // Runs before the page is given a game: a window whose page shows program
    // options reads them here and passes them on.
    virtual void LoadPageOptions() {}

    void showEvent(QShowEvent* event) override;
    void reject() override;

    int FID_Game = -1;

private:
    TGamePage* m_page = nullptr;
    QVBoxLayout* m_panelLayout = nullptr;
    bool m_escapeSaves;
};
