/*
 * Game page for the points and prize shares of each place: a PointsGrid model behind a table view
 * holds the rows, a header-only table shows the running total, and preset buttons fill points or
 * shares that PointsPresets computes from the player count. SetID must come first: it stores the
 * game, binds the players, loads the rows and the player count that the presets and the
 * multi-table button depend on. Leaving the sheet saves through SaveToDB, and loading another
 * game's structure saves at once. Hovering a preset button shows its explanation in the hint box.
 */
#include "frepoints.h"

#include "core/dmbrelvantix.h"
#include "core/failuremessage.h"
#include "core/imagelist.h"
#include "core/money.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/players.h"
#include "core/rscaptions.h"
#include "core/rscore.h"
#include "core/rsgame.h"
#include "frmpointsmgmt.h"
#include "pointsgrid.h"
#include "pointspresets.h"
#include "rsscoring.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The cell editor of the points (up to four digits) and share columns (up to
// three digits, a comma and two decimals; a point is taken as the comma).
class PointsCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // One delegate serves both editable columns and picks its validator by the column of the
    // index.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* edit = new QLineEdit(parent);
        edit->setAlignment(Qt::AlignCenter);
        // Both patterns also accept an empty text, so a cell can be cleared.
        const QString pattern = index.column() == PointsGrid::colPoints ? QStringLiteral("\\d{0,4}")
                                                                        : QStringLiteral("\\d{0,3}([,.]\\d{0,2})?");
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
        return edit;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // The text goes to the model as typed, so a share entered as "1.5" arrives with a point.
        model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
    }
};

// Separates the columns of the hint lines; SetHint places the matching tab stops.
const QString kTab = QStringLiteral("\t");

// Formats a share given in hundredths with Money::format and appends " %".
QString money(qint64 hundredths)
{
    return Money::format(hundredths) + QStringLiteral(" %");
}
}

