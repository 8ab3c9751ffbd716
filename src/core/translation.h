#pragma once
// The texts of the current language. German is built in; another language is a
// set of translations by resource-string name (msgctxt) or by German text (msgid).
#include <QHash>
#include <QReadWriteLock>
#include <QString>

class Translation {
public:
    static Translation& current();

    // Translated text, or the German default when the language has no entry.
    QString lookup(const QString& name, const QString& german) const;

    // Replaces the active translations (empty maps = German).
    void set(const QString& language, QHash<QString, QString> byName, QHash<QString, QString> byGerman);
    QString language() const;

private:
    mutable QReadWriteLock m_lock;
    QString m_language = QStringLiteral("de");
    QHash<QString, QString> m_byName;
    QHash<QString, QString> m_byGerman;
};
