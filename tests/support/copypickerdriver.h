#pragma once
// Drives the next copy picker (blinds or points) a page opens, as a director
// would: notes whether "Auswahl" is enabled at opening, clicks the first game
// when asked to, then chooses by Enter in the list or by "Auswahl"; a picker
// still open after the choice is closed with Escape.
//
//   CopyPickerChoice choice;
//   driveNextCopyPicker(&page, focusAGame, byEnter, choice);
//   page.bbnLoad->click();
#include "modaldriver.h"
#include "setup/games/fregames.h"
#include "setup/games/frmcopypicker.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>

struct CopyPickerChoice {
    bool selectEnabledAtOpening = true;
    bool openAfterTheChoice = false;
};

// `beforeFocus` runs in the open picker before a game is clicked.
inline void driveNextCopyPicker(QObject* context, bool focusAGame, bool byEnter, CopyPickerChoice& choice,
                                std::function<void(TfrmCopyPicker*)> beforeFocus = {})
{
    onNextModal<TfrmCopyPicker>(context, [focusAGame, byEnter, &choice, beforeFocus](TfrmCopyPicker* picker) {
        choice.selectEnabledAtOpening = picker->bbnSelect->isEnabled();
        QTableView* list = picker->freGamesSelect->vtGames;
        if (focusAGame) {
            if (beforeFocus)
                beforeFocus(picker);
            const QModelIndex first = list->model()->index(0, 1);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(first).center());
        }
        if (byEnter)
            QTest::keyClick(list, Qt::Key_Return);
        else
            QTest::mouseClick(picker->bbnSelect, Qt::LeftButton);
        choice.openAfterTheChoice = picker->isVisible();
        if (choice.openAfterTheChoice)
            QTest::keyClick(picker, Qt::Key_Escape);
    });
}
