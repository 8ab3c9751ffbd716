/*
 * Runs the game settings dialog: a tab widget with the general page at index 0 and the blinds,
 * players, dealers and table layout pages behind it, each of those wrapped in a sheet whose hint
 * label stands in for the page while no game is open. PageTabs routes every tab switch to
 * LeavePage, which may veto it, and then to pclSettingsChange, which loads the page entered.
 * FID_Game is the window's current game: it is taken from the general page each time that page is
 * left and handed to every page on entry. ShowGame primes the general page; SetID does that and
 * then runs the dialog modally.
 */
#include "setup/gamesettings/frmgamesettings.h"

#include "core/pasformat.h"

#include "core/colors.h"
#include "core/gamepage.h"
#include "core/gamepagetabs.h"
#include "core/rscore.h"
#include "setup/blinds/freblinds.h"
#include "setup/entrants/fredealersgame.h"
#include "setup/entrants/freplayersgame.h"
#include "setup/entrants/fretablelayoutgame.h"
#include "setup/gamesettings/rsgamesettings.h"
#include "setup/gamesettings/fresettings.h"
#include "setup/gamesettings/pagecontent.h"
#include "core/imagelist.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

// Cleared by the destructor only while it still points at the window being destroyed.
TfrmGameSettings* frmGameSettings = nullptr;

// The window's tabs: leaving and entering a page follow the window's rules.
class TfrmGameSettings::PageTabs final : public GamePageTabs {
public:
    PageTabs(TfrmGameSettings* window) : GamePageTabs(window->pclSettings), m_window(window) {}

protected:
    // Returning false keeps the current tab.
    bool LeavePage(int index) override { return m_window->pclSettingsChanging(index); }
    void EnterPage(int index) override { m_window->pclSettingsChange(index); }

private:
    TfrmGameSettings* m_window;
};

TfrmGameSettings::TfrmGameSettings(QWidget* AOwner) : TIniForm(AOwner)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(1070, 730);
    CapSingleMain = rsMnuTurnier;
    auto* layout = new QVBoxLayout(this);
    pclSettings = new QTabWidget(this);
    layout->addWidget(pclSettings, 1);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    bbnClose = new QPushButton(ImageList::icon(Icon::Cancel), QString(), this);
    bbnClose->setMinimumWidth(130);
    buttons->addWidget(bbnClose);
    layout->addLayout(buttons);

    m_tabs = new PageTabs(this);
    // The general page, always shown.
    SettingsSheet = new TfreSettings(this);
    m_tabs->InsertPage(0, SettingsSheet);
    // The general page has no sheet or hint of its own; HideTabs and ShowTabs start at index 1 and
    // so never touch its null hint.
    m_pages.append({SettingsPage::General, {}, SettingsSheet, nullptr});

    BlindsSheet = new TfreBlinds(this);
    AddPage(BlindsSheet, SettingsPage::Blinds);
    PlayersSheet = new TfrePlayersGame(this);
    AddPage(PlayersSheet, SettingsPage::Players);
    DealersSheet = new TfreDealersGame(this);
    AddPage(DealersSheet, SettingsPage::Dealers);
    TableLayoutSheet = new TfreTableLayoutGame(this);
    AddPage(TableLayoutSheet, SettingsPage::TableLayout, LoadOnEveryEntry);

    connect(bbnClose, &QPushButton::clicked, this, &TfrmGameSettings::bbnCloseClick);
    LocalizeForm();
}

// Keeps m_pages ordered by position, never in front of index 0, and the tab index equal to the
// list index. With General, Blinds and Dealers present, adding Players steps back from 3 to 2 if
// Dealers has the higher position.
int TfrmGameSettings::AddPage(TGamePage* page, SettingsPage position, PageOptions options)
{
    PageSheet p{position, options, new QWidget(pclSettings), nullptr};
    auto* layout = new QVBoxLayout(p.sheet);
    p.hint = new QLabel(p.sheet);
    p.hint->setAlignment(Qt::AlignCenter);
    p.hint->setWordWrap(true);
    layout->addWidget(p.hint, 1);
    page->setParent(p.sheet);
    layout->addWidget(page, 1);
    // The page stays hidden behind its hint until ShowTabs reveals it.
    page->hide();
    int index = int(m_pages.size());
    while (index > 1 && m_pages[index - 1].position > p.position)
        --index;
    m_pages.insert(index, p);
    m_tabs->InsertPage(index, page, p.sheet);
    UpdateForm();
    return index;
}

int TfrmGameSettings::PageIndex(SettingsPage position) const
{
    for (int i = 0; i < m_pages.size(); ++i)
        if (m_pages[i].position == position)
            return i;
    return -1;
}

void TfrmGameSettings::UpdateForm()
{
    for (int i = 0; i < m_pages.size(); ++i) {
        pclSettings->setTabText(i, m_tabs->Page(i)->Caption());
        if (m_pages[i].hint)
            m_pages[i].hint->setText(rsCapOpenTournamentFirst);
    }
    if (bbnClose)
        bbnClose->setText(rsBtnClose);
}

