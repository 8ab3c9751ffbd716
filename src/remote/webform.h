#pragma once
// Fields of a posted form (application/x-www-form-urlencoded): "+" is a blank,
// %XX an octet, the octets UTF-8. A field given twice keeps its last value; a
// missing field reads as the empty text.
#include <QByteArray>
#include <QHash>
#include <QString>

class WebForm {
public:
    explicit WebForm(const QByteArray& body);
    QString value(const QString& name) const { return m_fields.value(name); }
    bool contains(const QString& name) const { return m_fields.contains(name); }

    static QString decode(QByteArray part);

private:
    QHash<QString, QString> m_fields;
};
