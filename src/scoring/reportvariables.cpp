/*
 * Builds, for each report kind, the table of variable names its layouts refer to and the texts
 * that replace them. Fixed captions come from the resource strings of the current language; the
 * tournament's name, date, token captions and series names come from a ReportInfo. Every call
 * returns a new QHash, so a caller may change its copy freely. The same key can mean different
 * things in different maps, so a map fits only its own report kind.
 */
#include "reportvariables.h"

#include "core/pasformat.h"
#include "core/rscaptions.h"
#include "core/rsseating.h"
#include "rsscoring.h"

ReportVariables::Map ReportVariables::Players(const ReportInfo& info)
{
    // TName is the caption of the name column here, while Result and Payment put the tournament's
    // name under the same key; TDatum and the three coin captions are passed from info as given.
    return {{QStringLiteral("TReportNamePlayers"), rsRepReportNamePlayers},
            {QStringLiteral("TNumber"), rsNumber},
            {QStringLiteral("TName"), rsName},
            {QStringLiteral("TForename"), rsForename},
            {QStringLiteral("TCash"), rsCash},
            {QStringLiteral("TCoinsPaid"), rsRepCoinsPaid},
            {QStringLiteral("TCoinsReceived"), rsRepCoinsReceived},
            {QStringLiteral("TDatum"), info.date},
            {QStringLiteral("TCoin1"), info.coin1},
            {QStringLiteral("TCoin2"), info.coin2},
            {QStringLiteral("TCoin3"), info.coin3},
            {QStringLiteral("TPage"), rsRepPage}};
}

ReportVariables::Map ReportVariables::Result(const ReportInfo& info)
{
    return {{QStringLiteral("TReportNameResult"), rsRepReportNameResult},
            {QStringLiteral("TPlayed"), rsRepPlayed},
            {QStringLiteral("TPlace"), rsPlace},
            {QStringLiteral("TPlayer"), rsPlayer},
            {QStringLiteral("TPoints"), rsPoints},
            {QStringLiteral("TBonusPoints"), rsBonusPoints},
            {QStringLiteral("TTotal"), rsSum},
            {QStringLiteral("TPrinted"), rsRepPrinted},
            {QStringLiteral("TName"), info.name},
            {QStringLiteral("TDatum"), info.date},
            {QStringLiteral("TPage"), rsRepPage}};
}

ReportVariables::Map ReportVariables::Payment(const ReportInfo& info)
{
    // Both arguments of rsRepReportNamePayment are line breaks, so %0:s ends the caption's line
    // and %1:s puts a break after "für das Turnier".
    const QString br = QStringLiteral("\n");
    return {{QStringLiteral("TReportNamePayment"), pasFormat(rsRepReportNamePayment, {br, br})},
            {QStringLiteral("TFrom"), rsRepFrom},
            {QStringLiteral("TName"), info.name},
            {QStringLiteral("TDatum"), info.date},
            {QStringLiteral("TCoin1"), info.coin1},
            {QStringLiteral("TCoin2"), info.coin2},
            {QStringLiteral("TCoin3"), info.coin3},
            {QStringLiteral("TCash"), rsRepCash},
            {QStringLiteral("TValue"), rsRepValue},
            {QStringLiteral("TReceivedCoins"), rsRepReceivedCoins},
            {QStringLiteral("TGivenCoins"), rsRepGivenCoins},
            {QStringLiteral("TBalance"), rsRepBalance},
            {QStringLiteral("TCashPlayers"), rsRepCashPlayers},
            {QStringLiteral("TSalaryDealers"), rsRepSalaryDealers},
            {QStringLiteral("TPage"), rsRepPage}};
}

namespace {
// These are the five entries both ranking maps share; each caller adds its own title and series
// names on top.
ReportVariables::Map rankingCommon()
{
    return {{QStringLiteral("TPage"), rsRepPage},
            {QStringLiteral("TPlace"), rsPlace},
            {QStringLiteral("TPlayer"), rsPlayer},
            {QStringLiteral("TPoints"), rsPoints},
            {QStringLiteral("TStatus"), rsRepStatus}};
}
}

ReportVariables::Map ReportVariables::Ranking(const ReportInfo& info)
{
    Map m = rankingCommon();
    // insert would overwrite an existing key, but none of the keys added here or in RankingCombi
    // is among the common ones, so the map only grows.
    m.insert(QStringLiteral("TFilter"), info.filter1);
    m.insert(QStringLiteral("TReportNameRanking"), rsRepReportNameRanking);
    return m;
}

ReportVariables::Map ReportVariables::RankingCombi(const ReportInfo& info)
{
    Map m = rankingCommon();
    m.insert(QStringLiteral("TReportNameRankingCombi"), rsRepReportNameRankingCombi);
    // TAnd joins the two series names of the combined title, TFilter1 and TFilter2 holding the
    // first and second series.
    m.insert(QStringLiteral("TAnd"), rsRepAnd);
    m.insert(QStringLiteral("TFilter1"), info.filter1);
    m.insert(QStringLiteral("TFilter2"), info.filter2);
    return m;
}
