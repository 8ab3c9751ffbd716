// The shared image list: every name of the list has its picture in the
// shipped Icons folder, at its own fixed place; a value outside the list and a
// folder without pictures give empty icons.
#include "core/constants.h"
#include "core/imagelist.h"
#include "support/testprogramfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QSet>
#include <QtTest>
#include <memory>

namespace {
// Each name with the place of its picture in the list: the places are part of
// the shipped Icons folder and do not move.
struct NamedPlace {
    const char* row;
    Icon name;
    int place;
};
constexpr NamedPlace kPlaces[] = {
    {"exit", Icon::Exit, 0},
    {"reset", Icon::Reset, 1},
    {"undo", Icon::Undo, 2},
    {"search", Icon::Search, 3},
    {"copy", Icon::Copy, 4},
    {"new", Icon::New, 5},
    {"chips", Icon::Chips, 6},
    {"print", Icon::Print, 7},
    {"manual", Icon::Manual, 8},
    {"about", Icon::About, 9},
    {"series", Icon::Series, 10},
    {"start clock", Icon::StartClock, 11},
    {"options", Icon::Options, 12},
    {"mails", Icon::Mails, 13},
    {"settings", Icon::Settings, 14},
    {"load file", Icon::LoadFile, 15},
    {"export", Icon::Export, 16},
    {"open", Icon::Open, 17},
    {"preset", Icon::Preset, 18},
    {"start game", Icon::StartGame, 19},
    {"stop game", Icon::StopGame, 20},
    {"save", Icon::Save, 21},
    {"save as", Icon::SaveAs, 22},
    {"clear search", Icon::ClearSearch, 23},
    {"delete", Icon::Delete, 24},
    {"remove", Icon::Remove, 25},
    {"insert", Icon::Insert, 26},
    {"players", Icon::Players, 27},
    {"player out", Icon::PlayerOut, 28},
    {"bonus points", Icon::BonusPoints, 29},
    {"table balancing", Icon::TableBalancing, 30},
    {"seating", Icon::Seating, 31},
    {"dealers", Icon::Dealers, 32},
    {"ok", Icon::Ok, 33},
    {"cancel", Icon::Cancel, 34},
    {"reports", Icon::Reports, 35},
    {"information", Icon::Information, 36},
    {"edit", Icon::Edit, 37},
    {"move up", Icon::MoveUp, 38},
    {"move down", Icon::MoveDown, 39},
    {"level back", Icon::LevelBack, 40},
    {"level on", Icon::LevelOn, 41},
    {"first", Icon::First, 42},
    {"last", Icon::Last, 43},
    {"web server", Icon::WebServer, 44},
    {"language", Icon::Language, 45},
    {"sounds", Icon::Sounds, 46},
    {"logos", Icon::Logos, 47},
    {"reply", Icon::Reply, 48},
    {"fetch mails", Icon::FetchMails, 49},
    {"update", Icon::Update, 50},
    {"mix seats", Icon::MixSeats, 51},
    {"locked", Icon::Locked, 52},
    {"warning", Icon::Warning, 53},
    {"error", Icon::Error, 54},
    {"colours", Icon::Colours, 55},
    {"full screen", Icon::FullScreen, 56},
};

QImage comparable(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
}

class TestImageList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyNameHasAnIcon()
    {
        // Every place of the list has its picture, for the windows that come.
        QCOMPARE(int(ImageList::All.size()), ImageList::Count);
        TestProgramFolder folder;
        for (const Icon name : ImageList::All) {
            const QIcon icon = ImageList::icon(name);
            QVERIFY2(!icon.isNull(), qPrintable(ImageList::fileName(name)));
            for (const int side : {16, 32}) {
                const QPixmap p = icon.pixmap(side, side);
                QVERIFY(!p.isNull());
                QCOMPARE(p.size(), QSize(side, side));
            }
        }
    }

    void everyPictureHasAName()
    {
        // A picture without a name is a mistake in the Icons folder (or in the list of names).
        TestProgramFolder folder;
        const QStringList files = QDir(pnApp + QStringLiteral("Icons")).entryList({QStringLiteral("*.png")}, QDir::Files);
        QCOMPARE(files.size(), int(ImageList::All.size()));
        for (const Icon name : ImageList::All)
            QVERIFY(files.contains(QFileInfo(ImageList::fileName(name)).fileName()));
    }

    void everyPlaceHasExactlyOneName()
    {
        // No two names share a picture, and no place of the list is left without a name.
        QCOMPARE(int(std::size(kPlaces)), ImageList::Count);
        QSet<int> places;
        for (const NamedPlace& p : kPlaces) {
            QVERIFY2(p.place >= 0 && p.place < ImageList::Count, p.row);
            QVERIFY2(!places.contains(p.place), p.row);
            places.insert(p.place);
        }
        for (int i = 0; i < ImageList::Count; ++i)
            QCOMPARE(static_cast<int>(ImageList::All[i]), i);
    }

    void eachNameShowsItsPicture_data()
    {
        QTest::addColumn<Icon>("name");
        QTest::addColumn<int>("place");
        for (const NamedPlace& p : kPlaces)
            QTest::newRow(p.row) << p.name << p.place;
    }
    void eachNameShowsItsPicture()
    {
        QFETCH(Icon, name);
        QFETCH(int, place);
        QCOMPARE(static_cast<int>(name), place);
        // One copy of the shipped folder serves all rows; other cases point the
        // folder globals elsewhere, so they are set again here.
        if (!m_shipped)
            m_shipped = std::make_unique<TestProgramFolder>();
        SetDirectoryNames(m_shipped->executable());
        const QString file = pnApp + QStringLiteral("Icons/%1.png").arg(place, 2, 10, QLatin1Char('0'));
        QCOMPARE(ImageList::fileName(name), file);
        const QImage picture(file);
        QVERIFY2(!picture.isNull(), qPrintable(file));
        const QIcon icon = ImageList::icon(name);
        QVERIFY(!icon.isNull());
        QCOMPARE(comparable(icon.pixmap(picture.size()).toImage()), comparable(picture));
    }

    void valueOutsideTheListGivesEmptyIcon_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("negative") << -1;
        QTest::newRow("past the end") << ImageList::Count;
    }
    void valueOutsideTheListGivesEmptyIcon()
    {
        QFETCH(int, index);
        TestProgramFolder folder;
        QVERIFY(ImageList::icon(static_cast<Icon>(index)).isNull());
    }

    void picturesComeFromTheCurrentProgramFolder()
    {
        {
            TestProgramFolder folder;
            QVERIFY(!ImageList::icon(Icon::Ok).isNull());
        }
        TestProgramFolder empty(false);
        QVERIFY(ImageList::icon(Icon::Ok).isNull());
    }

private:
    std::unique_ptr<TestProgramFolder> m_shipped;
};

QTEST_MAIN(TestImageList)
#include "tst_imagelist.moc"
