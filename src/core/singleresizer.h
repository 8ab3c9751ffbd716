#pragma once
// What TFormResizer remembers of one control: its start bounds and font size
// and the owner's size at that time.
#include <QPointer>
#include <QWidget>

class TSingleResizer {
public:
    // Throws EResizerException when LinkedControl or ParentForm is missing.
    TSingleResizer(QWidget* LinkedControl, QWidget* ParentForm, bool IncFont, int MinFS, int MaxFS);

    // Places the control in proportion to the owner's size; back at the start
    // size it gets exactly its start bounds.
    void Resize(double OwnerHeight, double OwnerWidth, double HeightRatio, double WidthRatio);
    void Unlink() { FComponent = nullptr; }

    QWidget* Component() const { return FComponent.data(); }

    bool FlexHeight = true;
    bool FlexHorizPos = true;
    bool FlexVertPos = true;
    bool FlexWidth = true;
    bool SglResizeFonts = false;
    int SglMinFontSize = 8;
    int SglMaxFontSize = 48;

    int InitHeight = 0, InitLeft = 0, InitTop = 0, InitWidth = 0;
    int InitHeightOwner = 0, InitWidthOwner = 0;
    int InitFontSize = 0;

    // A control placed by a layout follows its layout, as one filling its
    // parent follows the parent; the resizer leaves it alone.
    static bool FollowsItsParent(const QWidget* control);
    // Point size of the control's font (pixel fonts converted at the screen's dpi).
    static int FontPointSize(const QWidget* control);

private:
    // Cleared by itself when the control is destroyed: the entry is then unlinked.
    QPointer<QWidget> FComponent;
    QPointer<QWidget> Owner;
};
