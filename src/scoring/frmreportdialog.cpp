/*
 * A dialog with two halves: reports of one tournament (players list, placings, payment) and series
 * rankings built from one or two series. The chosen game and series live in the FID_, FFilter and
 * FStatus fields; UpdateDlg derives every hint text and enabled state from them and from the two
 * report combos, and is called after each change. Combo signals pass through m_filling, so combos
 * that are refilled or reset in code do not run the change handlers. Previews and prints go
 * through Present and CSV files through Export, both catching DbError and showing a message.
 */
#include "frmreportdialog.h"

#include "core/constants.h"
#include "core/dmbrelvantix.h"
#include "core/imagelist.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/rscaptions.h"
#include "core/rscore.h"
#include "core/rsmain.h"
#include "csvwriter.h"
#include "rsscoring.h"
#include "seriesranking.h"
#include "setup/games/frmgames.h"
#include "tournamentreports.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmReportDialog* frmReportDialog = nullptr;

namespace {
// Passed to pasFormat to fill the line-break placeholders of the localized texts.
const QString kLineBreak = QStringLiteral("\n");
constexpr int kWidth = 760;

// The hint label of each half: wrapped text on a filled background, at least 56 pixels high so a
// short hint does not shrink its group.
QLabel* hintLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setMargin(6);
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 225)); // the info colour
    label->setPalette(pal);
    label->setMinimumHeight(56);
    return label;
}
}