// frmPointsMgmt is a shared dialog, created with this page as parent only when none exists yet;
// the layout puts ranking and total on the left (stretch 3) and buttons and hint on the right
// (stretch 2).
TfrePoints::TfrePoints(QWidget* TheOwner) : TGamePage(TheOwner), Players(std::make_unique<TPlayers>(dmBrelvantix->db()))
{
    HelpKeyword = QStringLiteral("HTML/points.html");
    if (!frmPointsMgmt)
        frmPointsMgmt = new TfrmPointsMgmt(this);

    m_model = new PointsGrid(this);
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    sgRanking = new QTableView(this);
    sgRanking->setModel(m_model);
    sgRanking->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing into a selected cell start editing without a double click.
    sgRanking->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    sgRanking->verticalHeader()->hide();
    sgRanking->verticalHeader()->setDefaultSectionSize(24);
    sgRanking->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    auto* delegate = new PointsCellDelegate(sgRanking);
    sgRanking->setItemDelegateForColumn(PointsGrid::colPoints, delegate);
    sgRanking->setItemDelegateForColumn(PointsGrid::colShare, delegate);
    left->addWidget(sgRanking, 1);

    // Holds no rows: only its header is shown, item 0 carries the caption and item 1 the total.
    sgTotal = new QTableWidget(0, 2, this);
    sgTotal->verticalHeader()->hide();
    sgTotal->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    sgTotal->horizontalHeader()->setSectionsClickable(false);
    sgTotal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgTotal->setFocusPolicy(Qt::NoFocus);
    sgTotal->setHorizontalHeaderItem(0, new QTableWidgetItem);
    sgTotal->setHorizontalHeaderItem(1, new QTableWidgetItem);
    QFont bold = sgTotal->font();
    bold.setBold(true);
    for (int c = 0; c < 2; ++c)
        sgTotal->horizontalHeaderItem(c)->setFont(bold);
    sgTotal->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sgTotal->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignCenter);
    // Header height plus 4 pixels, so just the header line is visible.
    sgTotal->setFixedHeight(sgTotal->horizontalHeader()->sizeHint().height() + 4);
    left->addWidget(sgTotal);
    outer->addLayout(left, 3);

    auto* panel = new QVBoxLayout;
    outer->addLayout(panel, 2);
    bbnLoad = new QPushButton(ImageList::icon(Icon::Open), QString(), this);
    panel->addWidget(bbnLoad);
    grpEdit = new QGroupBox(this);
    auto* edit = new QHBoxLayout(grpEdit);
    bbnInsertRow = new QPushButton(ImageList::icon(Icon::Insert), QString(), grpEdit);
    bbnDeleteRow = new QPushButton(ImageList::icon(Icon::Delete), QString(), grpEdit);
    edit->addWidget(bbnInsertRow);
    edit->addWidget(bbnDeleteRow);
    panel->addWidget(grpEdit);

    lblPreSets = new QLabel(this);
    QFont labelFont = lblPreSets->font();
    labelFont.setBold(true);
    lblPreSets->setFont(labelFont);
    panel->addWidget(lblPreSets);
    auto* presets = new QHBoxLayout;
    grpPresetPoints = new QGroupBox(this);
    auto* points = new QVBoxLayout(grpPresetPoints);
    bbnVHC = new QPushButton(grpPresetPoints);
    bbnTWZ = new QPushButton(grpPresetPoints);
    bbnResetPoints = new QPushButton(grpPresetPoints);
    for (QPushButton* b : {bbnVHC, bbnTWZ, bbnResetPoints})
        points->addWidget(b);
    points->addStretch(1);
    grpPresetWinPercent = new QGroupBox(this);
    auto* shares = new QVBoxLayout(grpPresetWinPercent);
    bbnSnG = new QPushButton(grpPresetWinPercent);
    bbnMTT = new QPushButton(grpPresetWinPercent);
    bbnDoN = new QPushButton(grpPresetWinPercent);
    bbnResetWinPercent = new QPushButton(grpPresetWinPercent);
    for (QPushButton* b : {bbnSnG, bbnMTT, bbnDoN, bbnResetWinPercent})
        shares->addWidget(b);
    presets->addWidget(grpPresetPoints);
    presets->addWidget(grpPresetWinPercent);
    panel->addLayout(presets);
    grpHint = new QGroupBox(this);
    auto* hint = new QVBoxLayout(grpHint);
    mmoHint = new QTextEdit(grpHint);
    mmoHint->setReadOnly(true);
    mmoHint->setFocusPolicy(Qt::NoFocus);
    QFont hintFont(QStringLiteral("Arial"));
    hintFont.setPointSize(9);
    mmoHint->setFont(hintFont);
    hint->addWidget(mmoHint);
    panel->addWidget(grpHint, 1);

    connect(bbnLoad, &QPushButton::clicked, this, &TfrePoints::bbnLoadClick);
    connect(bbnInsertRow, &QPushButton::clicked, this, &TfrePoints::bbnInsertRowClick);
    connect(bbnDeleteRow, &QPushButton::clicked, this, &TfrePoints::bbnDeleteRowClick);
    connect(bbnSnG, &QPushButton::clicked, this, &TfrePoints::bbnSnGClick);
    connect(bbnMTT, &QPushButton::clicked, this, &TfrePoints::bbnMTTClick);
    connect(bbnDoN, &QPushButton::clicked, this, &TfrePoints::bbnDoNClick);
    connect(bbnVHC, &QPushButton::clicked, this, &TfrePoints::bbnVHCClick);
    connect(bbnTWZ, &QPushButton::clicked, this, &TfrePoints::bbnTWZClick);
    connect(bbnResetWinPercent, &QPushButton::clicked, this, &TfrePoints::bbnResetWinPercentClick);
    connect(bbnResetPoints, &QPushButton::clicked, this, &TfrePoints::bbnResetPointsClick);
    // Only the five preset buttons are watched; the reset buttons have no hint.
    for (QPushButton* b : {bbnSnG, bbnMTT, bbnDoN, bbnVHC, bbnTWZ})
        b->installEventFilter(this);
    connect(m_model, &PointsGrid::totalChanged, this, &TfrePoints::UpdateTotal);
    // Any closed editor refreshes the total; only Enter (SubmitModelCache) moves on, and the move
    // is queued so it runs after the view has finished closing the editor.
    connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
        UpdateTotal();
        if (hint != QAbstractItemDelegate::SubmitModelCache)
            return;
        const QModelIndex at = sgRanking->currentIndex();
        QTimer::singleShot(0, this, [this, at] { MoveAfterEnter(at.row(), at.column()); });
    });
    // Stays off until SetID knows the player count.
    bbnMTT->setEnabled(false);
    LocalizeFrame();
    UpdateTotal();
}

TfrePoints::~TfrePoints() = default;

QString TfrePoints::Caption() const
{
    return rsTbsPoints.text();
}

