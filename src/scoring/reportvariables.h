#pragma once
// The variables the report layouts use in their titles and footers, in the
// current language: captions of the report, the tournament's name and date,
// the token captions, the series names.
#include <QHash>
#include <QString>

struct ReportInfo {
    QString name;  // the tournament's name
    QString date;  // dd.mm.yyyy
    QString coin1, coin2, coin3;
    QString filter1, filter2; // series names
};

class ReportVariables {
public:
    using Map = QHash<QString, QString>;
    static Map Players(const ReportInfo& info);
    static Map Result(const ReportInfo& info);
    static Map Payment(const ReportInfo& info);
    static Map Ranking(const ReportInfo& info);
    static Map RankingCombi(const ReportInfo& info);
};
