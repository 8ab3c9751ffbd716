/*
 * Becomes the shared sound player when built, and on destruction unregisters only if it is still
 * the shared one.
 */
#include "recordingsoundplayer.h"

RecordingSoundPlayer::RecordingSoundPlayer()
{
    SoundPlayer::setShared(this);
}

RecordingSoundPlayer::~RecordingSoundPlayer()
{
    if (SoundPlayer::shared() == this)
        SoundPlayer::setShared(nullptr);
}