TfrmReportDialog::TfrmReportDialog(QWidget* AOwner) : TIniForm(AOwner)
{
    HelpKeyword = QStringLiteral("HTML/report.html");
    // Only a title is requested, without the window's own buttons, so bbnClose is the way to leave
    // the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);

    grpSingleReport = new QGroupBox(this);
    auto* single = new QGridLayout(grpSingleReport);
    lblSelectedTournament = new QLabel(grpSingleReport);
    edtSelectedTournament = new QLineEdit(grpSingleReport);
    edtSelectedTournament->setReadOnly(true);
    lblDate = new QLabel(grpSingleReport);
    edtDate = new QLineEdit(grpSingleReport);
    edtDate->setReadOnly(true);
    edtDate->setMaximumWidth(120);
    bbnOpen = new QPushButton(ImageList::icon(Icon::Open), QString(), grpSingleReport);
    lblSelectedReport = new QLabel(grpSingleReport);
    cbxSelectedReport = new QComboBox(grpSingleReport);
    lblCapPlayers = new QLabel(grpSingleReport);
    edtCapPlayers = new QSpinBox(grpSingleReport);
    // The player cap starts at 48, the same value InitDialog resets FCapPlayers and this box to.
    edtCapPlayers->setRange(0, 9999);
    edtCapPlayers->setValue(48);
    bbnPreviewSingle = new QPushButton(grpSingleReport);
    bbnPrintSingle = new QPushButton(grpSingleReport);
    bbnCSVexportSingle = new QPushButton(grpSingleReport);
    lblResultHint = hintLabel(grpSingleReport);
    // Each field is named by its label for assistive technology.
    lblSelectedTournament->setBuddy(edtSelectedTournament);
    lblDate->setBuddy(edtDate);
    lblSelectedReport->setBuddy(cbxSelectedReport);
    lblCapPlayers->setBuddy(edtCapPlayers);
    single->addWidget(lblSelectedTournament, 0, 0);
    single->addWidget(edtSelectedTournament, 0, 1, 1, 3);
    single->addWidget(lblDate, 0, 4);
    single->addWidget(edtDate, 0, 5);
    single->addWidget(bbnOpen, 0, 6);
    single->addWidget(lblSelectedReport, 1, 0);
    single->addWidget(cbxSelectedReport, 1, 1, 1, 3);
    single->addWidget(lblCapPlayers, 1, 4);
    single->addWidget(edtCapPlayers, 1, 5);
    auto* singleButtons = new QHBoxLayout;
    singleButtons->addStretch(1);
    singleButtons->addWidget(bbnPreviewSingle);
    singleButtons->addWidget(bbnPrintSingle);
    singleButtons->addWidget(bbnCSVexportSingle);
    single->addLayout(singleButtons, 2, 0, 1, 7);
    single->addWidget(lblResultHint, 3, 0, 1, 7);
    layout->addWidget(grpSingleReport);

    grpNameSelect = new QGroupBox(this);
    auto* names = new QHBoxLayout(grpNameSelect);
    rbnNameLong = new QRadioButton(grpNameSelect);
    rbnNameShort = new QRadioButton(grpNameSelect);
    rbnNameLong->setChecked(true);
    lblNameSelect = new QLabel(grpNameSelect);
    // The hint is longer than the room beside the choice in some languages.
    lblNameSelect->setWordWrap(true);
    names->addWidget(rbnNameLong);
    names->addWidget(rbnNameShort);
    names->addSpacing(20);
    names->addWidget(lblNameSelect, 1);
    layout->addWidget(grpNameSelect);

    grpSeries = new QGroupBox(this);
    auto* series = new QGridLayout(grpSeries);
    lblSelected1Series = new QLabel(grpSeries);
    cbxSelected1Series = new QComboBox(grpSeries);
    lblSelectedReportSeries = new QLabel(grpSeries);
    cbxSelectedReportSeries = new QComboBox(grpSeries);
    lblSelected2Series = new QLabel(grpSeries);
    cbxSelected2Series = new QComboBox(grpSeries);
    lblTopCount = new QLabel(grpSeries);
    sedTop1Series = new QSpinBox(grpSeries);
    sedTop2Series = new QSpinBox(grpSeries);
    // Both counts allow 1 to 99; UpdateDlg sets them to 5 and 3 each time it runs.
    for (QSpinBox* s : {sedTop1Series, sedTop2Series}) {
        s->setRange(1, 99);
        s->setValue(1);
    }
    bbnPreviewSeries = new QPushButton(grpSeries);
    bbnPrintSeries = new QPushButton(grpSeries);
    bbnCSVexportSeries = new QPushButton(grpSeries);
    lblSeriesHint = hintLabel(grpSeries);
    lblSelected1Series->setBuddy(cbxSelected1Series);
    lblSelectedReportSeries->setBuddy(cbxSelectedReportSeries);
    lblSelected2Series->setBuddy(cbxSelected2Series);
    series->addWidget(lblSelected1Series, 0, 0);
    series->addWidget(cbxSelected1Series, 0, 1);
    series->addWidget(lblTopCount, 0, 2);
    series->addWidget(sedTop1Series, 0, 3);
    series->addWidget(lblSelectedReportSeries, 1, 0);
    series->addWidget(cbxSelectedReportSeries, 1, 1);
    series->addWidget(lblSelected2Series, 2, 0);
    series->addWidget(cbxSelected2Series, 2, 1);
    series->addWidget(sedTop2Series, 2, 3);
    series->setColumnStretch(1, 1);
    auto* seriesButtons = new QHBoxLayout;
    seriesButtons->addStretch(1);
    seriesButtons->addWidget(bbnPreviewSeries);
    seriesButtons->addWidget(bbnPrintSeries);
    seriesButtons->addWidget(bbnCSVexportSeries);
    series->addLayout(seriesButtons, 3, 0, 1, 4);
    series->addWidget(lblSeriesHint, 4, 0, 1, 4);
    layout->addWidget(grpSeries);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bbnClose = new QPushButton(ImageList::icon(Icon::Cancel), QString(), this);
    bbnClose->setMinimumWidth(130);
    bottom->addWidget(bbnClose);
    layout->addLayout(bottom);
    for (QPushButton* b : {bbnPreviewSingle, bbnPrintSingle, bbnCSVexportSingle, bbnPreviewSeries, bbnPrintSeries,
                           bbnCSVexportSeries, bbnOpen})
        b->setMinimumWidth(110);
    // The width is fixed here; the height is fixed later by FitHeight, once the texts are known.
    setFixedWidth(kWidth);

    connect(bbnOpen, &QPushButton::clicked, this, &TfrmReportDialog::bbnOpenClick);
    connect(bbnPreviewSingle, &QPushButton::clicked, this, &TfrmReportDialog::bbnPreviewSingleClick);
    connect(bbnPrintSingle, &QPushButton::clicked, this, &TfrmReportDialog::bbnPrintSingleClick);
    connect(bbnCSVexportSingle, &QPushButton::clicked, this, &TfrmReportDialog::actCSVexportSingleExecute);
    connect(bbnPreviewSeries, &QPushButton::clicked, this, &TfrmReportDialog::bbnPreviewSeriesClick);
    connect(bbnPrintSeries, &QPushButton::clicked, this, &TfrmReportDialog::bbnPrintSeriesClick);
    connect(bbnCSVexportSeries, &QPushButton::clicked, this, &TfrmReportDialog::actCSVexportSeriesExecute);
    // Closing only hides the dialog, so the chosen game, series and settings are still there when
    // it is shown again.
    connect(bbnClose, &QPushButton::clicked, this, &QWidget::hide);
    // Each combo handler runs only for changes the user makes: while m_filling is set, clearing,
    // refilling or resetting a combo from code leaves the fields unchanged.
    connect(cbxSelectedReport, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            cbxSelectedReportChange();
    });
    connect(cbxSelectedReportSeries, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            cbxSelectedReportSeriesChange();
    });
    connect(cbxSelected1Series, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            cbxSelected1SeriesChange();
    });
    connect(cbxSelected2Series, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            cbxSelected2SeriesChange();
    });
    // FCapPlayers follows the box, and it is the value the players list report reads.
    connect(edtCapPlayers, &QSpinBox::valueChanged, this, [this](int v) { FCapPlayers = v; });

    // InitDialog fills the series and report combos before LocalizeForm sets the texts, refills
    // the report combos and fixes the height to the laid-out texts.
    LoadIniSettings();
    InitDialog();
    LocalizeForm();
}

