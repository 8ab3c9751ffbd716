/*
 * Shows a game's seating plan on a SeatGrid, with a side panel that changes seats per table, mixes
 * the seats, deletes an empty table, and sets font size, name format and monitor. TSeats holds the
 * seating. Every change, whether from a button or a drag and drop, goes through Change, which runs
 * it, reports a database error and rereads the plan, then rebuilds m_layout and the grid. Monitor,
 * font size, geometry and name format are read from the ini file on each show and written back on
 * OK or Escape. While the window is visible, SeatingWatch keeps it in step with the stored
 * seating.
 */
#include "frmseatsdistrib.h"

#include "clock/distributionsettings.h"
#include "clock/rsseatwindows.h"
#include "clock/seatgrid.h"
#include "core/dmbrelvantix.h"
#include "core/failuremessage.h"
#include "core/familyname.h"
#include "core/imagelist.h"
#include "core/inifile.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/rscore.h"
#include "core/seatingwatch.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmSeatsDistrib* frmSeatsDistrib = nullptr;

namespace {
// Returns the geometry of each screen in Qt's order; the index into this list is the monitor
// number used throughout the window.
QList<QRect> systemScreens()
{
    QList<QRect> list;
    for (QScreen* s : QGuiApplication::screens())
        list << s->geometry();
    return list;
}

QString iniFileName()
{
    // LoadSettings and SaveSettings both use this path.
    return pnApp + fnIniFile;
}
}

