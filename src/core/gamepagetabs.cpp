#include "gamepagetabs.h"

#include "gamepage.h"

#include <QTabWidget>

GamePageTabs::GamePageTabs(QTabWidget* tabs) : QObject(tabs), m_tabs(tabs)
{
    m_shown = tabs->currentIndex();
    m_changed = connect(tabs, &QTabWidget::currentChanged, this, &GamePageTabs::TabChanged);
}

GamePageTabs::~GamePageTabs()
{
    // The tab widget goes on reporting while it takes its tabs down.
    disconnect(m_changed);
}

void GamePageTabs::InsertPage(int index, TGamePage* page, QWidget* sheet)
{
    index = qBound(0, index, Count());
    m_pages.insert(index, page);
    m_silent = true;
    m_tabs->insertTab(index, sheet ? sheet : page, page->Caption());
    m_silent = false;
    m_shown = m_tabs->currentIndex();
}

void GamePageTabs::ShowPage(int index)
{
    m_silent = true;
    m_tabs->setCurrentIndex(index);
    m_silent = false;
    m_shown = m_tabs->currentIndex();
}

void GamePageTabs::TabChanged(int index)
{
    if (m_silent)
        return;
    if (m_shown >= 0 && m_shown < Count() && m_shown != index && !LeavePage(m_shown)) {
        // The page left could not save: it comes back to the front with
        // everything typed.
        ShowPage(m_shown);
        return;
    }
    m_shown = index;
    if (index >= 0 && index < Count())
        EnterPage(index);
}

bool GamePageTabs::LeavePage(int index)
{
    return m_game <= 0 || m_pages[index]->ExitSheet();
}

void GamePageTabs::EnterPage(int index)
{
    if (m_game > 0)
        m_pages[index]->SetID(m_game);
}
