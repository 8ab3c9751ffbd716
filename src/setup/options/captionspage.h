#pragma once
// The captions page of the program options: the captions of the three coin
// values the reports print, and how many letters of a surname a short name
// keeps (a number from 1 to 999; an empty field or 0 counts as 1).
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class TIniForm;

class CaptionsPage : public QWidget {
    Q_OBJECT
public:
    explicit CaptionsPage(QWidget* parent = nullptr);

    void Localize();
    // Shows the coin captions and the name length of `settings`.
    void Load(const TIniForm& settings);
    // Writes the coin captions into `settings`, and the name length when the
    // field holds a number from 0 to 999.
    void Save(TIniForm& settings) const;
    // An empty name length, or 0, becomes 1.
    void CorrectNameLength();

private:
    QGroupBox *grpCoins, *grpNameLength;
    QLabel *lblCoins, *lblHint, *lblNameLength;
    QTableWidget* sgCoins;
    QLineEdit* coinEdits[3];
    QLineEdit* dneNameLength;
};
