#pragma once
// What a test of the main window's wiring needs: a program folder with a
// fresh database, message boxes answered "No", and an INI file whose web port
// is 0 (a free port chosen by the system, so parallel tests never meet on the
// default port). The main window the test creates is deleted with the fixture.
#include "support/msgdialogscript.h"
#include "support/testprogramfolder.h"

class MainWindowFixture {
public:
    MainWindowFixture();
    ~MainWindowFixture(); // deletes frmMain, then the folder
    bool isValid() const { return m_valid; }
    MsgDialogScript& dialogs() { return m_dialogs; }

private:
    TestProgramFolder m_folder;
    MsgDialogScript m_dialogs{mrNo};
    bool m_valid = false;
};
