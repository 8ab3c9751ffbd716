/*
 * Builds the modal window that hosts one game page: a divider, a panel whose layout takes the page
 * through setPage, and OK and optional Cancel buttons. SetID checks the id, lets a subclass read
 * options through LoadPageOptions and then gives the page its game. Edit shows the window only for
 * a positive id. OK closes the window only after the page's ExitSheet succeeds, and reject sends
 * Escape to OK or Cancel.
 */
#include "frmframehost.h"

#include "gamepage.h"
#include "msgdialog.h"
#include "rscore.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

TfrmFrameHost::TfrmFrameHost(QWidget* owner, bool escapeSaves, bool withCancel)
    : TIniForm(owner), m_escapeSaves(escapeSaves)
{
    // No close box: the window ends through OK, Cancel or Escape. It stays above
    // the clock that opened it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    KeyPreview = true;
    auto* root = new QVBoxLayout(this);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    root->addWidget(divider);
    pnlFrame = new QFrame(this);
    m_panelLayout = new QVBoxLayout(pnlFrame);
    m_panelLayout->setContentsMargins(0, 0, 0, 0);
    root->addWidget(pnlFrame, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    bbnOK = new QPushButton(this);
    // Without autoDefault a focused button does not become the dialog's default button for Enter.
    bbnOK->setAutoDefault(false);
    buttons->addWidget(bbnOK);
    connect(bbnOK, &QPushButton::clicked, this, &TfrmFrameHost::bbnOKClick);
    if (withCancel) {
        bbnCancel = new QPushButton(this);
        bbnCancel->setAutoDefault(false);
        buttons->addWidget(bbnCancel);
        connect(bbnCancel, &QPushButton::clicked, this, &TfrmFrameHost::bbnCancelClick);
    }
    root->addLayout(buttons);
}

void TfrmFrameHost::setPage(TGamePage* page)
{
    m_page = page;
    m_panelLayout->addWidget(page);
}

void TfrmFrameHost::SetID(int ID)
{
    if (ID <= 0) {
        MsgDialog(QString(), rsErrorIDnotNull, mtInformation, {mbOK});
        return;
    }
    FID_Game = ID;
    // The options are read before the page's SetID, so the page already has them when it loads the
    // game.
    LoadPageOptions();
    m_page->SetID(ID);
}

bool TfrmFrameHost::Edit(int gameId)
{
    if (gameId <= 0) {
        // For an id of 0 or less SetID only shows the refusal, and exec is never reached.
        SetID(gameId);
        return false;
    }
    SetID(gameId);
    return exec() == QDialog::Accepted;
}

void TfrmFrameHost::bbnOKClick()
{
    // A page that could not save has told why; what was typed stays.
    if (!m_page->ExitSheet())
        return;
    done(QDialog::Accepted);
}

void TfrmFrameHost::bbnCancelClick()
{
    done(QDialog::Rejected);
}

void TfrmFrameHost::reject()
{
    if (m_escapeSaves)
        bbnOKClick();
    else
        bbnCancelClick();
}

void TfrmFrameHost::showEvent(QShowEvent* event)
{
    TIniForm::showEvent(event);
    // Only a show the program asks for centres the window; a show that comes from the window
    // system keeps the window where it is.
    if (event->spontaneous())
        return;
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        const QRect area = primary->availableGeometry();
        move(area.left() + (area.width() - frameGeometry().width()) / 2,
             area.top() + (area.height() - frameGeometry().height()) / 2);
    }
    if (FID_Game <= 0) {
        MsgDialog(QString(), rsErrorIDnotNull, mtInformation, {mbOK});
        // done is queued until after the show event returns, so the window rejects itself once
        // exec's loop is running.
        QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
        return;
    }
    if (m_page)
        m_page->setVisible(true);
}
