#pragma once
// "Sitz-Verteilung": the seating of one game as a large grid for the players to
// find their seats, typically on a second monitor. The director moves players
// and dealers by drag and drop, changes the seats per table and redraws, mixes
// the seating, deletes an empty table, and picks font size, name format and
// monitor.
//
// Entry points for the windows that show it:
//   SetID(game)   loads the game's seating; an id <= 0 empties the grid.
//   Filled()      whether the game given last has a seating; show it only then.
//   exec()        modal (main window's seat actions, the table layout page);
//   show()/close()  non-modal, for a browser's "show"/"hide" of the seating.
// While shown it follows every change of its game's seating, wherever it was
// made. OK and Escape store the window settings ("Dialog Distribution"); the
// window's close button stores none.
#include "clock/seatgridlayout.h"
#include "core/iniform.h"
#include "core/seats.h"

#include <QList>
#include <QRect>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;
class SeatGrid;

class TfrmSeatsDistrib : public TIniForm {
    Q_OBJECT
public:
    explicit TfrmSeatsDistrib(QWidget* owner = nullptr);
    ~TfrmSeatsDistrib() override;

    void SetID(int ID);
    int ID() const { return FID_Game; }
    bool Filled() const { return FFilled; }

    void LocalizeForm() override;
    void FillResStrings();
    void LoadSettings();
    void SaveSettings();
    void LoadDistribution();
    void UpdateStringGrid();
    void SelectMonitor();
    void FillMonitorSelect();

    // The monitors' geometries, first = monitor 0 (tests replace it).
    std::function<QList<QRect>()> Screens;

    void bbnChangeSeatsClick();
    void bbnMixClick();
    void bbnTableDeleteClick();
    void bbnOKClick();
    void miShowMenuClick();

    int FMonitorNr = 0;
    bool blnMenuOn = true;
    bool blnShortName = true;
    TSeats& seats() { return *SeatsDistrib; }

    QWidget *pnlDistribution = nullptr, *pnlSeats = nullptr;
    SeatGrid* sgDistribution = nullptr;
    QGroupBox *grpMaxSeats = nullptr, *grpMix = nullptr, *grpTableDelete = nullptr, *grpFontSize = nullptr,
              *grpNameSelect = nullptr, *grpMonitors = nullptr;
    QSpinBox *edtMaxSeats = nullptr, *edtTableNr = nullptr, *edtFontSize = nullptr;
    QPushButton *bbnChangeSeats = nullptr, *bbnMix = nullptr, *bbnTableDelete = nullptr, *bbnUpdate = nullptr,
                *bbnOK = nullptr;
    QCheckBox* ckbMixDealer = nullptr;
    QLabel *lblTableNr = nullptr, *lblFontSize = nullptr;
    QRadioButton *rbnNameFull = nullptr, *rbnNameCut = nullptr;
    QButtonGroup* grpMonitorButtons = nullptr;
    QMenu* popDistribution = nullptr;
    QAction* miShowMenu = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Drop(QPoint from, QPoint to);
    void SetNameFormat(bool shortName);
    // Runs a change of the seating and rebuilds the grid from what is stored; a
    // database failure is shown (and given as NotFound).
    SeatStatus Change(const std::function<SeatStatus()>& change);
    // Reads the game's seating anew. A read that fails is said, and the grid
    // then shows nothing rather than the seating from before.
    void ReadSeating();
    void LoadFailed(const DbError& error);
    int CurrentMonitor() const;

    int FID_Game = -1;
    bool FFilled = false;
    std::unique_ptr<TSeats> SeatsDistrib;
    SeatGridLayout m_layout;
};

extern TfrmSeatsDistrib* frmSeatsDistrib;
