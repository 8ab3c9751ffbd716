#pragma once
// A small modal window that hosts one page frame for one game, so that the
// clocks can edit blinds, entered players or prizes while the game runs. The
// window owns the protocol; the subclass passes it on to its frame:
//   SetID(id)   an id of 0 or less is refused with "ID darf nicht Null sein!";
//               otherwise the frame loads the game.
//   OK          the frame saves (ExitSheet); the window closes with OK only when
//               that succeeded, else it stays open with everything typed.
//   Escape      saves like OK, or discards like Cancel (set by the subclass).
//   Cancel      closes without saving.
// It opens centred on the primary monitor, never over a clock on a projector.
#include "iniform.h"

class QFrame;
class QPushButton;
class QVBoxLayout;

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

    // The frame's part of the protocol.
    virtual void FrameSetID(int ID) = 0;
    virtual bool FrameExitSheet() = 0;
    // Puts the frame on the panel.
    void setFrame(QWidget* frame);
    QWidget* frame() const { return m_frame; }

    void showEvent(QShowEvent* event) override;
    void reject() override;

    int FID_Game = -1;

private:
    QWidget* m_frame = nullptr;
    QVBoxLayout* m_panelLayout = nullptr;
    bool m_escapeSaves;
};
