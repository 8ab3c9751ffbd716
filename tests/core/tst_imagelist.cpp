// The shared image list: every index the program uses has a picture in the
// shipped Icons folder; an index outside the list and a folder without pictures give empty icons.
#include "core/constants.h"
#include "core/imagelist.h"
#include "support/testprogramfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QtTest>

class TestImageList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyUsedIndexHasAnIcon()
    {
        // Every place of the list has its picture, for the windows that come.
        QCOMPARE(int(ImageList::UsedIndexes.size()), ImageList::Count);
        TestProgramFolder folder;
        for (const int index : ImageList::UsedIndexes) {
            const QIcon icon = ImageList::icon(index);
            QVERIFY2(!icon.isNull(), qPrintable(ImageList::fileName(index)));
            for (const int side : {16, 32}) {
                const QPixmap p = icon.pixmap(side, side);
                QVERIFY(!p.isNull());
                QCOMPARE(p.size(), QSize(side, side));
            }
        }
    }

    void onlyUsedIndexesHavePictures()
    {
        // A picture without a user is a mistake in the Icons folder (or in the index table).
        TestProgramFolder folder;
        const QStringList files = QDir(pnApp + QStringLiteral("Icons")).entryList({QStringLiteral("*.png")}, QDir::Files);
        QCOMPARE(files.size(), int(ImageList::UsedIndexes.size()));
        for (const int index : ImageList::UsedIndexes)
            QVERIFY(files.contains(QFileInfo(ImageList::fileName(index)).fileName()));
    }

    void unknownIndexGivesEmptyIcon_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("negative") << -1;
        QTest::newRow("past the end") << ImageList::Count;
    }
    void unknownIndexGivesEmptyIcon()
    {
        QFETCH(int, index);
        TestProgramFolder folder;
        QVERIFY(ImageList::icon(index).isNull());
    }

    void picturesComeFromTheCurrentProgramFolder()
    {
        {
            TestProgramFolder folder;
            QVERIFY(!ImageList::icon(33).isNull());
        }
        TestProgramFolder empty(false);
        QVERIFY(ImageList::icon(33).isNull());
    }
};

QTEST_MAIN(TestImageList)
#include "tst_imagelist.moc"
