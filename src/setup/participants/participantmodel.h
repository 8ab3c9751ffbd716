#pragma once
// The rows of a participant list as a table view shows them: forename, name,
// e-mail; the id of a row under IdRole. Read-only; replaced whole on reload.
#include "setup/participants/participantlist.h"

#include <QAbstractTableModel>

class ParticipantModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int IdRole = Qt::UserRole + 1;
    enum { cForename, cName, cEmail, cCount };

    explicit ParticipantModel(QObject* parent = nullptr);

    void setRows(QList<ParticipantRow> rows);
    const QList<ParticipantRow>& rows() const { return m_rows; }
    // The row of participant `id`, -1 when not listed.
    int rowOf(int id) const;
    int idAt(int row) const;
    void setHeaders(const QStringList& titles);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    // The ids of the given rows in display order, as a string drag object.
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

private:
    QList<ParticipantRow> m_rows;
    QStringList m_headers;
};
