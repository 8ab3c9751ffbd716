#pragma once
// What the master-list editor and the participant picker share: the list of
// one master table (forename, name, e-mail; multi-select, sorting by a header
// click), the three search fields above it that filter by substrings and hold
// the data of a new participant, and the Reset and Insert buttons. The host
// chooses the table with Configure before the first load.
#include "core/poframe.h"
#include "setup/participants/participantlist.h"

#include <QList>
#include <QString>
#include <memory>

class ParticipantModel;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QTableView;
class QTableWidget;

class ParticipantFrameBase : public TPoFrame {
    Q_OBJECT
public:
    explicit ParticipantFrameBase(QWidget* TheOwner = nullptr);
    ~ParticipantFrameBase() override;

    // Players or dealers; sets the participant word of captions and messages.
    void Configure(ParticipantKind kind);
    ParticipantKind Kind() const { return m_kind; }
    QString ParticipantWord() const;

    // Reloads the whole table in the current order (a search is dropped; the
    // search texts stay). Reports a database error and keeps the list.
    virtual void RefreshDB();
    // Filters by the non-empty search fields; nothing when all are empty.
    void FindParticipant();

    // Search fields: 0 forename, 1 name, 2 e-mail.
    QString SearchText(int column) const;
    // Sets a field as typing does (a search may follow).
    void SetSearchText(int column, const QString& text);
    void ClearSearchTexts();

    ParticipantList::Order Order() const { return FOrder; }
    // A click on the header of list column 0 (forename), 1 (name) or 2 (e-mail).
    void HeaderClick(int column);

    // List access for hosts and tests.
    int RowCount() const;
    int IdAt(int row) const;
    QList<int> ListedIds() const;
    // The ids of the selected rows in list order.
    QList<int> SelectedIds() const;
    int FocusedRow() const;
    void SelectRows(const QList<int>& rows);

    // Asks and inserts a participant from the search fields; true when inserted.
    bool InsertFromSearchFields();

    QTableView* vtParticipant = nullptr;
    QTableWidget* sgSearchParam = nullptr;
    QGroupBox* grpSearch = nullptr;
    QPushButton* bbnReset = nullptr;
    QPushButton* bbnNewParticipant = nullptr;
    // The id to focus and select when the list is next filled; -1 none.
    int FActParticipant = -1;

protected:
    // Ids the list leaves out (the picker's filter).
    virtual QList<int> HiddenIds() const { return {}; }
    // Whether a finished edit of a search field searches.
    virtual bool SearchesOnEdit() const { return true; }
    virtual bool EmailSorts() const { return true; }
    // After the list was filled: whether FActParticipant was found.
    virtual void AfterLoad(bool activeFound) { Q_UNUSED(activeFound); }
    virtual void SelectionChanged() {}
    // A drag of the selected rows is about to start.
    virtual void StartDrag() {}
    // Buttons the subclass adds to the search box, right of Reset and Insert.
    QHBoxLayout* ButtonRow() const { return m_buttons; }
    // The id of the row after the focused one; -1 when none.
    int FollowingId() const;
    void FillBaseStrings();
    ParticipantList& List() { return *m_list; }
    ParticipantModel* Model() const { return m_model; }
    bool HasSearchText() const;
    void ShowRows(const QList<ParticipantRow>& rows);
    // Sets a field without searching.
    void SetSearchTextSilently(int column, const QString& text);

    ParticipantList::Order FOrder = ParticipantList::Order::PreNameAsc;

private:
    ParticipantKind m_kind = ParticipantKind::Players;
    std::unique_ptr<ParticipantList> m_list;
    ParticipantModel* m_model = nullptr;
    QHBoxLayout* m_buttons = nullptr;
};