TfrmReportDialog::~TfrmReportDialog()
{
    if (frmReportDialog == this)
        frmReportDialog = nullptr;
}

void TfrmReportDialog::LocalizeForm()
{
    // Refilling the report combos after the texts resets both report choices to none, so UpdateDlg
    // then disables the report buttons until a report is picked again.
    FillResStrings();
    UpdateComboBoxes();
    UpdateDlg();
    FitHeight();
}

// Word-wrapped labels make the layout's height depend on the width, so the height is asked for the
// fixed width; otherwise the layout's own size hint is used.
void TfrmReportDialog::FitHeight()
{
    QLayout* l = layout();
    setFixedSize(kWidth, l->hasHeightForWidth() ? l->totalHeightForWidth(kWidth) : l->totalSizeHint().height());
}

void TfrmReportDialog::FillResStrings()
{
    setWindowTitle(rsFrmReport);
    grpSingleReport->setTitle(rsGrpGameData);
    lblSelectedTournament->setText(rsGameName);
    lblDate->setText(rsDate);
    bbnOpen->setText(rsBtnOpen);
    bbnOpen->setToolTip(rsHintOpenTournament);
    lblSelectedReport->setText(rsCapSelectedReport);
    lblCapPlayers->setText(rsLblCapPlayers);
    bbnPreviewSingle->setText(rsBtnPreview);
    bbnPreviewSingle->setToolTip(rsHintPreviewSingle);
    bbnPrintSingle->setText(rsBtnPrint);
    bbnPrintSingle->setToolTip(rsHintPrintSingle);
    bbnCSVexportSingle->setText(rsBtnExportCSV);
    bbnCSVexportSingle->setToolTip(rsHintCSVExport);
    grpNameSelect->setTitle(rsGrpNameSelect);
    rbnNameLong->setText(rsRbnNameFull);
    rbnNameShort->setText(rsRbnNameCut);
    lblNameSelect->setText(pasFormat(rsLblNameSelect, {kLineBreak}));
    grpSeries->setTitle(rsGrpSeries);
    lblSelected1Series->setText(rsLblFirstSeries);
    lblSelectedReportSeries->setText(rsCapSelectedReport);
    lblSelected2Series->setText(rsLblSecondSeries);
    lblTopCount->setText(rsLblTopCount);
    // One label stands above both counts: each is named with its series.
    sedTop1Series->setAccessibleName(lblTopCount->text() + QStringLiteral(" (") + lblSelected1Series->text() + QLatin1Char(')'));
    sedTop2Series->setAccessibleName(lblTopCount->text() + QStringLiteral(" (") + lblSelected2Series->text() + QLatin1Char(')'));
    const QString countHint = pasFormat(rsHintSedTopXSeries, {kLineBreak});
    for (QWidget* w : {static_cast<QWidget*>(lblTopCount), static_cast<QWidget*>(sedTop1Series),
                       static_cast<QWidget*>(sedTop2Series)})
        w->setToolTip(countHint);
    bbnPreviewSeries->setText(rsBtnPreview);
    bbnPreviewSeries->setToolTip(rsHintPreviewSeries);
    bbnPrintSeries->setText(rsBtnPrint);
    bbnPrintSeries->setToolTip(rsHintPrintSeries);
    bbnCSVexportSeries->setText(rsBtnExportCSV);
    bbnCSVexportSeries->setToolTip(rsHintCSVExport);
    bbnClose->setText(rsBtnClose);
}

