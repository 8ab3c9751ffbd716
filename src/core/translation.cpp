/*
 * A process-wide translation table behind a read-write lock: lookups share read access, while set
 * replaces the language and both maps under one write lock.
 */
#include "translation.h"

Translation& Translation::current()
{
    static Translation instance;
    return instance;
}

QString Translation::lookup(const QString& name, const QString& german) const
{
    QReadLocker lock(&m_lock);
    if (m_byName.isEmpty() && m_byGerman.isEmpty())
        return german;
    auto it = m_byName.constFind(name);
    // An empty translation counts as missing, and the lookup falls through to the German-text map.
    if (it != m_byName.constEnd() && !it->isEmpty())
        return *it;
    auto jt = m_byGerman.constFind(german);
    if (jt != m_byGerman.constEnd() && !jt->isEmpty())
        return *jt;
    return german;
}

void Translation::set(const QString& language, QHash<QString, QString> byName, QHash<QString, QString> byGerman)
{
    QWriteLocker lock(&m_lock);
    m_language = language;
    m_byName = std::move(byName);
    m_byGerman = std::move(byGerman);
}

QString Translation::language() const
{
    QReadLocker lock(&m_lock);
    return m_language;
}
