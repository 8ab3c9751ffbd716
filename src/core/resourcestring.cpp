/*
 * Each ResourceString adds itself to a function-local registry when constructed, so the list
 * exists before the first inline string registers. text() looks up the string's name in the
 * current translation, passing its German text along.
 */
#include "resourcestring.h"

#include "translation.h"

namespace {
QList<const ResourceString*>& registry()
{
    static QList<const ResourceString*> list;
    return list;
}
}

ResourceString::ResourceString(const char* name, const char* german) : m_name(name), m_german(german)
{
    registry().append(this);
}

QString ResourceString::text() const
{
    return Translation::current().lookup(QString::fromLatin1(m_name), german());
}

const QList<const ResourceString*>& ResourceString::all()
{
    return registry();
}
