/*
 * Builds the failure list window and keeps its count label in step with the list. Add appends a
 * timestamped line and refreshes the label through LocalizeForm. done empties the list before the
 * base class closes the window, so the next Add starts again from one.
 */
#include "frmremotenotice.h"

#include "app/rsremotenotice.h"
#include "core/pasformat.h"
#include "core/rscore.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmRemoteNotice::TfrmRemoteNotice(QWidget* owner) : TPoForm(owner)
{
    setObjectName(QStringLiteral("frmRemoteNotice"));
    setModal(false);
    setWindowModality(Qt::NonModal);
    // Shown while the director works at a clock: it must not take the keys.
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(460, 260);
    auto* layout = new QVBoxLayout(this);
    lblCount = new QLabel(this);
    lblCount->setWordWrap(true);
    lstMessages = new QListWidget(this);
    lstMessages->setSelectionMode(QAbstractItemView::NoSelection);
    bbnClose = new QPushButton(this);
    layout->addWidget(lblCount);
    layout->addWidget(lstMessages, 1);
    layout->addWidget(bbnClose, 0, Qt::AlignRight);
    connect(bbnClose, &QPushButton::clicked, this, &QWidget::close);
    LocalizeForm();
}

void TfrmRemoteNotice::Add(const QString& message, const QTime& at)
{
    // The time is formatted 24-hour with seconds and followed by two spaces, e.g. "14:05:09
    // <message>".
    lstMessages->addItem(at.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("  ") + message);
    lstMessages->scrollToBottom();
    // Run again so the count label matches the new number of lines.
    LocalizeForm();
    // Only a hidden window is shown; the constructor's WA_ShowWithoutActivating makes it appear
    // without taking the keyboard from the clock.
    if (!isVisible())
        show();
}

void TfrmRemoteNotice::OnClientFailure(QObject*, const QString& message)
{
    Add(message);
}

int TfrmRemoteNotice::Count() const
{
    return lstMessages->count();
}

QStringList TfrmRemoteNotice::Lines() const
{
    QStringList lines;
    for (int i = 0; i < lstMessages->count(); ++i)
        lines << lstMessages->item(i)->text();
    return lines;
}

void TfrmRemoteNotice::LocalizeForm()
{
    setWindowTitle(rsRemoteNoticeTitle);
    const int count = Count();
    // Exactly one line uses the singular text; zero and every other count go through pasFormat
    // with the number.
    lblCount->setText(count == 1 ? QString(rsRemoteNoticeOne) : pasFormat(rsRemoteNoticeCount, {count}));
    bbnClose->setText(rsBtnClose);
}

void TfrmRemoteNotice::done(int result)
{
    // Cleared before the base done, so the label already reads zero while the window closes.
    lstMessages->clear();
    LocalizeForm();
    TPoForm::done(result);
}
