/*
 * Builds the logo catalogue window on CatalogueWindow with the logo captions and an empty fifth
 * text; the destructor clears frmLogos only while it still points to this window.
 */
#include "setup/catalogues/frmlogos.h"

#include "setup/catalogues/rscatalogues.h"

TfrmLogos* frmLogos = nullptr;

TfrmLogos::TfrmLogos(QWidget* AOwner)
    : CatalogueWindow(CatalogueKind::Logos(),
                      {[] { return rsFrmLogos.text(); }, [] { return rsLogoName.text(); }, [] { return rsLogo.text(); },
                       [] { return rsLogoImage.text(); }, [] { return QString(); }},
                      AOwner)
{
    HelpKeyword = QStringLiteral("HTML/logosmgm.html");
    setMinimumSize(740, 470);
    resize(1092, 470);
    LocalizeForm();
}

TfrmLogos::~TfrmLogos()
{
    if (frmLogos == this)
        frmLogos = nullptr;
}
