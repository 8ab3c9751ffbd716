/*
 * A modal picker window around TfreGames with Select and Cancel buttons. On every show it passes
 * MainID and SingleID to the frame and reloads the list. Select or a double-click records the
 * frame's focused id, while Cancel, Escape or closing records -1. The global frmGames pointer is
 * cleared by the destructor only when it points at this window.
 */
#include "setup/games/frmgames.h"

#include "setup/games/fregames.h"
#include "core/imagelist.h"
#include "core/rscaptions.h"
#include "setup/games/rsgames.h"
#include "setup/widgets/selectcancelbuttons.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

TfrmGames* frmGames = nullptr;

TfrmGames::TfrmGames(QWidget* AOwner) : TPoForm(AOwner)
{
    HelpKeyword = QStringLiteral("HTML/opengames.html");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(900, 700);
    auto* layout = new QVBoxLayout(this);
    freGamesSelect = new TfreGames(this);
    layout->addWidget(freGamesSelect, 1);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    layout->addLayout(SelectCancelButtons(this, bbnSelect, bbnCancel));

    connect(bbnSelect, &QPushButton::clicked, this, &TfrmGames::bbnSelectClick);
    connect(bbnCancel, &QPushButton::clicked, this, &TfrmGames::bbnCancelClick);
    // A double-click acts like Select: the signal's id is ignored and the frame's Id() is read
    // instead.
    connect(freGamesSelect, &TfreGames::OnSelectId, this, [this](QObject*, int) { bbnSelectClick(); });
    LocalizeForm();
}

void TfrmGames::LocalizeForm()
{
    FillResStrings();
}

void TfrmGames::FillResStrings()
{
    setWindowTitle(rsFrmSelectGame);
    bbnSelect->setText(rsBtnSelect);
    bbnCancel->setText(rsBtnCancel);
}

QRect TfrmGames::CentredGeometry(const QSize& size, const QRect& screenArea)
{
    // alignedRect centres `size` inside `screenArea`. For example, 900x700 in a 1920x1040 area at
    // (0,0) gives a top-left corner of (510,170).
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, screenArea);
}

void TfrmGames::showEvent(QShowEvent* event)
{
    // Centred on the screen (not over the window that opened it).
    if (!event->spontaneous()) {
        const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        if (s)
            setGeometry(CentredGeometry(size().expandedTo(minimumSize()), s->availableGeometry()));
    }
    // This runs on every show, spontaneous ones included, so the list is reloaded each time.
    FormShow();
    TPoForm::showEvent(event);
}

void TfrmGames::FormShow()
{
    freGamesSelect->MainID = MainID;
    freGamesSelect->SingleID = SingleID;
    freGamesSelect->RefreshDB();
}

void TfrmGames::bbnSelectClick()
{
    // This may be -1 when no game is focused in the frame.
    FSelectedID = freGamesSelect->Id();
    done(QDialog::Accepted);
}

void TfrmGames::bbnCancelClick()
{
    FSelectedID = -1;
    done(QDialog::Rejected);
}

void TfrmGames::reject()
{
    // Escape and closing go through the Cancel path, so ID() reads -1 afterwards.
    bbnCancelClick();
}

TfrmGames::~TfrmGames()
{
    if (frmGames == this)
        frmGames = nullptr;
}
