#pragma once
// What the program options window sent to which clock while it was open, so
// that Cancel can give each clock back exactly what it had when the window was
// filled - and only where the window changed it.
//
// Keys are the names of the option boxes ("cbMainBack", "cbBlind",
// "cbMenuBackSingle", ...) and "Monitor"; values are TColor (as qint64), file
// names or monitor indexes.
//
//   Begin(Main, {cbMainBack: black})      the clock had black
//   Sent(Main, cbMainBack, red)           preview
//   Sent(Main, cbMainBack, black)         chosen back: nothing to restore
//   Sent(Main, cbMainBack, lime)
//   Restores() -> {Main, cbMainBack, black}
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

class TIniForm;

class PreviewLedger {
public:
    enum Clock { MainClock = 0, SingleClock = 1 };
    struct Restore {
        Clock clock;
        QString key;
        QVariant value;
        bool operator==(const Restore&) const = default;
    };

    // Starts a new showing: `had` is what the clock shows now. A clock without
    // Begin gets nothing back.
    void Begin(Clock clock, const QHash<QString, QVariant>& had);
    void Clear();
    // Records a value sent to a clock.
    void Sent(Clock clock, const QString& key, const QVariant& value);
    // What Cancel sends back: for every key sent whose last value differs
    // from what the clock had, the value it had (by clock, then key).
    QList<Restore> Restores() const;

    // What a clock window shows of the options the window previews: its
    // colours, sounds and monitor under the box names of its column.
    static QHash<QString, QVariant> MainClockOptions(const TIniForm& clock);
    static QHash<QString, QVariant> SingleClockOptions(const TIniForm& clock);
    // The clock a box belongs to: names ending in "Single" are the single clock's.
    static Clock ClockOfBox(const QString& boxName);

private:
    QHash<QString, QVariant> m_had[2];
    QHash<QString, QVariant> m_sent[2];
    bool m_begun[2] = {false, false};
};