// Resets the dialog to no game, no series and the default cap; the second series combo and its
// count stay disabled until the two-series report is chosen.
void TfrmReportDialog::InitDialog()
{
    FID_Game = -1;
    FID_Filter1 = -1;
    FID_Filter2 = -1;
    FFilterRL1.clear();
    FFilterRL2.clear();
    FCapPlayers = 48;
    edtCapPlayers->setValue(48);
    FStatusSR = soSingleBlank;
    FStatusRL1 = soRankingBlank;
    FStatusRL2 = soRankingBlank;
    RefreshSeries();
    UpdateComboBoxes();
    cbxSelected2Series->setEnabled(false);
    sedTop2Series->setEnabled(false);
}

// Both combos end with no entry chosen (index -1), and m_filling keeps the handlers from reacting
// to the clear and the refill.
void TfrmReportDialog::UpdateComboBoxes()
{
    m_filling = true;
    cbxSelectedReport->clear();
    cbxSelectedReport->addItems({rsResultPlayers, rsResultPlaces, rsResultPayment});
    cbxSelectedReport->setCurrentIndex(-1);
    cbxSelectedReportSeries->clear();
    cbxSelectedReportSeries->addItems({rsResultAllResults, rsResultTopX, rsResult2SeriesTopX});
    cbxSelectedReportSeries->setCurrentIndex(-1);
    m_filling = false;
}

// The previous m_filling value is saved and restored, so a call from a handler leaves the guard as
// it found it. The excluded id is left out, which keeps the two series combos from offering each
// other's choice. Example: series 3, 5 and 7, excluded 5, chosen 7 give the items 3 and 7 with
// index 1; a chosen id of 0 or less, or one not in the list, leaves no entry chosen.
void TfrmReportDialog::FillSeriesList(QComboBox* box, int excluded, int chosen)
{
    const bool filling = m_filling;
    m_filling = true;
    box->clear();
    for (const SeriesEntry& e : slSeries)
        if (e.id != excluded)
            box->addItem(e.name, e.id);
    box->setCurrentIndex(chosen > 0 ? box->findData(chosen) : -1);
    m_filling = filling;
}

void TfrmReportDialog::RefreshSeries()
{
    // When the series cannot be read the list is empty, so neither chosen series is found below
    // and both are cleared.
    try {
        slSeries = SeriesList::read(dmBrelvantix->db());
    } catch (const DbError&) {
        slSeries.clear();
        MsgDialog(rsTitleLoadFilter, rsMsgErrorLoadingFilters, mtWarning, {mbOK});
    }
    // A chosen series stays while it exists (its name may have changed).
    const auto find = [this](int id) -> const SeriesEntry* {
        for (const SeriesEntry& e : slSeries)
            if (e.id == id)
                return &e;
        return nullptr;
    };
    // Only the name is refreshed, so a renamed series keeps its choice; a series that is gone
    // clears the first choice and its status.
    if (const SeriesEntry* e = find(FID_Filter1)) {
        FFilterRL1 = e->name;
    } else {
        FID_Filter1 = -1;
        FFilterRL1.clear();
        FStatusRL1 = soRankingBlank;
    }
    if (const SeriesEntry* e = find(FID_Filter2)) {
        FFilterRL2 = e->name;
    } else {
        ClearSecond();
    }
    // Each combo is filled without the other's current choice.
    FillSeriesList(cbxSelected1Series, FID_Filter2, FID_Filter1);
    FillSeriesList(cbxSelected2Series, FID_Filter1, FID_Filter2);
}

void TfrmReportDialog::ClearSecond()
{
    FID_Filter2 = -1;
    FStatusRL2 = soRankingBlank;
    FFilterRL2.clear();
}

// The settings are read again on every call; an id of 0 or less resets the whole dialog instead of
// loading a game.
void TfrmReportDialog::SetID(int ID)
{
    LoadIniSettings();
    FID_Game = ID;
    if (ID > 0) {
        LoadResult();
    } else {
        InitDialog();
        UpdateDlg();
    }
}

