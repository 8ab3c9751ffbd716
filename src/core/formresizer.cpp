/*
 * Scales a window's controls with the window. InitializeForm remembers the owner's size once and
 * creates one TSingleResizer per collected control. ResizeAll later gives each entry the owner's
 * current size and its height and width ratios to the remembered size, and signals OnPostResize
 * after each entry. The font options are copied into each entry when it is created, so they must
 * be set before InitializeForm.
 */
#include "formresizer.h"

#include "singleresizer.h"

#include <QFrame>
#include <QGroupBox>
#include <QWidget>

namespace {
// The metaobject must match exactly, so a subclass of QWidget or QFrame is not a plain panel and
// its children are not collected.
bool isPlainPanel(const QWidget* w)
{
    const QMetaObject* m = w->metaObject();
    return m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject || m == &QGroupBox::staticMetaObject;
}
}

TFormResizer::TFormResizer(QObject* AOwner) : QObject(AOwner), m_owner(qobject_cast<QWidget*>(AOwner))
{
    if (!AOwner)
        throw EResizerException("TFormResizer created without an owner");
    if (!m_owner)
        throw EResizerException("TFormResizer owner must be a panel or form");
}

TFormResizer::~TFormResizer() = default;

void TFormResizer::collect(QWidget* parent)
{
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // Separate windows and Qt's internal helper widgets, whose names begin with qt_, get no
        // entry.
        if (!w || w->isWindow() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        ResizerList.push_back(std::make_unique<TSingleResizer>(w, m_owner, ResizeFonts, MinFontSize, MaxFontSize));
        if (isPlainPanel(w))
            collect(w);
    }
}

void TFormResizer::InitializeForm()
{
    if (AlreadyInitialized)
        return;
    AlreadyInitialized = true;
    InitHeightOwner = m_owner->height();
    InitWidthOwner = m_owner->width();
    collect(m_owner);
}

void TFormResizer::ResizeAll()
{
    if (EnforceMinSize) {
        // The width check reads the height after any first resize, so a window too small in both
        // directions keeps the corrected height.
        if (m_owner->height() < InitHeightOwner)
            m_owner->resize(m_owner->width(), InitHeightOwner);
        if (m_owner->width() < InitWidthOwner)
            m_owner->resize(InitWidthOwner, m_owner->height());
    }
    // An owner that had no size when it was remembered gives no proportions.
    if (InitHeightOwner <= 0 || InitWidthOwner <= 0)
        return;
    const double OwnerHeight = m_owner->height();
    const double OwnerWidth = m_owner->width();
    // Example: a remembered height of 400 and width of 600, now 600 by 900, gives HeightRatio 1.5
    // and WidthRatio 1.5.
    const double HeightRatio = OwnerHeight / InitHeightOwner;
    const double WidthRatio = OwnerWidth / InitWidthOwner;
    for (const auto& entry : ResizerList) {
        entry->Resize(OwnerHeight, OwnerWidth, HeightRatio, WidthRatio);
        PostResize(this, entry->Component(), HeightRatio, WidthRatio);
    }
}

void TFormResizer::PostResize(QObject* Sender, QWidget* Comp, double HeightRatio, double WidthRatio)
{
    Q_EMIT OnPostResize(Sender, Comp, HeightRatio, WidthRatio);
}

const QList<TSingleResizer*> TFormResizer::Entries() const
{
    QList<TSingleResizer*> list;
    for (const auto& e : ResizerList)
        list << e.get();
    return list;
}
