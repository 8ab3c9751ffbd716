#pragma once
// Translatable texts. Each is declared once with its German default:
//   BX_RESOURCESTRING(rsBtnClose, "Schließen");
// and used as a QString (rsBtnClose) or with pasFormat. The current language's
// text comes from the translation loaded by TPOLocalizer.
#include <QList>
#include <QString>

class ResourceString {
public:
    ResourceString(const char* name, const char* german);
    QString text() const;
    operator QString() const { return text(); }
    const char* name() const { return m_name; }
    QString german() const { return QString::fromUtf8(m_german); }

    // Every resource string linked into the program, in registration order.
    static const QList<const ResourceString*>& all();

private:
    const char* m_name;
    const char* m_german;
};

#define BX_RESOURCESTRING(id, text) inline const ResourceString id{#id, text}
