#pragma once
// The picker beside a game's list of players or dealers: the master list
// without the participants already in the game (Filter), searchable and
// sortable like the editor. Participants are chosen by a double click (one id,
// OnSelectId), the select button (the selected ids in list order,
// OnSelectButton) or by dragging the selected rows onto the host's list (a
// string drag object with the ids in list order). The picker never writes to
// the game; the host enters the chosen ones, sets Filter and reloads it.
// Insert adds a participant to the master list only.
#include "setup/participants/participantframebase.h"

#include <QStringList>

class TfreSelectParticipant : public ParticipantFrameBase {
    Q_OBJECT
public:
    explicit TfreSelectParticipant(QWidget* TheOwner = nullptr);

    void LocalizeFrame() override;

    // The ids to hide, joined by ","; setting it does not reload.
    QString Filter() const { return FFilter; }
    void SetFilter(const QString& filter) { FFilter = filter; }

    int SelectedParticipant() const { return FID_Participant; }

    void ParticipantSelect();
    void bbnSelectClick();
    void bbnNewParticipantClick();
    // The ids a drag starting now carries (the selected rows in list order);
    // like a drag start it moves FActParticipant past the focused row.
    QStringList DragIds();

    QPushButton* bbnSelect = nullptr;

Q_SIGNALS:
    void OnSelectId(QObject* Sender, int id);
    void OnSelectButton(QObject* Sender, const QStringList& slID);

protected:
    QList<int> HiddenIds() const override;
    bool EmailSorts() const override { return false; }
    void AfterLoad(bool activeFound) override;
    void SelectionChanged() override;
    void StartDrag() override;

private:
    void FillResStrings();
    QString FFilter;
    int FID_Participant = -1;
};
