#pragma once
// "Turnier-Serien bearbeiten": the list of tournament series, to add, rename
// and delete. New rows are stored when the window closes (or before sorting);
// rows left without a name are dropped. A rename is stored when the cell
// edit ends. Deleting asks first and takes the series from its tournaments.
// Database errors are shown ("Serie") and the list is loaded again.
#include "core/poform.h"

#include <QList>

class QGroupBox;
class QPushButton;
class QTableWidget;
struct SeriesEntry;

class TfrmSeries : public TPoForm {
    Q_OBJECT
public:
    explicit TfrmSeries(QWidget* AOwner = nullptr);
    ~TfrmSeries() override;

    void LocalizeForm() override;

    void LoadStrGrid();
    // Stores the new rows with a name; false when that failed (message shown).
    bool SaveFilter();
    void bbnInsertRowClick();
    void bbnDeleteRowClick();
    void sgSeriesHeaderClick(int section);
    void sgSeriesEditingDone(int row);
    bool Descending() const { return m_descending; }

    // The rows as the grid holds them (id -1: not stored yet).
    QList<SeriesEntry> Entries() const;

    QTableWidget* sgSeries = nullptr;
    QGroupBox* grpSeries = nullptr;
    QPushButton* bbnInsertRow = nullptr;
    QPushButton* bbnDeleteRow = nullptr;
    QPushButton* bbnOK = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void FillResStrings();
    void ShowEntries(const QList<SeriesEntry>& entries);
    void ReportError(const QString& text);
    bool m_descending = false;
    bool m_filling = false;
};

extern TfrmSeries* frmSeries;