// One query gives the game's name, date and series. The LEFT JOIN still returns the game when it
// has no series or its series row is gone; then the series name is null and the first series is
// cleared.
void TfrmReportDialog::LoadResult()
{
    if (FID_Game <= 0) {
        FStatusSR = soSingleBlank;
        UpdateDlg();
        return;
    }
    try {
        const auto row = dmBrelvantix->db().one(
            QStringLiteral("SELECT g.Name_Tournament, g.Datum, g.Filter, f.FilterName FROM Games AS g "
                           "LEFT JOIN GamesFilter AS f ON g.Filter = f.Filter_ID WHERE g.ID_Game = ?"),
            {FID_Game});
        // A game that is not found goes the same way as a database error: the warning, and no game
        // chosen.
        if (!row)
            throw DbError(QStringLiteral("no game %1").arg(FID_Game));
        // The date is stored as yyyy-MM-dd and shown as dd.MM.yyyy; an empty stored date is shown
        // empty, while any other text that does not parse counts as a load error.
        const QString stored = row->value(1).toString();
        const QDate date = QDate::fromString(stored, QStringLiteral("yyyy-MM-dd"));
        if (!stored.isEmpty() && !date.isValid())
            throw DbError(QStringLiteral("date \"%1\"").arg(stored));
        FNameSR = row->value(0).toString();
        FDateSR = date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
        if (row->value(2).isNull() || row->value(3).isNull()) {
            FStatusRL1 = soRankingBlank;
            FID_Filter1 = -1;
            FFilterRL1.clear();
        } else {
            FStatusRL1 = soRankingSelected;
            FID_Filter1 = row->value(2).toInt();
            FFilterRL1 = row->value(3).toString();
            // The game's series becomes the first series; if the same series was the second one,
            // the second is cleared, so the two never match.
            if (FID_Filter2 == FID_Filter1)
                ClearSecond();
        }
        FillSeriesList(cbxSelected1Series, FID_Filter2, FID_Filter1);
        FillSeriesList(cbxSelected2Series, FID_Filter1, FID_Filter2);
        FStatusSR = soSingleSelected;
    } catch (const DbError&) {
        MsgDialog(rsTitleLoadTournament, rsMsgErrorLoadingTournament, mtWarning, {mbOK});
        FStatusSR = soSingleBlank;
        FStatusRL1 = soRankingBlank;
        FID_Game = -1;
    }
    UpdateDlg();
}

void TfrmReportDialog::UpdateDlg()
{
    // Upper half.
    bbnOpen->setEnabled(true);
    // With no game loaded the name field shows the centred request to pick one, and the date is
    // cleared.
    if (FStatusSR == soSingleBlank) {
        lblResultHint->setText(rsCapResultHintNotSelected);
        edtSelectedTournament->setAlignment(Qt::AlignCenter);
        edtSelectedTournament->setText(rsSelectTournament);
        edtDate->clear();
    } else {
        lblResultHint->setText(rsCapResultHintSelected);
        edtSelectedTournament->setAlignment(Qt::AlignLeft);
        edtSelectedTournament->setText(FNameSR);
        edtDate->setText(FDateSR);
    }
    // Preview and print need a loaded game and a chosen report. CSV export exists only for the
    // placings (index 1), and the player cap only matters for the players list (index 0).
    const bool game = FID_Game > 0 && FStatusSR == soSingleSelected;
    const int report = cbxSelectedReport->currentIndex();
    bbnPreviewSingle->setEnabled(game && report >= 0);
    bbnPrintSingle->setEnabled(game && report >= 0);
    bbnCSVexportSingle->setEnabled(game && report == 1);
    edtCapPlayers->setEnabled(report == 0);

    // Lower half: the counts start at 5 and 3 after every change.
    sedTop1Series->setValue(5);
    sedTop2Series->setValue(3);
    const int kind = cbxSelectedReportSeries->currentIndex();
    const bool first = FID_Filter1 > 0;
    const bool second = FID_Filter2 > 0;
    bool enabled = false;
    // The guard is set because the branches below set series combos to no entry, which would
    // otherwise run the handlers and clear the chosen series.
    m_filling = true;
    // Branch order: the two-series report (index 2) needs both series, the others need the first.
    // With no report and no first series the hint asks for a series; with a first series it asks
    // for a report. Example: index 0 with a first series enables the buttons; index 2 with only
    // the first series shows the request for both and clears the second combo's display.
    if (kind != 2 && !first) {
        lblSeriesHint->setText(rsCapSeriesHintNotSelected);
        cbxSelected1Series->setCurrentIndex(-1);
        cbxSelected2Series->setCurrentIndex(-1);
    } else if (kind < 0) {
        lblSeriesHint->setText(rsCapSeriesHintSelectReport);
    } else if (kind != 2) {
        lblSeriesHint->setText(rsCapSeriesHintSelected);
        enabled = true;
    } else if (!first || !second) {
        lblSeriesHint->setText(rsCapSeriesHintSelectBothTournaments);
        if (!first)
            cbxSelected1Series->setCurrentIndex(-1);
        if (!second)
            cbxSelected2Series->setCurrentIndex(-1);
    } else {
        lblSeriesHint->setText(pasFormat(rsCapSeriesHintBothPrintPreview, {kLineBreak, kLineBreak}));
        enabled = true;
    }
    m_filling = false;
    // The first count applies to the two top-X reports (1 and 2); the second combo and count only
    // to the two-series report.
    sedTop1Series->setEnabled(kind == 1 || kind == 2);
    cbxSelected2Series->setEnabled(kind == 2);
    sedTop2Series->setEnabled(kind == 2);
    for (QPushButton* b : {bbnPreviewSeries, bbnPrintSeries, bbnCSVexportSeries})
        b->setEnabled(enabled);
}

