#pragma once
// Where the clock windows go when they arrange themselves on one monitor. Pure
// functions of the work area (W), the window's present place and the height of
// the title bar (T). A result's top-left is the position of the window's frame,
// its size the client size (the title bar lies above the client area).
// "W.bottom" below means W.top + W.height (QRect::bottom() is one less).
//
// Work area (0,32,1920,1008), T 31, the main clock shown: the single-table
// clock started (menu hidden, height 217) sits at top 1040 - 217 - 31 = 792.
#include <QRect>

namespace ClockGeometry {

// One past the work area's last row.
inline int bottomOf(const QRect& w)
{
    return w.top() + w.height();
}

// The main clock arranged above the single-table clock: the work area's full
// width, its height less the single-table window and both title bars.
QRect MainArranged(const QRect& work, int singleHeight, int titleBar, int deltaWin);

// The single-table clock after its menu was hidden or shown, now `height` high:
// at the bottom of the work area while the main clock is shown, else at its
// top; left and width stay.
QRect SingleMenu(const QRect& work, const QRect& window, int height, bool mainActive, int titleBar);

// "Max Screen": the window keeps its height and, while the main clock is shown,
// its top (else it moves to the work area's top), and spans the work area.
QRect SingleMaxScreen(const QRect& work, const QRect& window, bool mainActive, int deltaWin);

// The single-table clock's part of "Max Both": full width at the bottom.
QRect SingleArranged(const QRect& work, int height, int titleBar, int deltaWin);

// Releasing an arrangement: the minimum width, centred horizontally in the work
// area; top and height stay.
QRect Released(const QRect& work, const QRect& window, int minimumWidth);

}
