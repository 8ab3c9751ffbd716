#pragma once
// What a report shows: named columns of text rows and the variables of its
// titles and footer. Filled by the report queries, painted by ReportRenderer
// through a ReportLayout.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

struct ReportData {
    QStringList fields;
    QList<QStringList> rows;
    QHash<QString, QString> variables;

    int field(const QString& name) const { return fields.indexOf(name); }
    // The text of `name` in row `row` ("" when either is missing).
    QString value(int row, const QString& name) const
    {
        const int f = field(name);
        return row >= 0 && row < rows.size() && f >= 0 && f < rows[row].size() ? rows[row][f] : QString();
    }
};
