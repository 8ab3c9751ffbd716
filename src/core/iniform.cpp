/*
 * Keeps a window's copy of the program options in step with the shared INI file. options() lists
 * each option once, as a section, a key and a pointer to the field that holds it, and
 * LoadIniSettings, SaveIniSettings and MarkIniChangedSinceLoad all walk that list, so a new option
 * needs only a new entry there. Loading resets the fields to defaults, reads the file over them
 * and records, per key, the file's raw text and the field's text. Saving compares against that
 * record, so a key another window changed meanwhile is kept unless this window marked it.
 */
#include "iniform.h"

#include "colors.h"
#include "failuremessage.h"
#include "familyname.h"
#include "inifile.h"
#include "soundplayer.h"
#include "wholefile.h"

#include <QFile>
#include <QFileInfo>

#include <QGuiApplication>
#include <QScreen>

TIniForm::TIniForm(QWidget* TheOwner) : TPoForm(TheOwner)
{
    // Taken once, when the window is built; Play does nothing while it is null.
    PlaySound = SoundPlayer::shared();
}

int TIniForm::ScreenCount() const
{
    // Counts the screens Qt knows at the moment of the call; LoadIniSettings uses it to bring
    // MonitorTimer into range.
    return int(QGuiApplication::screens().size());
}

// In the order the options are read and written.
QList<TIniForm::Option> TIniForm::options()
{
    using namespace IniSection;
    // Keys that occur in both the main and the single sections are built once and shared.
    const QString newLevel = QStringLiteral("NewLevel"), lastMinute = QStringLiteral("LastMinute"),
                  lastSecond = QStringLiteral("LastSecond");
    const QString fontStatic = QStringLiteral("clFontStatic"), fontFlex = QStringLiteral("clFontFlex"),
                  statFont = QStringLiteral("clStatFont"), statBack = QStringLiteral("clStatBack"),
                  mainBack = QStringLiteral("clMainBack"), topBack = QStringLiteral("clTopBack"),
                  menuBack = QStringLiteral("clMenuBack");
    // Each entry sets one of integer, text or color, and that pointer decides how the value is
    // read and turned into text. A key may repeat only under another section, since stateKey joins
    // both into the record's key.
    return {
        {DialogTimer, QStringLiteral("Monitor"), &MonitorTimer},
        {SoundsMain, newLevel, nullptr, &fnSoundNewLevel},
        {SoundsMain, lastMinute, nullptr, &fnSoundLastMinute},
        {SoundsMain, lastSecond, nullptr, &fnSoundLastSecond},
        {SoundsSingle, newLevel, nullptr, &fnSoundNewLevelSingle},
        {SoundsSingle, lastMinute, nullptr, &fnSoundLastMinuteSingle},
        {SoundsSingle, lastSecond, nullptr, &fnSoundLastSecondSingle},
        {WebServer, QStringLiteral("Port"), nullptr, &sPort},
        {Coins, QStringLiteral("Coin1"), nullptr, &sCoin1},
        {Coins, QStringLiteral("Coin2"), nullptr, &sCoin2},
        {Coins, QStringLiteral("Coin3"), nullptr, &sCoin3},
        {Name, FamilyName::LengthKey(), &iNameLength},
        {MainColors, fontStatic, nullptr, nullptr, &clFontStatic},
        {MainColors, fontFlex, nullptr, nullptr, &clFontFlex},
        {MainColors, statFont, nullptr, nullptr, &clStatFont},
        {MainColors, statBack, nullptr, nullptr, &clStatBack},
        {MainColors, mainBack, nullptr, nullptr, &clMainBack},
        {MainColors, topBack, nullptr, nullptr, &clTopBack},
        {MainColors, menuBack, nullptr, nullptr, &clMenuBack},
        {MainColors, QStringLiteral("clPriceBack"), nullptr, nullptr, &clPriceBack},
        {MainColors, QStringLiteral("clPriceFont"), nullptr, nullptr, &clPriceFont},
        {SingleColors, fontStatic, nullptr, nullptr, &clFontStaticSingle},
        {SingleColors, fontFlex, nullptr, nullptr, &clFontFlexSingle},
        {SingleColors, statFont, nullptr, nullptr, &clStatFontSingle},
        {SingleColors, statBack, nullptr, nullptr, &clStatBackSingle},
        {SingleColors, mainBack, nullptr, nullptr, &clMainBackSingle},
        {SingleColors, topBack, nullptr, nullptr, &clTopBackSingle},
        {SingleColors, menuBack, nullptr, nullptr, &clMenuBackSingle},
        {Language, QStringLiteral("Country"), nullptr, &sLang},
    };
}

