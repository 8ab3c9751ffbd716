/*
 * Holds an INI file in memory as lines, kept in a preamble and a list of sections. Each line keeps
 * its verbatim text and, for key lines, the trimmed key and value. The constructor decodes and
 * parses the file once. Reads find the first matching section and key without regard to case and
 * convert the value, falling back to the caller's default. Writes replace a line's raw text or
 * insert a new line. toText joins the raw texts again, and UpdateFile saves that text in one piece
 * as UTF-8.
 */
#include "inifile.h"

#include "colors.h"
#include "failuremessage.h"
#include "wholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {
// Accepts an optional sign, then "$" or "0x" for hexadecimal, then only digits of that base.
// "-$1F" gives -31 and " 12 " gives 12, while "1 2", "-" or "0x" fail.
bool parseInteger(const QString& text, qint64& out)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negative = true;
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1Char('+'))) {
        t.remove(0, 1);
    }
    int base = 10;
    if (t.startsWith(QLatin1Char('$'))) {
        base = 16;
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t.remove(0, 2);
    }
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (!(base == 16 ? QStringLiteral("0123456789abcdefABCDEF").contains(c) : c.isDigit()) || c.unicode() > 127)
            return false;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok, base);
    if (!ok)
        return false;
    out = negative ? -v : v;
    return true;
}

// A line break in a value would split it over several file lines on saving, so each CR or LF
// becomes a space.
QString oneLine(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}
}

IniFile::IniFile(const QString& fileName) : m_fileName(fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = f.readAll();
    auto decoder = QStringDecoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    // Bytes that are not valid UTF-8 are read as Latin-1, which maps each byte to one character.
    if (decoder.hasError())
        text = QString::fromLatin1(bytes); // a file written by an older tool in a code page
    // A leading byte order mark would otherwise stick to the first line and keep a "[" header from
    // being recognised.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    parse(text);
}

void IniFile::parse(const QString& text)
{
    // Lines go to the preamble until the first section header, and from then on to the most recent
    // section.
    QList<Line>* target = &m_preamble;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString raw = lines.at(i);
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        // split gives an empty last element after a trailing newline. Dropping it keeps toText
        // from adding one more blank line on every save.
        if (i == lines.size() - 1 && raw.isEmpty())
            break; // the final line break
        const QString t = raw.trimmed();
        // Only the brackets are cut, so "[ Main ]" names the section " Main ". A repeated name
        // makes a second section that lookups never reach.
        if (t.size() >= 2 && t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            m_sections.append(Section{t.mid(1, t.size() - 2), {}, false});
            target = &m_sections.last().lines;
            continue;
        }
        Line line;
        line.raw = raw;
        const int eq = t.indexOf(QLatin1Char('='));
        // Comments, lines without "=" and lines starting with "=" keep an empty key and are
        // written back only through raw.
        if (!t.startsWith(QLatin1Char(';')) && !t.startsWith(QLatin1Char('#')) && eq > 0) {
            line.key = t.left(eq).trimmed();
            line.value = t.mid(eq + 1).trimmed();
        }
        target->append(line);
    }
}

