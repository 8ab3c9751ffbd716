/*
 * Records a control's start bounds, font point size and owner size once, at construction; each
 * Resize then scales those start values by the caller's ratios instead of the current geometry, so
 * rounding errors never build up over many resizes. Controls that belong to their parent's layout
 * are skipped. When the owner returns to its start size, every flexible bound and the font get
 * their exact start values back.
 */
#include "singleresizer.h"

#include "formresizer.h"

#include <QLayout>
#include <cmath>

namespace {
// Halves go to the even neighbour.
int roundEven(double v)
{
    return int(std::nearbyint(v));
}
}

bool TSingleResizer::FollowsItsParent(const QWidget* control)
{
    const QWidget* parent = control->parentWidget();
    // The control counts as following only when it is an item of the parent's layout; a parent
    // without a layout leaves it to the resizer. The const_cast is there because indexOf takes a
    // non-const widget.
    return parent && parent->layout() && parent->layout()->indexOf(const_cast<QWidget*>(control)) >= 0;
}

int TSingleResizer::FontPointSize(const QWidget* control)
{
    const QFont f = control->font();
    // pointSize() is not positive for a font set in pixels. Such a font is converted at the
    // vertical logical dpi, with 96 used when the dpi is unknown: 16 px at 96 dpi gives 12 pt.
    if (f.pointSize() > 0)
        return f.pointSize();
    const int dpi = control->logicalDpiY() > 0 ? control->logicalDpiY() : 96;
    return roundEven(f.pixelSize() * 72.0 / dpi);
}

TSingleResizer::TSingleResizer(QWidget* LinkedControl, QWidget* ParentForm, bool IncFont, int MinFS, int MaxFS)
{
    if (!LinkedControl)
        throw EResizerException("TSingleResizer created without a component link");
    if (!ParentForm)
        throw EResizerException("TSingleResizer created without a parent form link");
    FComponent = LinkedControl;
    Owner = ParentForm;
    const QRect g = LinkedControl->geometry();
    InitHeight = g.height();
    InitLeft = g.left();
    InitTop = g.top();
    InitWidth = g.width();
    InitFontSize = FontPointSize(LinkedControl);
    InitHeightOwner = ParentForm->height();
    InitWidthOwner = ParentForm->width();
    SglResizeFonts = IncFont;
    SglMinFontSize = MinFS;
    SglMaxFontSize = MaxFS;
}

void TSingleResizer::Resize(double OwnerHeight, double OwnerWidth, double HeightRatio, double WidthRatio)
{
    QWidget* c = FComponent.data();
    if (!c || FollowsItsParent(c))
        return;
    const QRect now = c->geometry();
    int height = now.height(), left = now.left(), top = now.top(), width = now.width();
    int fontSize = FontPointSize(c);

    // Both sizes are rounded before the comparison, so an owner height of 600.4 still counts as a
    // start height of 600.
    if (InitHeightOwner == roundEven(OwnerHeight) && InitWidthOwner == roundEven(OwnerWidth)) {
        if (FlexHeight)
            height = InitHeight;
        if (FlexHorizPos)
            left = InitLeft;
        if (FlexVertPos)
            top = InitTop;
        if (FlexWidth)
            width = InitWidth;
        fontSize = InitFontSize;
    } else {
        // Only the flagged bounds change; the rest keep the current values read above.
        if (FlexHeight)
            height = roundEven(InitHeight * HeightRatio);
        if (FlexWidth)
            width = roundEven(InitWidth * WidthRatio);
        if (FlexHorizPos)
            left = roundEven(InitLeft * WidthRatio);
        if (FlexVertPos)
            top = roundEven(InitTop * HeightRatio);
        // Fonts follow the height only; the minimum wins when the bounds cross.
        fontSize = roundEven(InitFontSize * HeightRatio);
        if (fontSize > SglMaxFontSize)
            fontSize = SglMaxFontSize;
        if (fontSize < SglMinFontSize)
            fontSize = SglMinFontSize;
    }
    // A size of 0 is never passed to setPointSize. After the first change, a pixel font becomes a
    // point font.
    if (SglResizeFonts && fontSize > 0) {
        QFont f = c->font();
        f.setPointSize(fontSize);
        c->setFont(f);
    }
    c->setGeometry(left, top, width, height);
}
