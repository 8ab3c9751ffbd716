// The sounds and the program icon shipped in data/: every sound the database
// offers exists, is a short 16-bit PCM WAV that the sound effect player loads,
// and no two sounds are the same; the icon is a square picture.
#include "core/constants.h"
#include "core/db.h"
#include "core/dmbrelvantix.h"
#include "support/testprogramfolder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QSoundEffect>
#include <QSqlRecord>
#include <QtEndian>
#include <QtTest>

namespace {

// Result of readWav. ok is true only when a fmt chunk and a data chunk lying wholly inside the
// file were both found, and error holds the reason otherwise. dataBytes is the data chunk's
// declared length, so it gives the sound's length in bytes.
struct WavInfo {
    bool ok = false;
    QString error;
    quint16 format = 0, channels = 0, bits = 0;
    quint32 rate = 0, dataBytes = 0;
};

// Reads the RIFF chunks of a WAV file far enough to know its sample format and length.
WavInfo readWav(const QString& path)
{
    WavInfo w;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        w.error = QStringLiteral("cannot open");
        return w;
    }
    const QByteArray b = f.readAll();
    // A RIFF WAVE file opens with 12 bytes: "RIFF", a four-byte size, then "WAVE". The size field
    // is not checked; any file shorter than this is rejected before chunk parsing starts.
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE") {
        w.error = QStringLiteral("not a RIFF WAVE file");
        return w;
    }
    bool haveFmt = false, haveData = false;
    qsizetype pos = 12;
    // Each chunk has a four-byte id, a four-byte little-endian length and then its body. The loop
    // ends once fewer than 8 bytes are left for another header.
    while (pos + 8 <= b.size()) {
        const QByteArray id = b.mid(pos, 4);
        const quint32 len = qFromLittleEndian<quint32>(b.constData() + pos + 4);
        const char* body = b.constData() + pos + 8;
        // Only the first 16 bytes of fmt are read: the format tag at 0, channels at 2, sample rate
        // at 4 and bits per sample at 14. The fields at 8 and 12 are skipped.
        if (id == "fmt " && len >= 16) {
            w.format = qFromLittleEndian<quint16>(body);
            w.channels = qFromLittleEndian<quint16>(body + 2);
            w.rate = qFromLittleEndian<quint32>(body + 4);
            w.bits = qFromLittleEndian<quint16>(body + 14);
            haveFmt = true;
        } else if (id == "data") {
            w.dataBytes = len;
            // A data chunk counts only if its whole declared body fits in the file; a later data
            // chunk overrides an earlier one.
            haveData = pos + 8 + qsizetype(len) <= b.size();
        }
        // Chunks with an odd length are followed by one pad byte. For example, len 7 moves pos on
        // by 8 + 7 + 1 = 16.
        pos += 8 + len + (len & 1);
    }
    w.ok = haveFmt && haveData;
    if (!w.ok)
        w.error = QStringLiteral("fmt or data chunk missing or truncated");
    return w;
}

} // namespace

class TestDataFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QVERIFY(m_folder.openDatabase());
        // Rows come in ID order. The count of 13 pins the number of sounds, so adding a sound to
        // the table means changing this test.
        const auto rows = dmBrelvantix->db().rows(QStringLiteral("SELECT Name, File FROM Sounds ORDER BY ID_Sound"));
        for (const QSqlRecord& r : rows)
            m_sounds.append({r.value(0).toString(), r.value(1).toString()});
        QCOMPARE(m_sounds.size(), 13);
    }

    void soundsAreShortPcmWavs()
    {
        QSet<QByteArray> digests;
        for (const auto& [name, file] : m_sounds) {
            const QString path = pnSounds + file;
            const WavInfo w = readWav(path);
            QVERIFY2(w.ok, qPrintable(name + QStringLiteral(": ") + w.error));
            QCOMPARE(w.format, quint16(1)); // PCM
            QCOMPARE(w.bits, quint16(16));
            QVERIFY(w.channels == 1 || w.channels == 2);
            QVERIFY(w.rate >= 8000);
            // Duration is bytes divided by rate × channels × 2 bytes per 16-bit sample. For
            // example, 88200 bytes at 44100 Hz stereo gives 0.5 s.
            const double seconds = double(w.dataBytes) / (w.rate * w.channels * 2);
            QVERIFY2(seconds > 0.1 && seconds <= 2.0, qPrintable(name + QStringLiteral(" lasts %1 s").arg(seconds)));

            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // The hash covers the whole file, so two entries pointing at byte-identical files fail
            // even under different file names.
            const QByteArray digest = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
            QVERIFY2(!digests.contains(digest), qPrintable(name + QStringLiteral(" is a copy of another sound")));
            digests.insert(digest);
        }
    }

    void soundEffectLoadsEverySound()
    {
        for (const auto& [name, file] : m_sounds) {
            QSoundEffect effect;
            effect.setSource(QUrl::fromLocalFile(pnSounds + file));
            // QSoundEffect loads asynchronously, so the test waits up to 5000 ms for Ready or
            // Error. A load error then fails by name rather than by timeout.
            QTRY_VERIFY2_WITH_TIMEOUT(effect.status() == QSoundEffect::Ready || effect.status() == QSoundEffect::Error,
                                      qPrintable(name), 5000);
            QVERIFY2(effect.status() == QSoundEffect::Ready, qPrintable(name + QStringLiteral(" did not load")));
        }
    }

    void programIconIsSquarePicture()
    {
        QImage icon(pnImages + fnImgBrelvantix);
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.width(), icon.height());
        QVERIFY(icon.width() >= 128);
        QVERIFY(icon.hasAlphaChannel());
    }

private:
    // m_folder must report valid before openDatabase is called on it in initTestCase.
    TestProgramFolder m_folder;
    QList<std::pair<QString, QString>> m_sounds;
};

QTEST_MAIN(TestDataFiles)
#include "tst_datafiles.moc"
