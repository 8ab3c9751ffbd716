/*
 * Runs the start-up splash. The constructor lays out a fixed 320 by 320 frameless window,
 * localizes its text, loads the picture, starts a 2-second single-shot timer and calls
 * CreateUpdater. Closing needs three things: the timer has fired, initialisation has been reported
 * done, and UpdateCheck has finished. The timer slot and SetInitializationDone each try close(),
 * and closeEvent refuses until FormCloseQuery sees all three.
 */
#include "frmsplash.h"

#include "app/frmabout.h"

#include "core/msgdialog.h"
#include "core/constants.h"
#include "core/pasformat.h"
#include "core/polocalizer.h"
#include "core/rscore.h"
#include "core/updatesource.h"
#include "app/wireupdater.h"
#include "remote/rsupdater.h"
#include "remote/updater.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

TfrmSplash* frmSplash = nullptr;

TfrmSplash::TfrmSplash(QWidget* aOwner, const QString& aPictureFile) : TIniForm(aOwner)
{
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(320, 320);
    setCursor(Qt::WaitCursor);
    KeyPreview = false;
    setStyleSheet(QStringLiteral("TfrmSplash { background: white; }"));

    imgBackground = new QLabel(this);
    // A 200 by 200 picture centred horizontally and 10 pixels above the middle: x = (320-200)/2 =
    // 60, y = 60-10 = 50.
    imgBackground->setGeometry((320 - 200) / 2, (320 - 200) / 2 - 10, 200, 200);
    imgBackground->setScaledContents(true);
    imgBackground->setAttribute(Qt::WA_TranslucentBackground);
    // The program's picture is named like the program.
    imgBackground->setAccessibleName(VersionInfo::ProductName());

    lblMessages = new QLabel(this);
    QFont f = lblMessages->font();
    f.setPixelSize(14);
    lblMessages->setFont(f);
    lblMessages->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    lblMessages->setGeometry(5, 320 - 7 - 24, 310, 24);
    // The splash reads no options, so its language code is empty here: the
    // texts follow the system language until the main window applies its own.
    POLocalizer->Localize(sLang, pnPoFiles);
    lblMessages->setText(rsLblInitializing);

    // A missing or unloadable file leaves the picture label empty; the splash still shows its
    // text.
    if (QFile::exists(aPictureFile)) {
        QPixmap pix;
        if (pix.load(aPictureFile))
            imgBackground->setPixmap(pix);
    }

    tmrMinTiming = new QTimer(this);
    tmrMinTiming->setInterval(2000);
    tmrMinTiming->setSingleShot(true);
    tmrMinTiming->setTimerType(Qt::PreciseTimer); // never earlier than the 2 seconds
    connect(tmrMinTiming, &QTimer::timeout, this, &TfrmSplash::tmrMinTimingTimer);
    tmrMinTiming->start();

    // Centred on the primary screen's available area; without a screen the window keeps its
    // default position.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    CreateUpdater();
}

void TfrmSplash::paintEvent(QPaintEvent* event)
{
    TIniForm::paintEvent(event);
    QPainter p(this);
    p.setPen(QColor(0xC0, 0xC0, 0xC0));
    // A light grey frame, inset one pixel so all four edges lie inside the widget.
    p.drawRect(rect().adjusted(1, 1, -2, -2));
}

void TfrmSplash::tmrMinTimingTimer()
{
    tmrMinTiming->stop();
    // The close attempt is refused while initialisation or the update check is still pending. A
    // later SetInitializationDone then tries again.
    close();
}

void TfrmSplash::SetInitializationDone(bool Value)
{
    FInitializationDone = Value;
    // A close is attempted even for false, and FormCloseQuery then refuses it.
    close();
}

bool TfrmSplash::FormCloseQuery() const
{
    // isActive is true until the 2 seconds have passed.
    return !tmrMinTiming->isActive() && FInitializationDone && fCheckDone;
}

void TfrmSplash::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // Closing only hides the splash; it lives as long as the application.
    event->accept();
    hide();
}

void TfrmSplash::reject()
{
    // Escape must not hide the splash early.
}

void TfrmSplash::UpdateCheck()
{
    // Cleared first so the splash cannot close during the check, including while processEvents
    // lets the timer or other events run.
    fCheckDone = false;
    lblMessages->setText(rsMsgCheckForUpdate);
    // Lets the label repaint before the check may block.
    QCoreApplication::processEvents();
    bool known = false;
    try {
        known = Updater && Updater->CheckForUpdate();
    } catch (...) {
        // A failing check never holds up start-up: it counts as "no update".
        known = false;
    }
    // Versions are shown only when the check succeeded. An unconfigured TUpdater gets the no-URL
    // text. Everything else gets the no-internet text, including a null Updater (qobject_cast of
    // null gives null) and a thrown check.
    if (known)
        lblMessages->setText(pasFormat(rsMsgAppAndUpdateVersion, {Updater->AppVersion(), Updater->RepoVersion()}));
    else if (auto* updater = qobject_cast<TUpdater*>(Updater); updater && !updater->Configured())
        lblMessages->setText(rsMsgNoUpdateURL);
    else
        lblMessages->setText(rsMsgNoInternet);
    QCoreApplication::processEvents();
    if (known && Updater->DownloadNecessary()) {
        const QString crlf = QStringLiteral("\r\n");
        // The arguments are, in order: a blank line, the app version with a line break, the
        // repository version with a blank line, and the repository version again.
        const QString text = pasFormat(rsMsgStartDownload, {crlf + crlf, Updater->AppVersion() + crlf,
                                                            Updater->RepoVersion() + crlf + crlf, Updater->RepoVersion()});
        // The download runs only on Yes; No lets start-up go on unchanged.
        if (MsgDialog(rsTitleStartDownload, text, mtConfirmation, {mbYes, mbNo}) == mrYes) {
            lblMessages->setText(rsMsgDownloadStartet);
            QCoreApplication::processEvents();
            Updater->DownloadNewVersion();
        }
    }
    // Set whether or not a download ran. No close is attempted here, so the splash hides at the
    // next close attempt that finds all three conditions met.
    fCheckDone = true;
}
