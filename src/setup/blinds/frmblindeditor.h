#pragma once
// "Blind-Struktur bearbeiten": the blind structure page of one game in a window
// of its own, opened from a running clock. Escape saves like OK.
#include "core/frmframehost.h"

class TfreBlinds;

class TfrmBlindEditor : public TfrmFrameHost {
    Q_OBJECT
public:
    explicit TfrmBlindEditor(QWidget* owner = nullptr);
    ~TfrmBlindEditor() override;

    void LocalizeForm() override;
    void FillResStrings();

    TfreBlinds* frameBlinds = nullptr;
};

extern TfrmBlindEditor* frmBlindEditor;
