// The updater: version numbers, the check's state table, the archive check,
// the unpacker's entry check, and the check, download and hand-over against a
// small HTTP server on 127.0.0.1.
#include "core/constants.h"
#include "core/inifile.h"
#include "remote/archivecheck.h"
#include "remote/updater.h"
#include "remote/updatestate.h"
#include "remote/updateunpacker.h"
#include "remote/versionquad.h"
#include "support/filecheck.h"
#include "support/localfileserver.h"
#include "support/msgdialogscript.h"
#include "support/testprogramfolder.h"
#include "support/testziparchive.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {
// The version every published archive is offered as. The checks expect it to be newer than the
// built program's version, so a plain check with the default route ends with a download needed.
const QString kOffered = QStringLiteral("1.3.0.0");

// Every file below a folder with its contents, as one hash.
QByteArray treeHash(const QString& folder)
{
    // Files and folders, hidden ones included, go in, so creating an empty folder or a dot file
    // also changes the result.
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // Directory iteration order is not fixed, so the paths are sorted first; otherwise two
    // identical trees could hash differently.
    files.sort();
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const QString& f : files) {
        // The relative path is hashed before the content, so moving or renaming a file changes the
        // result even when no bytes change.
        h.addData(QDir(folder).relativeFilePath(f).toUtf8());
        h.addData(fileHash(f));
    }
    return h.result();
}

// Sets one key in the program section of the program's INI file and saves it at once, so a
// TUpdater built afterwards reads the new value. A failed save is recorded as a test failure, but
// the calling test keeps running.
void writeIni(const QString& key, const QString& value)
{
    IniFile ini(pnApp + fnIniFile);
    ini.WriteString(cAppIniSection, key, value);
    QVERIFY(ini.UpdateFile());
}

// Reads the key back from disk through a fresh IniFile, not from any cached copy; a missing key
// gives an empty string.
QString iniValue(const QString& key)
{
    return IniFile(pnApp + fnIniFile).ReadString(cAppIniSection, key, QString());
}

QByteArray versionIni(const QString& version, qint64 size, const QByteArray& sha)
{
    QByteArray text = "[Version]\r\nRepository=" + version.toUtf8() + "\r\n";
    if (size >= 0)
        text += "Size=" + QByteArray::number(size) + "\r\n";
    if (!sha.isEmpty())
        text += "SHA256=" + sha + "\r\n";
    return text;
}

bool waitForEnd(QSignalSpy& ended, int ms = 10000)
{
    // The count is checked first because the end signal may already have been emitted inside the
    // call that started the work; wait() alone would then wait for a second emission and time out.
    return ended.count() > 0 || ended.wait(ms);
}

// The updater has no request on its way: once what was queued has run, its
// network manager holds no reply (a request sent and answered has been
// counted by the server already).
bool noRequestPending(const TUpdater& u)
{
    // Lets queued work run first, so replies already finished and scheduled for deletion are gone
    // before the children are counted.
    QCoreApplication::processEvents();
    // findChildren searches recursively, so replies owned by the updater's network manager are
    // counted as well.
    return u.findChildren<QNetworkReply*>().isEmpty();
}
}

// Each test slot gets a fresh program folder, server and dialog script from init(), and cleanup()
// tears them down again, so no state passes from one test to the next apart from the store folder.
class TestUpdater : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProgramFolder> folder;
    std::unique_ptr<LocalFileServer> server;
    // Answers the message dialogs from a queue; the constructor argument is the answer used when
    // nothing is queued.
    std::unique_ptr<MsgDialogScript> dialogs;
    QTemporaryDir store; // outside the program folder
    QString archive;     // the good archive, served at /updates/brelvantix.zip

    // Publishes `zipFile` as the offered version with its true size and checksum.
    void publish(const QString& zipFile) { server->publishUpdate(kOffered, zipFile); }

    // Runs the check and returns the updater even when the check fails, so the caller's own
    // assertion reports the failure while the warning supplies LastError. A heap object keeps the
    // address stable for the QSignalSpy instances attached to it later.
    std::unique_ptr<TUpdater> checkedUpdater()
    {
        auto u = std::make_unique<TUpdater>();
        if (!u->CheckForUpdate() || !u->DownloadNecessary())
            qWarning("check failed: %s", qPrintable(u->LastError()));
        return u;
    }

