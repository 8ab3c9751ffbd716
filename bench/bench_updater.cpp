// The update download end to end on loopback: a 200 MB archive fetched,
// checked against its published size and SHA-256 while it streams to disk,
// then unpacked into updates/zip/. Goals: under 10 s, and the peak resident
// memory grows by less than 64 MB (the archive is never held whole).
#include "core/constants.h"
#include "core/inifile.h"
#include "remote/updater.h"
#include "support/localfileserver.h"
#include "support/qtbenchmarkmain.h"
#include "support/testprogramfolder.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>


namespace {
// Unit for the archive blocks and for the size check of the unpacked part.
constexpr qint64 kMiB = 1024 * 1024;

// Four stored entries of 50 MiB random bytes each; returns the hex SHA-256.
QByteArray writeArchive(const QString& file)
{
    // The archive is four stored entries of 50 MiB each, 4 × 50 = 200 MiB, written 1 MiB at a time
    // so creating it holds only one block. A failure to create the archive or open an entry
    // returns an empty hash, which the benchmark treats as a failed setup.
    QuaZip zip(file);
    if (!zip.open(QuaZip::mdCreate))
        return {};
    QByteArray block(kMiB, Qt::Uninitialized);
    for (int entry = 0; entry < 4; ++entry) {
        QuaZipFile out(&zip);
        QuaZipNewInfo info(QStringLiteral("data/part%1.bin").arg(entry));
        // Compression method 0 stores the bytes as they are, so the archive stays about 200 MiB.
        if (!out.open(QIODevice::WriteOnly, info, nullptr, 0, 0 /* stored */))
            return {};
        for (int i = 0; i < 50; ++i) {
            // fillRange writes block.size() / 4 = 262144 random 32-bit words, refreshing the whole
            // 1 MiB block before each write.
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
            out.write(block);
        }
        out.close();
    }
    zip.close();
    // The hash is taken over the finished archive file through the QIODevice overload, reading
    // from the file instead of from a copy in memory.
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&f);
    return hash.result().toHex();
}

// Reads one field of /proc/self/status in kB. For a line such as "VmRSS:   12345 kB", the text
// after the key is trimmed to "12345 kB" and its first word gives 12345. Returns -1 when the file
// or the key is missing.
qint64 procStatusKb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// When the file cannot be opened nothing is reset, and the later VmHWM reading may include peaks
// from setting up the archive.
void resetPeakMemory()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}
}

static void BM_Download200MB(benchmark::State& state)
{
    TestProgramFolder folder(false);
    QTemporaryDir store;
    const QString archive = store.path() + QStringLiteral("/brelvantix.zip");
    const QByteArray sha = writeArchive(archive);
    if (sha.isEmpty()) {
        state.SkipWithError("cannot write the archive");
        return;
    }
    LocalFileServer server;
    server.publishUpdate(QStringLiteral("60000.0.0.0"), archive);
    {
        // Points the updater of the test program folder at the local server. The block ends this
        // IniFile before the loop opens the file again.
        IniFile ini(pnApp + fnIniFile);
        ini.WriteString(cAppIniSection, TUpdater::cAppIniEntryUpdateURL, server.url());
        ini.UpdateFile();
    }

    double seconds = 0;
    double growthMB = 0;
    for (auto _ : state) {
        // Clearing the unpacked folder and the recorded downloaded version is kept out of the
        // timing. It makes each iteration download and unpack afresh.
        state.PauseTiming();
        QDir(pnZip).removeRecursively();
        IniFile ini(pnApp + fnIniFile);
        ini.DeleteKey(cAppIniSection, cAppIniEntryVersionDownload);
        ini.UpdateFile();
        TUpdater updater;
        if (!updater.CheckForUpdate() || !updater.DownloadNecessary()) {
            state.SkipWithError(qPrintable(QStringLiteral("check failed: ") + updater.LastError()));
            return;
        }
        // The spy exists before the download starts, so the end signal cannot be missed; its
        // second argument tells whether the update is possible.
        QSignalSpy ended(&updater, &UpdateSource::OnUpdatePossible);
        // The resident size before the reset is the baseline: a VmHWM of 150000 kB against a VmRSS
        // of 100000 kB gives 48.8 MB, under the 64 MB goal.
        const qint64 rssBefore = procStatusKb("VmRSS:");
        resetPeakMemory();
        state.ResumeTiming();

        QElapsedTimer clock;
        clock.start();
        updater.DownloadNewVersion();
        // Waits up to 60 s for the end signal; on timeout the spy stays empty and the check below
        // reports a failed download.
        ended.wait(60000);
        seconds = clock.elapsed() / 1000.0;

        state.PauseTiming();
        growthMB = (procStatusKb("VmHWM:") - rssBefore) / 1024.0;
        if (ended.isEmpty() || !ended.at(0).at(1).toBool()) {
            state.SkipWithError(qPrintable(QStringLiteral("download failed: ") + updater.LastError()));
            return;
        }
        // part3.bin is the last entry written, so its full 50 MiB shows that unpacking reached the
        // end.
        if (QFileInfo(pnZip + QStringLiteral("data/part3.bin")).size() != 50 * kMiB) {
            state.SkipWithError("unpacked files incomplete");
            return;
        }
        state.ResumeTiming();
    }
    state.counters["seconds"] = seconds;
    state.counters["peak_growth_MB"] = growthMB;
    state.counters["MB_per_s"] = 200.0 / seconds;
    if (seconds >= 10.0 || growthMB >= 64.0)
        state.SkipWithError("over the goal: 10 s and 64 MB");
}
// A single iteration, so the counters hold the values of that one run.
BENCHMARK(BM_Download200MB)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BX_QT_BENCHMARK_MAIN();
