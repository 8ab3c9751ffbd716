#pragma once
// The sounds the clocks can play, as table Sounds lists them (display name and
// file), plus the files the INI names that have no row there: such a file is
// offered under its own file name, so choosing nothing never changes what a
// clock plays.
#include <QList>
#include <QString>
#include <QStringList>

class Db;

class SoundCatalogue {
public:
    // The rows of table Sounds in table order. Throws DbError.
    void Load(Db& db);
    void Clear() { m_entries.clear(); }

    // The name shown for a file: the row's name, else the file name itself
    // (which is then added as an entry of its own); "" for "".
    QString NameFor(const QString& file);
    // The file of a shown name ("" when there is none).
    QString FileOf(const QString& name) const;
    // Every name, in table order, then the files without a row.
    QStringList Names() const;

private:
    struct Entry {
        QString name;
        QString file;
    };
    QList<Entry> m_entries;
};
