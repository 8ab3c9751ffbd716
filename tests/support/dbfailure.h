#pragma once
// Makes the program's database fail for real, the ways a room sees it fail:
//   Locked        another program holds the write lock (BEGIN IMMEDIATE on a
//                 connection of its own); every write gives up after the busy wait
//   ReadOnly      the file takes no writes ("attempt to write a readonly database")
//   TriggerRaises every insert, update and delete on `table` is refused by a trigger
//   CommitFails   writes to `table` work, the commit does not (a deferred foreign key)
//   TableMissing  `table` is gone (renamed away by another connection)
//   TableDamaged  `table`'s root page is an index page: reading or writing its rows
//                 says "database disk image is malformed"
//   PageDamaged   a leaf page in the middle of `table` is overwritten in the file
//                 while it is open: a read in the table's order gets the rows of
//                 the pages before it, then "database disk image is malformed"
//                 (the table must span at least three leaf pages)
// The failure holds from construction until release() or destruction, which
// leave the file as it was before.
//
//   DbFailure fail(db, DbFailure::Locked);
//   ... the operation, its message, the unchanged rows ...
//   fail.release();
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class Db;

class DbFailure {
public:
    enum Kind { None, Locked, ReadOnly, TriggerRaises, CommitFails, TableMissing, TableDamaged, PageDamaged };

    DbFailure(Db& db, Kind kind, const QString& table = QStringLiteral("PlayersGame"));
    ~DbFailure();
    DbFailure(const DbFailure&) = delete;
    DbFailure& operator=(const DbFailure&) = delete;

    void release();
    bool armed() const { return m_armed; }

    // Row names for tests: "locked", "read-only", ...
    static QString name(Kind kind);
    static Kind fromName(const QString& name);
    // The failures a write can meet (a table that is gone or damaged is a failure of reading too).
    static QList<Kind> writeFailures() { return {Locked, ReadOnly, TriggerRaises, CommitFails}; }

private:
    void other(const QString& sql);
    // Points the table's entry in the schema at another page, on the other
    // connection, and makes every connection read the schema again.
    void pointTableAt(int page);
    void closeOther();
    // Writes `bytes` into the file at page `page` and makes every connection
    // read its pages from the file again.
    void writePage(int page, const QByteArray& bytes);

    Db& m_db;
    Kind m_kind;
    QString m_table;
    QString m_connection;
    bool m_armed = false;
    int m_rootPage = 0;
    int m_page = 0;          // the damaged page and what it held
    QByteArray m_pageBytes;
};