TfrmSeatsDistrib::TfrmSeatsDistrib(QWidget* owner) : TIniForm(owner)
{
    HelpKeyword = QStringLiteral("HTML/seatsdistrib.html");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowStaysOnTopHint);
    setMinimumSize(510, 680);
    resize(900, 680);
    // Every monitor lookup below goes through Screens, which starts out as this function.
    Screens = systemScreens;
    SeatsDistrib = std::make_unique<TSeats>(dmBrelvantix->db());

    pnlDistribution = new QWidget(this);
    sgDistribution = new SeatGrid(pnlDistribution);
    auto* gridLayout = new QVBoxLayout(pnlDistribution);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(sgDistribution, 1, Qt::AlignTop | Qt::AlignHCenter);
    sgDistribution->CanDrop = [this](QPoint from, QPoint to) {
        // Grid column x is passed unchanged and grid row y becomes y - 1, so grid row 1 is the
        // first row that TSeats counts. Drop uses the same mapping.
        return ok(SeatsDistrib->CanMove(from.x(), from.y() - 1, to.x(), to.y() - 1, true));
    };
    sgDistribution->Dropped = [this](QPoint from, QPoint to) { Drop(from, to); };

    pnlSeats = new QWidget(this);
    pnlSeats->setFixedWidth(250);
    grpMaxSeats = new QGroupBox(pnlSeats);
    edtMaxSeats = new QSpinBox(grpMaxSeats);
    edtMaxSeats->setRange(1, 13);
    // LoadDistribution overwrites this value with the game's own seat count, clamped to 1 to 13.
    edtMaxSeats->setValue(10);
    bbnChangeSeats = new QPushButton(grpMaxSeats);
    auto* maxLayout = new QHBoxLayout(grpMaxSeats);
    maxLayout->addWidget(edtMaxSeats);
    maxLayout->addWidget(bbnChangeSeats);

    grpMix = new QGroupBox(pnlSeats);
    bbnMix = new QPushButton(grpMix);
    ckbMixDealer = new QCheckBox(grpMix);
    ckbMixDealer->setChecked(true);
    auto* mixLayout = new QVBoxLayout(grpMix);
    mixLayout->addWidget(bbnMix);
    mixLayout->addWidget(ckbMixDealer);

    grpTableDelete = new QGroupBox(pnlSeats);
    lblTableNr = new QLabel(grpTableDelete);
    edtTableNr = new QSpinBox(grpTableDelete);
    // The range grows to the game's table count in LoadDistribution.
    edtTableNr->setRange(1, 1);
    bbnTableDelete = new QPushButton(grpTableDelete);
    auto* deleteLayout = new QGridLayout(grpTableDelete);
    deleteLayout->addWidget(lblTableNr, 0, 0);
    deleteLayout->addWidget(edtTableNr, 0, 1);
    deleteLayout->addWidget(bbnTableDelete, 1, 0, 1, 2);

    grpFontSize = new QGroupBox(pnlSeats);
    lblFontSize = new QLabel(grpFontSize);
    edtFontSize = new QSpinBox(grpFontSize);
    edtFontSize->setRange(10, 40);
    edtFontSize->setValue(12);
    auto* fontLayout = new QHBoxLayout(grpFontSize);
    fontLayout->addWidget(lblFontSize);
    fontLayout->addWidget(edtFontSize);

    grpNameSelect = new QGroupBox(pnlSeats);
    rbnNameFull = new QRadioButton(grpNameSelect);
    rbnNameCut = new QRadioButton(grpNameSelect);
    rbnNameCut->setChecked(true);
    auto* nameLayout = new QVBoxLayout(grpNameSelect);
    nameLayout->addWidget(rbnNameFull);
    nameLayout->addWidget(rbnNameCut);

    grpMonitors = new QGroupBox(pnlSeats);
    grpMonitorButtons = new QButtonGroup(this);
    new QVBoxLayout(grpMonitors);
    bbnUpdate = new QPushButton(pnlSeats);

    bbnOK = new QPushButton(pnlSeats);
    bbnOK->setIcon(ImageList::icon(Icon::Ok));
    bbnOK->setAutoDefault(false);

    auto* side = new QVBoxLayout(pnlSeats);
    for (QWidget* w : {static_cast<QWidget*>(grpMaxSeats), static_cast<QWidget*>(grpMix),
                       static_cast<QWidget*>(grpTableDelete), static_cast<QWidget*>(grpFontSize),
                       static_cast<QWidget*>(grpNameSelect), static_cast<QWidget*>(grpMonitors),
                       static_cast<QWidget*>(bbnUpdate)})
        side->addWidget(w);
    side->addStretch();
    side->addWidget(bbnOK);

    auto* main = new QHBoxLayout(this);
    main->addWidget(pnlDistribution, 1);
    main->addWidget(pnlSeats);

    popDistribution = new QMenu(this);
    miShowMenu = popDistribution->addAction(QString());
    connect(miShowMenu, &QAction::triggered, this, &TfrmSeatsDistrib::miShowMenuClick);

    connect(bbnChangeSeats, &QPushButton::clicked, this, &TfrmSeatsDistrib::bbnChangeSeatsClick);
    connect(bbnMix, &QPushButton::clicked, this, &TfrmSeatsDistrib::bbnMixClick);
    connect(bbnTableDelete, &QPushButton::clicked, this, &TfrmSeatsDistrib::bbnTableDeleteClick);
    connect(bbnOK, &QPushButton::clicked, this, &TfrmSeatsDistrib::bbnOKClick);
    connect(bbnUpdate, &QPushButton::clicked, this, &TfrmSeatsDistrib::FillMonitorSelect);
    connect(edtFontSize, &QSpinBox::valueChanged, this, [this] { UpdateStringGrid(); });
    connect(rbnNameCut, &QRadioButton::toggled, this, [this](bool on) { SetNameFormat(on); });
    connect(grpMonitorButtons, &QButtonGroup::idClicked, this, [this](int id) {
        // A button's id is its screen index, set in FillMonitorSelect, and the window moves to
        // that screen at once.
        FMonitorNr = id;
        SelectMonitor();
    });
    // The display follows every change of its game's seating while it is shown.
    connect(&SeatingWatch::instance(), &SeatingWatch::changed, this, [this](int game) {
        // Changes to other games are ignored, and so are changes while the window is hidden;
        // showEvent reads the seating again before the window appears.
        if (game != FID_Game || !isVisible())
            return;
        ReadSeating();
        LoadDistribution();
    });

    // The window starts with no game: an empty grid and a disabled side panel.
    SetID(-1);
    LocalizeForm();
}

TfrmSeatsDistrib::~TfrmSeatsDistrib()
{
    if (frmSeatsDistrib == this)
        frmSeatsDistrib = nullptr;
}

void TfrmSeatsDistrib::LocalizeForm()
{
    FillResStrings();
}

