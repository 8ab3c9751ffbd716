/*
 * Puts one TfreParticipant in a dialog and routes every way of closing through the frame's OK
 * path. Until OnOK arrives, m_closing is false and a close attempt runs bbnOKClick instead. The
 * OnOK handler sets the flag and ends the dialog.
 */
#include "setup/participants/frmparticipantsall.h"

#include "setup/participants/freparticipant.h"
#include "setup/participants/rsparticipants.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

TfrmParticipantsAll::TfrmParticipantsAll(ParticipantKind kind, QWidget* AOwner) : TPoForm(AOwner), m_kind(kind)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setMinimumSize(666, 600);
    HelpKeyword = kind == ParticipantKind::Players ? QStringLiteral("HTML/playersall.html")
                                                   : QStringLiteral("HTML/dealersall.html");
    auto* layout = new QVBoxLayout(this);
    m_frame = new TfreParticipant(this);
    m_frame->Configure(kind);
    layout->addWidget(m_frame);
    connect(m_frame, &TfreParticipant::OnOK, this, &TfrmParticipantsAll::OnOk);
    LocalizeForm();
}

void TfrmParticipantsAll::LocalizeForm()
{
    setWindowTitle(m_kind == ParticipantKind::Players ? rsFrmDbPlayer.text() : rsFrmDbDealer.text());
    m_frame->LocalizeFrame();
}

void TfrmParticipantsAll::showEvent(QShowEvent* event)
{
    TPoForm::showEvent(event);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Reset on each show, so a reopened window again closes only through OK.
    m_closing = false;
    m_frame->FrameShow();
}

void TfrmParticipantsAll::OnOk()
{
    m_closing = true;
    done(QDialog::Accepted);
}

void TfrmParticipantsAll::reject()
{
    // Escape saves and closes like OK.
    m_frame->bbnOKClick();
}

void TfrmParticipantsAll::closeEvent(QCloseEvent* event)
{
    if (!m_closing) {
        m_frame->bbnOKClick(); // raises OnOK, which closes
        // The close itself goes on through done() once OnOK is handled.
        event->ignore();
        return;
    }
    TPoForm::closeEvent(event);
}
