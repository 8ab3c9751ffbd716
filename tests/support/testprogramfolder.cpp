/*
 * Builds a throwaway program folder for each test. The data source is copied once per process into
 * a cached temporary directory, and each TestProgramFolder then copies that cache into its own
 * QTemporaryDir and points the folder globals at a fake executable there. openDatabase and
 * closeDatabase manage a data module owned by the folder and mirrored in the global dmBrelvantix.
 * The destructor closes it, so the global never points at a module that is already destroyed.
 */
#include "testprogramfolder.h"

#include "core/constants.h"
#include "core/dmbrelvantix.h"

#include <QHash>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// Copies a folder tree, files and empty folders, leaving out the .gitkeep
// files that hold empty folders in the repository. The files are written
// without a sync to disk (std::filesystem copies in the kernel).
bool copyTree(const fs::path& from, const fs::path& to, std::error_code& error)
{
    // The target is created before iterating, so an empty source still gives an empty folder.
    fs::create_directories(to, error);
    if (error)
        return false;
    for (auto it = fs::recursive_directory_iterator(from, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        // Maps each entry to the same relative place, e.g. from/a/b.txt to to/a/b.txt. A directory
        // is yielded before its contents, so a file's parent already exists when the file is
        // copied.
        const fs::path target = to / fs::relative(it->path(), from, error);
        if (error)
            return false;
        if (it->is_directory())
            fs::create_directories(target, error);
        else if (it->path().filename() != ".gitkeep")
            fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, error);
        if (error)
            return false;
    }
    return !error;
}

// This program's copy of `source`, made on first use; empty when it failed.
QString dataCopy(const QString& source)
{
    // QTemporaryDir cannot be copied, so the hash holds it through shared_ptr. A failed copy is
    // never inserted: its directory is removed on return, and the next call tries again.
    static QHash<QString, std::shared_ptr<QTemporaryDir>> copies; // removed when the program ends
    auto it = copies.find(source);
    if (it == copies.end()) {
        auto dir = std::make_shared<QTemporaryDir>();
        std::error_code error;
        if (!dir->isValid() || !copyTree(fs::path(source.toStdString()), fs::path(dir->path().toStdString()), error)) {
            qWarning("cannot copy %s: %s", qPrintable(source), error.message().c_str());
            return QString();
        }
        it = copies.insert(source, dir);
    }
    return it.value()->path();
}
}

QString TestProgramFolder::dataSource()
{
    // The environment variable, when set, wins over the path compiled in as the BX_DATA_SRC macro.
    return qEnvironmentVariableIsSet("BX_DATA_SRC") ? qEnvironmentVariable("BX_DATA_SRC") : QStringLiteral(BX_DATA_SRC);
}

TestProgramFolder::TestProgramFolder(bool copyData)
{
    m_valid = m_dir.isValid();
    if (m_valid && copyData) {
        const QString data = dataCopy(dataSource());
        std::error_code error;
        // The comma expression runs the copy first and then tests its error. A recursive copy of a
        // directory into an existing one puts the cached copy's contents, not the folder itself,
        // into m_dir.
        m_valid = !data.isEmpty()
                  && (fs::copy(data.toStdString(), m_dir.path().toStdString(), fs::copy_options::recursive, error), !error);
        if (error)
            qWarning("cannot copy the program folder: %s", error.message().c_str());
    }
    // Runs even for an invalid or data-less folder, so the directory globals point here in every
    // case.
    SetDirectoryNames(executable());
}

TestProgramFolder::~TestProgramFolder()
{
    closeDatabase();
}

QString TestProgramFolder::path() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString TestProgramFolder::executable() const
{
    return path() + QStringLiteral("brelvantix");
}

TdmBrelvantix* TestProgramFolder::openDatabase()
{
    // An earlier module is destroyed first, so each folder holds at most one open module.
    closeDatabase();
    m_dm = std::make_unique<TdmBrelvantix>(pnDatabase + fnDatabase, nullptr);
    dmBrelvantix = m_dm.get();
    return m_dm.get();
}

void TestProgramFolder::closeDatabase()
{
    // The global is cleared only when it is this folder's module, so closing one folder leaves a
    // module set by another untouched.
    if (dmBrelvantix == m_dm.get())
        dmBrelvantix = nullptr;
    m_dm.reset();
}
