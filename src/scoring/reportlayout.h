#pragma once
// A report layout file of the Reports folder (JSON). Example:
//
//   { "orientation": "portrait",
//     "title": ["{TReportNameResult} {TName}", "{TPlayed} {TDatum}"],
//     "columns": [ {"field": "#",    "title": "{TNumber}", "width": 8,  "align": "right"},
//                  {"field": "Name", "title": "{TName}",   "width": 30, "align": "left"} ],
//     "block": { "widths": [50, 25], "align": ["left", "right"],
//                "lines": [ ["{TCashPlayers}", "{SumBuyIn}"] ] },
//     "footer": "{TPage} {#PAGE}" }
//
// Texts take {Variable} from the report's variables and {Field} from the
// current row; {#NR} is the running line number, {#PAGE} and {#PAGES} the page
// number and count ({#PAGES} not in titles), {#TODAY} today's date (dd.mm.yyyy). A column with the
// field "#" shows the running number; a line break in a title (also one
// a variable brings) starts a new title line, "\n" in a column title a second
// header line.
// Column and block widths are relative: they share the page width.
#include "core/outcome.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

struct ReportColumn {
    QString field;
    QString title;
    double width = 1;
    Qt::Alignment align = Qt::AlignLeft;
};

class ReportLayout {
public:
    // Reads a layout file; fails with the reason when the file is missing,
    // unreadable or not a layout.
    Outcome Load(const QString& fileName);
    Outcome Parse(const QByteArray& json);

    bool landscape = false;
    QStringList title;
    QList<ReportColumn> columns;
    QList<double> blockWidths;
    QList<Qt::Alignment> blockAlign;
    QList<QStringList> blockLines;
    QString footer;
};
