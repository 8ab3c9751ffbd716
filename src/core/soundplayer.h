#pragma once
// Plays wave files without ever blocking the caller. Within one player sounds
// cut each other off, as one speaker would; each clock window has a player of
// its own, so the two clocks never silence each other. Tests put a recording
// player in place of all of them.
#include <QString>

class QObject;

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Starts playing `fileName` and returns at once; a sound still playing is cut
    // off. A missing or unplayable file, or no audio device, is silent.
    virtual void play(const QString& fileName) = 0;
    virtual void stop() = 0;

    // The player in use: the one installed with setShared, otherwise the
    // program's own (created on first use).
    static SoundPlayer* shared();
    // Installs `player` (not owned) for everything that asks from now on;
    // nullptr puts the program's own player back.
    static void setShared(SoundPlayer* player);
    // A player of its own for `owner` (freed with it); the installed one while a
    // player is installed with setShared.
    static SoundPlayer* separate(QObject* owner);
};
