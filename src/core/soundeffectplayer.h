#pragma once
// The program's sound player, on QSoundEffect. Loaded files are kept, so a sound
// played again starts without reading the file once more.
#include "soundplayer.h"

#include <QHash>
#include <QObject>

class QSoundEffect;

class SoundEffectPlayer : public QObject, public SoundPlayer {
    Q_OBJECT
public:
    explicit SoundEffectPlayer(QObject* parent = nullptr);
    ~SoundEffectPlayer() override;

    void play(const QString& fileName) override;
    void stop() override;

private:
    QHash<QString, QSoundEffect*> m_effects;
    QSoundEffect* m_current = nullptr;
};
