#pragma once
// A temporary program folder laid out like an installation: a copy of data/
// beside a fake executable path, with the folder globals pointing into it.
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
    bool isValid() const { return m_dir.isValid(); }

    // A fresh data module on DataBase/brelvantix.sqlite of this folder (created
    // when missing); also set as the global dmBrelvantix.
    TdmBrelvantix* openDatabase();
    void closeDatabase();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TdmBrelvantix> m_dm;
};

// Copies a folder tree (files and empty folders).
bool copyTree(const QString& from, const QString& to);
