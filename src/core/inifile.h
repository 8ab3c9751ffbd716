#pragma once
// The program's INI file: sections "[name]" with "key=value" lines.
//
// Section and key names are kept exactly as written (spaces included) and are
// matched without regard to case. Everything the program does not touch - other
// owners' sections, comments, blank lines - is written back unchanged. Values
// that do not parse as the type asked for read as the caller's default. Saving
// replaces the file atomically.
#include "constants.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class IniFile {
public:
    // Reads `fileName` when it exists; a missing or unreadable file reads as empty.
    explicit IniFile(const QString& fileName);

    QString fileName() const { return m_fileName; }

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    // The section names in file order, and the keys of one section in file order.
    QStringList Sections() const;
    QStringList Keys(const QString& section) const;

    // The trimmed text after "=", or nothing when the key is missing.
    std::optional<QString> rawValue(const QString& section, const QString& key) const;

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // Decimal, "$" or "0x" hexadecimal; anything else (or a missing key) gives def.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    // A colour name (clLime) or a number; anything else gives def.
    TColor ReadColor(const QString& section, const QString& key, TColor def) const;

    // Changes the value in place (the existing key keeps its spelling) or appends
    // the key to its section, creating the section at the end of the file.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void WriteColor(const QString& section, const QString& key, TColor value);

    void DeleteKey(const QString& section, const QString& key);
    void EraseSection(const QString& section);

    // Writes the whole file atomically. On failure the old file stays as it was
    // and errorString() tells why.
    bool UpdateFile();
    QString errorString() const { return m_error; }

    // The file's text as UpdateFile would write it.
    QString toText() const;

    // What the user is told after a failed UpdateFile: "Änderungen konnten
    // nicht gespeichert werden: <file name>" and the reason on the next line.
    QString failureMessage() const;

private:
    struct Line {
        QString key;   // empty for comments, blank lines and anything else kept verbatim
        QString value;
        QString raw;
    };
    struct Section {
        QString name;
        QList<Line> lines;
        bool added = false; // created by this program run, not read from the file
    };

    void parse(const QString& text);
    // Index of the first section of that name (case-insensitive); -1 when none.
    int sectionIndex(const QString& name) const;
    const Section* findSection(const QString& name) const;
    Section* findSection(const QString& name);
    static int findKey(const Section& s, const QString& key);

    QString m_fileName;
    QList<Line> m_preamble; // lines before the first section
    QList<Section> m_sections;
    QString m_error;
};
