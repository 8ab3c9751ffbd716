/*
 * Computes the frame position and client size of the clock windows from the work area as plain
 * QRect arithmetic; deltaWin shifts the left edge and title bars are kept out of the height.
 */
#include "clockgeometry.h"

namespace ClockGeometry {

QRect MainArranged(const QRect& work, int singleHeight, int titleBar, int deltaWin)
{
    // Two title bars come off: work height 1008, single 217, T 31 gives 1008 - 217 - 62 = 729.
    return QRect(work.left() + deltaWin, work.top(), work.width(), work.height() - singleHeight - 2 * titleBar);
}

QRect SingleMenu(const QRect& work, const QRect& window, int height, bool mainActive, int titleBar)
{
    const int top = mainActive ? bottomOf(work) - height - titleBar : work.top();
    return QRect(window.left(), top, window.width(), height);
}

QRect SingleMaxScreen(const QRect& work, const QRect& window, bool mainActive, int deltaWin)
{
    return QRect(work.left() + deltaWin, mainActive ? window.top() : work.top(), work.width(), window.height());
}

QRect SingleArranged(const QRect& work, int height, int titleBar, int deltaWin)
{
    return QRect(work.left() + deltaWin, bottomOf(work) - height - titleBar, work.width(), height);
}

QRect Released(const QRect& work, const QRect& window, int minimumWidth)
{
    return QRect(work.left() + (work.width() - minimumWidth) / 2, window.top(), minimumWidth, window.height());
}

}