QString TIniForm::valueText(const Option& o)
{
    // Checked in the same order as the read in LoadIniSettings, so the text that SaveIniSettings
    // compares is in the form of the field's kind.
    if (o.integer)
        return QString::number(*o.integer);
    if (o.color)
        return ColorToString(*o.color);
    return *o.text;
}

// Sections and keys match without regard to case, as in the file.
QString TIniForm::stateKey(const QString& section, const QString& key)
{
    // The newline keeps section "ab" with key "c" apart from section "a" with key "bc".
    return section.toLower() + QLatin1Char('\n') + key.toLower();
}

void TIniForm::LoadIniSettings()
{
    // DefaultServer also sets sIPAddress, which the loop below never reads from the file.
    DefaultSoundsMain();
    DefaultSoundsSingle();
    DefaultColorsMain();
    DefaultColorsSingle();
    DefaultCoins();
    DefaultNameLength();
    DefaultServer();
    // MonitorTimer and sLang have no Default method of their own, so they are reset here.
    MonitorTimer = 0;
    sLang = QStringLiteral("de");

    const IniFile ini(pnApp + fnIniFile);
    const QList<Option> list = options();
    for (const Option& o : list) {
        if (o.integer)
            *o.integer = ini.ReadInteger(o.section, o.key, *o.integer);
        else if (o.color)
            *o.color = ini.ReadColor(o.section, o.key, *o.color);
        else
            *o.text = ini.ReadString(o.section, o.key, *o.text);
    }
    // A stored monitor that does not exist falls back to the first. With two screens, 3 or -1
    // becomes 0 and 1 stays 1; with one screen it is always 0.
    const int screens = ScreenCount();
    if (screens == 1 || MonitorTimer > screens - 1 || MonitorTimer < 0)
        MonitorTimer = 0;

    // The record takes the field after the clamp. A MonitorTimer reset to 0 here therefore counts
    // as unchanged, and the next save does not write it while the file still holds the key.
    m_read.clear();
    for (const Option& o : list)
        m_read.insert(stateKey(o.section, o.key), ReadState{ini.rawValue(o.section, o.key), valueText(o)});
}

bool TIniForm::SaveIniSettings()
{
    IniFile ini(pnApp + fnIniFile);
    const QList<Option> list = options();
    // An empty record, as before any load, makes every key be written.
    const bool everRead = !m_read.isEmpty();
    QHash<QString, ReadState> next;
    for (const Option& o : list) {
        const QString key = stateKey(o.section, o.key);
        const QString mine = valueText(o);
        const std::optional<QString> now = ini.rawValue(o.section, o.key);
        bool write = true;
        // A key missing from the file or marked is always written. Otherwise it is written only
        // when the field differs from its recorded text and the file still holds the recorded raw
        // text. Example: Port was read as "8080", the user sets "9090" and another window writes
        // "8081" meanwhile. Both changes are true, so "8081" stays.
        if (everRead && now && !m_marked.contains(key)) {
            const ReadState& was = m_read[key];
            const bool changedHere = mine != was.value;
            const bool changedElsewhere = now != was.raw;
            write = changedHere && !changedElsewhere;
        }
        if (write)
            ini.WriteString(o.section, o.key, mine);
        // Records what ini holds for the key after this pass, with this window's field text. A
        // foreign value kept now is then not overwritten by the next save unless the field changes
        // again.
        next.insert(key, ReadState{ini.rawValue(o.section, o.key), mine});
        // IP-Address rides along with Port and is written on every pass, whatever the comparison
        // decided; it has no record of its own.
        if (o.section == IniSection::WebServer && o.key == QLatin1String("Port"))
            ini.WriteString(IniSection::WebServer, QStringLiteral("IP-Address"), sIPAddress);
    }
    // The record and the marks change only after the file is written. A failed save leaves them as
    // they were, and the next save repeats the same comparison.
    if (!ini.UpdateFile()) {
        m_saveFailure = ini.failureMessage();
        return false;
    }
    m_read = next;
    // Marks serve one successful save only.
    m_marked.clear();
    return true;
}

