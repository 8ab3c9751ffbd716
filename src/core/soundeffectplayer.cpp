#include "soundeffectplayer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace {
SoundPlayer*& installed()
{
    static SoundPlayer* p = nullptr;
    return p;
}
}

SoundPlayer* SoundPlayer::shared()
{
    if (installed())
        return installed();
    static QPointer<SoundEffectPlayer> own;
    if (!own)
        own = new SoundEffectPlayer(QCoreApplication::instance());
    return own.data();
}

SoundPlayer* SoundPlayer::separate(QObject* owner)
{
    if (installed())
        return installed();
    return new SoundEffectPlayer(owner);
}

void SoundPlayer::setShared(SoundPlayer* player)
{
    installed() = player;
}

SoundEffectPlayer::SoundEffectPlayer(QObject* parent) : QObject(parent)
{
}

SoundEffectPlayer::~SoundEffectPlayer() = default;

void SoundEffectPlayer::play(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.isFile() || !info.isReadable())
        return;
    const QString key = info.absoluteFilePath();
    if (m_current)
        m_current->stop();
    QSoundEffect* effect = m_effects.value(key);
    if (!effect) {
        effect = new QSoundEffect(this);
        // play() on an effect still loading plays it as soon as it is loaded; a
        // file that fails to decode (or no output device) ends in an error status
        // and stays silent.
        effect->setSource(QUrl::fromLocalFile(key));
        m_effects.insert(key, effect);
    }
    m_current = effect;
    effect->play();
}

void SoundEffectPlayer::stop()
{
    if (m_current)
        m_current->stop();
}
