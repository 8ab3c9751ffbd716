/*
 * Supplies the copy picker with its title, five column captions and the rows of one blind
 * structure read from the database; the base class does the rest.
 */
#include "setup/blinds/frmblindsmgmt.h"

#include "setup/blinds/blindstructure.h"
#include "core/dmbrelvantix.h"
#include "setup/blinds/rsblinds.h"

TfrmBlindsMgmt* frmBlindsMgmt = nullptr;

TfrmBlindsMgmt::TfrmBlindsMgmt(QWidget* AOwner) : TfrmCopyPicker(AOwner, 5, QSize(1390, 400))
{
    HelpKeyword = QStringLiteral("HTML/blindsmgmt.html");
    // sgBlindList is the base class's view under another name, available once the base constructor
    // has built m_view.
    sgBlindList = m_view;
    LocalizeForm();
}

QString TfrmBlindsMgmt::Title() const
{
    return rsFrmBlindsMgmt;
}

QStringList TfrmBlindsMgmt::Columns() const
{
    return {rsLevel, rsDuration, rsSmallBlind, rsBigBlind, rsAnte};
}

QList<QStringList> TfrmBlindsMgmt::ReadStructure(int id) const
{
    QList<QStringList> out;
    // Each BlindRowData becomes one row whose cells follow the order of Columns(): level,
    // duration, small blind, big blind, ante.
    for (const BlindRowData& r : BlindStructure::read(dmBrelvantix->db(), id))
        out.append({r.level, r.time, r.smallBlind, r.bigBlind, r.ante});
    return out;
}

TfrmBlindsMgmt::~TfrmBlindsMgmt()
{
    if (frmBlindsMgmt == this)
        frmBlindsMgmt = nullptr;
}
