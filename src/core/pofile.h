#pragma once
// Reads a gettext .po file: msgctxt, msgid and msgstr with their multi-line
// continuations and C escapes. Fuzzy and obsolete entries, the header entry and
// untranslated entries are left out.
#include <QList>
#include <QString>

class PoFile {
public:
    struct Entry {
        QString context; // msgctxt; empty when the entry has none
        QString msgid;
        QString msgstr;  // for plural entries the first form
    };

    PoFile() = default;
    static PoFile fromText(const QString& text);
    // A missing or unreadable file gives no entries and ok = false.
    static PoFile fromFile(const QString& fileName, bool* ok = nullptr);

    const QList<Entry>& entries() const { return m_entries; }

    // The text of a quoted .po string ("..." with C escapes), without the quotes.
    static QString unquote(QStringView quoted);

private:
    QList<Entry> m_entries;
};