void TfrmSeatsDistrib::FillResStrings()
{
    setWindowTitle(rsTbsSeats);
    grpMaxSeats->setTitle(rsGrpSeatsTable);
    edtMaxSeats->setToolTip(rsHintMaxSeats);
    bbnChangeSeats->setText(rsBtnChange);
    grpMix->setTitle(rsGrpMixSeats);
    bbnMix->setText(rsBtnMix);
    bbnMix->setToolTip(rsHintMix);
    ckbMixDealer->setText(rsCkbMixDealer);
    grpTableDelete->setTitle(rsGrpDeleteEmptyTable);
    lblTableNr->setText(rsLblTableNr);
    bbnTableDelete->setText(rsBtnDelete);
    bbnTableDelete->setToolTip(rsHintDeleteOnlyEmptyTable);
    grpFontSize->setTitle(rsGrpFontSize);
    grpFontSize->setToolTip(rsHintFontSize);
    lblFontSize->setText(rsLblHeight);
    grpNameSelect->setTitle(rsGrpNameSelect);
    grpNameSelect->setToolTip(pasFormat(rsLblNameSelect, {QStringLiteral("\n")}));
    rbnNameFull->setText(rsRbnNameFull);
    rbnNameCut->setText(rsRbnNameCut);
    grpMonitors->setTitle(rsGrpMonitors);
    grpMonitors->setToolTip(pasFormat(rsHintGrpMonitor, {windowTitle()}));
    bbnUpdate->setText(rsBtnUpdate);
    bbnUpdate->setToolTip(rsHintUpdateMonitors);
    bbnOK->setText(rsBtnOK);
    miShowMenu->setText(blnMenuOn ? rsMiHideMenu : rsMiShowMenu);
    // The monitor buttons are built with translated labels, and a filled plan is rebuilt so its
    // texts follow the language too.
    FillMonitorSelect();
    if (FFilled)
        LoadDistribution();
}

void TfrmSeatsDistrib::SetID(int ID)
{
    // An id of 0 or below clears the window in the same way as the constructor does.
    if (ID <= 0) {
        FID_Game = -1;
        FFilled = false;
        sgDistribution->Show(SeatGridLayout{});
        pnlSeats->setEnabled(false);
        return;
    }
    FID_Game = ID;
    try {
        SeatsDistrib->SetID(ID);
        // Only a plan that FilledGrid accepts enables the side panel; otherwise the grid stays
        // empty.
        FFilled = SeatsDistrib->FilledGrid();
    } catch (const DbError& e) {
        FFilled = false;
        LoadFailed(e);
    }
    pnlSeats->setEnabled(FFilled);
    if (FFilled) {
        // Checking the full-name button unchecks rbnNameCut, whose toggled signal would call
        // SetNameFormat and build the plan a second time. The signal is blocked, and blnShortName
        // is set by hand instead.
        const QSignalBlocker quiet(rbnNameCut);
        rbnNameFull->setChecked(true);
        blnShortName = false;
        LoadDistribution();
    } else {
        sgDistribution->Show(SeatGridLayout{});
    }
}

void TfrmSeatsDistrib::LoadSettings()
{
    const IniFile ini(iniFileName());
    // The short-name length comes from the family-name setting; LoadDistribution passes it only
    // when short names are chosen.
    iNameLength = FamilyName::LengthSetting(ini);
    DistributionSettings current;
    current.monitor = FMonitorNr;
    current.fontSize = edtFontSize->value();
    current.geometry = geometry();
    // The window's current values are handed in as the values to use where the ini file has none;
    // the screen count lets Read judge the stored monitor.
    const DistributionSettings s = DistributionSettings::Read(ini, current, Screens().size());
    blnShortName = s.showShortName;
    (s.showShortName ? rbnNameCut : rbnNameFull)->setChecked(true);
    FMonitorNr = s.monitor;
    // Keeps the stored font size within the spin box's range of 10 to 40, and the size at no less
    // than the minimum of 510 by 680.
    edtFontSize->setValue(std::clamp(s.fontSize, edtFontSize->minimum(), edtFontSize->maximum()));
    resize(std::max(s.geometry.width(), minimumWidth()), std::max(s.geometry.height(), minimumHeight()));
    move(s.geometry.topLeft());
    // The monitor buttons are rebuilt so that the button of the stored monitor is checked.
    FillMonitorSelect();
}

