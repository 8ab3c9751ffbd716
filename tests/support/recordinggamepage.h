#pragma once
// A game page for tests of the windows that host pages: it records every game
// it is given and every save, and its save works or fails as the test sets.
#include "core/gamepage.h"

#include <QList>
#include <QString>
#include <QStringList>

class RecordingGamePage : public TGamePage {
public:
    explicit RecordingGamePage(const QString& caption = QStringLiteral("page"), QWidget* owner = nullptr)
        : TGamePage(owner), m_caption(caption)
    {
    }

    void SetID(int ID) override
    {
        loads << ID;
        if (journal)
            *journal << QStringLiteral("%1 SetID %2").arg(m_caption).arg(ID);
    }
    bool ExitSheet() override
    {
        ++saves;
        if (journal)
            *journal << QStringLiteral("%1 ExitSheet").arg(m_caption);
        return saveWorks;
    }
    QString Caption() const override { return m_caption; }
    void LocalizeFrame() override {}

    QList<int> loads;          // the games given, in order
    int saves = 0;             // every ExitSheet, failed ones too
    bool saveWorks = true;     // what ExitSheet answers
    QStringList* journal = nullptr; // when set, the calls of all pages sharing it, in order

private:
    QString m_caption;
};
