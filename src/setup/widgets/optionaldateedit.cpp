/*
 * A line edit with a trailing calendar action and Qt's clear button; the calendar popup is created
 * on first use and writes the clicked date back through setDate. In strict mode checkText runs on
 * editingFinished and puts back m_lastGood, the last empty or complete date, whenever the text is
 * not a date in m_format.
 */
#include "setup/widgets/optionaldateedit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QIcon>
#include <QStyle>

OptionalDateEdit::OptionalDateEdit(const QString& format, bool strict, QWidget* parent)
    : QLineEdit(parent), m_format(format), m_strict(strict)
{
    QAction* pick = addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QLineEdit::TrailingPosition);
    m_pick = pick;
    connect(pick, &QAction::triggered, this, &OptionalDateEdit::showCalendar);
    setClearButtonEnabled(true);
    if (m_strict)
        connect(this, &QLineEdit::editingFinished, this, &OptionalDateEdit::checkText);
}

QDate OptionalDateEdit::date() const
{
    return QDate::fromString(text().trimmed(), m_format);
}

void OptionalDateEdit::setDate(const QDate& date)
{
    setText(date.isValid() ? date.toString(m_format) : QString());
    // Remembering the set text makes it the fallback a strict field returns to.
    m_lastGood = text();
}

void OptionalDateEdit::checkText()
{
    const QString t = text().trimmed();
    // Empty counts as good, so a strict field can still be cleared.
    if (t.isEmpty() || QDate::fromString(t, m_format).isValid())
        m_lastGood = t;
    else
        setText(m_lastGood);
}

void OptionalDateEdit::showCalendar()
{
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
        connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate d) {
            setDate(d);
            m_calendar->hide();
            Q_EMIT datePicked(d);
            // Emitting editingFinished as well makes a calendar pick look like a finished edit to
            // anyone listening for it.
            Q_EMIT editingFinished();
        });
    }
    const QDate current = date();
    // An empty or incomplete field opens the calendar on today.
    m_calendar->setSelectedDate(current.isValid() ? current : QDate::currentDate());
    m_calendar->move(mapToGlobal(QPoint(0, height())));
    m_calendar->show();
}

void OptionalDateEdit::setButtonTexts(const QString& pick, const QString& clear)
{
    m_pick->setText(pick);
    m_pick->setToolTip(pick);
    // Qt's own clear button of a line edit carries this action.
    if (auto* clearAction = findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction"))) {
        clearAction->setText(clear);
        clearAction->setToolTip(clear);
    }
}
