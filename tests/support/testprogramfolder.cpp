#include "testprogramfolder.h"

#include "core/constants.h"
#include "core/dmbrelvantix.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

bool copyTree(const QString& from, const QString& to)
{
    QDir src(from);
    if (!src.exists())
        return false;
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        const QString rel = src.relativeFilePath(p);
        const QString target = to + QLatin1Char('/') + rel;
        if (QFileInfo(p).isDir()) {
            QDir().mkpath(target);
        } else if (!rel.endsWith(QLatin1String(".gitkeep"))) {
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::remove(target);
            if (!QFile::copy(p, target))
                return false;
        }
    }
    return true;
}

TestProgramFolder::TestProgramFolder(bool copyData)
{
    const QString dataSrc = qEnvironmentVariableIsSet("BX_DATA_SRC") ? qEnvironmentVariable("BX_DATA_SRC")
                                                                       : QStringLiteral(BX_DATA_SRC);
    if (copyData)
        copyTree(dataSrc, m_dir.path());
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
    closeDatabase();
    m_dm = std::make_unique<TdmBrelvantix>(pnDatabase + fnDatabase, nullptr);
    dmBrelvantix = m_dm.get();
    return m_dm.get();
}

void TestProgramFolder::closeDatabase()
{
    if (dmBrelvantix == m_dm.get())
        dmBrelvantix = nullptr;
    m_dm.reset();
}
