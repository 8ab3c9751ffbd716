/*
 * Keeps, for each of the two clocks, the snapshot given to Begin and the last value sent under
 * each key; the Clock values 0 and 1 index both arrays. Restores compares the two per key, and
 * Clear forgets both clocks until the next Begin.
 */
#include "setup/options/previewledger.h"

#include "core/iniform.h"

#include <algorithm>

void PreviewLedger::Begin(Clock clock, const QHash<QString, QVariant>& had)
{
    m_had[clock] = had;
    // A new Begin drops what was sent before, so only sends of the current showing count.
    m_sent[clock].clear();
    m_begun[clock] = true;
}

void PreviewLedger::Clear()
{
    for (int c = 0; c < 2; ++c) {
        m_had[c].clear();
        m_sent[c].clear();
        m_begun[c] = false;
    }
}

void PreviewLedger::Sent(Clock clock, const QString& key, const QVariant& value)
{
    // insert overwrites, so only the last value per key is kept.
    if (m_begun[clock])
        m_sent[clock].insert(key, value);
}

QList<PreviewLedger::Restore> PreviewLedger::Restores() const
{
    QList<Restore> out;
    for (int c = 0; c < 2; ++c) {
        QStringList keys = m_sent[c].keys();
        // QHash order is unspecified; sorting makes the restores come in key order.
        std::sort(keys.begin(), keys.end());
        for (const QString& key : keys) {
            const auto had = m_had[c].constFind(key);
            // Keys missing from the snapshot are skipped. For example, if cbBlind had a.wav and
            // was sent b.wav then a.wav, the values are equal and nothing is restored.
            if (had != m_had[c].constEnd() && had.value() != m_sent[c].value(key))
                out.append({Clock(c), key, had.value()});
        }
    }
    return out;
}

QHash<QString, QVariant> PreviewLedger::MainClockOptions(const TIniForm& c)
{
    // Colours go in as qint64, the form the header gives for TColor values.
    return {
        {QStringLiteral("cbFontStatic"), qint64(c.clFontStatic)}, {QStringLiteral("cbFontFlex"), qint64(c.clFontFlex)},
        {QStringLiteral("cbStatFont"), qint64(c.clStatFont)},     {QStringLiteral("cbStatBack"), qint64(c.clStatBack)},
        {QStringLiteral("cbMainBack"), qint64(c.clMainBack)},     {QStringLiteral("cbTopBack"), qint64(c.clTopBack)},
        {QStringLiteral("cbMenuBack"), qint64(c.clMenuBack)},     {QStringLiteral("cbPriceBack"), qint64(c.clPriceBack)},
        {QStringLiteral("cbPriceFont"), qint64(c.clPriceFont)},   {QStringLiteral("cbBlind"), c.fnSoundNewLevel},
        {QStringLiteral("cbMinute"), c.fnSoundLastMinute},        {QStringLiteral("cbSecond"), c.fnSoundLastSecond},
        {QStringLiteral("Monitor"), c.MonitorTimer},
    };
}

QHash<QString, QVariant> PreviewLedger::SingleClockOptions(const TIniForm& c)
{
    return {
        {QStringLiteral("cbFontStaticSingle"), qint64(c.clFontStaticSingle)},
        {QStringLiteral("cbFontFlexSingle"), qint64(c.clFontFlexSingle)},
        {QStringLiteral("cbStatFontSingle"), qint64(c.clStatFontSingle)},
        {QStringLiteral("cbStatBackSingle"), qint64(c.clStatBackSingle)},
        {QStringLiteral("cbMainBackSingle"), qint64(c.clMainBackSingle)},
        {QStringLiteral("cbTopBackSingle"), qint64(c.clTopBackSingle)},
        {QStringLiteral("cbMenuBackSingle"), qint64(c.clMenuBackSingle)},
        {QStringLiteral("cbBlindSingle"), c.fnSoundNewLevelSingle},
        {QStringLiteral("cbMinuteSingle"), c.fnSoundLastMinuteSingle},
        {QStringLiteral("cbSecondSingle"), c.fnSoundLastSecondSingle},
        {QStringLiteral("Monitor"), c.MonitorTimer},
    };
}

PreviewLedger::Clock PreviewLedger::ClockOfBox(const QString& boxName)
{
    // For example, "cbMenuBackSingle" gives SingleClock, while "cbMainBack" and "Monitor" give
    // MainClock.
    return boxName.endsWith(QLatin1String("Single")) ? SingleClock : MainClock;
}