void TfrePoints::LocalizeFrame()
{
    FillResStrings();
}

void TfrePoints::FillResStrings()
{
    // Lets the view re-read the now translated column captions from the model.
    Q_EMIT m_model->headerDataChanged(Qt::Horizontal, 0, PointsGrid::colCount - 1);
    sgTotal->horizontalHeaderItem(0)->setText(rsSum);
    sgTotal->setAccessibleName(rsSum);
    sgRanking->setAccessibleName(rsPriceTable);
    bbnLoad->setText(rsBtnLoad);
    bbnLoad->setToolTip(rsHintLoadPoints);
    grpEdit->setTitle(rsPointsLevel);
    bbnInsertRow->setText(rsBtnInsert);
    bbnInsertRow->setToolTip(pasFormat(rsHintInsertItem, {rsPointsLevel.text()}));
    bbnDeleteRow->setText(rsBtnDelete);
    bbnDeleteRow->setToolTip(pasFormat(rsHintDeleteItem, {rsPointsLevel.text()}));
    lblPreSets->setText(rsLblPreset);
    lblPreSets->setToolTip(rsHintPreset);
    grpPresetPoints->setTitle(rsPoints);
    grpPresetWinPercent->setTitle(rsPricePerc);
    bbnSnG->setText(rsSnG);
    bbnSnG->setToolTip(rsHintSnG);
    bbnMTT->setText(rsMTT);
    bbnMTT->setToolTip(rsHintMTT);
    bbnDoN->setText(rsDoN);
    bbnDoN->setToolTip(rsHintDoN);
    bbnResetWinPercent->setText(rsBtnReset);
    bbnResetWinPercent->setToolTip(pasFormat(rsHintResetItem, {rsPriceLevels.text()}));
    bbnVHC->setText(rsVHC);
    bbnVHC->setToolTip(rsHintVHC);
    bbnTWZ->setText(rsTWZ);
    bbnTWZ->setToolTip(rsHintTWZ);
    bbnResetPoints->setText(rsBtnReset);
    bbnResetPoints->setToolTip(pasFormat(rsHintResetItem, {rsPointsLevel.text()}));
    grpHint->setTitle(rsExplainPreset);
}

void TfrePoints::SetID(int ID)
{
    // A non-positive ID is refused with a message and the page keeps its previous game.
    if (ID <= 0) {
        MsgDialog(rsTbsPoints, rsErrorIDnotNull, mtError, {mbOK});
        return;
    }
    FID_Game = ID;
    try {
        Players->SetID(ID);
    } catch (const DbError&) {
        // The places need no seating: the players stay bound to the game, and
        // whatever seats somebody reads the seating again and reports it.
    }
    LoadFromDB(ID);
    // Placed after LoadFromDB, which sets FCountPlayers.
    bbnMTT->setEnabled(PointsPresets::MultiTableAllowed(FCountPlayers));
}

bool TfrePoints::ExitSheet()
{
    // Without a game there is nothing to save and leaving is allowed.
    if (FID_Game <= 0)
        return true;
    return SaveToDB();
}

void TfrePoints::LoadFromDB(int ID_Game)
{
    try {
        // Rows come from ID_Game but the player count from FID_Game, so CopyFrom takes another
        // game's structure while keeping this game's count.
        m_model->Load(dmBrelvantix->db(), ID_Game);
        FCountPlayers = PointsGrid::CountPlayers(dmBrelvantix->db(), FID_Game);
    } catch (const DbError& e) {
        MsgDialog(rsTbsPoints, pasFormat(rsErrorLoading, {e.text()}), mtError, {mbOK});
    }
    // Puts the cursor on the first points cell so typing starts there.
    if (m_model->count() > 0)
        sgRanking->setCurrentIndex(m_model->index(0, PointsGrid::colPoints));
    UpdateTotal();
}

bool TfrePoints::SaveToDB()
{
    if (FID_Game <= 0)
        return false;
    try {
        m_model->Save(dmBrelvantix->db(), FID_Game, *Players);
    } catch (const DbError& e) {
        MsgDialog(rsTbsPoints, SaveFailureMessage(rsPoints, e.text()), mtError, {mbOK});
        return false;
    }
    return true;
}

