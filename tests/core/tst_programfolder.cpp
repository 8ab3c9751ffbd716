// The program folder of the tests: each folder holds data/ as it is, whatever
// an earlier folder did to its files, and data/ itself is never written.
#include "core/constants.h"
#include "support/testprogramfolder.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QMap>
#include <QSaveFile>
#include <QtTest>

#include <sys/stat.h>

namespace {
// Every file below `root` (but the .gitkeep placeholders) with the SHA-256 of
// its content, and every folder with "dir".
QMap<QString, QByteArray> tree(const QString& root)
{
    QMap<QString, QByteArray> out;
    const QDir base(root);
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        const QString rel = base.relativeFilePath(p);
        if (it.fileInfo().isDir()) {
            out.insert(rel, "dir");
        } else if (it.fileName() != QLatin1String(".gitkeep")) {
            QFile f(p);
            if (!f.open(QIODevice::ReadOnly))
                out.insert(rel, "unreadable");
            else
                out.insert(rel, QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
        }
    }
    return out;
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The files a test changes in its folder: in place, removed, replaced, added.
const QStringList cChanged = {"Reports/Result.lrf", "html/index.html", "Sounds/BX-Sound_3.wav",
                              "Languages/brelvantix-core.en.po"};
const QString cRemoved = QStringLiteral("Reports/Ranking.lrf");
const QStringList cAdded = {"Languages/brelvantix-test.de.po", "html/img/test.png", "DataBase/brelvantix.sqlite"};

// Changes every kind of shipped file in `folder` the ways the tests do.
bool changeShippedFiles(const QString& folder)
{
    bool ok = true;
    for (const QString& rel : cChanged.mid(0, 2))
        ok = ok && writeFile(folder + rel, "changed in place"); // the same file, truncated and written
    QSaveFile replaced(folder + cChanged.at(2)); // a new file renamed over the old one
    ok = ok && replaced.open(QIODevice::WriteOnly) && replaced.write("replaced") > 0 && replaced.commit();
    QFile appended(folder + cChanged.at(3));
    ok = ok && appended.open(QIODevice::Append) && appended.write("\nmsgid \"x\"\nmsgstr \"y\"\n") > 0;
    appended.close();
    ok = ok && QFile::remove(folder + cRemoved);
    for (const QString& rel : cAdded)
        ok = ok && writeFile(folder + rel, "added");
    return ok;
}
}

class TestProgramFolderFixture : public QObject {
    Q_OBJECT

    QMap<QString, QByteArray> m_data; // data/ when the program started

private Q_SLOTS:
    void initTestCase()
    {
        m_data = tree(TestProgramFolder::dataSource());
        for (const QString& rel : cChanged + QStringList{cRemoved})
            QVERIFY2(m_data.contains(rel), qPrintable(rel + " is not in data/"));
        for (const QString& rel : cAdded)
            QVERIFY(!m_data.contains(rel));
    }

    void folderIsACopyOfData()
    {
        TestProgramFolder folder;
        QVERIFY(folder.isValid());
        QCOMPARE(pnApp, folder.path());
        QCOMPARE(tree(folder.path()), m_data);
        // Files of their own, not links to another copy.
        struct stat st;
        QCOMPARE(lstat(QFile::encodeName(folder.path() + cChanged.first()).constData(), &st), 0);
        QVERIFY(S_ISREG(st.st_mode));
        QCOMPARE(int(st.st_nlink), 1);
    }

    void emptyFolderHasNoData()
    {
        TestProgramFolder folder(false);
        QVERIFY(folder.isValid());
        QVERIFY(QDir(folder.path()).isEmpty());
        QCOMPARE(pnApp, folder.path());
    }

    // Two folders at once: what one changes the other does not see.
    void foldersAreIndependent()
    {
        TestProgramFolder changed;
        TestProgramFolder other;
        QVERIFY(changeShippedFiles(changed.path()));
        QCOMPARE(readFile(changed.path() + cChanged.first()), QByteArray("changed in place"));
        QCOMPARE(tree(other.path()), m_data);
    }

    // This case changes its folder; the next one must not see it.
    void aCaseChangesItsFolder()
    {
        TestProgramFolder folder;
        QVERIFY(changeShippedFiles(folder.path()));
        QVERIFY(tree(folder.path()) != m_data);
    }
    void theNextCaseSeesData()
    {
        TestProgramFolder folder;
        QCOMPARE(tree(folder.path()), m_data);
    }

    void dataIsNeverWritten()
    {
        QCOMPARE(tree(TestProgramFolder::dataSource()), m_data);
    }
};

QTEST_GUILESS_MAIN(TestProgramFolderFixture)
#include "tst_programfolder.moc"
