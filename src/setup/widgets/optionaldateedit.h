#pragma once
// A date field that may be empty: a line edit showing the date in `format`,
// with a calendar button. Used for the game date ("dd.MM.yyyy", empty reads as
// today where the caller says so) and for the date search cell ("yyyy-MM-dd",
// any part of a date may be typed there).
#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

class OptionalDateEdit : public QLineEdit {
    Q_OBJECT
public:
    // strict: only complete dates in `format` (or nothing) are kept; a text
    // that is not a date is put back to the last good one when editing ends.
    OptionalDateEdit(const QString& format, bool strict, QWidget* parent = nullptr);

    // Invalid while the text is empty or not a complete date.
    QDate date() const;
    void setDate(const QDate& date);
    const QString& format() const { return m_format; }

    // Opens the calendar below the field.
    void showCalendar();
    // The captions of the calendar and the clear button (their names for
    // assistive technology and their tool tips).
    void setButtonTexts(const QString& pick, const QString& clear);

Q_SIGNALS:
    void datePicked(const QDate& date);

private:
    void checkText();
    QString m_format;
    bool m_strict;
    QString m_lastGood;
    QCalendarWidget* m_calendar = nullptr;
    QAction* m_pick = nullptr;
};
