#pragma once
// The sounds page of the program options: what the main clock and the single
// clock play at a new level, in the last minute and in the last seconds, chosen
// by the names of table Sounds, each with a button to hear it and a reset per
// column. It shows and takes back the sound files of the settings it is given;
// playing, previewing and resetting are the window's business.
#include <QList>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class SoundCatalogue;
class TIniForm;

class SoundsPage : public QWidget {
    Q_OBJECT
public:
    explicit SoundsPage(QWidget* parent = nullptr);

    // Captions and hints in the program's language; names every box and button
    // by its row and column for assistive technology.
    void Localize();
    // Offers the names of `sounds` in the boxes of the main column, the single
    // column or both and selects what `settings` plays there (a file without a
    // row in Sounds under its file name, which `sounds` then lists). Filling
    // announces nothing.
    void Load(const TIniForm& settings, SoundCatalogue& sounds, bool main, bool single);
    // Writes the file of every box's choice into `settings`.
    void Save(TIniForm& settings, const SoundCatalogue& sounds) const;
    // Empties every box.
    void Clear();
    // The boxes of the main column (new level, last minute, last seconds),
    // then those of the single column, as asked for.
    QList<QComboBox*> Boxes(bool main = true, bool single = true) const;

Q_SIGNALS:
    // The director chose a sound in `box` (its object name tells which).
    void soundChosen(QComboBox* box);
    // The play button beside `box` was pressed.
    void testRequested(QComboBox* box);
    // Reset pressed under one column.
    void resetRequested(bool single);

private:
    void NameFields();

    QGroupBox* grpSounds;
    QComboBox *cbBlind, *cbMinute, *cbSecond, *cbBlindSingle, *cbMinuteSingle, *cbSecondSingle;
    QToolButton *bbnTestBlind, *bbnTestMinute, *bbnTestSecond, *bbnTestBlindSingle, *bbnTestMinuteSingle,
        *bbnTestSecondSingle;
    QPushButton *bbnResetSounds, *bbnResetSoundsSingle;
    QLabel *lblSoundMain, *lblSoundSingle, *lblBlind, *lblMinute, *lblSecond;
};