// The series are read again each time the dialog is shown, so series renamed or removed meanwhile
// are reflected before it appears.
void TfrmReportDialog::showEvent(QShowEvent* event)
{
    RefreshSeries();
    UpdateDlg();
    TIniForm::showEvent(event);
}

void TfrmReportDialog::cbxSelectedReportChange()
{
    UpdateDlg();
}

// A new series report kind drops the second series; the first combo is rebuilt with no exclusion,
// since there is no second series left to exclude.
void TfrmReportDialog::cbxSelectedReportSeriesChange()
{
    ClearSecond();
    FillSeriesList(cbxSelected1Series, -1, FID_Filter1);
    FillSeriesList(cbxSelected2Series, FID_Filter1, -1);
    UpdateDlg();
}

// No entry in the first combo clears the first series. A pick that equals the second series clears
// the second, and the second combo is rebuilt without the new first.
void TfrmReportDialog::cbxSelected1SeriesChange()
{
    const int index = cbxSelected1Series->currentIndex();
    if (index < 0) {
        FStatusRL1 = soRankingBlank;
        FID_Filter1 = -1;
        FFilterRL1.clear();
    } else {
        FID_Filter1 = cbxSelected1Series->itemData(index).toInt();
        FFilterRL1 = cbxSelected1Series->itemText(index);
        FStatusRL1 = soRankingSelected;
        if (FID_Filter2 == FID_Filter1)
            ClearSecond();
    }
    FillSeriesList(cbxSelected2Series, FID_Filter1, FID_Filter2);
    UpdateDlg();
}

void TfrmReportDialog::cbxSelected2SeriesChange()
{
    const int index = cbxSelected2Series->currentIndex();
    // No entry in the second combo leaves the stored second series as it is.
    if (index >= 0) {
        FID_Filter2 = cbxSelected2Series->itemData(index).toInt();
        FFilterRL2 = cbxSelected2Series->itemText(index);
        FStatusRL2 = soRankingSelected;
        if (FID_Filter1 == FID_Filter2) {
            FID_Filter1 = -1;
            FStatusRL1 = soRankingBlank;
            FFilterRL1.clear();
        }
        // The first combo is rebuilt without the new second series.
        FillSeriesList(cbxSelected1Series, FID_Filter2, FID_Filter1);
    }
    UpdateDlg();
}

void TfrmReportDialog::bbnOpenClick()
{
    // The games picker is created once and reused on later clicks.
    if (!frmGames)
        frmGames = new TfrmGames(this);
    // Every tournament is offered, the open sets' too.
    frmGames->MainID = -1;
    frmGames->SingleID = -1;
    if (frmGames->exec() != QDialog::Accepted || frmGames->ID() <= 0)
        return;
    FID_Game = frmGames->ID();
    LoadResult();
}

// Returns -1 for full names; with short names chosen it returns the length last set by
// OnChangeNameLength.
int TfrmReportDialog::NameLength() const
{
    return rbnNameShort->isChecked() ? iNameLength : -1;
}

