#include "clockaccessibility.h"

#include "fitlabel.h"
#include "timepie.h"

#include <QAccessibleWidget>

namespace {
class FitLabelAccessible : public QAccessibleWidget {
public:
    explicit FitLabelAccessible(FitLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        const auto* label = static_cast<const FitLabel*>(widget());
        if (t == QAccessible::Name) {
            // A name given on purpose wins; otherwise the text shown is the name.
            const QString given = label->accessibleName();
            return given.isEmpty() ? label->text() : given;
        }
        if (t == QAccessible::Value)
            return label->text();
        return QAccessibleWidget::text(t);
    }
};

// The level's pie is a chart: its name says what it shows, its value how much
// of the level has gone ("25 %").
class TimePieAccessible : public QAccessibleWidget {
public:
    explicit TimePieAccessible(TimePie* pie) : QAccessibleWidget(pie, QAccessible::Chart) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QStringLiteral("%1 %").arg(static_cast<const TimePie*>(widget())->degrees() * 100 / 360);
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (className == QLatin1String("FitLabel") && object && object->isWidgetType())
        return new FitLabelAccessible(static_cast<FitLabel*>(object));
    if (className == QLatin1String("TimePie") && object && object->isWidgetType())
        return new TimePieAccessible(static_cast<TimePie*>(object));
    return nullptr;
}
}

void ClockAccessibility::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}
