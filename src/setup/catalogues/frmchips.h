#pragma once
// The chip catalogue window: the club's chips with their values and pictures
// (table Chips). A chip value has up to nine digits; Enter in the value editor
// moves to the next row, from the last to the first. A chip picture is stored
// as the file's bytes (see PictureImport).
#include "setup/catalogues/cataloguewindow.h"

class TfrmChips : public CatalogueWindow {
    Q_OBJECT
public:
    explicit TfrmChips(QWidget* AOwner = nullptr);
    ~TfrmChips() override;
    QTableWidget* sgChips() const { return sgItems; }
};

extern TfrmChips* frmChips;
