/*
 * Opens the test folder's database and writes an INI file whose web port is 0; the fixture is
 * valid only if that file was opened and written, and its destructor deletes the global frmMain
 * and clears the pointer.
 */
#include "mainwindowfixture.h"

#include "app/frmmain.h"
#include "core/constants.h"

#include <QFile>

MainWindowFixture::MainWindowFixture()
{
    m_folder.openDatabase();
    QFile ini(pnApp + fnIniFile);
    m_valid = ini.open(QIODevice::WriteOnly) && ini.write("[Web-Server]\nPort=0\n") > 0;
}

MainWindowFixture::~MainWindowFixture()
{
    delete frmMain;
    frmMain = nullptr;
}
