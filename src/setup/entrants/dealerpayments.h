#pragma once
// The paid dealers of one game (DealersGame) with their salary (Payment.Salary,
// money shown with a decimal comma, empty for NULL). Saving makes the game's
// dealers and dealer payments exactly the given rows, in one transaction:
// missing DealersGame rows are added, rows of dealers no longer listed are
// removed with their salary payment; players' payments are never touched.
#include <QList>
#include <QString>
#include <optional>

class Db;

struct DealerRow {
    int dealerId = -1;
    QString preName;
    QString name;   // shortened when loaded so
    QString salary; // "80,00" or empty
};

class DealerPayments {
public:
    enum class SaveStatus { Saved, BadCell };
    struct SaveResult {
        SaveStatus status = SaveStatus::Saved;
        int badRow = -1;
        bool ok() const { return status == SaveStatus::Saved; }
    };

    explicit DealerPayments(Db& db) : m_db(db) {}

    // The game's dealers in the order they were added; family names shortened
    // to nameLength characters (FamilyName; -1: full).
    QList<DealerRow> load(int game, int nameLength);
    // One dealer of the master list, shortened the same way; nothing when the
    // id is negative or unknown.
    std::optional<DealerRow> lookup(int dealerId, int nameLength);
    // Throws DbError; nothing is written then.
    SaveResult save(int game, const QList<DealerRow>& rows);
    // Sum of the non-empty salaries in hundredths.
    static qint64 total(const QList<DealerRow>& rows);

private:
    Db& m_db;
};
