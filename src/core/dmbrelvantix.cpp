#include "dmbrelvantix.h"

#include "constants.h"
#include "databasecheck.h"
#include "msgdialog.h"
#include "pasformat.h"
#include "rscore.h"
#include "schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

TdmBrelvantix* dmBrelvantix = nullptr;

namespace {
void showError(const QString& text)
{
    MsgDialog(QStringLiteral("Brelvantix"), QStringLiteral("Fehler: ") + text, mtError, {mbOK});
}
}

TdmBrelvantix::TdmBrelvantix(QObject* owner) : TdmBrelvantix(pnDatabase + fnDatabase, owner) {}

TdmBrelvantix::TdmBrelvantix(const QString& databaseFile, QObject* owner)
    : QObject(owner), m_db(QStringLiteral("brelvantix-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      m_file(databaseFile)
{
    DataModuleCreate();
}

TdmBrelvantix::~TdmBrelvantix()
{
    if (dmBrelvantix == this)
        dmBrelvantix = nullptr;
}

void TdmBrelvantix::DataModuleCreate()
{
    // A file of zero bytes holds nothing: it is given the tables and first-run
    // rows like a missing one.
    if (!DatabaseExist(m_file) || QFileInfo(m_file).size() == 0)
        CreateDatabase();
    ConnectDatabase();
}

bool TdmBrelvantix::DatabaseExist(const QString& Dateipfad)
{
    try {
        return QFileInfo(Dateipfad).isFile();
    } catch (...) {
        return false;
    }
}

bool TdmBrelvantix::CreateDatabase()
{
    // Works on a connection of its own; one transaction for the whole file, and
    // on any error the half-made file is removed (or, when it was an empty file
    // before, emptied again) so the next start is clean.
    const bool existedBefore = QFileInfo::exists(m_file);
    const bool emptyBefore = existedBefore && QFileInfo(m_file).size() == 0;
    QString error;
    try {
        BuildDatabaseFile(m_file);
    } catch (const DbError& e) {
        error = e.text();
    }
    if (error.isEmpty())
        return true;
    if (!existedBefore)
        QFile::remove(m_file);
    else if (emptyBefore)
        QFile::resize(m_file, 0);
    showError(error);
    return false;
}

void TdmBrelvantix::BuildDatabaseFile(const QString& file)
{
    Db creator(QStringLiteral("brelvantix-create-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    creator.open(file);
    creator.beforeExec = createStatementHook;
    {
        Transaction tx(creator);
        for (const QString& sql : Schema::createStatements())
            creator.exec(sql);
        Schema::insertFirstRunContent(creator);
        tx.commit();
    }
    for (const QString& sql : Schema::indexStatements())
        creator.exec(sql);
}

bool TdmBrelvantix::ConnectDatabase()
{
    try {
        // Never create an empty file here: only CreateDatabase makes a new one.
        if (!QFileInfo(m_file).isFile())
            throw DbError(QStringLiteral("unable to open database file: ") + m_file);
        // The file is read before anything is written into it: a damaged file or
        // one of another program is named to the user, kept as it is and left
        // unconnected, so nothing the user does can write into it.
        const DatabaseCheck check = DatabaseCheck::Run(m_file);
        if (!check.sound()) {
            m_db.close();
            MsgDialog(QStringLiteral("Brelvantix"), check.Message(m_file), mtError, {mbOK});
            return false;
        }
        m_db.open(m_file);
        // A file the program may only read is read all the same; the director
        // learns now, not from the first change that fails.
        if (m_db.readOnly())
            MsgDialog(QStringLiteral("Brelvantix"), pasFormat(rsErrDatabaseReadOnly, {m_file}), mtWarning, {mbOK});
        for (const QString& sql : Schema::indexStatements()) {
            try {
                m_db.exec(sql);
            } catch (const DbError&) {
                // The indexes only speed up reads: a file that cannot take them
                // (read-only) is still used.
            }
        }
        return true;
    } catch (const DbError& e) {
        m_db.close();
        showError(e.text());
        return false;
    }
}

void TdmBrelvantix::DisconnectDatabase()
{
    m_db.close();
}