// Gathers the header values the report variables are built from: the loaded game, the currency
// texts and the names of both series.
ReportInfo TfrmReportDialog::Info() const
{
    ReportInfo info;
    info.name = FNameSR;
    info.date = FDateSR;
    info.coin1 = sCoin1;
    info.coin2 = sCoin2;
    info.coin3 = sCoin3;
    info.filter1 = FFilterRL1;
    info.filter2 = FFilterRL2;
    return info;
}

void TfrmReportDialog::RunSingle(TReportOptions options)
{
    // The report index picks the report; no report chosen (-1) does nothing.
    switch (cbxSelectedReport->currentIndex()) {
    case 0:
        ShowSinglePlayerslist(options);
        break;
    case 1:
        ShowSingleResult(options);
        break;
    case 2:
        ShowSinglePayment(options);
        break;
    default:
        break;
    }
}

void TfrmReportDialog::bbnPreviewSingleClick()
{
    RunSingle(roPreview);
}

void TfrmReportDialog::bbnPrintSingleClick()
{
    RunSingle(roPrint);
}

// The data are read inside the try, so a database error while reading shows the preview error with
// its text instead of a report. The given variables replace those of the data read. Only DbError
// is caught here.
void TfrmReportDialog::Present(const QString& layoutFile, const std::function<ReportData()>& read,
                               const ReportVariables::Map& variables, TReportOptions options, const QString& title)
{
    try {
        ReportData data = read();
        data.variables = variables;
        ReportOutput::Run(layoutFile, data, options, this, title);
    } catch (const DbError& e) {
        MsgDialog(rsFrmReport, rsErrorPreparingPreview + kLineBreak + e.text(), mtError, {mbOK});
    }
}

void TfrmReportDialog::ShowSinglePlayerslist(TReportOptions ReportOptions)
{
    // Without a loaded game nothing is read or shown; the same holds for the placings and payment
    // reports.
    if (FID_Game <= 0)
        return;
    Present(fnPlayersReport,
            [this] { return TournamentReports::Players(dmBrelvantix->db(), FID_Game, NameLength(), FCapPlayers); },
            ReportVariables::Players(Info()), ReportOptions, rsTitlePreview);
}

void TfrmReportDialog::ShowSingleResult(TReportOptions ReportOptions)
{
    if (FID_Game <= 0)
        return;
    Present(fnSingleReport, [this] { return TournamentReports::Placings(dmBrelvantix->db(), FID_Game, NameLength()); },
            ReportVariables::Result(Info()), ReportOptions, rsTitlePreviewResult);
}

void TfrmReportDialog::ShowSinglePayment(TReportOptions ReportOptions)
{
    if (FID_Game <= 0)
        return;
    Present(fnPaymentReport, [this] { return TournamentReports::Payment(dmBrelvantix->db(), FID_Game); },
            ReportVariables::Payment(Info()), ReportOptions, rsTitlePreviewPayment);
}

// The kind is the series report index: 0 all results, 1 top X, 2 two series top X. The counts come
// from the spin boxes as they stand when the query is built.
RankingQuery TfrmReportDialog::Query(int kind) const
{
    RankingQuery q;
    q.kind = static_cast<RankingKind>(kind);
    q.filter1 = FID_Filter1;
    q.filter2 = FID_Filter2;
    q.topX = sedTop1Series->value();
    q.topY = sedTop2Series->value();
    q.nameLength = NameLength();
    return q;
}

void TfrmReportDialog::ShowRanking(int kind, TReportOptions options)
{
    // The same conditions under which UpdateDlg enables the series buttons: a first series, and
    // for kind 2 also a second one.
    if (FID_Filter1 <= 0 || (kind == 2 && FID_Filter2 <= 0))
        return;
    // Kind 2 uses the combined layout, variables and title; kinds 0 and 1 share the ranking ones.
    Present(kind == 2 ? fnRankingCombi : fnRanking,
            [this, kind] { return SeriesRanking::Report(SeriesRanking::Rows(dmBrelvantix->db(), Query(kind))); },
            kind == 2 ? ReportVariables::RankingCombi(Info()) : ReportVariables::Ranking(Info()), options,
            kind == 2 ? rsTitlePreviewRankingCombi : rsTitlePreviewRanking);
}

void TfrmReportDialog::ShowSeriesAll(TReportOptions ReportOptions)
{
    ShowRanking(0, ReportOptions);
}

void TfrmReportDialog::ShowSeriesTopX(TReportOptions ReportOptions)
{
    ShowRanking(1, ReportOptions);
}