int IniFile::sectionIndex(const QString& name) const
{
    for (int i = 0; i < m_sections.size(); ++i)
        if (m_sections.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const IniFile::Section* IniFile::findSection(const QString& name) const
{
    const int i = sectionIndex(name);
    return i < 0 ? nullptr : &m_sections.at(i);
}

IniFile::Section* IniFile::findSection(const QString& name)
{
    const int i = sectionIndex(name);
    return i < 0 ? nullptr : &m_sections[i];
}

int IniFile::findKey(const Section& s, const QString& key)
{
    for (int i = 0; i < s.lines.size(); ++i)
        if (!s.lines.at(i).key.isEmpty() && s.lines.at(i).key.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool IniFile::SectionExists(const QString& section) const
{
    return findSection(section) != nullptr;
}

bool IniFile::ValueExists(const QString& section, const QString& key) const
{
    return rawValue(section, key).has_value();
}

QStringList IniFile::Sections() const
{
    QStringList names;
    for (const Section& s : m_sections)
        names << s.name;
    return names;
}

QStringList IniFile::Keys(const QString& section) const
{
    QStringList keys;
    if (const Section* s = findSection(section))
        for (const Line& l : s->lines)
            if (!l.key.isEmpty())
                keys << l.key;
    return keys;
}

std::optional<QString> IniFile::rawValue(const QString& section, const QString& key) const
{
    const Section* s = findSection(section);
    if (!s)
        return std::nullopt;
    const int i = findKey(*s, key);
    if (i < 0)
        return std::nullopt;
    return s->lines.at(i).value;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    return rawValue(section, key).value_or(def);
}

int IniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    const auto raw = rawValue(section, key);
    qint64 v = 0;
    // The value is parsed as 64 bits first, so a number outside the int range, such as 3000000000,
    // gives def instead of wrapping.
    if (!raw || !parseInteger(*raw, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return def;
    return int(v);
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    // Any nonzero number is true. A value that is no number gives def, passed in as 1 or 0.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

TColor IniFile::ReadColor(const QString& section, const QString& key, TColor def) const
{
    const auto raw = rawValue(section, key);
    if (!raw)
        return def;
    bool ok = false;
    const TColor c = StringToColor(*raw, &ok);
    return ok ? c : def;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    const QString v = oneLine(value);
    Section* s = findSection(section);
    if (!s) {
        // Marked added so that toText sets the new section off with a blank line.
        m_sections.append(Section{section, {}, true});
        s = &m_sections.last();
    }
    const int i = findKey(*s, key);
    if (i >= 0) {
        Line& l = s->lines[i];
        l.value = v;
        // The raw text is rebuilt from the stored key and value. The key keeps its spelling, but
        // the spacing around "=" on that line is lost.
        l.raw = l.key + QLatin1Char('=') + v;
        return;
    }
    // New keys go after the last key of the section, before trailing blank lines.
    int at = s->lines.size();
    // Example: with lines a=1, b=2 and two blank lines, a new key c is inserted at index 2, right
    // after b=2.
    while (at > 0 && s->lines.at(at - 1).key.isEmpty() && s->lines.at(at - 1).raw.trimmed().isEmpty())
        --at;
    s->lines.insert(at, Line{key, v, key + QLatin1Char('=') + v});
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::WriteColor(const QString& section, const QString& key, TColor value)
{
    WriteString(section, key, ColorToString(value));
}

void IniFile::DeleteKey(const QString& section, const QString& key)
{
    if (Section* s = findSection(section)) {
        const int i = findKey(*s, key);
        // Only the first line of that key is removed. A later duplicate in the section becomes the
        // one that reads return.
        if (i >= 0)
            s->lines.removeAt(i);
    }
}

void IniFile::EraseSection(const QString& section)
{
    const int i = sectionIndex(section);
    // Only the first section of that name is removed. A later one of the same name becomes the one
    // lookups find.
    if (i >= 0)
        m_sections.removeAt(i);
}

QString IniFile::toText() const
{
    QString out;
    for (const Line& l : m_preamble)
        out += l.raw + QLatin1Char('\n');
    for (int i = 0; i < m_sections.size(); ++i) {
        const Section& s = m_sections.at(i);
        // A section the program adds is set off by a blank line; what was read
        // from the file keeps its layout.
        if (s.added && !out.isEmpty() && !out.endsWith(QLatin1String("\n\n")))
            out += QLatin1Char('\n');
        out += QLatin1Char('[') + s.name + QLatin1String("]\n");
        for (const Line& l : s.lines)
            out += l.raw + QLatin1Char('\n');
    }
    return out;
}

bool IniFile::UpdateFile()
{
    // m_error is set on every save, so errorString describes the latest attempt.
    const Outcome written = WriteFileWhole(m_fileName, toText().toUtf8());
    m_error = written.error();
    return written.ok();
}

QString IniFile::failureMessage() const
{
    return SaveFailureMessage(QFileInfo(m_fileName).fileName(), m_error);
}
