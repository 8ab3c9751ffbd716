#pragma once
// The data module: owns the one database connection. Creates the database file
// with its tables and first-run rows when it is missing or empty, then checks it
// (DatabaseCheck) and connects only to a sound file of this program.
#include "db.h"

#include <QObject>
#include <functional>
#include <QString>

constexpr int csPresetBlindsID = 999999999;
constexpr int csPresetSettingsID = 1;

enum TMailLayout { mlConfirm = 0, mlCancel = 1, mlFree = 2 };
enum TsoOptions { Player = 0, PlayDealer = 1, Dealer = 2, blank = 3 };

class TdmBrelvantix : public QObject {
    Q_OBJECT
public:
    // Runs DataModuleCreate for the database file in pnDatabase.
    explicit TdmBrelvantix(QObject* owner = nullptr);
    // For tests and tools: a data module on an explicit file.
    TdmBrelvantix(const QString& databaseFile, QObject* owner);
    ~TdmBrelvantix() override;

    Db& db() { return m_db; }
    QString databaseFile() const { return m_file; }

    static bool DatabaseExist(const QString& Dateipfad);
    // Creates the file with all tables and first-run rows. A failure leaves no
    // file behind and is reported as "Fehler: <text>". Returns success.
    bool CreateDatabase();
    // Writes all tables and first-run rows into `file` (which must not exist)
    // on a connection of its own, consulting createStatementHook. Throws
    // DbError; the caller removes a half-made file.
    static void BuildDatabaseFile(const QString& file);
    // Checks the file without writing to it, then connects. A damaged file or
    // one of another layout is named in a message and stays unconnected and
    // untouched; a file that takes no writes is named once and used for
    // reading; any other failure is reported as "Fehler: <text>".
    bool ConnectDatabase();
    void DisconnectDatabase();

    // Tests: consulted with every statement of CreateDatabase (may throw DbError).
    static inline std::function<void(const QString&)> createStatementHook;

private:
    void DataModuleCreate();
    Db m_db;
    QString m_file;
};

extern TdmBrelvantix* dmBrelvantix;