int TfrmSeatsDistrib::CurrentMonitor() const
{
    const QList<QRect> screens = Screens();
    // This is the screen holding the frame's centre. When no screen holds it, for example because
    // the centre lies between screens, the last chosen monitor is used.
    const QPoint centre = frameGeometry().center();
    for (int i = 0; i < screens.size(); ++i)
        if (screens[i].contains(centre))
            return i;
    return FMonitorNr;
}

void TfrmSeatsDistrib::SaveSettings()
{
    IniFile ini(iniFileName());
    DistributionSettings s;
    // The window's actual position is stored, which may differ from the checked monitor button if
    // the window was moved by hand.
    s.monitor = CurrentMonitor();
    s.fontSize = edtFontSize->value();
    s.geometry = geometry();
    s.showShortName = blnShortName;
    s.Write(ini);
    if (!ini.UpdateFile())
        MsgDialog(QString(), ini.failureMessage(), mtError, {mbOK});
}

void TfrmSeatsDistrib::SetNameFormat(bool shortName)
{
    blnShortName = shortName;
    // With no filled plan there is nothing to redraw; the choice is still kept for the next load.
    if (FFilled)
        LoadDistribution();
}

void TfrmSeatsDistrib::LoadDistribution()
{
    if (!FFilled) {
        sgDistribution->Show(SeatGridLayout{});
        return;
    }
    try {
        // A length of 0 builds full names. After a read error the grid shows m_layout as it stands
        // after the failed Build.
        m_layout.Build(*SeatsDistrib, blnShortName ? iNameLength : 0);
    } catch (const DbError& e) {
        LoadFailed(e);
    }
    sgDistribution->Show(m_layout);
    // The spin boxes follow the plan. With 5 tables, the table number ranges from 1 to 5 and is
    // preset to 5; with no tables it stays at 1.
    edtMaxSeats->setValue(std::clamp(SeatsDistrib->MaxSeats(), 1, 13));
    edtTableNr->setMaximum(std::max(1, SeatsDistrib->Tables()));
    edtTableNr->setValue(std::max(1, SeatsDistrib->Tables()));
    UpdateStringGrid();
}

void TfrmSeatsDistrib::UpdateStringGrid()
{
    // Placed at the top of its panel, centred, as large as its content where it fits.
    sgDistribution->FitToFont(edtFontSize->value());
    sgDistribution->updateGeometry();
}

void TfrmSeatsDistrib::SelectMonitor()
{
    const QList<QRect> screens = Screens();
    if (screens.isEmpty())
        return;
    // A monitor number that is out of range falls back to the first screen. Place then fits the
    // window's current size onto that screen's rectangle.
    if (FMonitorNr < 0 || FMonitorNr >= screens.size())
        FMonitorNr = 0;
    setGeometry(DistributionSettings::Place(size(), screens[FMonitorNr]));
}

void TfrmSeatsDistrib::FillMonitorSelect()
{
    const QList<QRect> screens = Screens();
    for (QAbstractButton* b : grpMonitorButtons->buttons()) {
        // Each button leaves the group before it is deleted, so the group holds no dangling
        // pointer.
        grpMonitorButtons->removeButton(b);
        delete b;
    }
    if (FMonitorNr < 0 || FMonitorNr >= screens.size())
        FMonitorNr = 0;
    for (int i = 0; i < screens.size(); ++i) {
        auto* b = new QRadioButton(
            pasFormat(rsMonitor, {i + 1, screens[i].width(), screens[i].height()}), grpMonitors);
        grpMonitorButtons->addButton(b, i);
        grpMonitors->layout()->addWidget(b);
        // Only the button of FMonitorNr is checked; with no screens there are no buttons, and
        // FMonitorNr is set to 0.
        b->setChecked(i == FMonitorNr);
    }
}

void TfrmSeatsDistrib::showEvent(QShowEvent* event)
{
    // Whatever changed while the window was hidden.
    if (FID_Game > 0)
        ReadSeating();
    // The order matters. The settings first restore the size, position, font and name format; the
    // plan is built with them; SelectMonitor then places the window on the chosen screen, which
    // replaces the stored position.
    LoadSettings();
    LoadDistribution();
    SelectMonitor();
    TIniForm::showEvent(event);
}

