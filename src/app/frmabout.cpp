#include "frmabout.h"

#include "core/constants.h"
#include "core/imagelist.h"
#include "core/pasformat.h"
#include "core/rscore.h"
#include "core/updatesource.h"

#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

TfrmAbout* frmAbout = nullptr;

namespace VersionInfo {
QString ProductName() { return QStringLiteral("Brelvantix"); }
QString LegalCopyright() { return QStringLiteral("Copyright © 2026 Brelvantix"); }
// FormCreate completes the pattern with pasFormat, passing the file version as its first argument.
QString ProductVersion() { return QStringLiteral("Version %0:s"); }
QString FileVersion() { return programVersion(); }
}

TfrmAbout::TfrmAbout(QWidget* owner) : TPoForm(owner)
{
    // Only a title bar is requested, without close or minimise buttons, so the box ends through
    // its button or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(520, 205);
    auto* grid = new QGridLayout(this);
    imgProgIcon = new QLabel(this);
    imgProgIcon->setFixedSize(128, 128);
    imgProgIcon->setScaledContents(true);
    lblProgName = new QLabel(this);
    QFont f = lblProgName->font();
    f.setBold(true);
    f.setItalic(true);
    f.setPointSize(f.pointSize() * 2);
    lblProgName->setFont(f);
    lblProgCopyRight = new QLabel(this);
    lblProgVersion = new QLabel(this);
    lblRights = new QLabel(this);
    bbnOk = new QPushButton(this);
    bbnOk->setDefault(true);
    bbnOk->setIcon(ImageList::icon(Icon::Ok));
    // The picture spans rows 0 to 3 beside the four text labels; the button sits in row 4 under
    // the texts.
    grid->addWidget(imgProgIcon, 0, 0, 4, 1, Qt::AlignTop);
    grid->addWidget(lblProgName, 0, 1);
    grid->addWidget(lblProgCopyRight, 1, 1);
    grid->addWidget(lblProgVersion, 2, 1);
    grid->addWidget(lblRights, 3, 1);
    grid->addWidget(bbnOk, 4, 1, Qt::AlignRight);
    connect(bbnOk, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    FormCreate();
    LocalizeForm();
}

void TfrmAbout::FormCreate()
{
    lblProgName->setText(VersionInfo::ProductName());
    // The program's picture is named like the program.
    imgProgIcon->setAccessibleName(VersionInfo::ProductName());
    lblProgCopyRight->setText(VersionInfo::LegalCopyright());
    lblProgVersion->setText(pasFormat(VersionInfo::ProductVersion(), {VersionInfo::FileVersion()}));
    const QString icon = pnImages + fnImgBrelvantix;
    // A missing or unloadable picture file leaves the label empty, but it keeps its 128 × 128
    // space.
    if (QFile::exists(icon)) {
        QPixmap pix;
        if (pix.load(icon))
            imgProgIcon->setPixmap(pix);
    }
}

void TfrmAbout::LocalizeForm()
{
    setWindowTitle(rsFrmAboutBrelvantix);
    bbnOk->setText(rsBtnClose);
    lblRights->setText(rsRightsReserved);
}

void TfrmAbout::keyPressEvent(QKeyEvent* event)
{
    // Escape ends the box as rejected; every other key goes to the base form.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        done(QDialog::Rejected);
        return;
    }
    TPoForm::keyPressEvent(event);
}
