#pragma once
// The copy picker of the points page: the tournament list on the left, the
// focused game's points and prize-share structure on the right.
#include "setup/games/frmcopypicker.h"

class TfrmPointsMgmt : public TfrmCopyPicker {
    Q_OBJECT
public:
    explicit TfrmPointsMgmt(QWidget* AOwner = nullptr);
    ~TfrmPointsMgmt() override;

    QTableView* sgPoints = nullptr;

protected:
    QString Title() const override;
    QStringList Columns() const override;
    QList<QStringList> ReadStructure(int id) const override;
};

extern TfrmPointsMgmt* frmPointsMgmt;