int TfrePoints::FocusedRow() const
{
    const QModelIndex current = sgRanking->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TfrePoints::UpdateTotal()
{
    QTableWidgetItem* total = sgTotal->horizontalHeaderItem(1);
    total->setText(m_model->TotalText());
    // Red when the total exceeds what is allowed, grey otherwise.
    total->setBackground(m_model->TotalExceeds() ? QColor(Qt::red) : QColor(192, 192, 192));
}

void TfrePoints::bbnLoadClick()
{
    frmPointsMgmt->SetID(FID_Game);
    // exec blocks; only an accepted dialog copies anything.
    if (frmPointsMgmt->exec() != QDialog::Accepted)
        return;
    CopyFrom(frmPointsMgmt->GetID());
}

void TfrePoints::CopyFrom(int ID_Game)
{
    // An ID below 1 means no structure was chosen; after a Yes the rows are emptied.
    if (ID_Game < 1) {
        // Nothing to copy: the current structure goes only on an explicit Yes.
        if (MsgDialog(rsFrmCopyPoints, rsMsgCopyPointsNoStructure, mtConfirmation, {mbYes, mbNo}) != mrYes)
            return;
        m_model->setRows({});
    } else {
        LoadFromDB(ID_Game);
    }
    // The copy is saved at once; SaveToDB shows its own message when saving fails.
    SaveToDB();
}

void TfrePoints::bbnInsertRowClick()
{
    // FocusedRow gives -1 without a current cell; the model returns the index of the new row.
    const int row = m_model->InsertRow(FocusedRow());
    sgRanking->setCurrentIndex(m_model->index(row, PointsGrid::colPoints));
    sgRanking->setFocus();
}

void TfrePoints::bbnDeleteRowClick()
{
    const int row = FocusedRow();
    if (!m_model->DeleteRow(row))
        return;
    // The same row index stays current, clamped to the end: deleting row 4 of 5 selects the new
    // last row 3.
    if (m_model->count() > 0)
        sgRanking->setCurrentIndex(m_model->index(qMin(row, m_model->count() - 1), PointsGrid::colPoints));
    sgRanking->setFocus();
}

// Enter in a points cell moves to the share of the same row; Enter in a share moves to the next
// row's points, appending a place on the last row so Enter keeps going down.
void TfrePoints::MoveAfterEnter(int row, int column)
{
    if (row < 0 || row >= m_model->count())
        return;
    if (column == PointsGrid::colPoints) {
        sgRanking->setCurrentIndex(m_model->index(row, PointsGrid::colShare));
    } else if (column == PointsGrid::colShare) {
        if (row == m_model->count() - 1)
            m_model->AppendNextPlace();
        sgRanking->setCurrentIndex(m_model->index(row + 1, PointsGrid::colPoints));
    }
}

void TfrePoints::bbnSnGClick()
{
    m_model->ApplyShares(PointsPresets::SitAndGo(FCountPlayers));
}

void TfrePoints::bbnMTTClick()
{
    // Tested again although the button is off, so a click cannot apply a multi-table preset the
    // count does not allow.
    if (!PointsPresets::MultiTableAllowed(FCountPlayers)) {
        const QString br = QStringLiteral("\n");
        MsgDialog(rsTitleHint, pasFormat(rsMsgHint, {br + QString::number(FCountPlayers), br, br}), mtInformation,
                  {mbOK});
        return;
    }
    m_model->ApplyShares(PointsPresets::MultiTable(FCountPlayers));
}

void TfrePoints::bbnDoNClick()
{
    m_model->ApplyShares(PointsPresets::DoubleOrNothing(FCountPlayers));
}

void TfrePoints::bbnVHCClick()
{
    m_model->ApplyPoints(PointsPresets::Varnholm(FCountPlayers));
}

void TfrePoints::bbnTWZClick()
{
    m_model->ApplyPoints(PointsPresets::Tarnwald());
}

void TfrePoints::bbnResetWinPercentClick()
{
    m_model->ResetWinPercent();
}

void TfrePoints::bbnResetPointsClick()
{
    m_model->ResetPoints();
}

bool TfrePoints::eventFilter(QObject* watched, QEvent* event)
{
    // The enter event only shows the hint; it is still passed on to the base filter.
    if (event->type() == QEvent::Enter)
        if (auto* button = qobject_cast<QPushButton*>(watched))
            ShowPresetHint(button);
    return TPoFrame::eventFilter(watched, event);
}

// Each pair of tabs is a position in widths of "W" and a right-alignment flag: {3, true} is a
// right tab 3 widths in.
void TfrePoints::SetHint(const QStringList& lines, const QList<QPair<int, bool>>& tabs)
{
    mmoHint->clear();
    mmoHint->setPlainText(lines.join(QLatin1Char('\n')));
    // Tab stops in multiples of the width of "W".
    const int w = mmoHint->fontMetrics().horizontalAdvance(QLatin1Char('W'));
    QList<QTextOption::Tab> stops;
    for (const auto& [units, right] : tabs)
        stops.append(QTextOption::Tab(units * w, right ? QTextOption::RightTab : QTextOption::LeftTab));
    QTextBlockFormat format;
    format.setTabPositions(stops);
    // The whole document is selected so every line gets the same stops.
    QTextCursor all(mmoHint->document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(format);
}

void TfrePoints::ShowPresetHint(QPushButton* button)
{
    QStringList lines;
    if (button == bbnSnG) {
        lines << rsMmoSitAndGo << QString();
        // Each tier text takes two tab arguments, one per column.
        for (const ResourceString* tier : {&rsMmo1To4, &rsMmo5To7, &rsMmo8To10, &rsMmo11To20, &rsMmo21})
            lines << pasFormat(tier->text(), {kTab, kTab});
        lines << QString() << rsMmoNewStructure;
        SetHint(lines, {{3, false}, {18, false}});
    } else if (button == bbnMTT) {
        lines << rsMmoMtt1 << rsMmoMtt2 << rsMmoMtt3 << rsMmoMtt4;
        // The first ten shares of a 201-player field serve as the example, printed as five lines
        // with places i+1 and i+6 side by side.
        const QList<qint64> fixed = PointsPresets::MultiTable(201).mid(0, 10);
        for (int i = 0; i < 5; ++i)
            lines << kTab + QString::number(i + 1) + QStringLiteral(".") + kTab + money(fixed[i]) + kTab + kTab
                    + QString::number(i + 6) + QStringLiteral(".") + kTab + money(fixed[i + 5]);
        lines << rsMmoMtt5 << rsMmoMtt6 << rsMmoMtt7;
        SetHint(lines, {{3, true}, {10, true}, {13, false}, {16, true}, {23, true}});
    } else if (button == bbnDoN) {
        lines << rsMmoDoN1 << rsMmoDoN2 << QString() << rsMmoNewStructure;
        SetHint(lines, {});
    } else if (button == bbnVHC) {
        lines << rsMmoVHC << rsMmoStructurePlaces;
        // One table per tier: places k and k+10 side by side, "-" where the tier pays no more.
        const auto tier = [&lines](const QString& heading, int t) {
            const QList<int> points = PointsPresets::VarnholmTier(t);
            const auto cell = [&points](int place) {
                return place <= points.size() ? QString::number(points[place - 1]) : QStringLiteral("-");
            };
            lines << QString() << heading << pasFormat(rsMmoTWZPlacePoints, {kTab, kTab, kTab, kTab});
            for (int k = 1; k <= 10; ++k)
                lines << kTab + QString::number(k) + kTab + cell(k) + kTab + QString::number(k + 10) + kTab + cell(k + 10);
        };
        // Each resource text holds two headings split at "%s"; value() gives an empty heading when
        // a part is absent.
        const QStringList small = rsMmoVHC3To4Tables.text().split(QStringLiteral("%s"));
        const QStringList large = rsMmoVHC6To7Tables.text().split(QStringLiteral("%s"));
        tier(small.value(0), 0);
        tier(small.value(1), 1);
        tier(large.value(0), 2);
        tier(large.value(1), 3);
        SetHint(lines, {{3, true}, {7, true}, {13, true}, {17, true}});
    } else if (button == bbnTWZ) {
        lines << rsMmoTWZ << rsMmoStructurePlaces << QString();
        lines << pasFormat(rsMmoTWZPlacePoints, {kTab, kTab, kTab, kTab});
        const QList<int> t = PointsPresets::Tarnwald();
        // Eighteen places shown as nine lines: place k beside place k+9, whose points are t[k+8].
        for (int k = 1; k <= 9; ++k)
            lines << kTab + QString::number(k) + kTab + QString::number(t[k - 1]) + kTab + QString::number(k + 9) + kTab
                    + QString::number(t[k + 8]);
        SetHint(lines, {{3, true}, {7, true}, {13, true}, {17, true}});
    }
}
