#pragma once
// Switches the program's language and asks every window and frame to refill its
// texts. Every TPoForm and TPoFrame owns one localiser; Localize on any of them
// acts program-wide.
#include <QObject>
#include <QString>
#include <cstdint>

class TPOLocalizer : public QObject {
    Q_OBJECT
public:
    explicit TPOLocalizer(QObject* owner);
    ~TPOLocalizer() override;

    // Whether Localize also sets the number and date formats.
    bool UpdateFormatSettings = true;

    // 1. loads the translation of ALang (a code such as de, en, de_AT; empty: the
    //    system's language) from the .po files in aPOPath (German needs none),
    // 2. sets the program-wide number and date formats for it,
    // 3. sets the reading direction,
    // 4. raises OnLocalize of every existing localiser once, window by window.
    void Localize(const QString& ALang, const QString& aPOPath);

    void CallLocalizeEvent();

    // The Windows locale id of a language code ("_" and "-" alike, any case);
    // $0800 (the system default) for an unknown or empty code.
    static std::uint16_t GetLCIDFromLangCode(const QString& ALang);
    // Makes QLocale() - the format every number and date of the program is
    // written and read with - the locale of ALang; an unknown or empty code
    // gives the system's locale.
    static void DoUpdateFormatSettings(const QString& ALang);
    // Right-to-left for the languages that read that way, else left-to-right.
    static void UpdateBiDiMode(const QString& ALang);
    static bool IsRightToLeftLang(const QString& ALang);

Q_SIGNALS:
    void OnLocalize(QObject* sender);
};