void TfrmSeatsDistrib::ReadSeating()
{
    try {
        // Rereads the seating from the database for the game already set, without binding a new
        // game.
        SeatsDistrib->LoadDB();
        FFilled = SeatsDistrib->FilledGrid();
    } catch (const DbError& e) {
        FFilled = false;
        LoadFailed(e);
    }
    pnlSeats->setEnabled(FFilled);
}

void TfrmSeatsDistrib::LoadFailed(const DbError& error)
{
    MsgDialog(QString(), pasFormat(rsErrorLoading, {rsTbsSeats.text()}) + QStringLiteral("\n") + error.text(), mtError,
              {mbOK});
}

void TfrmSeatsDistrib::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        // Escape works like OK: it saves the settings and closes with Accepted.
        bbnOKClick();
        return;
    }
    TIniForm::keyPressEvent(event);
}

void TfrmSeatsDistrib::contextMenuEvent(QContextMenuEvent* event)
{
    popDistribution->exec(event->globalPos());
}

void TfrmSeatsDistrib::miShowMenuClick()
{
    blnMenuOn = !blnMenuOn;
    // Hiding the panel leaves the whole width to the grid; the menu text names the opposite
    // action.
    pnlSeats->setVisible(blnMenuOn);
    miShowMenu->setText(blnMenuOn ? rsMiHideMenu : rsMiShowMenu);
}

void TfrmSeatsDistrib::bbnOKClick()
{
    SaveSettings();
    done(QDialog::Accepted);
}

SeatStatus TfrmSeatsDistrib::Change(const std::function<SeatStatus()>& change)
{
    SeatStatus st = SeatStatus::Ok;
    try {
        st = change();
    } catch (const DbError& e) {
        // On a database error the status is NotFound and the plan is reread from the database. A
        // second failure is passed over, so the grid shows whatever is stored.
        st = SeatStatus::NotFound;
        MsgDialog(QString(), SaveFailureMessage(rsTbsSeats, e.text()), mtError, {mbOK});
        try {
            SeatsDistrib->LoadDB();
        } catch (const DbError&) {
        }
    }
    // The plan is redrawn after every change, whether it succeeded or failed.
    FFilled = SeatsDistrib->FilledGrid();
    LoadDistribution();
    return st;
}

void TfrmSeatsDistrib::bbnChangeSeatsClick()
{
    Change([this] {
        SeatsDistrib->setMaxSeats(edtMaxSeats->value());
        // This calls the same ReOrganize as bbnMixClick, with both flags false, after the new seat
        // count has been set.
        return SeatsDistrib->ReOrganize(false, false);
    });
}

void TfrmSeatsDistrib::bbnMixClick()
{
    // The checkbox is read once, before the change runs.
    const bool dealers = ckbMixDealer->isChecked();
    Change([this, dealers] { return SeatsDistrib->ReOrganize(true, dealers); });
}

void TfrmSeatsDistrib::bbnTableDeleteClick()
{
    if (edtTableNr->text().isEmpty())
        return;
    const int table = edtTableNr->value();
    bool failed = false;
    Change([this, table, &failed] {
        const SeatStatus result = SeatsDistrib->DeleteTable(table);
        // failed reflects only the status that DeleteTable returns; a database error is reported
        // by Change, so the director does not get this second message for it.
        failed = !ok(result);
        return result;
    });
    if (failed)
        MsgDialog(rsTitleDeleteTable, pasFormat(rsMsgDeleteTable, {table}), mtError, {mbOK});
}

void TfrmSeatsDistrib::Drop(QPoint from, QPoint to)
{
    const SeatStatus st =
        Change([&] { return SeatsDistrib->MoveOccupant(from.x(), from.y() - 1, to.x(), to.y() - 1, true); });
    // Of the statuses, only a failed dealer update gets its own message; any other result shows
    // only through the redrawn grid.
    if (st == SeatStatus::DealerFlagFailed)
        MsgDialog(QString(), pasFormat(rsErrorUpdateDealer, {rsTrue.text()}), mtError, {mbOK});
}
