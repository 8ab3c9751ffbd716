#pragma once
// The "@"-tag filler of the remote-control pages. A page is a text file in
// which "@Name" stands for a value: every tag known to the filler is replaced
// in one pass over the template, the longest known name winning at each "@",
// so a value is never scanned again (a name such as "@TableData" typed into a
// form cannot pull in another value). Text after an "@" that names no value
// stays as it is.
#include <QList>
#include <QPair>
#include <QString>

class WebTemplate {
public:
    // escape = true: every value is HTML-escaped as it is added.
    explicit WebTemplate(bool escape) : m_escape(escape) {}

    void add(const QString& name, const QString& value);
    // Adds a value that is already HTML (row fragments built with htmlEscape).
    void addHtml(const QString& name, const QString& html);

    QString fill(const QString& templateText) const;

    // & < > " ' as character references; everything else as it is.
    static QString htmlEscape(const QString& text);

private:
    bool m_escape;
    QList<QPair<QString, QString>> m_values;
};
