/*
 * Checks widget by widget whether a window's texts fit. For labels, buttons and group boxes it
 * computes the size a text needs from the widget's font and the style's own geometry, then
 * compares that with the room the widget gives. When the size fits, it also checks that the room
 * is actually visible. Problems walks the window and all its descendants through Problem, which
 * dispatches by widget class. Each check returns an empty string when the text fits, and otherwise
 * one line built by cut.
 */
#include "textfit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTextDocument>
#include <QtMath>

namespace {

// A text bounded by a box that can hold up to about 30000 pixels in each way.
constexpr int kUnbounded = 30000;

QString describe(const QWidget* w, const QString& text)
{
    // Whitespace is collapsed and long texts are cut to 57 characters plus "...", 60 in all, so
    // each problem stays on one line.
    QString shown = text.simplified();
    if (shown.size() > 60)
        shown = shown.left(57) + QStringLiteral("...");
    const QString name = w->objectName().isEmpty() ? QStringLiteral("(no objectName)") : w->objectName();
    return QStringLiteral("%1 %2 \"%3\"").arg(QString::fromLatin1(w->metaObject()->className()), name, shown);
}

QString sizeText(const QSize& s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

QString cut(const QWidget* w, const QString& text, const QSize& needed, const QSize& room, const QString& how)
{
    return QStringLiteral("%1 needs %2, has %3 (%4)").arg(describe(w, text), sizeText(needed), sizeText(room), how);
}

bool exceeds(const QSize& needed, const QSize& room)
{
    // One dimension over is enough, e.g. needed 120x20 in a room of 200x18 fails on the height.
    return needed.width() > room.width() || needed.height() > room.height();
}

// The rectangle QLabel draws its text into: the contents rectangle less the
// margin, and less the indent on the side the text is aligned to.
QRect labelTextRect(const QLabel* l)
{
    const int margin = l->margin();
    QRect r = l->contentsRect().adjusted(margin, margin, -margin, -margin);
    const Qt::Alignment align = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
    int indent = l->indent();
    // With a frame, a negative indent becomes half the width of an "x" less the margin, e.g. an
    // "x" 8 pixels wide and margin 1 give 3. Without a frame, a negative indent adds nothing.
    if (indent < 0 && l->frameWidth())
        indent = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin;
    if (indent > 0) {
        if (align & Qt::AlignLeft)
            r.setLeft(r.left() + indent);
        if (align & Qt::AlignRight)
            r.setRight(r.right() - indent);
        if (align & Qt::AlignTop)
            r.setTop(r.top() + indent);
        if (align & Qt::AlignBottom)
            r.setBottom(r.bottom() - indent);
    }
    return r;
}

bool isRichText(const QLabel* l)
{
    switch (l->textFormat()) {
    case Qt::RichText:
    case Qt::MarkdownText:
        return true;
    case Qt::AutoText:
        // AutoText counts as rich exactly when Qt::mightBeRichText says so, the same test QLabel
        // applies.
        return Qt::mightBeRichText(l->text());
    default:
        return false;
    }
}

// The size the label's text takes, wrapped to `width` (or unwrapped when
// width < 0); wider than `width` when a word does not fit in it.
QSize labelTextSize(const QLabel* l, int width)
{
    if (isRichText(l)) {
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setDocumentMargin(0);
        if (l->textFormat() == Qt::MarkdownText)
            doc.setMarkdown(l->text());
        else
            doc.setHtml(l->text());
        // A width of -1 lays the text out unwrapped. When wrapped, idealWidth is the widest
        // laid-out line, so it exceeds `width` when a word does not fit.
        doc.setTextWidth(width);
        const qreal needed = width < 0 ? doc.size().width() : qMax(doc.idealWidth(), qreal(0));
        return {qCeil(needed), qCeil(doc.size().height())};
    }
    int flags = Qt::TextExpandTabs;
    // Only a label with a buddy treats "&" as a mnemonic, so only then is the "&" left out of the
    // measured width.
    if (l->buddy())
        flags |= Qt::TextShowMnemonic;
    const QFontMetrics fm(l->font());
    if (width < 0)
        return fm.size(flags, l->text());
    // kUnbounded as the height lets the width alone limit the wrap.
    return fm.boundingRect(QRect(0, 0, width, kUnbounded), flags | Qt::TextWordWrap, l->text()).size();
}

// Where the text is drawn, `needed` aligned in `room` as the widget aligns
// it, must be seen: not outside a parent, nor under a sibling drawn above it.
QString unseen(const QWidget* w, const QString& text, const QSize& needed, const QRect& room, Qt::Alignment align)
{
    // The text is placed in room as the widget aligns it and clipped to room, so a short text is
    // checked only where it is actually drawn.
    const QRect drawn = QStyle::alignedRect(w->layoutDirection(), align, needed, room).intersected(room);
    // visibleRegion leaves out what parents clip and siblings cover, so any part of the drawn text
    // outside it counts as unseen.
    if (QRegion(drawn).subtracted(w->visibleRegion()).isEmpty())
        return {};
    return cut(w, text, needed, w->visibleRegion().intersected(drawn).boundingRect().size(),
               QStringLiteral("covered or outside its parent"));
}

QString labelProblem(const QLabel* l)
{
    if (l->text().isEmpty())
        return {};
    const QRect room = labelTextRect(l);
    if (!l->wordWrap()) {
        const QSize needed = labelTextSize(l, -1);
        return exceeds(needed, room.size()) ? cut(l, l->text(), needed, room.size(), QStringLiteral("no word wrap"))
                                            : unseen(l, l->text(), needed, room, l->alignment());
    }
    const QSize wrapped = labelTextSize(l, room.width());
    // heightForWidth catches a layout that gave the label less height than it asks for, which the
    // wrapped text size alone can miss.
    const int wantedHeight = l->heightForWidth(l->width());
    if (exceeds(wrapped, room.size()) || wantedHeight > l->height()) {
        // frame is the label height outside the text rectangle. Subtracting it turns the wanted
        // widget height into a text height, e.g. height 40, room 32 and wanted 56 give a needed
        // text height of 48.
        const int frame = l->height() - room.height();
        const QSize needed(wrapped.width(), qMax(wrapped.height(), wantedHeight - frame));
        return cut(l, l->text(), needed, room.size(), QStringLiteral("word wrap"));
    }
    return unseen(l, l->text(), wrapped, room, l->alignment());
}

// Text and icon of a button side by side, as the styles draw them.
QSize buttonContentSize(const QAbstractButton* b)
{
    const QFontMetrics fm(b->font());
    QSize needed = fm.size(Qt::TextShowMnemonic, b->text());
    if (!b->icon().isNull()) {
        // The icon's width plus a fixed 4 pixels is added beside the text, and the height is the
        // taller of the text and the icon.
        needed.rwidth() += b->iconSize().width() + 4;
        needed.setHeight(qMax(needed.height(), b->iconSize().height()));
    }
    return needed;
}

QString buttonProblem(const QAbstractButton* b)
{
    if (b->text().isEmpty())
        return {};
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    // Each button kind gets its own style sub-element for the room its text is drawn in.
    QStyle::SubElement element;
    QSize needed = buttonContentSize(b);
    if (qobject_cast<const QCheckBox*>(b)) {
        element = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton*>(b)) {
        element = QStyle::SE_RadioButtonContents;
    } else if (const auto* p = qobject_cast<const QPushButton*>(b)) {
        element = QStyle::SE_PushButtonContents;
        if (p->isFlat())
            opt.features |= QStyleOptionButton::Flat;
        if (p->autoDefault())
            opt.features |= QStyleOptionButton::AutoDefaultButton;
        if (p->menu()) {
            opt.features |= QStyleOptionButton::HasMenu;
            // The menu indicator takes part of the contents width, so its width is added to what
            // the text needs.
            needed.rwidth() += b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, b);
        }
    } else {
        // Other buttons, such as tool buttons, are not checked.
        return {};
    }
    const QRect room = b->style()->subElementRect(element, &opt, b);
    if (exceeds(needed, room.size()))
        return cut(b, b->text(), needed, room.size(), QStringLiteral("button"));
    const Qt::Alignment align =
        element == QStyle::SE_PushButtonContents ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
    return unseen(b, b->text(), needed, room, align);
}

QString groupBoxProblem(const QGroupBox* g)
{
    if (g->title().isEmpty())
        return {};
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = Qt::Alignment(g->alignment());
    // The option is filled with the fields the style's group box label rectangle depends on:
    // frame, label, the check box when checkable, and flatness.
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g->isFlat())
        opt.features |= QStyleOptionFrame::Flat;
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    const QFontMetrics fm(g->font());
    const QSize needed = fm.size(Qt::TextShowMnemonic, g->title());
    // The room is clipped to the box, so a title running past the box's edge shows as cut.
    const QRect room = label.intersected(g->rect());
    if (exceeds(needed, room.size()))
        return cut(g, g->title(), needed, room.size(), QStringLiteral("group box title"));
    return unseen(g, g->title(), needed, room, Qt::AlignLeft | Qt::AlignVCenter);
}

}

QString TextFit::Problem(QWidget* widget)
{
    // Hidden widgets are skipped, so a hidden page of a window adds no problems.
    if (!widget->isVisible())
        return {};
    // Labels are tried first, then buttons, then group boxes; each widget gets at most one of the
    // checks.
    if (const auto* l = qobject_cast<const QLabel*>(widget))
        return labelProblem(l);
    if (const auto* b = qobject_cast<const QAbstractButton*>(widget))
        return buttonProblem(b);
    if (const auto* g = qobject_cast<const QGroupBox*>(widget))
        return groupBoxProblem(g);
    return {};
}

QStringList TextFit::Problems(QWidget* window)
{
    QStringList problems;
    QList<QWidget*> widgets{window};
    // findChildren searches recursively, so widgets at every depth are checked along with the
    // window itself.
    widgets += window->findChildren<QWidget*>();
    for (QWidget* w : std::as_const(widgets))
        if (QString p = Problem(w); !p.isEmpty())
            problems << p;
    return problems;
}
