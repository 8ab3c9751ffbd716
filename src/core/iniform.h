#pragma once
// Base of the windows that use the program options of the INI file and play
// sounds. Each window holds its own copy of the options: LoadIniSettings fills
// it, SaveIniSettings writes back what this window changed.
#include "constants.h"
#include "inisection.h"
#include "poform.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

class SoundPlayer;

class TIniForm : public TPoForm {
    Q_OBJECT
public:
    explicit TIniForm(QWidget* TheOwner = nullptr);

    // The program's sound player (SoundPlayer::shared() when the window was made).
    SoundPlayer* PlaySound = nullptr;

    TColor clFontStatic = 0, clFontFlex = 0, clStatFont = 0, clStatBack = 0, clMainBack = 0, clTopBack = 0,
           clMenuBack = 0, clPriceBack = 0, clPriceFont = 0;
    TColor clFontStaticSingle = 0, clFontFlexSingle = 0, clStatFontSingle = 0, clStatBackSingle = 0,
           clMainBackSingle = 0, clTopBackSingle = 0, clMenuBackSingle = 0;
    QString fnSoundLastMinute, fnSoundLastSecond, fnSoundNewLevel;
    QString fnSoundLastMinuteSingle, fnSoundLastSecondSingle, fnSoundNewLevelSingle;
    int iNameLength = 0;
    int MonitorTimer = 0;
    QString sCoin1, sCoin2, sCoin3;
    QString sLang;
    QString sPort;
    QString sIPAddress; // written to the file, never read from it

    // Defaults first, then every option found in pnApp + fnIniFile. A missing
    // file, a missing key or a value that does not parse gives the default.
    void LoadIniSettings();
    // Writes the options this window changed since its last load or save, and
    // "IP-Address". A key that another window changed in the file since then is
    // left as it is; a key missing from the file, or marked with MarkIniChanged,
    // is written with this window's value. Before any load every key is written.
    // Returns false when the file could not be written (the file is then as
    // it was; IniSaveFailure() tells the user why).
    bool SaveIniSettings();
    // The message for the last SaveIniSettings that failed.
    QString IniSaveFailure() const { return m_saveFailure; }

    // The INI file as it is now and this window's record of what it read from
    // it, so that a save can be taken back when what must be stored with it
    // (the options window's Settings row) could not be.
    struct IniBackup;
    IniBackup BackupIni() const;
    // Writes the file back byte for byte (removes it when there was none) and
    // restores the record. False when the file could not be written back
    // (IniSaveFailure() tells why).
    bool RestoreIni(const IniBackup& backup);
    // Marks an option that this window has just set by its own act (a clock
    // window's monitor when it closes): the next SaveIniSettings writes it even
    // when it equals what was read or another window changed it since.
    void MarkIniChanged(const QString& section, const QString& key);
    // MarkIniChanged for every option whose field differs from what the last
    // LoadIniSettings or SaveIniSettings left: the user's changes in the program
    // options win over what a clock wrote to the file meanwhile.
    void MarkIniChangedSinceLoad();

    void DefaultSoundsMain();
    void DefaultSoundsSingle();
    void DefaultColorsMain();
    void DefaultColorsSingle();
    void DefaultCoins();
    void DefaultNameLength();
    void DefaultServer();

    // Plays pnSounds + ASound and returns at once; an empty name plays nothing.
    void Play(const QString& ASound);

protected:
    // The number of monitors; the clock windows open on MonitorTimer.
    virtual int ScreenCount() const;

private:
    struct Option {
        QString section;
        QString key;
        int* integer = nullptr;
        QString* text = nullptr;
        TColor* color = nullptr;
    };
    struct ReadState {
        std::optional<QString> raw; // what the file held when this window read it
        QString value;              // the field as this window had it then
    };
    QList<Option> options();
    static QString valueText(const Option& o);
    static QString stateKey(const QString& section, const QString& key);
    QHash<QString, ReadState> m_read;
    QSet<QString> m_marked;
    QString m_saveFailure;

public:
    struct IniBackup {
        std::optional<QByteArray> file; // nothing: there was no file
        QHash<QString, ReadState> read;
        QSet<QString> marked;
    };
};
