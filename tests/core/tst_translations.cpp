// Every resource string in the source tree has an English translation, and
// every shipped .po file passes msgfmt's checks.
#include "core/pofile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

namespace {
// BX_SOURCE_DIR is a compile-time definition holding the root of the source tree; every path below
// is built from it.
QString sourceDir()
{
    return QStringLiteral(BX_SOURCE_DIR);
}

// name is the first macro argument; german is the joined, unescaped literal text; file is the path
// relative to the source root, used in messages and in the duplicate check.
struct Declared {
    QString name;
    QString german;
    QString file;
};

QList<Declared> declaredStrings()
{
    // BX_RESOURCESTRING(name, "text" "more text");
    static const QRegularExpression decl(QStringLiteral(R"re(BX_RESOURCESTRING\(\s*(\w+)\s*,\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\))re"));
    // The decl pattern's second group holds one or more adjacent literals separated by whitespace,
    // as C++ joins them; piece takes each literal with its quotes, so BX_RESOURCESTRING(X, "Ab"
    // "c") gives the German text "Abc".
    static const QRegularExpression piece(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QList<Declared> list;
    QDirIterator it(sourceDir() + QStringLiteral("/src"), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String("/resourcestring.h")))
            continue; // the macro's own definition and example
        QFile f(path);
        // A file that cannot be opened is skipped without failing the test.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        auto m = decl.globalMatch(text);
        while (m.hasNext()) {
            const auto match = m.next();
            QString german;
            auto p = piece.globalMatch(match.captured(2));
            while (p.hasNext())
                german += PoFile::unquote(p.next().captured(0)); // same escapes as a C++ literal
            list.append({match.captured(1), german, QDir(sourceDir()).relativeFilePath(path)});
        }
    }
    return list;
}

// Sorting gives a fixed order whatever order the directory iteration produces.
QStringList shippedPoFiles()
{
    QStringList files;
    QDirIterator it(sourceDir() + QStringLiteral("/data"), {QStringLiteral("*.po")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}
}

class TestTranslations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyResourceStringHasAnEnglishEntry()
    {
        const QList<Declared> declared = declaredStrings();
        // This guards against the pattern matching nothing, which would let the checks below pass
        // with nothing checked.
        QVERIFY2(declared.size() > 20, "no resource strings found in the source tree");

        // Entries are keyed by msgctxt, which must equal the resource string's name; if two files
        // share a context, QHash::insert keeps the last one read.
        QHash<QString, PoFile::Entry> english;
        const QStringList files = QDir(sourceDir() + QStringLiteral("/data/Languages"))
                                      .entryList({QStringLiteral("*.en.po")}, QDir::Files);
        for (const QString& name : files) {
            bool ok = false;
            const PoFile po = PoFile::fromFile(sourceDir() + QStringLiteral("/data/Languages/") + name, &ok);
            QVERIFY(ok);
            for (const PoFile::Entry& e : po.entries())
                english.insert(e.context, e);
        }

        QStringList missing, stale, duplicates;
        QHash<QString, QString> seen;
        for (const Declared& d : declared) {
            // Only declarations of one name in two different files count as duplicates; seen
            // remembers the last file, so a name repeated within one file is not reported.
            if (seen.contains(d.name) && seen.value(d.name) != d.file)
                duplicates << QStringLiteral("%1 (%2 and %3)").arg(d.name, seen.value(d.name), d.file);
            seen.insert(d.name, d.file);
            // A missing context means the string has no English entry; a msgid that differs from
            // the German text means the entry was made for another wording.
            const auto it = english.constFind(d.name);
            if (it == english.constEnd())
                missing << QStringLiteral("%1 (%2)").arg(d.name, d.file);
            else if (it->msgid != d.german)
                stale << QStringLiteral("%1: msgid \"%2\" but the German text is \"%3\"").arg(d.name, it->msgid, d.german);
        }
        QVERIFY2(duplicates.isEmpty(), qPrintable(QStringLiteral("resource strings declared twice:\n  ") + duplicates.join(QStringLiteral("\n  "))));
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("%1 resource strings have no English entry (msgctxt = name) in any "
                                           "data/Languages/*.en.po:\n  ")
                                .arg(missing.size())
                            + missing.join(QStringLiteral("\n  "))));
        QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("English entries made for another German text:\n  ")
                                             + stale.join(QStringLiteral("\n  "))));
    }

    void poFilesPassMsgfmtCheck()
    {
        // findExecutable searches PATH and gives an empty string when the tool is absent.
        const QString msgfmt = QStandardPaths::findExecutable(QStringLiteral("msgfmt"));
        QVERIFY2(!msgfmt.isEmpty(), "msgfmt not found: run scripts/install-deps (package gettext)");
        const QStringList files = shippedPoFiles();
        QVERIFY(!files.isEmpty());
        for (const QString& file : files) {
            QProcess p;
            // The compiled catalogue goes to /dev/null; only the exit code and stderr matter.
            p.start(msgfmt, {QStringLiteral("--check"), QStringLiteral("-o"), QStringLiteral("/dev/null"), file});
            // A file that takes longer than 30 seconds fails the test.
            QVERIFY(p.waitForFinished(30000));
            QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
                     qPrintable(file + QStringLiteral(": ") + QString::fromUtf8(p.readAllStandardError())));
        }
    }

    void poFilesFollowTheNamingRule()
    {
        // For example, brelvantix-core.de.po and brelvantix-core.de_AT.po match, but Core.de.po
        // and brelvantix-core.deu.po do not.
        static const QRegularExpression name(QStringLiteral(R"re(^brelvantix-[a-z]+\.[a-z]{2}(_[A-Z]{2})?\.po$)re"));
        for (const QString& file : shippedPoFiles())
            QVERIFY2(name.match(QFileInfo(file).fileName()).hasMatch(), qPrintable(file));
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
