/*
 * Hosts the game's mail sub-pages as tabs in a QTabWidget managed by GamePageTabs. The open-mails
 * page is inserted at index 0 on construction, and AddEditedPage appends one more. SetID hands a
 * valid game to the tab helper and to each page, and ExitSheet asks each page in turn to leave.
 * Each tab's title is taken from its page's Caption, and titles are refreshed after each insertion
 * and on localization.
 */
#include "fremailsgame.h"

#include "frenewmails.h"
#include "rsregistration.h"

#include "core/gamepagetabs.h"
#include "core/msgdialog.h"
#include "core/rscore.h"

#include <QTabWidget>
#include <QVBoxLayout>

TfreMailsGame::TfreMailsGame(QWidget* TheOwner) : TGamePage(TheOwner)
{
    HelpKeyword = QStringLiteral("HTML/mailsgame.html");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pclMails = new QTabWidget(this);
    layout->addWidget(pclMails);
    m_tabs = new GamePageTabs(pclMails);

    NewMailsSheet = new TfreNewMails(pclMails);
    m_tabs->InsertPage(0, NewMailsSheet);
    FillResStrings();
}

TfreMailsGame::~TfreMailsGame() = default;

void TfreMailsGame::AddEditedPage(TGamePage* page)
{
    tbsOld = page;
    m_tabs->InsertPage(m_tabs->Count(), page);
    FillResStrings();
}

void TfreMailsGame::SetID(int ID)
{
    if (ID <= 0) {
        MsgDialog(QString(), rsErrorIDnotNull, mtError, {mbOK});
        return;
    }
    FID_Game = ID;
    m_tabs->SetGame(ID);
    for (TGamePage* page : m_tabs->Pages())
        page->SetID(ID);
}

bool TfreMailsGame::ExitSheet()
{
    bool saved = true;
    for (TGamePage* page : m_tabs->Pages())
        saved = page->ExitSheet() && saved;
    return saved;
}

void TfreMailsGame::FillResStrings()
{
    for (int i = 0; i < m_tabs->Count(); ++i)
        pclMails->setTabText(i, m_tabs->Page(i)->Caption());
}

QString TfreMailsGame::Caption() const
{
    return rsTbsRegistration.text();
}

void TfreMailsGame::LocalizeFrame()
{
    FillResStrings();
}
