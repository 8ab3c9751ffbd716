#pragma once
// A modal window around the master-list editor of one kind of participant.
// OK, Escape and the window manager's close all run the editor's OK path
// (clean-up of nameless participants), then the window closes.
#include "core/poform.h"
#include "setup/participants/participantlist.h"

#include <QCloseEvent>

class TfreParticipant;

class TfrmParticipantsAll : public TPoForm {
    Q_OBJECT
public:
    TfrmParticipantsAll(ParticipantKind kind, QWidget* AOwner = nullptr);

    void LocalizeForm() override;
    TfreParticipant* Frame() const { return m_frame; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void OnOk();
    TfreParticipant* m_frame = nullptr;
    ParticipantKind m_kind;
    bool m_closing = false;
};
