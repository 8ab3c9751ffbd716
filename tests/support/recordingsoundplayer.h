#pragma once
// Takes the place of the program's sound player while it lives and records
// every file asked for, without playing anything.
#include "core/soundplayer.h"

#include <QStringList>

class RecordingSoundPlayer : public SoundPlayer {
public:
    RecordingSoundPlayer();
    ~RecordingSoundPlayer() override;

    void play(const QString& fileName) override { m_played << fileName; }
    void stop() override { ++m_stops; }

    const QStringList& played() const { return m_played; }
    int stops() const { return m_stops; }
    void clear() { m_played.clear(); m_stops = 0; }

private:
    QStringList m_played;
    int m_stops = 0;
};
