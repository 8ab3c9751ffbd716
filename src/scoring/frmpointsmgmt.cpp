#include "frmpointsmgmt.h"

#include "core/dmbrelvantix.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/rscore.h"
#include "core/rsseating.h"
#include "pointsgrid.h"
#include "rsscoring.h"
#include "setup/fregames.h"
#include "setup/rssetup.h"
#include "setup/selectcancelbuttons.h"

#include <QHeaderView>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

TfrmPointsMgmt* frmPointsMgmt = nullptr;

TfrmPointsMgmt::TfrmPointsMgmt(QWidget* AOwner) : TPoForm(AOwner)
{
    HelpKeyword = QStringLiteral("HTML/pointsmgm.html");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(1210, 380);
    resize(1210, 420);
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    freGamesSelect = new TfreGames(splitter);
    m_preview = new QStandardItemModel(0, 3, this);
    sgPoints = new QTableView(splitter);
    sgPoints->setModel(m_preview);
    sgPoints->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgPoints->setSelectionMode(QAbstractItemView::NoSelection);
    sgPoints->verticalHeader()->hide();
    sgPoints->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    splitter->addWidget(freGamesSelect);
    splitter->addWidget(sgPoints);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);
    layout->addLayout(SelectCancelButtons(this, bbnSelect, bbnCancel));

    connect(freGamesSelect, &TfreGames::OnChangeId, this, [this](QObject*, int id) { OnChangeID(id); });
    connect(freGamesSelect, &TfreGames::OnSelectId, this, [this](QObject*, int id) { OnSelectID(id); });
    connect(bbnSelect, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(bbnCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    LocalizeForm();
}

void TfrmPointsMgmt::LocalizeForm()
{
    FillResStrings();
}

void TfrmPointsMgmt::FillResStrings()
{
    setWindowTitle(rsFrmCopyPoints);
    m_preview->setHorizontalHeaderLabels({rsPlace, rsPoints, rsPricePerc});
    bbnSelect->setText(rsBtnSelect);
    bbnCancel->setText(rsBtnCancel);
}

void TfrmPointsMgmt::SetID(int ID)
{
    if (ID > 0)
        m_editedGame = ID;
    FSelectedID_Game = -1;
    m_preview->removeRows(0, m_preview->rowCount());
}

int TfrmPointsMgmt::GetID() const
{
    return FSelectedID_Game > 0 && m_preview->rowCount() > 0 ? FSelectedID_Game : -1;
}

void TfrmPointsMgmt::showEvent(QShowEvent* event)
{
    freGamesSelect->MainID = m_editedGame;
    freGamesSelect->SingleID = -1;
    freGamesSelect->RefreshDB();
    TPoForm::showEvent(event);
}

void TfrmPointsMgmt::OnChangeID(int id)
{
    FSelectedID_Game = id;
    LoadPoints(id);
}

void TfrmPointsMgmt::LoadPoints(int ID)
{
    m_preview->removeRows(0, m_preview->rowCount());
    QList<PointsRow> rows;
    try {
        rows = PointsGrid::read(dmBrelvantix->db(), ID);
    } catch (const DbError& e) {
        MsgDialog(rsFrmCopyPoints, pasFormat(rsErrorLoading, {e.text()}), mtError, {mbOK});
        return;
    }
    for (const PointsRow& r : rows) {
        QList<QStandardItem*> items;
        for (const QString& text : {r.place, r.points, r.share}) {
            auto* item = new QStandardItem(text);
            item->setTextAlignment(Qt::AlignCenter);
            items << item;
        }
        m_preview->appendRow(items);
    }
}

void TfrmPointsMgmt::OnSelectID(int id)
{
    OnChangeID(id);
    done(QDialog::Accepted);
}

void TfrmPointsMgmt::reject()
{
    done(QDialog::Rejected);
}

TfrmPointsMgmt::~TfrmPointsMgmt()
{
    if (frmPointsMgmt == this)
        frmPointsMgmt = nullptr;
}
