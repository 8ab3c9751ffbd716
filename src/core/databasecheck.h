#pragma once
// What start-up finds in an existing database file before it writes a byte:
// the file is read on a read-only connection, SQLite's quick check runs over
// every page, and every table and column the program's statements use must be
// there. Tables and columns the program does not know (a newer version's) are
// fine. The file's bytes stay as they were whatever the verdict; side files
// the read-only reader had to make (an empty "-wal", the "-shm") are removed
// again.
//
//   a file this program made                 -> Sound
//   random bytes over a table's page         -> Damaged  "database disk image is malformed"
//   a text file named brelvantix.sqlite      -> Damaged  "file is not a database"
//   no table Seats                           -> Foreign  "Tabelle Seats fehlt"
//   Games without the column ReBuyCount      -> Foreign  "Tabelle Games: Spalte ReBuyCount fehlt"
//   a file another program holds locked      -> Unreadable "database is locked"
#include <QString>

class DatabaseCheck {
public:
    enum class Verdict {
        Sound,      // the program may open it for writing
        Damaged,    // SQLite finds the file damaged or no database at all
        Foreign,    // a database, but not one this program can work on
        Unreadable, // it could not be read (locked, no permission); nothing is known
    };

    Verdict verdict = Verdict::Sound;
    QString detail; // what is wrong, in the user's words where the program has them

    bool sound() const { return verdict == Verdict::Sound; }
    // The text shown to the user for `file`; empty for a sound file.
    QString Message(const QString& file) const;

    // Checks an existing, non-empty file.
    static DatabaseCheck Run(const QString& file);
};
