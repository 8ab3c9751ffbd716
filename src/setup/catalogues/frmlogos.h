#pragma once
// The logo catalogue window: the club's logos with their names and pictures
// (table Logos). A logo picture is stored re-encoded in its own format (see
// PictureImport).
#include "setup/catalogues/cataloguewindow.h"

class TfrmLogos : public CatalogueWindow {
    Q_OBJECT
public:
    explicit TfrmLogos(QWidget* AOwner = nullptr);
    ~TfrmLogos() override;
    QTableWidget* sgLogos() const { return sgItems; }
};

extern TfrmLogos* frmLogos;