void TfrmReportDialog::ShowSeries2SeriesTopX(TReportOptions ReportOptions)
{
    ShowRanking(2, ReportOptions);
}

void TfrmReportDialog::bbnPreviewSeriesClick()
{
    // The kind is the combo index; with no report chosen (-1) nothing runs.
    const int kind = cbxSelectedReportSeries->currentIndex();
    if (kind >= 0)
        ShowRanking(kind, roPreview);
}

void TfrmReportDialog::bbnPrintSeriesClick()
{
    const int kind = cbxSelectedReportSeries->currentIndex();
    if (kind >= 0)
        ShowRanking(kind, roPrint);
}

void TfrmReportDialog::actCSVexportSeriesExecute()
{
    // The index chooses the export; each one names its own file.
    switch (cbxSelectedReportSeries->currentIndex()) {
    case 0:
        ExportSeriesAll();
        break;
    case 1:
        ExportSeriesTopX();
        break;
    case 2:
        ExportSeries2SeriesTopX();
        break;
    default:
        break;
    }
}

// The parts are joined as plain strings with no separator added; the kind "Single" ends the file
// name in "Single.csv".
QString TfrmReportDialog::ExportFile(const QString& kind)
{
    return pnExport + fnCSVexport + kind + QStringLiteral(".csv");
}

void TfrmReportDialog::Export(const QString& fileKind, const QList<QVariantList>& rows)
{
    // A failed write shows the file name and the writer's error and skips the success message.
    const QString file = ExportFile(fileKind);
    const Outcome written = CsvWriter::Write(file, rows);
    if (!written.ok()) {
        MsgDialog(rsTitleCSVExport, pasFormat(rsMsgCSVExportFailed, {file, kLineBreak, written.error()}), mtError,
                  {mbOK});
        return;
    }
    // The count shown is the number of rows handed to the writer.
    ExportMsg(int(rows.size()), file);
}

void TfrmReportDialog::ExportMsg(int count, const QString& file)
{
    // The path is shown with the platform's separators.
    MsgDialog(rsTitleCSVExport,
              pasFormat(rsMsgCSVExport, {count}) + kLineBreak
                  + pasFormat(rsMsgCSVExportFile, {QDir::toNativeSeparators(file)}),
              mtInformation, {mbOK});
}

// The single CSV is always the placings, the one report for which UpdateDlg enables this button.
void TfrmReportDialog::actCSVexportSingleExecute()
{
    if (FID_Game <= 0)
        return;
    try {
        Export(QStringLiteral("Single"), TournamentReports::PlacingsCsv(dmBrelvantix->db(), FID_Game, NameLength()));
    } catch (const DbError& e) {
        MsgDialog(rsTitleCSVExport, pasFormat(rsErrorLoading, {e.text()}), mtError, {mbOK});
    }
}

void TfrmReportDialog::ExportRanking(int kind, const QString& fileKind)
{
    if (FID_Filter1 <= 0 || (kind == 2 && FID_Filter2 <= 0))
        return;
    try {
        // Reading and writing share one try, so a database error from the ranking query shows the
        // load error and no file is written.
        Export(fileKind, SeriesRanking::CsvRows(SeriesRanking::Rows(dmBrelvantix->db(), Query(kind))));
    } catch (const DbError& e) {
        MsgDialog(rsTitleCSVExport, pasFormat(rsErrorLoading, {e.text()}), mtError, {mbOK});
    }
}

void TfrmReportDialog::ExportSeriesAll()
{
    ExportRanking(0, QStringLiteral("SeriesAll"));
}

void TfrmReportDialog::ExportSeriesTopX()
{
    ExportRanking(1, QStringLiteral("SeriesTopX"));
}

void TfrmReportDialog::ExportSeries2SeriesTopX()
{
    ExportRanking(2, QStringLiteral("Series2Series"));
}

// The new currency texts reach the next report through Info; reports already shown keep the old
// ones.
void TfrmReportDialog::OnChangeCoin(QObject*, const QString& Coin1, const QString& Coin2, const QString& Coin3)
{
    sCoin1 = Coin1;
    sCoin2 = Coin2;
    sCoin3 = Coin3;
}

// Takes effect on the next report or export run with short names chosen.
void TfrmReportDialog::OnChangeNameLength(QObject*, int newNameLength)
{
    iNameLength = newNameLength;
}