private Q_SLOTS:
    // The order matters: the program folder must exist before the INI can be written, and the
    // server must run before its URL can be stored as the update address.
    void init()
    {
        folder = std::make_unique<TestProgramFolder>(false);
        // Creates the program folder path so the INI file can be written there.
        QDir().mkpath(pnApp);
        server = std::make_unique<LocalFileServer>();
        // Any dialog the test does not expect is answered with No.
        dialogs = std::make_unique<MsgDialogScript>(mrNo);
        // Points the updater at the local server. The refused-address tests show that plain http
        // is accepted for a literal loopback address.
        writeIni(TUpdater::cAppIniEntryUpdateURL, server->url());
        // The archive holds a 300000-byte file, a folder entry and a 10-byte HTML page.
        // unpackKeepsModeAndRefusesLinks checks that the file is executable and that the page has
        // that size after unpacking.
        archive = store.path() + QStringLiteral("/good.zip");
        QVERIFY(writeTestZip(archive, {{QStringLiteral("brelvantix"), QByteArray(300000, 'x'), false, true},
                                       {QStringLiteral("Help/"), {}},
                                       {QStringLiteral("Help/index.html"), "<p>neu</p>"}}));
        // Makes the default routes serve this archive, with version.ini giving its real size and
        // checksum.
        publish(archive);
        server->serve("/whatsnew.txt", "Neu: alles.");
    }

    // Released in reverse order of creation, so the program folder is removed last, after nothing
    // refers to it any more.
    void cleanup()
    {
        dialogs.reset();
        server.reset();
        folder.reset();
    }

    // ---- widget-free pieces ----------------------------------------------------

    void versionQuad_data()
    {
        // The rows show the parse rule: exactly four dot-separated decimal parts, each from 0 to
        // 65535, with leading zeros allowed. A sign, a blank, an empty part, letters or any other
        // part count give 0.0.0.0.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("parsed");
        QTest::newRow("four numbers") << "1.2.3.4" << "1.2.3.4";
        QTest::newRow("largest") << "65535.0.0.65535" << "65535.0.0.65535";
        QTest::newRow("leading zeros") << "01.002.0.0" << "1.2.0.0";
        QTest::newRow("two numbers") << "1.3" << "0.0.0.0";
        QTest::newRow("five numbers") << "1.2.3.4.5" << "0.0.0.0";
        QTest::newRow("over 65535") << "1.3.0.70000" << "0.0.0.0";
        QTest::newRow("empty") << "" << "0.0.0.0";
        QTest::newRow("empty part") << "1..0.0" << "0.0.0.0";
        QTest::newRow("sign") << "+1.0.0.0" << "0.0.0.0";
        QTest::newRow("minus") << "-1.0.0.0" << "0.0.0.0";
        QTest::newRow("blank") << " 1.0.0.0" << "0.0.0.0";
        QTest::newRow("letters") << "abc" << "0.0.0.0";
    }
    void versionQuad()
    {
        QFETCH(QString, text);
        QFETCH(QString, parsed);
        QCOMPARE(VersionQuad::parse(text).toString(), parsed);
    }

    void versionOrder()
    {
        QVERIFY(VersionQuad::parse("1.4.0.12") > VersionQuad::parse("1.3.9.99"));
        QVERIFY(VersionQuad::parse("1.10.0.0") > VersionQuad::parse("1.9.0.0"));
        QVERIFY(VersionQuad::parse("1.2.0.0") == VersionQuad::parse("1.2.0.0"));
        QVERIFY(VersionQuad::parse("0.0.0.1") > VersionQuad());
        // A three-part build string gets a trailing zero.
        QCOMPARE(VersionQuad::fromBuild("0.1.0").toString(), QStringLiteral("0.1.0.0"));
        QCOMPARE(TUpdater().AppVersion(), VersionQuad::fromBuild(QStringLiteral(BX_VERSION)).toString());
        // AppVersion always has four parts, whatever BX_VERSION holds.
        QCOMPARE(int(TUpdater().AppVersion().count(QLatin1Char('.'))), 3);
    }

    void stateTable_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("repo");
        QTest::addColumn<QString>("download");
        QTest::addColumn<bool>("unpacked");
        QTest::addColumn<bool>("necessary");
        QTest::addColumn<bool>("possible");
        QTest::newRow("same version") << "1.2.0.0" << "1.2.0.0" << "0.0.0.0" << false << false << false;
        QTest::newRow("older offered") << "1.2.0.0" << "1.1.9.9" << "0.0.0.0" << false << false << false;
        QTest::newRow("downloaded before") << "1.2.0.0" << "1.3.0.0" << "1.3.0.0" << true << false << true;
        QTest::newRow("INI without zip/") << "1.2.0.0" << "1.3.0.0" << "1.3.0.0" << false << true << false;
        QTest::newRow("INI not a version") << "1.2.0.0" << "1.3.0.0" << "abc" << true << true << false;
        QTest::newRow("older download") << "1.2.0.0" << "1.3.0.0" << "1.2.5.0" << true << true << false;
        QTest::newRow("offered 1.3") << "1.2.0.0" << "1.3" << "0.0.0.0" << false << false << false;
        QTest::newRow("offered 70000") << "1.2.0.0" << "1.3.0.70000" << "0.0.0.0" << false << false << false;
        QTest::newRow("quad order") << "1.3.9.99" << "1.4.0.12" << "0.0.0.0" << false << true << false;
        QTest::newRow("ten after nine") << "1.9.0.0" << "1.10.0.0" << "0.0.0.0" << false << true << false;
    }
    void stateTable()
    {
        QFETCH(QString, app);
        QFETCH(QString, repo);
        QFETCH(QString, download);
        QFETCH(bool, unpacked);
        QFETCH(bool, necessary);
        QFETCH(bool, possible);
        // decide is a pure function of its four inputs, so the table needs neither a network nor
        // any files.
        const UpdateState s = UpdateState::decide(app, repo, download, unpacked);
        QCOMPARE(s.DownloadNecessary, necessary);
        QCOMPARE(s.UpdatePossible, possible);
    }

    // TArchiveCheck takes the published size and the hex SHA-256, is fed the bytes as they arrive,
    // and gives its verdict in finish().
    void archiveCheck()
    {
        const QByteArray data(100000, 'a');
        const QByteArray sha = QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
        {
            // Upper-case hex is accepted, and splitting the data at 40000 must give the same hash
            // as one whole block.
            TArchiveCheck c(data.size(), sha.toUpper());
            QVERIFY(c.valid());
            QVERIFY(c.add(data.left(40000)) && c.add(data.mid(40000)));
            const Outcome finished = c.finish();
            QVERIFY2(finished.ok(), qPrintable(finished.error()));
        }
        {
            TArchiveCheck c(data.size(), sha);
            // One byte short of the published size fails, and the message names the 99999 bytes
            // that were received.
            QVERIFY(c.add(data.left(99999)));
            const Outcome finished = c.finish();
            QVERIFY(!finished.ok());
            QVERIFY(finished.error().contains(QLatin1String("99999")));
        }
        {
            TArchiveCheck c(data.size(), sha);
            QVERIFY(c.add(data));
            QVERIFY(!c.add("x")); // one byte more than published stops the transfer
        }
        {
            // Same size with one byte changed, so only the hash can catch it.
            QByteArray other = data;
            other[5000] = 'b';
            TArchiveCheck c(data.size(), sha);
            QVERIFY(c.add(other));
            const Outcome finished = c.finish();
            QVERIFY(!finished.ok());
            QVERIFY(finished.error().contains(QLatin1String("SHA-256")));
        }
        // Rows are an empty checksum, one of 63 characters, and 63 characters plus a non-hex
        // letter. The check is then invalid, add() may still be called, and finish() still
        // refuses.
        for (const QByteArray& bad : {QByteArray(), sha.left(63), sha.left(63) + "g"}) {
            TArchiveCheck c(data.size(), bad);
            QVERIFY(!c.valid());
            c.add(data);
            QVERIFY(!c.finish().ok());
        }
        // A published size of zero makes the check invalid even with a good hash.
        QVERIFY(!TArchiveCheck(0, sha).valid());
    }

    void percent()
    {
        // The sums use 64-bit values: 2500000000 of 3000000000 is 83.3 percent, which is rounded
        // down to 83.
        QCOMPARE(transferPercent(2500000000LL, 3000000000LL), 83);
        QCOMPARE(transferPercent(0, 100), 0);
        // A total of zero gives 0 instead of a division by zero.
        QCOMPARE(transferPercent(50, 0), 0);
        QCOMPARE(transferPercent(99, 100), 99);
        QCOMPARE(transferPercent(100, 100), 100);
        // The result is rounded down, so 100 appears only when every byte is in; one byte missing
        // from five billion still gives 99.
        QCOMPARE(transferPercent(5000000000LL, 5000000001LL), 99);
    }

    // An entry must be a non-empty relative path with forward slashes and no ".." component (dots
    // inside a name are fine). It must not start in the DataBase, export, Temp or updates folders,
    // matched without regard to case, and must not be named like the INI file at any depth.
    void entryCheck_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("file") << "brelvantix" << true;
        QTest::newRow("nested") << "Help/de/index.html" << true;
        QTest::newRow("folder") << "Sounds/" << true;
        QTest::newRow("dots inside a name") << "a..b.txt" << true;
        QTest::newRow("parent") << "../evil" << false;
        QTest::newRow("parent inside") << "Help/../../evil" << false;
        QTest::newRow("absolute") << "/abs.txt" << false;
        QTest::newRow("drive") << "C:/abs.txt" << false;
        QTest::newRow("backslash") << "Help\\x.html" << false;
        QTest::newRow("database") << "DataBase/brelvantix.sqlite" << false;
        QTest::newRow("database case") << "database/x" << false;
        QTest::newRow("export") << "export/list.csv" << false;
        QTest::newRow("temp") << "Temp/x" << false;
        QTest::newRow("updates") << "updates/zip/x" << false;
        QTest::newRow("ini") << "brelvantix.ini" << false;
        QTest::newRow("ini in folder") << "Sub/BRELVANTIX.INI" << false;
        QTest::newRow("empty") << "" << false;
    }
    void entryCheck()
    {
        QFETCH(QString, name);
        QFETCH(bool, allowed);
        // entryProblem returns a message for a refused name and an empty string for an allowed
        // one.
        QCOMPARE(TUpdateUnpacker::entryProblem(name, QStringLiteral("brelvantix.ini")).isEmpty(), allowed);
    }

    void unpackKeepsModeAndRefusesLinks()
    {
        // Unpacks straight into zip.new below the updates folder, the name the download test later
        // expects to be gone.
        const QString target = pnUpdate + QStringLiteral("zip.new");
        const Outcome unpacked = TUpdateUnpacker::unpack(archive, target, fnIniFile);
        QVERIFY2(unpacked.ok(), qPrintable(unpacked.error()));
        QCOMPARE(QFile(target + "/Help/index.html").size(), qint64(10));
        QVERIFY(QFileInfo(target + "/brelvantix").isExecutable());

        // A link first, then a file written through it: refused before anything is written.
        const QString outside = folder->path() + QStringLiteral("outside");
        QDir().mkpath(outside);
        const QString evil = folder->path() + QStringLiteral("evil.zip");
        QVERIFY(writeTestZip(evil, {{QStringLiteral("a.txt"), "fine"},
                                    {QStringLiteral("link"), outside.toUtf8(), true},
                                    {QStringLiteral("link/x.txt"), "through the link"}}));
        // checkArchive returns a non-empty message for a bad archive before any unpacking takes
        // place.
        QVERIFY(!TUpdateUnpacker::checkArchive(evil, fnIniFile).isEmpty());
        const Outcome refused = TUpdateUnpacker::unpack(evil, target, fnIniFile);
        QVERIFY(!refused.ok());
        QVERIFY(refused.error().contains(QStringLiteral("symbolischer Link")));
        // Neither the target folder nor anything behind the link may exist after the refusal, so
        // the checks come before the first write.
        QVERIFY(!QDir(target).exists());
        QVERIFY(QDir(outside).isEmpty());

        // An archive with no entries is refused too.
        QVERIFY(writeTestZip(evil, {}));
        QVERIFY(!TUpdateUnpacker::checkArchive(evil, fnIniFile).isEmpty());
        // The file is then overwritten with bytes that are not a zip archive, and unpacking must
        // fail cleanly.
        QFile junk(evil);
        QVERIFY(junk.open(QIODevice::WriteOnly) && junk.write("no archive") > 0);
        junk.close();
        QVERIFY(!TUpdateUnpacker::unpack(evil, target, fnIniFile).ok());
    }

    // ---- the check -------------------------------------------------------------

    void creatingSendsNothing()
    {
        // Constructing the updater only reads and writes the INI: it stores the program version
        // there and leaves the offered version at 0.0.0.0. It must not send a request.
        TUpdater u;
        QVERIFY(u.Configured());
        QVERIFY(noRequestPending(u));
        QCOMPARE(server->totalRequests(), 0);
        QCOMPARE(iniValue(cAppIniEntryVersionProgram), u.AppVersion());
        QCOMPARE(u.RepoVersion(), QStringLiteral("0.0.0.0"));
        QVERIFY(!u.DownloadNecessary() && !u.UpdatePossible() && !u.UpdateInProgress());
        QVERIFY(TUpdater::OpenSSLInstalled());
        QVERIFY(u.CheckForOpenSSL());
    }

    void defaultAddressRequestsNothing()
    {
        IniFile ini(pnApp + fnIniFile);
        ini.DeleteKey(cAppIniSection, TUpdater::cAppIniEntryUpdateURL);
        // Without the key, the updater falls back to DefaultUpdateURL and writes that address back
        // to the INI.
        QVERIFY(ini.UpdateFile());
        // Any request, even a name lookup through a proxy, would reach the test server.
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), server->port()));
        TUpdater u;
        QCOMPARE(u.BaseURL().toString(), TUpdater::DefaultUpdateURL);
        QCOMPARE(iniValue(TUpdater::cAppIniEntryUpdateURL), TUpdater::DefaultUpdateURL);
        QVERIFY(!u.Configured());
        QVERIFY(!u.CheckForUpdate());
        u.DownloadNewVersion();
        QVERIFY(noRequestPending(u));
        // The proxy is reset before the final assertion, so a failure here cannot leave it set for
        // later tests.
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        QCOMPARE(server->totalRequests(), 0);
    }

    void refusedAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("configured");
        // https is accepted for any host name except .invalid. Plain http is accepted only for a
        // literal loopback address; the name localhost and other schemes are refused.
        QTest::newRow("https") << "https://example.org/bx/" << true;
        QTest::newRow("http loopback v6") << "http://[::1]:1/" << true;
        QTest::newRow("http elsewhere") << "http://example.org/bx/" << false;
        QTest::newRow("http localhost name") << "http://localhost:1/" << false;
        QTest::newRow("ftp") << "ftp://example.org/" << false;
        QTest::newRow("invalid host") << "https://x.invalid/" << false;
        QTest::newRow("empty") << "" << false;
    }
    void refusedAddresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, configured);
        writeIni(TUpdater::cAppIniEntryUpdateURL, url);
        TUpdater u;
        QCOMPARE(u.Configured(), configured);
        // Only the refused rows run a check, since the accepted rows point away from the local
        // server.
        if (!configured) {
            QVERIFY(!u.CheckForUpdate());
            QCOMPARE(server->totalRequests(), 0);
        }
    }

    // The check fetches version.ini and the notes, stores the notes below the updates folder, and
    // must not touch the archive itself.
    void checkOffersNewerVersion()
    {
        TUpdater u;
        QVERIFY2(u.CheckForUpdate(), qPrintable(u.LastError()));
        QCOMPARE(u.RepoVersion(), kOffered);
        QVERIFY(u.DownloadNecessary());
        QVERIFY(!u.UpdatePossible());
        QCOMPARE(u.WhatsNewFile(), pnUpdate + fnWhatsnew);
        QFile notes(u.WhatsNewFile());
        QVERIFY(notes.open(QIODevice::ReadOnly));
        QCOMPARE(notes.readAll(), QByteArray("Neu: alles."));
        QCOMPARE(server->requests("/updates/brelvantix.zip"), 0);
    }

    void checkSameVersionOffersNothing()
    {
        // Overrides the published version.ini with the program's own version, so nothing is newer
        // and the notes are not fetched.
        server->serve("/version.ini", versionIni(TUpdater().AppVersion(), 10, QByteArray(64, 'a')));
        TUpdater u;
        QVERIFY(u.CheckForUpdate());
        QVERIFY(!u.DownloadNecessary() && !u.UpdatePossible());
        QCOMPARE(server->requests("/whatsnew.txt"), 0);
    }

    void checkFindsEarlierDownload()
    {
        // Records the offered version as already downloaded. The three stages below show that this
        // record alone is not enough: updates/zip must exist and hold a file.
        writeIni(cAppIniEntryVersionDownload, kOffered);
        {
            TUpdater u;
            QVERIFY(u.CheckForUpdate());
            QVERIFY(u.DownloadNecessary()); // no updates/zip/: offered again
        }
        QVERIFY(QDir().mkpath(pnZip));
        {
            TUpdater u;
            QVERIFY(u.CheckForUpdate());
            QVERIFY(u.DownloadNecessary()); // an empty updates/zip/ holds no update
        }
        // One file in updates/zip is enough for the check to report the update as possible without
        // a new download.
        QFile unpacked(pnZip + QStringLiteral("brelvantix"));
        QVERIFY(unpacked.open(QIODevice::WriteOnly) && unpacked.write("new") == 3);
        unpacked.close();
        TUpdater u;
        QVERIFY(u.CheckForUpdate());
        QVERIFY(!u.DownloadNecessary());
        QVERIFY(u.UpdatePossible());
    }

    void checkWithoutNotes()
    {
        // Missing notes do not fail the check, but notes left over from an earlier check are
        // deleted, so old text is not shown for the new version.
        server->serve("/whatsnew.txt", "gone", 404);
        QFile old(pnUpdate + fnWhatsnew);
        QDir().mkpath(pnUpdate);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old notes") > 0);
        old.close();
        TUpdater u;
        QVERIFY(u.CheckForUpdate());
        QVERIFY(u.DownloadNecessary());
        QVERIFY(!QFile::exists(u.WhatsNewFile()));
    }

    void checkFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("404") << 404;
        QTest::newRow("500") << 500;
    }
    void checkFailures()
    {
        QFETCH(int, status);
        // An HTTP error on version.ini fails the check, puts the status code in LastError and
        // leaves both flags false.
        server->serve("/version.ini", "no", status);
        TUpdater u;
        QVERIFY(!u.CheckForUpdate());
        QVERIFY(u.LastError().contains(QString::number(status)));
        QVERIFY(!u.DownloadNecessary() && !u.UpdatePossible());
    }

    void closedPortFails()
    {
        // A refused connection also fails the check with a message and leaves both flags false.
        writeIni(TUpdater::cAppIniEntryUpdateURL, QStringLiteral("http://127.0.0.1:%1/").arg(LocalFileServer::closedPort()));
        TUpdater u;
        QVERIFY(!u.CheckForUpdate());
        QVERIFY(!u.LastError().isEmpty());
        QVERIFY(!u.DownloadNecessary() && !u.UpdatePossible());
    }

    void silentServerEndsCheck()
    {
        // The server accepts the request but never answers, so only the updater's own timeout can
        // end the check.
        LocalFileServer::Route silent;
        silent.silent = true;
        server->setRoute("/version.ini", silent);
        TUpdater u;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!u.CheckForUpdate());
        // The check must give up within 4.5 to 7 seconds, neither at once nor by hanging.
        QVERIFY(clock.elapsed() < 7000);
        QVERIFY(clock.elapsed() >= 4500);
    }

    // ---- the download ------------------------------------------------------------

    void downloadGood_data()
    {
        // Without Content-Length the updater cannot know the total size from the reply and must
        // rely on the published size.
        QTest::addColumn<bool>("contentLength");
        QTest::newRow("with Content-Length") << true;
        QTest::newRow("without Content-Length") << false;
    }
    void downloadGood()
    {
        QFETCH(bool, contentLength);
        LocalFileServer::Route r;
        r.file = archive;
        r.contentLength = contentLength;
        server->setRoute("/updates/brelvantix.zip", r);
        QDir().mkpath(pnZip);
        // A file from an older download must be gone afterwards, so the new tree replaces
        // updates/zip instead of being merged into it.
        QFile stale(pnZip + "stale.txt");
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        // A notes file in the program folder is what the installer writes when it takes over, as
        // handOverToInstaller shows, so one left over from before must not survive a new download.
        QFile signal(pnApp + fnWhatsnew);
        QVERIFY(signal.open(QIODevice::WriteOnly));
        signal.close();

        auto u = checkedUpdater();
        QVERIFY(u->DownloadNecessary());
        // The second argument of OnDownloadProgress is the percent; for OnUpdatePossible it is the
        // success flag.
        QSignalSpy progress(u.get(), &UpdateSource::OnDownloadProgress);
        QSignalSpy ended(u.get(), &UpdateSource::OnUpdatePossible);
        u->DownloadNewVersion();
        QVERIFY(u->Downloading());
        // While the transfer runs, neither flag is set, so no second download and no hand-over can
        // start.
        QVERIFY(!u->DownloadNecessary() && !u->UpdatePossible());
        QVERIFY(!QFile::exists(pnApp + fnWhatsnew)); // an old signal cannot end a hand-over
        QVERIFY(waitForEnd(ended));
        QCOMPARE(ended.count(), 1);
        QVERIFY2(ended.at(0).at(1).toBool(), qPrintable(u->LastError()));
        QVERIFY(u->UpdatePossible() && !u->DownloadNecessary() && !u->Downloading());
        // The INI records the downloaded version only after success; the next start relies on this
        // record.
        QCOMPARE(iniValue(cAppIniEntryVersionDownload), kOffered);
        QCOMPARE(QFile(pnZip + "brelvantix").size(), qint64(300000));
        QVERIFY(QFile::exists(pnZip + "Help/index.html"));
        QVERIFY(!QFile::exists(pnZip + "stale.txt"));
        // The partial file, the unpack folder zip.new and the downloaded version.ini copy are all
        // cleared after success.
        QVERIFY(!QFile::exists(pnUpdate + "brelvantix.zip.part"));
        QVERIFY(!QDir(pnUpdate + "zip.new").exists());
        QVERIFY(!QFile::exists(pnUpdate + fnRepoVersionIni));
        // Without a length Qt's HTTP client may send the request once more when the
        // server closes early under load; the checked archive is the same either way.
        const int requests = server->requests("/updates/brelvantix.zip");
        QVERIFY(requests == 1 || (!contentLength && requests == 2));

        QList<int> values;
        // Collects the percent value from each progress emission.
        for (const QList<QVariant>& p : progress)
            values << p.at(1).toInt();
        QVERIFY(values.size() >= 2);
        // Progress starts at 0 and reports 100 exactly once, at the end.
        QCOMPARE(values.first(), 0);
        QCOMPARE(values.last(), 100);
        QCOMPARE(values.count(100), 1);
        for (int i = 1; i < values.size(); ++i)
            QVERIFY2(values[i] > values[i - 1], "progress is raised only when the percent rises");

        // The next start finds it ready without a new download.
        TUpdater again;
        QVERIFY(again.CheckForUpdate());
        QVERIFY(again.UpdatePossible() && !again.DownloadNecessary());
    }

    void downloadFails_data()
    {
        // The kind picks the fault and the reason is text LastError must contain. The reason for
        // "dropped at half" is empty, which any text contains, so that row only demands a
        // non-empty error.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("404") << "404" << "404";
        QTest::newRow("wrong size") << "size" << "Größe";
        QTest::newRow("more than published") << "more" << "mehr";
        QTest::newRow("wrong SHA-256") << "sha" << "SHA-256";
        QTest::newRow("no checksum published") << "nosha" << "Prüfsumme";
        QTest::newRow("dropped at half") << "drop" << "";
        QTest::newRow("dropped, no length") << "dropnolength" << "Größe";
        QTest::newRow("parent entry") << "../evil" << "../evil";
        QTest::newRow("absolute entry") << "/abs.txt" << "/abs.txt";
        QTest::newRow("symlink then file") << "symlink" << "symbolischer Link";
        QTest::newRow("database entry") << "DataBase/brelvantix.sqlite" << "DataBase";
        QTest::newRow("INI entry") << "brelvantix.ini" << "brelvantix.ini";
    }
    void downloadFails()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString bad = folder->path() + QStringLiteral("bad.zip");
        // A kind holding a slash or ending in .ini is itself used as the name of a second entry,
        // next to an allowed first one.
        if (kind.contains(QLatin1Char('/')) || kind.endsWith(QLatin1String(".ini"))) {
            QVERIFY(writeTestZip(bad, {{QStringLiteral("ok.txt"), "ok"}, {kind, "bad"}}));
            publish(bad);
        } else if (kind == QLatin1String("symlink")) {
            QVERIFY(writeTestZip(bad, {{QStringLiteral("link"), folder->path().toUtf8(), true},
                                       {QStringLiteral("link/evil.txt"), "bad"}}));
            publish(bad);
        } else if (kind == QLatin1String("404")) {
            server->serve("/updates/brelvantix.zip", "gone", 404);
        } else if (kind == QLatin1String("size")) {
            // Publishes a size one byte larger than the archive, so the transfer ends short.
            server->serve("/version.ini", versionIni(kOffered, QFileInfo(archive).size() + 1, sha256Hex(archive)));
        } else if (kind == QLatin1String("more")) {
            // Publishes a size 100 bytes smaller, so the server sends more than announced.
            server->serve("/version.ini", versionIni(kOffered, QFileInfo(archive).size() - 100, sha256Hex(archive)));
        } else if (kind == QLatin1String("sha")) {
            // Sixty-four 'b' characters are valid hex but cannot match the archive.
            server->serve("/version.ini", versionIni(kOffered, QFileInfo(archive).size(), QByteArray(64, 'b')));
        } else if (kind == QLatin1String("nosha")) {
            server->serve("/version.ini", versionIni(kOffered, QFileInfo(archive).size(), QByteArray()));
        } else {
            // The server closes the connection after half the archive. With a length the client
            // sees the cut; without one the transfer looks complete, so the size check must catch
            // it.
            LocalFileServer::Route r;
            r.file = archive;
            r.dropAfter = QFileInfo(archive).size() / 2;
            r.contentLength = kind == QLatin1String("drop");
            server->setRoute("/updates/brelvantix.zip", r);
        }
        // A previous download stays as it was.
        QDir().mkpath(pnZip);
        // Stands for an earlier unpacked download; the tree hash below shows that a failed
        // download leaves it untouched.
        QFile previous(pnZip + "previous.txt");
        QVERIFY(previous.open(QIODevice::WriteOnly) && previous.write("1.2.9.0") > 0);
        previous.close();

        auto u = checkedUpdater();
        QVERIFY(u->DownloadNecessary());
        // The hash is taken after the check, which writes notes, so only changes made by the
        // download are compared.
        const QByteArray before = treeHash(folder->path());
        const QString iniBefore = iniValue(cAppIniEntryVersionDownload);
        QSignalSpy ended(u.get(), &UpdateSource::OnUpdatePossible);
        u->DownloadNewVersion();
        QVERIFY(waitForEnd(ended));
        QCOMPARE(ended.count(), 1);
        QVERIFY(!ended.at(0).at(1).toBool());
        QVERIFY(u->DownloadNecessary() && !u->UpdatePossible() && !u->Downloading());
        QVERIFY(!u->LastError().isEmpty());
        QVERIFY2(u->LastError().contains(reason), qPrintable(u->LastError()));
        QCOMPARE(treeHash(folder->path()), before);
        QCOMPARE(iniValue(cAppIniEntryVersionDownload), iniBefore);
        // None of the refused entries may have been written, inside or outside the program folder.
        QVERIFY(!QFile::exists(folder->path() + "evil.txt"));
        QVERIFY(!QFile::exists(folder->path() + "../evil"));
        QVERIFY(!QFile::exists(QStringLiteral("/abs.txt")));
    }

    void downloadCancelled()
    {
        LocalFileServer::Route r;
        r.file = archive;
        // Keeps the transfer open, so cancelling is the only way it ends.
        r.silent = true; // the request arrives, no byte comes back
        server->setRoute("/updates/brelvantix.zip", r);
        auto u = checkedUpdater();
        const QByteArray before = treeHash(folder->path());
        QSignalSpy ended(u.get(), &UpdateSource::OnUpdatePossible);
        u->DownloadNewVersion();
        QTRY_COMPARE(server->requests("/updates/brelvantix.zip"), 1);
        // The partial file exists as soon as the request is on its way.
        QVERIFY(QFile::exists(pnUpdate + "brelvantix.zip.part"));
        u->CancelDownload();
        // The end signal must already have arrived when CancelDownload returns, without waiting,
        // and it reports failure.
        QCOMPARE(ended.count(), 1);
        QVERIFY(!ended.at(0).at(1).toBool());
        QVERIFY(u->DownloadNecessary() && !u->Downloading());
        // The hash was taken before the download started, so the partial file must be gone again
        // after the cancel.
        QCOMPARE(treeHash(folder->path()), before);
    }

    void downloadOnlyWhenNecessary()
    {
        // Without a check, no download is needed, so DownloadNewVersion must do nothing and emit
        // nothing.
        TUpdater u; // never checked
        QSignalSpy ended(&u, &UpdateSource::OnUpdatePossible);
        u.DownloadNewVersion();
        QVERIFY(noRequestPending(u));
        QVERIFY(!u.Downloading());
        QCOMPARE(ended.count(), 0);
        QCOMPARE(server->totalRequests(), 0);
    }

    // ---- the hand-over -----------------------------------------------------------

    void handOverByHand()
    {
        auto u = checkedUpdater();
        QSignalSpy ended(u.get(), &UpdateSource::OnUpdatePossible);
        u->DownloadNewVersion();
        QVERIFY(waitForEnd(ended));
        QVERIFY(u->UpdatePossible());
        QString opened;
        // Replaces the folder opener, so the test only records the path and no file manager is
        // started.
        u->OpenFolder = [&opened](const QString& f) { opened = f; };
        QSignalSpy close(u.get(), &TUpdater::CloseRequested);
        // No file is written at InstallerPath in this test, and the updater answers by asking the
        // user.
        const QByteArray before = treeHash(folder->path());

        // The first answer is No: the question names the offered version and the native path of
        // updates/zip, and nothing is opened.
        dialogs->queue(mrNo);
        u->UpdateToNewVersion();
        QCOMPARE(dialogs->requests().size(), 1);
        const QString text = dialogs->requests().at(0).text;
        QVERIFY(text.contains(kOffered));
        QVERIFY(text.contains(QDir::toNativeSeparators(pnZip)));
        QVERIFY(opened.isEmpty());
        dialogs->queue(mrYes);
        u->UpdateToNewVersion();
        // Yes opens updates/zip but neither asks the program to close nor marks an update as
        // running.
        QCOMPARE(opened, pnZip);
        QCOMPARE(close.count(), 0);
        QVERIFY(!u->UpdateInProgress());
        QCOMPARE(treeHash(folder->path()), before);
    }

    void handOverToInstaller_data()
    {
        QTest::addColumn<bool>("takesOver");
        QTest::newRow("installer takes over") << true;
        QTest::newRow("installer never signals") << false;
    }
    void handOverToInstaller()
    {
        QFETCH(bool, takesOver);
        auto u = checkedUpdater();
        QSignalSpy ended(u.get(), &UpdateSource::OnUpdatePossible);
        u->DownloadNewVersion();
        QVERIFY(waitForEnd(ended));
        QVERIFY(u->UpdatePossible());

        // A stand-in installer: records its arguments, then signals when the
        // test lets it (or never).
        QFile script(TUpdater::InstallerPath());
        // A shell script at InstallerPath writes its arguments, one per line, into
        // installer-args.txt in its working folder. The test reads that file from the program
        // folder.
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$PWD/installer-args.txt\"\n");
        if (takesOver)
            script.write("until [ -e \"$PWD/go\" ]; do sleep 0.01; done\necho done > \"$PWD/whatsnew.txt\"\n");
        script.close();
        // The script needs the owner's execute bit to be started.
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        // How long the updater waits for the installer's sign: long enough for the takeover, and
        // short for the row where no sign comes.
        u->InstallerWaitMs = takesOver ? 20000 : 1500;

        // The installer is let go only once the updater is seen waiting for
        // it, with its wait dialog up.
        bool sawWaiting = false;
        QTimer letGo;
        // Runs every 10 ms and creates go only after the arguments are written and a visible
        // QProgressDialog is found, which proves the updater shows its wait dialog while it waits.
        connect(&letGo, &QTimer::timeout, [&] {
            if (sawWaiting || !QFile::exists(pnApp + "installer-args.txt"))
                return;
            for (QWidget* w : QApplication::topLevelWidgets())
                sawWaiting = sawWaiting || (qobject_cast<QProgressDialog*>(w) && w->isVisible());
            if (sawWaiting) {
                QFile go(pnApp + "go");
                // Opening the file for writing creates it empty; its content is not used.
                go.open(QIODevice::WriteOnly);
            }
        });
        if (takesOver)
            letGo.start(10);

        QSignalSpy close(u.get(), &TUpdater::CloseRequested);
        QElapsedTimer clock;
        clock.start();
        u->UpdateToNewVersion();
        QTRY_VERIFY(QFile::exists(pnApp + "installer-args.txt"));
        QFile args(pnApp + "installer-args.txt");
        QVERIFY(args.open(QIODevice::ReadOnly));
        // The installer receives the executable name, the updates folder name, the notes file name
        // and the full INI path, in this order.
        QCOMPARE(QString::fromUtf8(args.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 QStringList({QStringLiteral("brelvantix"), QStringLiteral("updates"), QStringLiteral("whatsnew.txt"),
                              pnApp + fnIniFile}));
        // Only a sign from the installer marks the update as running and asks the program to
        // close, once.
        QCOMPARE(u->UpdateInProgress(), takesOver);
        QCOMPARE(close.count(), takesOver ? 1 : 0);
        if (takesOver) {
            QVERIFY(sawWaiting);
            QCOMPARE(dialogs->requests().size(), 0);
        } else {
            // Without a sign, the updater waits the full InstallerWaitMs and then reports in one
            // dialog that names the installer path.
            QVERIFY(clock.elapsed() >= 1500);
            QCOMPARE(dialogs->requests().size(), 1);
            QVERIFY(dialogs->requests().at(0).text.contains(TUpdater::InstallerPath()));
        }
    }
};

// The tests use widgets (a progress dialog, the top-level widget list), so the test main needs a
// widget application object.
QTEST_MAIN(TestUpdater)
#include "tst_updater.moc"
