#include "polocalizer.h"

#include "translation.h"
#include "poloader.h"

#include <QList>
#include <QPointer>

namespace {
QList<TPOLocalizer*>& liveLocalizers()
{
    static QList<TPOLocalizer*> list;
    return list;
}
}

TPOLocalizer::TPOLocalizer(QObject* owner) : QObject(owner)
{
    liveLocalizers().append(this);
}

TPOLocalizer::~TPOLocalizer()
{
    liveLocalizers().removeAll(this);
}

void TPOLocalizer::CallLocalizeEvent()
{
    Q_EMIT OnLocalize(this);
}

void TPOLocalizer::Localize(const QString& ALang, const QString& aPOPath)
{
    PoLoader::applyLanguage(ALang, aPOPath, UpdateFormatSettings);
    // A handler may create or destroy windows: walk a snapshot and skip the gone.
    QList<QPointer<TPOLocalizer>> snapshot;
    for (TPOLocalizer* l : liveLocalizers())
        snapshot.append(l);
    for (const auto& l : snapshot)
        if (l)
            l->CallLocalizeEvent();
}
