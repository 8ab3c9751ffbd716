/*
 * Splits the body on "&" and each pair at its first "="; a pair without "=" becomes a field with
 * an empty value.
 */
#include "webform.h"

WebForm::WebForm(const QByteArray& body)
{
    for (const QByteArray& pair : body.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype eq = pair.indexOf('=');
        const QByteArray name = eq < 0 ? pair : pair.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        m_fields.insert(decode(name), decode(value));
    }
}

QString WebForm::decode(QByteArray part)
{
    // "+" becomes a blank before percent-decoding, so an encoded %2B still arrives as a plus.
    part.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
}
