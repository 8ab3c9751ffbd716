#include "fremailsgame.h"

#include "frenewmails.h"
#include "rsregistration.h"

#include "core/msgdialog.h"
#include "core/rscore.h"

#include <QTabWidget>
#include <QVBoxLayout>

TfreMailsGame::TfreMailsGame(QWidget* TheOwner) : TPoFrame(TheOwner)
{
    HelpKeyword = QStringLiteral("HTML/mailsgame.html");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pclMails = new QTabWidget(this);
    layout->addWidget(pclMails);

    NewMailsSheet = new TfreNewMails(pclMails);
    SubPage open;
    open.caption = [] { return rsOpen.text(); };
    open.frame = NewMailsSheet;
    open.setId = [this](int id) { NewMailsSheet->SetID(id); };
    open.exitSheet = [this] { return NewMailsSheet->ExitSheet(); };
    m_pages.append(open);
    pclMails->addTab(NewMailsSheet, QString());
    pclMails->setCurrentIndex(0);

    connect(pclMails, &QTabWidget::currentChanged, this, &TfreMailsGame::pclMailsChange);
    FillResStrings();
}

TfreMailsGame::~TfreMailsGame() = default;

void TfreMailsGame::AddEditedPage(const SubPage& page)
{
    m_pages.append(page);
    tbsOld = page.frame;
    page.frame->setParent(pclMails);
    pclMails->addTab(page.frame, QString());
    FillResStrings();
}

void TfreMailsGame::SetID(int ID)
{
    if (ID <= 0) {
        MsgDialog(QString(), rsErrorIDnotNull, mtError, {mbOK});
        return;
    }
    FID_Game = ID;
    for (const SubPage& page : m_pages)
        page.setId(ID);
}

bool TfreMailsGame::ExitSheet()
{
    bool saved = true;
    for (const SubPage& page : m_pages)
        saved = page.exitSheet() && saved;
    return saved;
}

void TfreMailsGame::pclMailsChange(int entered)
{
    const int left = m_shown;
    m_shown = entered;
    if (FID_Game <= 0)
        return;
    if (left >= 0 && left < m_pages.size() && left != entered)
        m_pages[left].exitSheet();
    if (entered >= 0 && entered < m_pages.size())
        m_pages[entered].setId(FID_Game);
}

void TfreMailsGame::FillResStrings()
{
    for (int i = 0; i < m_pages.size(); ++i)
        pclMails->setTabText(i, m_pages[i].caption());
}

void TfreMailsGame::LocalizeFrame()
{
    FillResStrings();
}
