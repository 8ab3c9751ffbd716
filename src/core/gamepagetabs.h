#pragma once
// The game pages on the tabs of a tab widget, driven by the user's tab
// changes. When the user picks another tab, the page shown is left first; when
// it cannot be left (its save failed) it stays in front with everything typed:
// its tab is selected again and no page is entered. Otherwise the page picked
// is entered. Changes the program makes itself (ShowPage, InsertPage) leave
// and enter no page.
//
// Leaving saves the page (ExitSheet) and entering gives it the game (SetID);
// while there is no game (an id of 0 or less) a tab change does neither. A host
// with rules of its own for the two steps overrides LeavePage and EnterPage.
#include <QList>
#include <QMetaObject>
#include <QObject>

class QTabWidget;
class QWidget;
class TGamePage;

class GamePageTabs : public QObject {
    Q_OBJECT
public:
    // Drives the tabs of `tabs` and is owned by it.
    explicit GamePageTabs(QTabWidget* tabs);
    ~GamePageTabs() override;

    // Puts `page` on a new tab at `index`. The tab shows `sheet`, a widget
    // that holds the page, or the page itself when there is none. The tabs
    // from `index` on move right; the page in front stays in front.
    void InsertPage(int index, TGamePage* page, QWidget* sheet = nullptr);
    int Count() const { return int(m_pages.size()); }
    TGamePage* Page(int index) const { return m_pages.value(index); }
    const QList<TGamePage*>& Pages() const { return m_pages; }

    // The game a page is given when it is entered.
    void SetGame(int ID) { m_game = ID; }
    int Game() const { return m_game; }

    // The tab of the page in front; -1 while there is none.
    int Shown() const { return m_shown; }
    // Brings tab `index` to the front as the program's own change.
    void ShowPage(int index);

protected:
    // Leaves the page of tab `index`: false keeps it in front.
    virtual bool LeavePage(int index);
    // Enters the page of tab `index`.
    virtual void EnterPage(int index);

private:
    void TabChanged(int index);

    QTabWidget* m_tabs;
    QMetaObject::Connection m_changed;
    QList<TGamePage*> m_pages;
    int m_game = -1;
    int m_shown = -1;
    bool m_silent = false;
};
