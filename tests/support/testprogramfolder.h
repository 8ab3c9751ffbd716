#pragma once
// A temporary program folder laid out like an installation: a copy of data/
// beside a fake executable path, with the folder globals pointing into it.
//
// data/ is read once per test program, into a copy of its own that lives until
// the program ends; each folder is then copied from that one. The copies are
// plain files, never links, and are not synced to disk: a test may change,
// replace or remove any file of its folder, and neither another folder nor
// data/ sees it.
#include <QString>
#include <QTemporaryDir>
#include <memory>

class TdmBrelvantix;

class TestProgramFolder {
public:
    // copyData=false gives an empty folder (only the executable path is set).
    explicit TestProgramFolder(bool copyData = true);
    ~TestProgramFolder();

    QString path() const; // ends with '/'
    QString executable() const;
    // False when the folder or its copy of data/ could not be made.
    bool isValid() const { return m_valid; }

    // The data/ this folder was copied from (BX_DATA_SRC).
    static QString dataSource();

    // A fresh data module on DataBase/brelvantix.sqlite of this folder (created
    // when missing); also set as the global dmBrelvantix.
    TdmBrelvantix* openDatabase();
    void closeDatabase();

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
    std::unique_ptr<TdmBrelvantix> m_dm;
};
