/*
 * Serves the copy picker of the points page with three columns, place, points and prize share; for
 * the game focused in the picker it reads that game's points rows from the database and returns
 * each one as its three texts, in the order read.
 */
#include "frmpointsmgmt.h"

#include "core/dmbrelvantix.h"
#include "core/rscaptions.h"
#include "core/rsseating.h"
#include "pointsgrid.h"
#include "rsscoring.h"

TfrmPointsMgmt* frmPointsMgmt = nullptr;

TfrmPointsMgmt::TfrmPointsMgmt(QWidget* AOwner) : TfrmCopyPicker(AOwner, 3, QSize(1210, 380))
{
    HelpKeyword = QStringLiteral("HTML/pointsmgm.html");
    // sgPoints names the base picker's view, so code that uses this window sees the structure grid
    // under this name.
    sgPoints = m_view;
    LocalizeForm();
}

QString TfrmPointsMgmt::Title() const
{
    return rsFrmCopyPoints;
}

QStringList TfrmPointsMgmt::Columns() const
{
    return {rsPlace, rsPoints, rsPricePerc};
}

QList<QStringList> TfrmPointsMgmt::ReadStructure(int id) const
{
    QList<QStringList> out;
    for (const PointsRow& r : PointsGrid::read(dmBrelvantix->db(), id))
        out.append({r.place, r.points, r.share});
    return out;
}

// The global is cleared only while it still points at this window.
TfrmPointsMgmt::~TfrmPointsMgmt()
{
    if (frmPointsMgmt == this)
        frmPointsMgmt = nullptr;
}
