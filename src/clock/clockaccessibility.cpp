#include "clockaccessibility.h"

#include "fitlabel.h"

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

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (className == QLatin1String("FitLabel") && object && object->isWidgetType())
        return new FitLabelAccessible(static_cast<FitLabel*>(object));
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