void TfrmGameSettings::LocalizeForm()
{
    CapSingleMain = FSingleTable ? rsMnuSingle.text() : rsMnuTurnier.text();
    setWindowTitle(pasFormat(rsFrmGameSettings, {CapSingleMain}));
    UpdateForm();
}

void TfrmGameSettings::SetSingleTable(bool aSingleActive)
{
    LoadIniSettings();
    FSingleTable = aSingleActive;
    LocalizeForm();
    // Index 0 is skipped, so the general page is never hidden; only pages flagged MainEventOnly
    // disappear for a single table.
    for (int i = 1; i < m_pages.size(); ++i)
        if (m_pages[i].options & MainEventOnly)
            pclSettings->setTabVisible(i, !aSingleActive);
    SettingsSheet->SetPriceTableVisible(!aSingleActive);
    // Only the window's margin shows the set's colour; the pages keep the
    // standard window colour.
    QPalette pal = QApplication::palette(this);
    if (aSingleActive)
        pal.setColor(QPalette::Window, ColorToQColor(clMainBackSingle));
    setPalette(pal);
    setAutoFillBackground(aSingleActive);
    const QPalette standard = QApplication::palette();
    // Each sheet sets the standard colours back, so that the set's background shows only in the
    // window's margin.
    for (int i = 0; i < m_pages.size(); ++i) {
        QPalette sheet = m_pages[i].sheet->palette();
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
            sheet.setColor(role, standard.color(role));
        m_pages[i].sheet->setPalette(sheet);
        m_pages[i].sheet->setAutoFillBackground(true);
    }
}

void TfrmGameSettings::SetPageSilently(int index)
{
    m_tabs->ShowPage(index);
    // The help keyword is taken directly from the page shown.
    HelpKeyword = m_tabs->Page(index)->HelpKeyword;
}

void TfrmGameSettings::ShowGame(int ID)
{
    FID_Game = ID;
    // A new game starts without a remembered failed save.
    m_unsavedPage = -1;
    m_unsavedContent.clear();
    LoadIniSettings();
    PlayersSheet->SetCoinValues(sCoin1, sCoin2, sCoin3);
    SettingsSheet->FNewGame = FNewGame;
    SettingsSheet->SetID(FID_Game);
    SetPageSilently(0);
}

void TfrmGameSettings::SetID(int ID)
{
    ShowGame(ID);
    exec();
}

int TfrmGameSettings::CurrentPage() const
{
    return pclSettings->currentIndex();
}

void TfrmGameSettings::SelectPage(int index)
{
    pclSettings->setCurrentIndex(index);
}

void TfrmGameSettings::HideTabs()
{
    for (int i = 1; i < m_pages.size(); ++i) {
        m_pages[i].hint->show();
        m_tabs->Page(i)->hide();
    }
}

void TfrmGameSettings::ShowTabs()
{
    for (int i = 1; i < m_pages.size(); ++i) {
        m_pages[i].hint->hide();
        m_tabs->Page(i)->show();
    }
}

// The general page is always asked to save; its id is taken over even when the save fails, so a
// game it inserted is known at once.
bool TfrmGameSettings::LeavePage(int index)
{
    if (index == 0) {
        const bool saved = SettingsSheet->ExitSheet();
        FID_Game = SettingsSheet->GetID();
        return saved;
    }
    // With no game open or an index out of range there is nothing to save.
    if (FID_Game <= 0 || index < 1 || index >= m_pages.size())
        return true;
    TGamePage* page = m_tabs->Page(index);
    // Left again just as it stood after its save failed: one more try, and
    // then the page goes whatever the answer.
    const bool givingUp = m_unsavedPage == index && PageContent(page) == m_unsavedContent;
    m_unsavedPage = -1;
    m_unsavedContent.clear();
    if (page->ExitSheet() || givingUp)
        return true;
    m_unsavedPage = index;
    m_unsavedContent = PageContent(page);
    return false;
}

bool TfrmGameSettings::pclSettingsChanging(int leaving)
{
    return LeavePage(leaving);
}

// Entering the general page reloads it with the current id. Other pages show their hint while no
// game exists; otherwise every LoadOnEveryEntry page is reloaded as well, and the page entered is
// loaded last.
void TfrmGameSettings::pclSettingsChange(int entered)
{
    HelpKeyword = m_tabs->Page(entered)->HelpKeyword;
    if (entered == 0) {
        SettingsSheet->SetID(FID_Game);
        return;
    }
    if (FID_Game < 1) {
        HideTabs();
        return;
    }
    ShowTabs();
    for (int i = 1; i < m_pages.size(); ++i)
        if ((m_pages[i].options & LoadOnEveryEntry) && i != entered)
            m_tabs->Page(i)->SetID(FID_Game);
    m_tabs->Page(entered)->SetID(FID_Game);
}

void TfrmGameSettings::bbnCloseClick()
{
    // The current page is saved first; if that is refused, the window stays open.
    if (!LeavePage(pclSettings->currentIndex()))
        return;
    done(QDialog::Accepted);
}

void TfrmGameSettings::reject()
{
    // Escape saves and closes like the button.
    bbnCloseClick();
}

TfrmGameSettings::~TfrmGameSettings()
{
    if (frmGameSettings == this)
        frmGameSettings = nullptr;
}