TIniForm::IniBackup TIniForm::BackupIni() const
{
    IniBackup backup;
    QFile f(pnApp + fnIniFile);
    // When the file cannot be opened, backup.file stays empty, which RestoreIni takes as there
    // having been no file.
    if (f.open(QIODevice::ReadOnly))
        backup.file = f.readAll();
    backup.read = m_read;
    backup.marked = m_marked;
    return backup;
}

bool TIniForm::RestoreIni(const IniBackup& backup)
{
    const QString fileName = pnApp + fnIniFile;
    // The record is put back only once the file is, so on failure m_read and m_marked still
    // describe the save that was to be undone.
    if (backup.file) {
        if (const Outcome written = WriteFileWhole(fileName, *backup.file); !written.ok()) {
            m_saveFailure = SaveFailureMessage(QFileInfo(fileName).fileName(), written.error());
            return false;
        }
    } else if (QFile::exists(fileName) && !QFile::remove(fileName)) {
        m_saveFailure = SaveFailureMessage(QFileInfo(fileName).fileName());
        return false;
    }
    m_read = backup.read;
    m_marked = backup.marked;
    return true;
}

void TIniForm::MarkIniChanged(const QString& section, const QString& key)
{
    // Stored in the record's case-folded form, so any spelling of section and key marks the same
    // option.
    m_marked.insert(stateKey(section, key));
}

void TIniForm::MarkIniChangedSinceLoad()
{
    for (const Option& o : options()) {
        const QString key = stateKey(o.section, o.key);
        const auto it = m_read.constFind(key);
        // Compares text forms, as SaveIniSettings does. A key with no record is marked as well.
        if (it == m_read.constEnd() || it->value != valueText(o))
            m_marked.insert(key);
    }
}

void TIniForm::DefaultSoundsMain()
{
    fnSoundNewLevel = cfnSoundNewLevel;
    fnSoundLastMinute = cfnSoundLastMinute;
    fnSoundLastSecond = cfnSoundLastSecond;
}

void TIniForm::DefaultSoundsSingle()
{
    fnSoundNewLevelSingle = cfnSoundNewLevelSingle;
    fnSoundLastMinuteSingle = cfnSoundLastMinuteSingle;
    fnSoundLastSecondSingle = cfnSoundLastSecondSingle;
}

void TIniForm::DefaultColorsMain()
{
    clFontStatic = cclFontStatic;
    clFontFlex = cclFontFlex;
    clStatFont = cclStatFont;
    clStatBack = cclStatBack;
    clMainBack = cclMainBack;
    clTopBack = cclTopBack;
    clMenuBack = cclMenuBack;
    clPriceBack = cclPriceBack;
    clPriceFont = cclPriceFont;
}

void TIniForm::DefaultColorsSingle()
{
    clFontStaticSingle = cclFontStaticSingle;
    clFontFlexSingle = cclFontFlexSingle;
    clStatFontSingle = cclStatFontSingle;
    clStatBackSingle = cclStatBackSingle;
    clMainBackSingle = cclMainBackSingle;
    clTopBackSingle = cclTopBackSingle;
    clMenuBackSingle = cclMenuBackSingle;
}

void TIniForm::DefaultCoins()
{
    sCoin1 = csCoin1;
    sCoin2 = csCoin2;
    sCoin3 = csCoin3;
}

void TIniForm::DefaultNameLength()
{
    iNameLength = ciNameLength;
}

void TIniForm::DefaultServer()
{
    sPort = csPort;
    // The address comes from the machine's network interfaces at the time of the call, never from
    // the file.
    sIPAddress = GetIPAddress();
}

void TIniForm::Play(const QString& ASound)
{
    // An unset sound option and a window without a player both play nothing; the name is taken
    // relative to pnSounds.
    if (ASound.isEmpty() || !PlaySound)
        return;
    PlaySound->play(pnSounds + ASound);
}
