#pragma once
// The editor of a master list (players or dealers): search, sort, insert a
// participant from the search fields, edit the focused one in the same fields,
// delete the selected ones unless one is still used by a tournament. Every
// change is written at once. OK removes participants without any name who are
// not used, and raises OnOK.
#include "setup/participants/participantframebase.h"

class TfreParticipant : public ParticipantFrameBase {
    Q_OBJECT
public:
    explicit TfreParticipant(QWidget* TheOwner = nullptr);

    void LocalizeFrame() override;

    // Prepares the panel and loads the list.
    void FrameShow();
    void RefreshDB() override;
    void ResetEdit();
    bool EditModus() const { return m_editModus; }
    int EditedId() const { return FID_Edit; }

    void bbnEditClick();
    void bbnNewParticipantClick();
    void bbnDeleteClick();
    void bbnOKClick();

    QPushButton* bbnEdit = nullptr;
    QPushButton* bbnDelete = nullptr;
    QPushButton* bbnOK = nullptr;

Q_SIGNALS:
    void OnOK(QObject* Sender);

protected:
    bool SearchesOnEdit() const override { return !m_editModus; }
    void AfterLoad(bool activeFound) override;
    void SelectionChanged() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillResStrings();
    void SetEditButtons();
    int FID_Edit = -1;
    bool m_editModus = false;
};
