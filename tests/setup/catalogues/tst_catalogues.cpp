// The chip and logo catalogues: the windows' rules on a real database, and the
// picture import with picture files made here.
#include "core/db.h"
#include "core/dmbrelvantix.h"
#include "core/picturebox.h"
#include "setup/catalogues/cataloguestore.h"
#include "setup/catalogues/frmchips.h"
#include "setup/catalogues/frmlogos.h"
#include "setup/catalogues/pictureimport.h"
#include "support/msgdialogscript.h"
#include "support/testprogramfolder.h"

#include <QBuffer>
#include <QImageWriter>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {
// Solid red by default. With noise, a generator with a fixed seed writes random opaque pixels, so
// the picture is the same on every run and compresses badly, which makes large files. Pictures
// larger than 2 x 2 get a yellow ellipse instead.
QImage testImage(int w, int h, bool noise = false)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(200, 30, 30));
    if (noise) {
        QRandomGenerator gen(42);
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<quint32*>(img.scanLine(y));
            for (int x = 0; x < w; ++x)
                line[x] = 0xff000000u | (gen.generate() & 0xffffffu);
        }
    } else if (w > 2 && h > 2) {
        QPainter p(&img);
        p.setBrush(Qt::yellow);
        p.drawEllipse(QRect(0, 0, w - 1, h - 1));
    }
    return img;
}

// An 8-bit palette picture of bands in eight colours (compresses to a small file).
QImage paletteImage(int w, int h)
{
    // Each byte is a palette index. Squares of 500 by 500 pixels cycle through the eight colours
    // as ((x/500)+(y/500)) % 8. For example, the pixel at x 1200, y 600 gets index (2+1) % 8 = 3.
    QImage img(w, h, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (int i = 0; i < 8; ++i)
        colours << qRgb(30 * i, 255 - 30 * i, (70 * i) & 0xff);
    img.setColorTable(colours);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; x += 500)
            std::memset(img.scanLine(y) + x, ((x / 500) + (y / 500)) % 8, std::min(500, w - x));
    return img;
}

// Encodes into a byte array in memory. A quality of -1 leaves the writer's default, so callers can
// make a second, different encoding of the same picture.
QByteArray encode(const QImage& img, const char* format, int quality = -1)
{
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    QImageWriter w(&b, format);
    if (quality >= 0)
        w.setQuality(quality);
    w.write(img);
    return out;
}

// A GIF of 2 x 2 pixels (Qt reads GIF but cannot write it).
QByteArray tinyGif()
{
    return QByteArray::fromBase64("R0lGODlhAgACAPABAP8AAP///yH5BAAAAAAALAAAAAACAAIAAAIChF8AOw==");
}
}

class TestCatalogues : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProgramFolder> m_folder;
    Db* m_db = nullptr;
    QTemporaryDir m_files;

    // Opens the file write-only, replacing any earlier file of that name, so tests can reuse one
    // file name.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_files.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    static bool chips(const QString& kind) { return kind == QLatin1String("chips"); }
    // The window is shown before it is returned, because several tests check isVisible() after
    // closing or a failed close.
    std::unique_ptr<CatalogueWindow> window(const QString& kind)
    {
        std::unique_ptr<CatalogueWindow> w;
        if (chips(kind))
            w = std::make_unique<TfrmChips>();
        else
            w = std::make_unique<TfrmLogos>();
        w->show();
        return w;
    }
    const CatalogueKind& kindOf(const QString& kind) { return chips(kind) ? CatalogueKind::Chips() : CatalogueKind::Logos(); }
    QString table(const QString& kind) { return chips(kind) ? QStringLiteral("Chips") : QStringLiteral("Logos"); }
    // Reads the value column of the kind's table sorted ascending. A stored NULL is listed as the
    // text NULL, so a row saved before it has a value shows up.
    QStringList values(const QString& kind)
    {
        QStringList out;
        for (const auto& r : m_db->rows(QStringLiteral("SELECT %1 FROM %2 ORDER BY 1")
                                            .arg(kindOf(kind).valueColumn, table(kind))))
            out << (r.isNull(0) ? QStringLiteral("NULL") : r.value(0).toString());
        return out;
    }
    // Inserts through CatalogueStore and returns the new row's id, without going through a window.
    int add(const QString& kind, const QVariant& value)
    {
        return CatalogueStore(*m_db, kindOf(kind)).Insert(value);
    }
    // Lists column 1 of the window's grid, which is where the tests type each row's value.
    static QStringList listed(CatalogueWindow& w)
    {
        QStringList out;
        for (int r = 0; r < w.sgItems->rowCount(); ++r)
            out << w.sgItems->item(r, 1)->text();
        return out;
    }
    // Sets the cell text directly, which stands in for typing into the grid.
    static void type(CatalogueWindow& w, int row, const QString& text) { w.sgItems->item(row, 1)->setText(text); }

