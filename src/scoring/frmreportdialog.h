#pragma once
// "Ausgabe von Turnier-Daten": the reports of one tournament (registered
// players with room for late entries, placings, cash settlement) in the
// upper half, the rankings of tournament series (all results, best X, best X
// and Y of two series) in the lower half; each previewed, printed or, for
// the placings and the rankings, exported as CSV. Non-modal; reports and
// exports change nothing in the database.
//
// Other windows use:
//   SetID(game)                  the tournament of the upper half (also
//                                preselects its series); 0 or less: none
//   ShowSinglePlayerslist(opt)   the players list of that tournament, opt =
//                                roPreview or roPrint (the players page's
//                                print and preview menu items)
//   OnChangeCoin / OnChangeNameLength   the program options' coin captions and
//                                short-name length, followed live
#include "core/iniform.h"
#include "reportoutput.h"
#include "reportvariables.h"
#include "serieslist.h"

#include <QList>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
struct RankingQuery;

class TfrmReportDialog : public TIniForm {
    Q_OBJECT
public:
    enum TStatusOptions { soSingleBlank, soSingleSelected, soRankingBlank, soRankingSelected };

    explicit TfrmReportDialog(QWidget* AOwner = nullptr);
    ~TfrmReportDialog() override;

    void LocalizeForm() override;

    void SetID(int ID);
    int Id() const { return FID_Game; }

    // The three tournament reports of FID_Game.
    void ShowSinglePlayerslist(TReportOptions ReportOptions);
    void ShowSingleResult(TReportOptions ReportOptions);
    void ShowSinglePayment(TReportOptions ReportOptions);
    // The rankings of the chosen series.
    void ShowSeriesAll(TReportOptions ReportOptions);
    void ShowSeriesTopX(TReportOptions ReportOptions);
    void ShowSeries2SeriesTopX(TReportOptions ReportOptions);
    // CSV exports into the export folder; each ends with a message telling
    // how many lines were written to which file, or why nothing was.
    void actCSVexportSingleExecute();
    void ExportSeriesAll();
    void ExportSeriesTopX();
    void ExportSeries2SeriesTopX();

    // Buttons and lists.
    void bbnOpenClick();
    void bbnPreviewSingleClick();
    void bbnPrintSingleClick();
    void bbnPreviewSeriesClick();
    void bbnPrintSeriesClick();
    void actCSVexportSeriesExecute();
    void cbxSelectedReportChange();
    void cbxSelectedReportSeriesChange();
    void cbxSelected1SeriesChange();
    void cbxSelected2SeriesChange();
    // Lists the series again (on every showing); a choice stays while its
    // series exists.
    void RefreshSeries();
    void UpdateDlg();

    // The family-name length of the reports: iNameLength with short names
    // chosen, else -1 (full names).
    int NameLength() const;
    int FilterID1() const { return FID_Filter1; }
    int FilterID2() const { return FID_Filter2; }
    TStatusOptions StatusSR() const { return FStatusSR; }
    // The path of an export file ("CSVexp" + kind + ".csv" in the export folder).
    static QString ExportFile(const QString& kind);

    QGroupBox* grpSingleReport = nullptr;
    QLabel *lblSelectedTournament = nullptr, *lblDate = nullptr, *lblSelectedReport = nullptr,
           *lblCapPlayers = nullptr, *lblResultHint = nullptr;
    QLineEdit *edtSelectedTournament = nullptr, *edtDate = nullptr;
    QPushButton *bbnOpen = nullptr, *bbnPreviewSingle = nullptr, *bbnPrintSingle = nullptr,
                *bbnCSVexportSingle = nullptr;
    QComboBox* cbxSelectedReport = nullptr;
    QSpinBox* edtCapPlayers = nullptr;
    QGroupBox* grpNameSelect = nullptr;
    QRadioButton *rbnNameLong = nullptr, *rbnNameShort = nullptr;
    QLabel* lblNameSelect = nullptr;
    QGroupBox* grpSeries = nullptr;
    QLabel *lblSelected1Series = nullptr, *lblSelectedReportSeries = nullptr, *lblSelected2Series = nullptr,
           *lblTopCount = nullptr, *lblSeriesHint = nullptr;
    QComboBox *cbxSelected1Series = nullptr, *cbxSelectedReportSeries = nullptr, *cbxSelected2Series = nullptr;
    QSpinBox *sedTop1Series = nullptr, *sedTop2Series = nullptr;
    QPushButton *bbnPreviewSeries = nullptr, *bbnPrintSeries = nullptr, *bbnCSVexportSeries = nullptr;
    QPushButton* bbnClose = nullptr;

public Q_SLOTS:
    void OnChangeCoin(QObject* Sender, const QString& Coin1, const QString& Coin2, const QString& Coin3);
    void OnChangeNameLength(QObject* Sender, int newNameLength);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void InitDialog();
    void LoadResult();
    void UpdateComboBoxes();
    void FillSeriesList(QComboBox* box, int excluded, int chosen);
    void ClearSecond();
    void FillResStrings();
    // The window keeps its width; its height is what the texts of the
    // language need at that width (the hints wrap).
    void FitHeight();
    ReportInfo Info() const;
    RankingQuery Query(int kind) const;
    void RunSingle(TReportOptions options);
    // Reads a report's rows and runs it; a database error is reported.
    void Present(const QString& layoutFile, const std::function<ReportData()>& read,
                 const ReportVariables::Map& variables, TReportOptions options, const QString& title);
    void ShowRanking(int kind, TReportOptions options);
    void ExportRanking(int kind, const QString& fileKind);
    void Export(const QString& fileKind, const QList<QVariantList>& rows);
    // The number of lines written and the file they went to.
    void ExportMsg(int count, const QString& file);

    int FID_Game = -1;
    int FID_Filter1 = -1;
    int FID_Filter2 = -1;
    int FCapPlayers = 48;
    QString FDateSR, FNameSR, FFilterRL1, FFilterRL2;
    TStatusOptions FStatusSR = soSingleBlank;
    TStatusOptions FStatusRL1 = soRankingBlank;
    TStatusOptions FStatusRL2 = soRankingBlank;
    QList<SeriesEntry> slSeries;
    bool m_filling = false;
};

extern TfrmReportDialog* frmReportDialog;
