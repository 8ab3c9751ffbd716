// Every file the program replaces - the INI file written and put back, a CSV
// export, the updater's version record and its "what's new" - on a really full
// file system and past a file-size limit: the failure is seen and says the
// system's reason, and the old file keeps its bytes (or, for the updater's
// files, which are removed before each check, no short file is left).
#include "core/constants.h"
#include "core/inifile.h"
#include "core/iniform.h"
#include "remote/updater.h"
#include "scoring/csvwriter.h"
#include "support/localfileserver.h"
#include "support/testprogramfolder.h"
#include "support/writefailures.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {
enum class Writer { IniWrite, IniRestore, Csv, VersionRecord, WhatsNew };
enum class Limit { FullFileSystem, FileSize };

// The room the full file system leaves, and the file-size limit: one page.
// Every new content below is larger than that and smaller than the 16 KiB a
// file device buffers, so that its write reports every byte and the real
// write happens later.
constexpr qint64 kRoom = 4096;
const QByteArray kOldIni = "[Program]\r\nPort=8123\r\nLanguage=en\r\n";

QByteArray padded(const QByteArray& head, char fill)
{
    return head + QByteArray(6000, fill) + "\r\n";
}

void writeFile(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    QVERIFY2(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size(), qPrintable(file));
}

QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A window with the program's options, as every window that keeps them.
class OptionsWindow : public TIniForm {
public:
    void LocalizeForm() override {}
};

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
}

class TestReplacedFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aFailedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<Limit>("limit");
        const QList<std::pair<const char*, Writer>> writers{{"INI write", Writer::IniWrite},
                                                            {"INI restore", Writer::IniRestore},
                                                            {"CSV", Writer::Csv},
                                                            {"version record", Writer::VersionRecord},
                                                            {"what's new", Writer::WhatsNew}};
        for (const auto& [name, writer] : writers) {
            QTest::addRow("%s, full file system", name) << writer << Limit::FullFileSystem;
            QTest::addRow("%s, file-size limit", name) << writer << Limit::FileSize;
        }
    }

    void aFailedWriteKeepsTheOldFile()
    {
        QFETCH(Writer, writer);
        QFETCH(Limit, limit);
        TestProgramFolder folder(false);
        QVERIFY(folder.isValid());
        for (const QString& dir : {pnApp, pnExport, pnUpdate})
            QVERIFY(QDir().mkpath(dir));

        QString file;
        QString underLimit; // the folder the full file system goes over
        switch (writer) {
        case Writer::IniWrite:
        case Writer::IniRestore:
            file = pnApp + fnIniFile;
            underLimit = pnApp;
            break;
        case Writer::Csv:
            file = pnExport + QStringLiteral("Rangliste.csv");
            underLimit = pnExport;
            break;
        case Writer::VersionRecord:
            file = pnUpdate + fnRepoVersionIni;
            underLimit = pnUpdate;
            break;
        case Writer::WhatsNew:
            file = pnUpdate + fnWhatsnew;
            underLimit = pnUpdate;
            break;
        }

        // What stands before the write, made while there is room.
        LocalFileServer server;
        std::unique_ptr<TUpdater> updater;
        std::unique_ptr<OptionsWindow> form;
        TIniForm::IniBackup backup;
        switch (writer) {
        case Writer::IniWrite:
        case Writer::Csv:
            writeFile(file, kOldIni);
            break;
        case Writer::IniRestore:
            // The options window saved a long file over the backed-up one; it
            // now puts the backup back.
            writeFile(file, padded("[Program]\r\nPort=8123\r\nNote=", 'b'));
            form = std::make_unique<OptionsWindow>();
            form->LoadIniSettings();
            backup = form->BackupIni();
            writeFile(file, kOldIni);
            break;
        case Writer::VersionRecord:
        case Writer::WhatsNew: {
            writeFile(pnApp + fnIniFile, "[" + cAppIniSection.toUtf8() + "]\r\n" + TUpdater::cAppIniEntryUpdateURL.toUtf8() + '='
                                             + server.url().toUtf8() + "\r\n");
            const QByteArray record = "[Version]\r\nRepository=1.3.0.0\r\n";
            // The record must fit when the row is about what's new.
            server.serve("/version.ini", writer == Writer::VersionRecord ? padded(record + "; ", 'v') : record);
            server.serve("/whatsnew.txt", padded("Neu: ", 'n'));
            updater = std::make_unique<TUpdater>();
            writeFile(file, "from an earlier check");
            break;
        }
        }
        if (QTest::currentTestFailed())
            return;

        std::unique_ptr<FullFileSystem> full;
        std::unique_ptr<FileSizeLimit> sizeLimit;
        QString reason;
        if (limit == Limit::FullFileSystem) {
            full = std::make_unique<FullFileSystem>(underLimit, writer == Writer::WhatsNew ? kRoom : 0);
            if (!full->isFull())
                QSKIP(qPrintable(QStringLiteral("no full file system here: ") + full->error()));
            reason = systemText(ENOSPC);
        } else {
            sizeLimit = std::make_unique<FileSizeLimit>(kRoom);
            QVERIFY(sizeLimit->isSet());
            reason = systemText(EFBIG);
        }
        const QByteArray before = bytesOf(file);

        bool done = true;
        QString said;
        switch (writer) {
        case Writer::IniWrite: {
            IniFile ini(file);
            ini.WriteString(QStringLiteral("Program"), QStringLiteral("Note"), QString(6000, QLatin1Char('w')));
            done = ini.UpdateFile();
            said = ini.failureMessage();
            break;
        }
        case Writer::IniRestore:
            done = form->RestoreIni(backup);
            said = form->IniSaveFailure();
            break;
        case Writer::Csv: {
            QList<QVariantList> rows;
            for (int i = 0; i < 300; ++i)
                rows << QVariantList{i + 1, QStringLiteral("Spielerin %1").arg(i), 100 - i % 50};
            const Outcome written = CsvWriter::Write(file, rows);
            done = written.ok();
            said = written.error();
            break;
        }
        case Writer::VersionRecord:
            done = updater->CheckForUpdate();
            said = updater->LastError();
            break;
        case Writer::WhatsNew:
            // The release notes are a courtesy: the check goes on without them,
            // and the options window then says there is no description.
            QVERIFY2(updater->CheckForUpdate(), qPrintable(updater->LastError()));
            QVERIFY(updater->DownloadNecessary());
            QCOMPARE(bytesOf(file), QByteArray("<missing>"));
            return;
        }

        QVERIFY2(!done, "a write that failed was reported as done");
        QVERIFY2(said.contains(reason), qPrintable(said));
        const QByteArray after = bytesOf(file);
        if (writer == Writer::VersionRecord)
            QCOMPARE(after, QByteArray("<missing>"));
        else
            QCOMPARE(after, before);
        QCOMPARE(QDir(underLimit).entryList({QStringLiteral("*.??????")}, QDir::Files),
                 QStringList());
    }
};

QTEST_MAIN(TestReplacedFiles)
#include "tst_replacedfiles.moc"