private Q_SLOTS:
    // Called before each test function and each of its data rows, so every case starts on an empty
    // database.
    void init()
    {
        m_folder = std::make_unique<TestProgramFolder>();
        m_db = &m_folder->openDatabase()->db();
    }
    void cleanup()
    {
        m_db = nullptr;
        m_folder.reset();
    }

    void kinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("third");
        // Within each kind the three values are in ascending order, which the sorting test relies
        // on.
        QTest::newRow("chips") << "chips" << "100" << "250" << "500";
        QTest::newRow("logos") << "logos" << "Alpha" << "Berg" << "Club";
    }

    void insertAndClose_data() { kinds_data(); }
    // A new row is marked csNotSaved until it is written. Nothing reaches the table while the
    // window is open, and OK both saves and hides the window.
    void insertAndClose()
    {
        QFETCH(QString, kind);
        QFETCH(QString, second);
        MsgDialogScript dialogs;
        auto w = window(kind);
        w->bbnInsertRowClick();
        QCOMPARE(w->sgItems->item(0, 0)->text(), csNotSaved);
        type(*w, 0, second);
        QCOMPARE(values(kind), QStringList()); // nothing is written before closing
        w->bbnOk->click();
        QVERIFY(!w->isVisible());
        QCOMPARE(values(kind), QStringList{second});
        w->show();
        QCOMPARE(listed(*w), QStringList{second});
        // After the window is reopened, the row is read back from the table and has a real id.
        QVERIFY(w->RowId(0) > 0);
        QVERIFY(dialogs.requests().isEmpty());
    }

    void emptyRowDropped_data() { kinds_data(); }
    void emptyRowDropped()
    {
        QFETCH(QString, kind);
        auto w = window(kind);
        w->bbnInsertRowClick();
        // Closing with reject() also saves, and a row that was left empty is not written.
        w->reject(); // Escape closes and saves as well
        QVERIFY(!w->isVisible());
        QCOMPARE(values(kind), QStringList());
    }

    void pictureBeforeValue_data() { kinds_data(); }
    void pictureBeforeValue()
    {
        QFETCH(QString, kind);
        QFETCH(QString, first);
        MsgDialogScript dialogs;
        const QString png = writeFile(QStringLiteral("p.png"), encode(testImage(40, 30), "png"));
        auto w = window(kind);
        // Replaces the file dialog with a lambda that returns the prepared path.
        w->ChoosePictureFile = [png] { return png; };
        w->bbnInsertRowClick();
        // Choosing a picture for a row that is still unsaved writes that row at once, with a NULL
        // value, so the picture has an id to be stored under.
        w->ChangeImage();
        QVERIFY(dialogs.requests().isEmpty());
        const int id = w->RowId(0);
        QVERIFY(id > 0); // stored at once, without value
        QCOMPARE(values(kind), QStringList{QStringLiteral("NULL")});
        QVERIFY(!w->imgItem->isEmpty());
        type(*w, 0, first); // written when its editing ends
        QCOMPARE(values(kind), QStringList{first});
        QVERIFY(!CatalogueStore(*m_db, kindOf(kind)).Picture(id).isEmpty());
        w->accept();
        QCOMPARE(values(kind), QStringList{first});
    }

    void headerClickSavesAndSorts_data() { kinds_data(); }
    // A header click saves pending rows first, and the empty inserted row is dropped. The first
    // click on column 1 lists descending, the second ascending. A click on column 0 keeps the
    // current order.
    void headerClickSavesAndSorts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, third);
        add(kind, first);
        add(kind, third);
        auto w = window(kind);
        QCOMPARE(listed(*w), (QStringList{first, third}));
        w->bbnInsertRowClick();
        type(*w, w->CurrentRow(), second);
        w->bbnInsertRowClick(); // left empty: dropped
        w->HeaderClick(1);
        QCOMPARE(values(kind), (QStringList{first, second, third}));
        QCOMPARE(listed(*w), (QStringList{third, second, first}));
        w->HeaderClick(1);
        QCOMPARE(listed(*w), (QStringList{first, second, third}));
        w->HeaderClick(0); // another column keeps the order
        QCOMPARE(listed(*w), (QStringList{first, second, third}));
    }

    void deleteRemovesLinks_data() { kinds_data(); }
    void deleteRemovesLinks()
    {
        QFETCH(QString, kind);
        QFETCH(QString, first);
        QFETCH(QString, second);
        const CatalogueKind& k = kindOf(kind);
        const int used = add(kind, first);
        const int other = add(kind, second);
        // Links the first entry to games 1 and 2 and the second entry to game 1. The links()
        // lambda joins each link as id:game, so the whole link table can be compared as one
        // string.
        const QString link = QStringLiteral("INSERT INTO %1 (%2, ID_Game) VALUES (?, ?)").arg(k.linkTable, k.idColumn);
        m_db->exec(link, {used, 1});
        m_db->exec(link, {used, 2});
        m_db->exec(link, {other, 1});
        const auto links = [&] {
            return m_db->value(QStringLiteral("SELECT group_concat(%1 || ':' || ID_Game) FROM %2").arg(k.idColumn, k.linkTable))
                .toString();
        };
        const QString before = links();
        auto w = window(kind);
        // No, and closing the box, keep everything.
        for (int answer : {int(mrNo), int(mrCancel), int(mrNone)}) {
            MsgDialogScript dialogs(answer);
            w->sgItems->setCurrentCell(0, 1);
            w->bbnDeleteRowClick();
            QCOMPARE(dialogs.requests().size(), 1);
            QCOMPARE(w->sgItems->rowCount(), 2);
            QCOMPARE(links(), before);
        }
        MsgDialogScript dialogs(mrYes);
        w->sgItems->setCurrentCell(0, 1);
        w->bbnDeleteRowClick();
        const MsgDialogRequest& q = dialogs.requests().at(0);
        QCOMPARE(q.caption, chips(kind) ? QStringLiteral("Chip-Bild löschen") : QStringLiteral("Logo-Bild löschen"));
        QCOMPARE(q.text, QStringLiteral("Soll das Bild des %1s wirklich gelöscht werden?\r\nDas Bild wird dann bei allen "
                                        "zugehörigen Turnier-Sets gelöscht!")
                             .arg(chips(kind) ? QStringLiteral("Chip") : QStringLiteral("Logo")));
        QCOMPARE(listed(*w), QStringList{second});
        QCOMPARE(values(kind), QStringList{second});
        // Yes deletes the entry and both of its links. Only the second entry's link to game 1 is
        // left.
        QCOMPARE(links(), QStringLiteral("%1:1").arg(other));
    }

    void unsavedRowDeletedWithoutTouchingTable_data() { kinds_data(); }
    void unsavedRowDeletedWithoutTouchingTable()
    {
        QFETCH(QString, kind);
        QFETCH(QString, first);
        add(kind, first);
        MsgDialogScript dialogs(mrYes);
        auto w = window(kind);
        // The new row goes in at row 0, and the stored row moves down to row 1 with its id.
        w->bbnInsertRowClick(); // inserted above the current row
        QCOMPARE(w->CurrentRow(), 0);
        QCOMPARE(w->RowId(1) > 0, true);
        // Deleting the unsaved row removes it from the grid only. The stored entry keeps its
        // value.
        w->bbnDeleteRowClick();
        QCOMPARE(listed(*w), QStringList{first});
        QCOMPARE(values(kind), QStringList{first});
    }

    // Pressing Return in the last row's editor saves the edited value, 200 becoming 300, and moves
    // to row 0.
    void enterOnLastChipGoesToFirst()
    {
        add(QStringLiteral("chips"), 100);
        add(QStringLiteral("chips"), 200);
        TfrmChips w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.sgItems->setCurrentCell(1, 1);
        w.sgItems->editItem(w.sgItems->item(1, 1));
        auto* editor = qobject_cast<QLineEdit*>(w.sgItems->indexWidget(w.sgItems->currentIndex()));
        QVERIFY(editor);
        editor->setText(QStringLiteral("300"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(w.CurrentRow(), 0);
        QCOMPARE(values(QStringLiteral("chips")), (QStringList{"100", "300"}));
        // Ten digits cannot be typed.
        w.sgItems->editItem(w.sgItems->item(0, 1));
        editor = qobject_cast<QLineEdit*>(w.sgItems->indexWidget(w.sgItems->currentIndex()));
        QVERIFY(editor);
        editor->clear();
        // The editor limits input to nine characters, so the last two keys are dropped.
        QTest::keyClicks(editor, QStringLiteral("12345678901"));
        QCOMPARE(editor->text(), QStringLiteral("123456789"));
    }

    // A file that cannot be read as a picture shows one message naming it, and adds or stores no
    // row. An empty path, as from a cancelled dialog, does nothing.
    void unreadableFileChangesNothing()
    {
        MsgDialogScript dialogs;
        const QString fake = writeFile(QStringLiteral("fake.png"), "this is not a picture");
        TfrmChips w;
        w.show();
        w.ChoosePictureFile = [fake] { return fake; };
        w.ChangeImage();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Die Datei %1 ist kein lesbares Bild.").arg(fake)});
        QCOMPARE(w.sgItems->rowCount(), 0); // no row was added
        QCOMPARE(values(QStringLiteral("chips")), QStringList());
        w.ChoosePictureFile = [] { return QString(); }; // a cancelled dialog
        w.ChangeImage();
        QCOMPARE(w.sgItems->rowCount(), 0);
    }

    void failedPictureSaveRollsBack()
    {
        MsgDialogScript dialogs;
        const QString png = writeFile(QStringLiteral("p.png"), encode(testImage(20, 20), "png"));
        TfrmChips w;
        w.show();
        w.ChoosePictureFile = [png] { return png; };
        w.bbnInsertRowClick();
        type(w, 0, QStringLiteral("25"));
        // The hook throws only on the statement that stores the chip picture, after the new row
        // has been inserted.
        m_db->beforeExec = [](const QString& sql) {
            if (sql.contains(QLatin1String("SET ChipImage")))
                throw DbError(QStringLiteral("disk full"));
        };
        w.ChangeImage();
        m_db->beforeExec = nullptr;
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Save image error:disk full")});
        // The insert made for the picture is rolled back, and the row goes back to the unsaved
        // marker while keeping its typed value.
        QCOMPARE(values(QStringLiteral("chips")), QStringList()); // the new row was rolled back
        QCOMPARE(w.sgItems->item(0, 0)->text(), csNotSaved);
        // With the hook removed, closing saves the value 25 on its own.
        w.accept();
        QCOMPARE(values(QStringLiteral("chips")), QStringList{QStringLiteral("25")});
    }

    void failedCloseKeepsWindowAndRows()
    {
        MsgDialogScript dialogs;
        TfrmLogos w;
        w.show();
        w.bbnInsertRowClick();
        type(w, 0, QStringLiteral("Club"));
        // The hook makes the insert of the typed logo fail while the window is closing.
        m_db->beforeExec = [](const QString& sql) {
            if (sql.startsWith(QLatin1String("INSERT INTO Logos")))
                throw DbError(QStringLiteral("locked"));
        };
        w.accept();
        m_db->beforeExec = nullptr;
        // A failed save keeps the window open with its rows and shows one message. The next close
        // saves them.
        QVERIFY(w.isVisible());
        QCOMPARE(dialogs.requests().size(), 1);
        QVERIFY(dialogs.texts().at(0).startsWith(QStringLiteral("Änderungen konnten nicht gespeichert werden: Logo")));
        QCOMPARE(listed(w), QStringList{QStringLiteral("Club")});
        w.accept();
        QVERIFY(!w.isVisible());
        QCOMPARE(values(QStringLiteral("logos")), QStringList{QStringLiteral("Club")});
    }

    // Chips keep the file's bytes when they can (byteCopy), while logos are always re-encoded.
    // storedFormat and storedSize describe the data as it is stored after import.
    void pictureImport_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("chip");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("storedFormat");
        QTest::addColumn<bool>("byteCopy");
        QTest::addColumn<QSize>("storedSize");

        const QImage small = testImage(64, 48);
        QTest::newRow("png chip") << encode(small, "png") << true << true << QByteArray("png") << true << QSize(64, 48);
        QTest::newRow("jpeg chip") << encode(small, "jpeg") << true << true << QByteArray("jpeg") << true << QSize(64, 48);
        QTest::newRow("bmp chip") << encode(small, "bmp") << true << true << QByteArray("bmp") << true << QSize(64, 48);
        QTest::newRow("1x1 chip") << encode(testImage(1, 1), "png") << true << true << QByteArray("png") << true << QSize(1, 1);
        // Encoded at quality 100, so the re-encoded data differs from these bytes.
        QTest::newRow("png logo re-encoded") << encode(small, "png", 100) << false << true << QByteArray("png") << false
                                             << QSize(64, 48);
        QTest::newRow("jpeg logo") << encode(small, "jpeg") << false << true << QByteArray("jpeg") << false << QSize(64, 48);
        QTest::newRow("gif logo stored as png") << tinyGif() << false << true << QByteArray("png") << false << QSize(2, 2);
        QTest::newRow("text named png") << QByteArray("<html>no picture</html>") << true << false << QByteArray() << false
                                        << QSize();
        const QByteArray png = encode(testImage(300, 200, true), "png");
        QTest::newRow("truncated png") << png.left(png.size() / 2) << true << false << QByteArray() << false << QSize();
        QTest::newRow("empty file") << QByteArray() << false << false << QByteArray() << false << QSize();
        // Scaled down to a width of 2048: 7000 * 2048 / 9000 = 1592.9, stored as 1592.
        QTest::newRow("9000x7000 png chip scaled") << encode(testImage(9000, 7000), "png") << true << true
                                                   << QByteArray("png") << false << QSize(2048, 1592);
        // Qt decodes such a picture at four bytes a pixel, beyond its usual allocation limit.
        const QByteArray palettePng = encode(paletteImage(9000, 7000), "png");
        QTest::newRow("9000x7000 palette png logo scaled") << palettePng << false << true << QByteArray("png") << false
                                                           << QSize(2048, 1592);
        QTest::newRow("9000x7000 palette png chip scaled") << palettePng << true << true << QByteArray("png") << false
                                                           << QSize(2048, 1592);
        // A small file of a picture too large to decode (1.6 GB at four bytes a pixel) is refused.
        QImage huge(20000, 20000, QImage::Format_Mono);
        huge.fill(0);
        QTest::newRow("20000x20000 png too large to decode") << encode(huge, "png") << false << false << QByteArray()
                                                             << false << QSize();
    }
    void pictureImport()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, chip);
        QFETCH(bool, ok);
        QFETCH(QByteArray, storedFormat);
        QFETCH(bool, byteCopy);
        QFETCH(QSize, storedSize);
        // Every case is written as picture.png, so the name's extension never decides the format.
        // GIF, JPEG, BMP and text are read as their own content.
        const QString path = writeFile(QStringLiteral("picture.png"), file);
        const auto storage = chip ? PictureImport::Storage::FileBytes : PictureImport::Storage::Reencoded;
        const PictureImport::Result r = PictureImport::FromFile(path, storage);
        QCOMPARE(r.ok(), ok);
        if (!ok)
            return;
        QCOMPARE(r.format, storedFormat);
        QCOMPARE(r.data == file, byteCopy);
        QCOMPARE(r.size, storedSize);
        // What is stored can be shown.
        PictureBox box;
        // The stored data must load in PictureBox at the stored size, and must also decode with
        // QImage in the stored format.
        QVERIFY(box.loadData(r.data));
        QCOMPARE(box.pictureSize(), storedSize);
        QImage stored;
        QVERIFY(stored.loadFromData(r.data, storedFormat.constData()));
    }

    void twoMegabytePngStoredByteForByte()
    {
        MsgDialogScript dialogs;
        // Random pixels barely compress, so 860 x 860 gives a PNG of at least two million bytes,
        // which the check below confirms. It is still under 2048 pixels wide, so the chip keeps
        // its bytes.
        const QByteArray png = encode(testImage(860, 860, true), "png");
        QVERIFY2(png.size() >= 2 * 1000 * 1000, QByteArray::number(png.size()));
        const QString path = writeFile(QStringLiteral("big.png"), png);
        TfrmChips w;
        w.show();
        w.ChoosePictureFile = [path] { return path; };
        w.ChangeImage(); // no row: one is inserted and stored at once
        QVERIFY(dialogs.requests().isEmpty());
        QCOMPARE(w.sgItems->rowCount(), 1);
        QCOMPARE(CatalogueStore(*m_db, CatalogueKind::Chips()).Picture(w.RowId(0)), png);
    }
};

// The catalogue windows are widgets, so the test needs a full application, unlike the
// blind-structure test.
QTEST_MAIN(TestCatalogues)
#include "tst_catalogues.moc"
