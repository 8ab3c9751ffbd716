#include "setup/gamesettings/frmgamesettings.h"

#include "core/pasformat.h"

#include "core/colors.h"
#include "core/rscore.h"
#include "setup/blinds/freblinds.h"
#include "setup/entrants/fredealersgame.h"
#include "setup/entrants/freplayersgame.h"
#include "setup/entrants/fretablelayoutgame.h"
#include "setup/blinds/rsblinds.h"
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

TfrmGameSettings* frmGameSettings = nullptr;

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

    // Page 0: the general page, always shown.
    SettingsSheet = new TfreSettings(this);
    Page general;
    general.caption = [] { return rsGrpGameData.text(); };
    general.frame = SettingsSheet;
    general.setId = [this](int id) {
        SettingsSheet->FNewGame = false;
        SettingsSheet->SetID(id);
    };
    general.exitSheet = [this] { return SettingsSheet->ExitSheet(); };
    general.sheet = SettingsSheet;
    m_pages.append(general);
    pclSettings->addTab(SettingsSheet, QString());

    BlindsSheet = new TfreBlinds(this);
    Page blinds;
    blinds.caption = [] { return rsTbsBlinds.text(); };
    blinds.frame = BlindsSheet;
    blinds.setId = [this](int id) { BlindsSheet->SetID(id); };
    blinds.exitSheet = [this] { return BlindsSheet->ExitSheet(); };
    blinds.position = 1;
    AddPage(blinds);

    PlayersSheet = new TfrePlayersGame(this);
    Page players;
    players.caption = [] { return rsPlayer.text(); };
    players.frame = PlayersSheet;
    players.setId = [this](int id) { PlayersSheet->SetID(id); };
    players.exitSheet = [this] { return PlayersSheet->ExitSheet(); };
    players.position = 3;
    AddPage(players);

    DealersSheet = new TfreDealersGame(this);
    Page dealers;
    dealers.caption = [] { return rsDealer.text(); };
    dealers.frame = DealersSheet;
    dealers.setId = [this](int id) { DealersSheet->SetID(id); };
    dealers.exitSheet = [this] { return DealersSheet->ExitSheet(); };
    dealers.position = 4;
    AddPage(dealers);

    TableLayoutSheet = new TfreTableLayoutGame(this);
    Page layout5;
    layout5.caption = [] { return rsTbsSeats.text(); };
    layout5.frame = TableLayoutSheet;
    layout5.setId = [this](int id) { TableLayoutSheet->SetID(id); };
    layout5.exitSheet = [this] { return TableLayoutSheet->ExitSheet(); };
    layout5.position = 5;
    layout5.loadOnEveryEntry = true;
    AddPage(layout5);

    connect(pclSettings, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_silent)
            return;
        if (!pclSettingsChanging(m_shownPage)) {
            // The page left could not save: it comes back to the front with
            // everything typed.
            SetPageSilently(m_shownPage);
            return;
        }
        pclSettingsChange(index);
    });
    connect(bbnClose, &QPushButton::clicked, this, &TfrmGameSettings::bbnCloseClick);
    LocalizeForm();
}

int TfrmGameSettings::AddPage(const Page& page)
{
    Page p = page;
    p.sheet = new QWidget(pclSettings);
    auto* layout = new QVBoxLayout(p.sheet);
    p.hint = new QLabel(p.sheet);
    p.hint->setAlignment(Qt::AlignCenter);
    p.hint->setWordWrap(true);
    layout->addWidget(p.hint, 1);
    p.frame->setParent(p.sheet);
    layout->addWidget(p.frame, 1);
    p.frame->hide();
    int index = int(m_pages.size());
    while (index > 1 && m_pages[index - 1].position > p.position)
        --index;
    m_pages.insert(index, p);
    m_silent = true;
    pclSettings->insertTab(index, p.sheet, QString());
    if (m_shownPage >= index)
        ++m_shownPage;
    m_silent = false;
    UpdateForm();
    return index;
}

int TfrmGameSettings::PageIndex(int position) const
{
    for (int i = 0; i < m_pages.size(); ++i)
        if (m_pages[i].position == position)
            return i;
    return -1;
}

void TfrmGameSettings::UpdateForm()
{
    for (int i = 0; i < m_pages.size(); ++i) {
        pclSettings->setTabText(i, m_pages[i].caption());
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
    for (int i = 1; i < m_pages.size(); ++i)
        if (m_pages[i].mainEventOnly)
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
    m_silent = true;
    pclSettings->setCurrentIndex(index);
    m_silent = false;
    m_shownPage = index;
    HelpKeyword = m_pages[index].frame->HelpKeyword;
}

void TfrmGameSettings::ShowGame(int ID)
{
    FID_Game = ID;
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
        m_pages[i].frame->hide();
    }
}

void TfrmGameSettings::ShowTabs()
{
    for (int i = 1; i < m_pages.size(); ++i) {
        m_pages[i].hint->hide();
        m_pages[i].frame->show();
    }
}

bool TfrmGameSettings::LeavePage(int index)
{
    if (index == 0) {
        const bool saved = SettingsSheet->ExitSheet();
        FID_Game = SettingsSheet->GetID();
        return saved;
    }
    if (FID_Game <= 0 || index < 1 || index >= m_pages.size())
        return true;
    const Page& page = m_pages[index];
    // Left again just as it stood after its save failed: one more try, and
    // then the page goes whatever the answer.
    const bool givingUp = m_unsavedPage == index && PageContent(page.frame) == m_unsavedContent;
    m_unsavedPage = -1;
    m_unsavedContent.clear();
    if (page.exitSheet() || givingUp)
        return true;
    m_unsavedPage = index;
    m_unsavedContent = PageContent(page.frame);
    return false;
}

bool TfrmGameSettings::pclSettingsChanging(int leaving)
{
    return LeavePage(leaving);
}

void TfrmGameSettings::pclSettingsChange(int entered)
{
    m_shownPage = entered;
    HelpKeyword = m_pages[entered].frame->HelpKeyword;
    if (entered == 0) {
        m_pages[0].setId(FID_Game);
        return;
    }
    if (FID_Game < 1) {
        HideTabs();
        return;
    }
    ShowTabs();
    for (int i = 1; i < m_pages.size(); ++i)
        if (m_pages[i].loadOnEveryEntry && i != entered)
            m_pages[i].setId(FID_Game);
    m_pages[entered].setId(FID_Game);
}

void TfrmGameSettings::bbnCloseClick()
{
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
