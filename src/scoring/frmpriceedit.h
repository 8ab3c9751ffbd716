#pragma once
// "Bearbeitung der Punkte- und Gewinn-Struktur": the points and prize-share page
// of one game in a window of its own, opened from the main-event clock. OK
// saves; Cancel and Escape discard.
#include "core/frmframehost.h"

class TfrePoints;

class TfrmPriceEdit : public TfrmFrameHost {
    Q_OBJECT
public:
    explicit TfrmPriceEdit(QWidget* owner = nullptr);
    ~TfrmPriceEdit() override;

    void LocalizeForm() override;
    void FillResStrings();

    TfrePoints* PricesFrame = nullptr;
};

extern TfrmPriceEdit* frmPriceEdit;
