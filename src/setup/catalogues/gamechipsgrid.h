#pragma once
// The list of a game's chips shared by the chips page and the chip display
// dialog: row number, chip value, hidden chip id and a "show" check box.
// Optionally takes chip ids dropped on it (TStringsDragObject).
#include "setup/catalogues/gamechipsstore.h"

#include <QTableWidget>
#include <functional>

class GameChipsGrid : public QTableWidget {
    Q_OBJECT
public:
    enum { colNumber, colValue, colId, colShow };
    explicit GameChipsGrid(QWidget* parent = nullptr);

    void LocalizeTitles();
    void SetChips(const QList<GameChip>& chips);
    QList<GameChip> Chips() const;
    // Inserts a chip at row `at` (appends for at < 0 or beyond the end).
    int InsertChip(int at, const GameChip& chip);
    int RowOf(int chipId) const;
    int IdAt(int row) const;
    QList<int> Ids() const;
    void SetShown(int row, bool shown);
    bool Shown(int row) const;

    // Drops: `CanDrop` decides whether the dragged ids are taken, `OnDrop` takes them.
    std::function<bool(const QStringList& ids)> CanDrop;
    std::function<void(const QStringList& ids)> OnDrop;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Renumber();
    bool Accepts(const QMimeData* data) const;
};
