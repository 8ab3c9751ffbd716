#pragma once
// The copy picker of the blind structure page: the tournament list on the
// left, the focused game's blind structure on the right.
#include "setup/games/frmcopypicker.h"

class TfrmBlindsMgmt : public TfrmCopyPicker {
    Q_OBJECT
public:
    explicit TfrmBlindsMgmt(QWidget* AOwner = nullptr);
    ~TfrmBlindsMgmt() override;

    QTableView* sgBlindList = nullptr;

protected:
    QString Title() const override;
    QStringList Columns() const override;
    QList<QStringList> ReadStructure(int id) const override;
};

extern TfrmBlindsMgmt* frmBlindsMgmt;
