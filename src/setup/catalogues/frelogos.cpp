/*
 * Lets the user pick at most one catalogue logo for a game. SetID loads the game's stored logo
 * into FID_LogoSelected and the name field, then RefreshDB fills the catalogue list without that
 * logo; LoadSelectedLogo must run first because the exclusion reads FID_LogoSelected. LogoSelect,
 * InsertLogo and DeleteLogo only change FID_LogoSelected and the view, and FActLogo names the row
 * to focus after the next refresh. Nothing reaches the database until ExitSheet calls Save.
 */
#include "setup/catalogues/frelogos.h"

#include "setup/catalogues/cataloguelistview.h"
#include "setup/catalogues/cataloguestore.h"
#include "setup/catalogues/cataloguewindow.h"
#include "core/dmbrelvantix.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/picturebox.h"
#include "core/rscore.h"
#include "setup/catalogues/gamelogostore.h"
#include "setup/catalogues/rscatalogues.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QVBoxLayout>

TfreLogos::TfreLogos(QWidget* TheOwner) : TGamePage(TheOwner)
{
    HelpKeyword = QStringLiteral("HTML/logosgame.html");
    auto* layout = new QHBoxLayout(this);
    grpAllLogos = new QGroupBox(this);
    auto* left = new QVBoxLayout(grpAllLogos);
    vtLogos = new CatalogueListView(grpAllLogos);
    vtLogos->setSelectionMode(QAbstractItemView::SingleSelection);
    left->addWidget(vtLogos, 1);
    imgDBChip = new PictureBox(grpAllLogos);
    imgDBChip->setMinimumHeight(160);
    left->addWidget(imgDBChip, 1);
    layout->addWidget(grpAllLogos, 1);

    grpSelectedLogo = new QGroupBox(this);
    auto* right = new QVBoxLayout(grpSelectedLogo);
    edtSelectedLogo = new QLineEdit(grpSelectedLogo);
    edtSelectedLogo->setReadOnly(true);
    // The field is read-only, so this filter is what makes a double click on it act: eventFilter
    // turns it into DeleteLogo.
    edtSelectedLogo->installEventFilter(this);
    right->addWidget(edtSelectedLogo);
    imgSelectedLogo = new PictureBox(grpSelectedLogo);
    imgSelectedLogo->setMinimumHeight(160);
    right->addWidget(imgSelectedLogo, 1);
    layout->addWidget(grpSelectedLogo, 1);

    connect(vtLogos, &QTreeWidget::currentItemChanged, this, [this] { ShowDBImage(); });
    connect(vtLogos, &QTreeWidget::itemDoubleClicked, this, [this] { LogoSelect(); });
    connect(vtLogos->header(), &QHeaderView::sectionClicked, this, &TfreLogos::HeaderClick);
    LocalizeFrame();
}

QString TfreLogos::Caption() const
{
    return rsLogo.text();
}

void TfreLogos::LocalizeFrame()
{
    FillResStrings();
}

void TfreLogos::FillResStrings()
{
    grpAllLogos->setTitle(pasFormat(rsCapPossibleItem, {rsLogos.text()}));
    grpSelectedLogo->setTitle(pasFormat(rsCapSelectedLogo, {rsLogo.text()}));
    vtLogos->setHeaderLabels({rsLogoName});
    vtLogos->setAccessibleName(grpAllLogos->title());
}

bool TfreLogos::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtSelectedLogo && event->type() == QEvent::MouseButtonDblClick) {
        DeleteLogo();
        // Returning true consumes the double click, so the line edit does not also handle it.
        return true;
    }
    return TPoFrame::eventFilter(watched, event);
}

void TfreLogos::SetID(int ID)
{
    // A non-positive id is refused with a message and leaves FID_Game and both lists as they were.
    if (ID <= 0) {
        MsgDialog(rsLogo, rsErrorIDnotNull, mtError, {mbOK});
        return;
    }
    FID_Game = ID;
    FActLogo = -1;
    LoadSelectedLogo();
    RefreshDB();
}

bool TfreLogos::ExitSheet()
{
    return Save();
}

void TfreLogos::LoadSelectedLogo()
{
    edtSelectedLogo->clear();
    // Cleared first so that a failed load leaves the page with no logo rather than the previous
    // game's.
    FID_LogoSelected = -1;
    try {
        const GameLogo logo = GameLogoStore::Load(dmBrelvantix->db(), FID_Game);
        // Load gives id -1 when the game has no logo row or a NULL one, which keeps the page in
        // its no-logo state.
        FID_LogoSelected = logo.id;
        edtSelectedLogo->setText(logo.name);
    } catch (const DbError& e) {
        MsgDialog(rsLogo, pasFormat(rsErrorLoading, {e.text()}), mtError, {mbOK});
    }
    ShowImage();
}

void TfreLogos::RefreshDB()
{
    QList<int> excluded;
    if (FID_LogoSelected > 0)
        excluded << FID_LogoSelected;
    try {
        vtLogos->Fill(CatalogueStore(dmBrelvantix->db(), CatalogueKind::Logos()).List(FOrderDesc, excluded), FActLogo);
    } catch (const DbError& e) {
        MsgDialog(rsLogo, pasFormat(rsErrorLoading, {e.text()}), mtError, {mbOK});
    }
    ShowDBImage();
}

void TfreLogos::LogoSelect()
{
    const int id = vtLogos->FocusedId();
    if (id < 0)
        return;
    // The chosen logo leaves the list on refresh, so focus goes to the row below it, or to the row
    // above when it was the last.
    FActLogo = vtLogos->NextId() >= 0 ? vtLogos->NextId() : vtLogos->PreviousId();
    InsertLogo(id);
}

void TfreLogos::InsertLogo(int ID_Logo)
{
    std::optional<QVariant> name;
    try {
        name = CatalogueStore(dmBrelvantix->db(), CatalogueKind::Logos()).Find(ID_Logo);
    } catch (const DbError&) {
        // On a read error the choice stays as it was, but the list is still refreshed below.
        name.reset(); // a logo that cannot be read is not chosen
    }
    if (name) {
        edtSelectedLogo->setText(name->toString());
        FID_LogoSelected = ID_Logo;
        ShowImage();
    }
    // Run in every case: the new id replaces the old one in the exclusion, which puts the
    // previously chosen logo back in the list.
    RefreshDB();
}

void TfreLogos::DeleteLogo()
{
    if (FID_LogoSelected < 1)
        return;
    // The removed logo becomes the row to focus, so after the refresh it is shown back in the
    // catalogue.
    FActLogo = FID_LogoSelected;
    FID_LogoSelected = -1;
    RefreshDB();
    edtSelectedLogo->clear();
    imgSelectedLogo->clear();
}

bool TfreLogos::Save()
{
    // Without a game nothing can be stored; true lets the page be left.
    if (FID_Game < 1)
        return true;
    try {
        GameLogoStore::Save(dmBrelvantix->db(), FID_Game, FID_LogoSelected);
    } catch (const DbError&) {
        MsgDialog(rsLogo, rsErrorSavingLogo, mtError, {mbOK});
        return false;
    }
    return true;
}

void TfreLogos::HeaderClick(int column)
{
    if (column != 1)
        return;
    FOrderDesc = !FOrderDesc;
    RefreshDB();
}

void TfreLogos::ShowImage()
{
    CatalogueWindow::ShowPicture(imgSelectedLogo, CatalogueKind::Logos(), FID_LogoSelected);
}

void TfreLogos::ShowDBImage()
{
    CatalogueWindow::ShowPicture(imgDBChip, CatalogueKind::Logos(), vtLogos->FocusedId());
}
