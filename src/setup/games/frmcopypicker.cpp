/*
 * A base dialog for copy pickers: a TfreGames list on the left of a splitter and a read-only
 * preview table on the right. Focusing a game fills the preview through the derived ReadStructure,
 * and double-clicking one chooses it and accepts. Each opening reloads the list and leaves out the
 * game that SetID named. SetID clears the previous choice and preview, so the caller calls it
 * before showing. GetID reports the focused game only while its preview holds rows.
 */
#include "setup/games/frmcopypicker.h"

#include "core/dmbrelvantix.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/rscaptions.h"
#include "core/rscore.h"
#include "setup/games/fregames.h"
#include "setup/widgets/selectcancelbuttons.h"

#include <QHeaderView>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

// `columns` fixes the preview's column count, and `minimumSize` serves as both the minimum and the
// starting size.
TfrmCopyPicker::TfrmCopyPicker(QWidget* AOwner, int columns, const QSize& minimumSize) : TPoForm(AOwner)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(minimumSize);
    resize(minimumSize);
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    freGamesSelect = new TfreGames(splitter);
    m_preview = new QStandardItemModel(0, columns, this);
    m_view = new QTableView(splitter);
    m_view->setModel(m_preview);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->verticalHeader()->hide();
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    splitter->addWidget(freGamesSelect);
    splitter->addWidget(m_view);
    // Extra width is split 3:2, so the list gets three fifths of it.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);
    layout->addLayout(SelectCancelButtons(this, bbnSelect, bbnCancel));

    connect(freGamesSelect, &TfreGames::OnChangeId, this, [this](QObject*, int id) { OnChangeID(id); });
    connect(freGamesSelect, &TfreGames::OnSelectId, this, [this](QObject*, int id) { OnSelectID(id); });
    connect(bbnSelect, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(bbnCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    // This stays disabled until OnChangeID receives an id above zero.
    bbnSelect->setEnabled(false);
}

void TfrmCopyPicker::LocalizeForm()
{
    setWindowTitle(Title());
    m_preview->setHorizontalHeaderLabels(Columns());
    bbnSelect->setText(rsBtnSelect);
    bbnCancel->setText(rsBtnCancel);
}

void TfrmCopyPicker::SetID(int ID)
{
    // An ID of zero or below keeps the previously edited game, so SetID(-1) only resets the choice
    // and the preview.
    if (ID > 0)
        m_editedGame = ID;
    FSelectedID_Game = -1;
    m_preview->removeRows(0, m_preview->rowCount());
    // Nothing is chosen yet: "Auswahl" (and Enter) waits for a focused game.
    bbnSelect->setEnabled(false);
}

int TfrmCopyPicker::GetID() const
{
    // For example, focused game 12 whose structure read gives no rows (or failed) yields -1, so an
    // empty structure is never reported as chosen.
    return FSelectedID_Game > 0 && m_preview->rowCount() > 0 ? FSelectedID_Game : -1;
}

void TfrmCopyPicker::showEvent(QShowEvent* event)
{
    // SingleID is -1, so only the page's own game is excluded.
    freGamesSelect->MainID = m_editedGame;
    freGamesSelect->SingleID = -1;
    freGamesSelect->RefreshDB();
    TPoForm::showEvent(event);
}

void TfrmCopyPicker::OnChangeID(int id)
{
    // The id is stored before the read. If the read fails, the preview stays empty and GetID still
    // returns -1, even though Select is enabled.
    FSelectedID_Game = id;
    bbnSelect->setEnabled(id > 0);
    // The preview is cleared first so that a failed or empty read leaves no rows from the
    // previously focused game.
    m_preview->removeRows(0, m_preview->rowCount());
    QList<QStringList> rows;
    try {
        rows = ReadStructure(id);
    } catch (const DbError& e) {
        MsgDialog(Title(), pasFormat(rsErrorLoading, {e.text()}), mtError, {mbOK});
        return;
    }
    for (const QStringList& r : rows) {
        QList<QStandardItem*> items;
        for (const QString& text : r) {
            auto* item = new QStandardItem(text);
            item->setTextAlignment(Qt::AlignCenter);
            items << item;
        }
        m_preview->appendRow(items);
    }
}

void TfrmCopyPicker::OnSelectID(int id)
{
    if (id <= 0)
        return;
    // The preview is filled before closing, because GetID after acceptance depends on the preview
    // having rows.
    OnChangeID(id);
    done(QDialog::Accepted);
}

void TfrmCopyPicker::reject()
{
    done(QDialog::Rejected);
}
