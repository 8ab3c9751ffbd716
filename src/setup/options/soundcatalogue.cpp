/*
 * Keeps an ordered list of display-name and file pairs filled from table Sounds. NameFor and
 * FileOf search it linearly and the first match wins. NameFor appends a file the table lacks under
 * its own name, so FileOf later maps that name back to the same file.
 */
#include "setup/options/soundcatalogue.h"

#include "core/db.h"

#include <QSqlRecord>

void SoundCatalogue::Load(Db& db)
{
    // Reloading also drops the entries that NameFor appended.
    m_entries.clear();
    for (const QSqlRecord& r : db.rows(QStringLiteral("SELECT Name, File FROM Sounds ORDER BY ID_Sound")))
        m_entries.append({r.value(0).toString(), r.value(1).toString()});
}

QString SoundCatalogue::NameFor(const QString& file)
{
    if (file.isEmpty())
        return QString();
    for (const Entry& e : m_entries)
        if (e.file == file)
            return e.name;
    m_entries.append({file, file});
    return file;
}

QString SoundCatalogue::FileOf(const QString& name) const
{
    for (const Entry& e : m_entries)
        if (e.name == name)
            return e.file;
    return QString();
}

QStringList SoundCatalogue::Names() const
{
    QStringList names;
    for (const Entry& e : m_entries)
        names << e.name;
    return names;
}
