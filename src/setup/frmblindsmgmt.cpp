/*
 * A modal picker that shows the game list (TfreGames) beside a read-only preview of the focused
 * game's blind levels. Focus changes call OnChangeID, which records the game and fills the preview
 * from BlindStructure::read. A double click calls OnSelectID, which previews and then accepts.
 * SetID sets the edited game and clears the choice before showing, showEvent hands that game to
 * the list and reloads it, and GetID afterwards returns the choice only if levels were shown.
 */
#include "frmblindsmgmt.h"

#include "blindstructure.h"
#include "core/dmbrelvantix.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/rscore.h"
#include "fregames.h"
#include "core/imagelist.h"
#include "rssetup.h"
#include "selectcancelbuttons.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

// Global handle to the window; the destructor clears it only while it still points to the instance
// being destroyed.
TfrmBlindsMgmt* frmBlindsMgmt = nullptr;

TfrmBlindsMgmt::TfrmBlindsMgmt(QWidget* AOwner) : TPoForm(AOwner)
{
    HelpKeyword = QStringLiteral("HTML/blindsmgmt.html");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(1390, 400);
    resize(1390, 400);
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    freGamesSelect = new TfreGames(splitter);
    m_preview = new QStandardItemModel(0, 5, this);
    sgBlindList = new QTableView(splitter);
    sgBlindList->setModel(m_preview);
    sgBlindList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgBlindList->setSelectionMode(QAbstractItemView::NoSelection);
    sgBlindList->verticalHeader()->hide();
    sgBlindList->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    splitter->addWidget(freGamesSelect);
    splitter->addWidget(sgBlindList);
    // The game list gets three parts of the width and the preview two.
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

void TfrmBlindsMgmt::LocalizeForm()
{
    FillResStrings();
}

void TfrmBlindsMgmt::FillResStrings()
{
    setWindowTitle(rsFrmBlindsMgmt);
    m_preview->setHorizontalHeaderLabels({rsLevel, rsDuration, rsSmallBlind, rsBigBlind, rsAnte});
    bbnSelect->setText(rsBtnSelect);
    bbnCancel->setText(rsBtnCancel);
}

void TfrmBlindsMgmt::SetID(int ID)
{
    // A non-positive ID keeps the edited game from before. The choice and the preview are cleared
    // every time.
    if (ID > 0)
        m_editedGame = ID;
    FSelectedID_Game = -1;
    m_preview->removeRows(0, m_preview->rowCount());
}

int TfrmBlindsMgmt::GetID() const
{
    // Gives -1 when no game was focused, when the focused game has no levels, or when loading them
    // failed, since the preview is empty in each case.
    return FSelectedID_Game > 0 && m_preview->rowCount() > 0 ? FSelectedID_Game : -1;
}

void TfrmBlindsMgmt::showEvent(QShowEvent* event)
{
    // MainID has to be set before RefreshDB, because the list query reads it.
    freGamesSelect->MainID = m_editedGame;
    freGamesSelect->RefreshDB();
    TPoForm::showEvent(event);
}

void TfrmBlindsMgmt::OnChangeID(int id)
{
    // The game is recorded before the read, so after a DbError the preview stays empty and GetID
    // reports -1.
    FSelectedID_Game = id;
    m_preview->removeRows(0, m_preview->rowCount());
    QList<BlindRowData> rows;
    try {
        rows = BlindStructure::read(dmBrelvantix->db(), id);
    } catch (const DbError& e) {
        MsgDialog(rsFrmBlindsMgmt, pasFormat(rsErrorLoading, {e.text()}), mtError, {mbOK});
        return;
    }
    for (const BlindRowData& r : rows) {
        QList<QStandardItem*> items;
        // One centred, read-only cell per level field, in header order.
        for (const QString& text : {r.level, r.time, r.smallBlind, r.bigBlind, r.ante}) {
            auto* item = new QStandardItem(text);
            item->setTextAlignment(Qt::AlignCenter);
            items << item;
        }
        m_preview->appendRow(items);
    }
}

void TfrmBlindsMgmt::OnSelectID(int id)
{
    // The preview is rebuilt before accepting, so GetID can still return -1 for a game without
    // levels.
    OnChangeID(id);
    done(QDialog::Accepted);
}

void TfrmBlindsMgmt::reject()
{
    // Escape and the window's close go through done just as Cancel does.
    done(QDialog::Rejected);
}

TfrmBlindsMgmt::~TfrmBlindsMgmt()
{
    if (frmBlindsMgmt == this)
        frmBlindsMgmt = nullptr;
}
