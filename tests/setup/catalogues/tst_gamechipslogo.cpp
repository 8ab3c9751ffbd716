// The chips page, the chip display dialog and the logo page on a real database.
#include "clock/clockstore.h"
#include "core/db.h"
#include "core/dmbrelvantix.h"
#include "core/picturebox.h"
#include "core/stringsdragobject.h"
#include "setup/catalogues/cataloguelistview.h"
#include "setup/catalogues/cataloguestore.h"
#include "setup/catalogues/frechips.h"
#include "setup/catalogues/frelogos.h"
#include "setup/catalogues/frmchipselect.h"
#include "setup/catalogues/gamechipsgrid.h"
#include "support/gamefixture.h"
#include "support/msgdialogscript.h"
#include "support/testprogramfolder.h"

#include <QBuffer>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// Encodes a w by h image filled with one colour as PNG bytes, so chips and logos get a picture
// that the pages show as non-empty.
QByteArray png(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    QByteArray out;
    // The buffer writes straight into out, so once save returns, out holds the whole encoded file.
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return out;
}
}

// Every slot runs on a fresh program folder and database built by init, holding one game and five
// catalogue chips. m_chips keeps the chip ids in value order, so m_chips[1] is the chip worth 100.
class TestGameChipsLogo : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProgramFolder> m_folder;
    // Points into the folder's database; cleanup clears it before the folder is destroyed.
    Db* m_db = nullptr;
    int m_game = -1;
    QList<int> m_chips; // values 25, 100, 500, 1000, 5000; 5000 without picture

    // Reads the game's chip links straight from ChipsGame as "id:ShowChip" ordered by chip id,
    // e.g. chip 7 shown gives "7:1". This compares what a page stored without going through the
    // page.
    QStringList gameRows()
    {
        QStringList out;
        for (const auto& r : m_db->rows(QStringLiteral("SELECT ID_Chip, ShowChip FROM ChipsGame WHERE ID_Game = ? ORDER BY ID_Chip"),
                                        {m_game}))
            out << QStringLiteral("%1:%2").arg(r.value(0).toInt()).arg(r.value(1).toInt());
        return out;
    }
    // Column 0 texts of the top-level rows in display order; for the chip catalogue these are the
    // chip values.
    static QStringList catalogue(const CatalogueListView* view)
    {
        QStringList out;
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            out << view->topLevelItem(i)->text(0);
        return out;
    }
    // Each chip's value with + when shown and - when hidden, e.g. "100+", in the grid's row order.
    static QStringList gameList(const GameChipsGrid* grid)
    {
        QStringList out;
        for (const GameChip& c : grid->Chips())
            out << c.value.toString() + (c.shown ? "+" : "-");
        return out;
    }
    // Writes a link directly into ChipsGame, so a page's SetID has something to load that the page
    // did not write itself.
    void link(int chip, int shown)
    {
        m_db->exec(QStringLiteral("INSERT INTO ChipsGame (ID_Chip, ID_Game, ShowChip) VALUES (?, ?, ?)"), {chip, m_game, shown});
    }
    // Adds a logo and, unless picture is false, stores a 30 by 10 PNG in a separate update; the
    // returned id is the new row's key.
    int logo(const QString& name, bool picture = true)
    {
        const int id = int(m_db->insert(QStringLiteral("INSERT INTO Logos (LogoName) VALUES (?)"), {name}));
        if (picture)
            m_db->exec(QStringLiteral("UPDATE Logos SET LogoImage = ? WHERE ID_Logo = ?"), {png(30, 10), id});
        return id;
    }
    // The logo ids of the game's LogosGame rows; a null entry is a row that is kept but has no
    // logo.
    QVariantList logoRows()
    {
        QVariantList out;
        for (const auto& r : m_db->rows(QStringLiteral("SELECT ID_Logo FROM LogosGame WHERE ID_Game = ?"), {m_game}))
            out << r.value(0);
        return out;
    }
    // Plays a drag over target by sending enter and move events directly, then a drop only if the
    // move was accepted. When accepted is given, it receives the move's answer, so refused drops
    // can be checked.
    static void drop(QWidget* target, const QStringList& ids, bool* accepted = nullptr)
    {
        // The drag object outlives all three events and is deleted only after the last one.
        auto* data = new TStringsDragObject(nullptr);
        data->Items() = ids;
        // A drag enters the target before it moves over it (the drag manager
        // delivers moves only to the widget the drag entered).
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        if (accepted)
            *accepted = move.isAccepted();
        if (move.isAccepted()) {
            QDropEvent dropEvent(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &dropEvent);
        }
        delete data;
    }

private Q_SLOTS:
    // Five chips worth 25 to 5000 go into the catalogue through CatalogueStore. Each gets a 20 by
    // 20 picture except 5000, which gets an empty byte array and so has no picture.
    void init()
    {
        m_folder = std::make_unique<TestProgramFolder>();
        m_db = &m_folder->openDatabase()->db();
        m_game = TestGame("Freitag").add(*m_db);
        m_chips.clear();
        for (int v : {25, 100, 500, 1000, 5000})
            m_chips << CatalogueStore(*m_db, CatalogueKind::Chips()).StorePicture(-1, v, v == 5000 ? QByteArray() : png(20, 20));
    }
    // m_db is cleared first because it points into the database that resetting the folder
    // destroys.
    void cleanup()
    {
        m_db = nullptr;
        m_folder.reset();
    }

    // A double click (ChipSelect) moves the focused catalogue chip into the game's list as shown;
    // the database changes only when the page is left.
    void doubleClickMovesChipAndLeavingStoresIt()
    {
        MsgDialogScript dialogs;
        TfreChips page;
        page.SetID(m_game);
        QCOMPARE(catalogue(page.vtChips), (QStringList{"25", "100", "500", "1000", "5000"}));
        QCOMPARE(page.sgSelChips->rowCount(), 0);
        // Row 1 of the catalogue is the chip worth 100, m_chips[1].
        page.vtChips->FocusRow(1);
        page.ChipSelect();
        QCOMPARE(gameList(page.sgSelChips), QStringList{"100+"});
        QCOMPARE(catalogue(page.vtChips), (QStringList{"25", "500", "1000", "5000"}));
        QCOMPARE(page.vtChips->FocusedId(), m_chips[2]); // the chip after the moved one
        QVERIFY(!page.imgChip->isEmpty());
        QCOMPARE(gameRows(), QStringList()); // nothing written before leaving
        // Leaving the page writes the list: one link for chip 100, shown.
        QVERIFY(page.ExitSheet());
        QCOMPARE(gameRows(), QStringList{QStringLiteral("%1:1").arg(m_chips[1])});
        // No message box was asked for along the way.
        QVERIFY(dialogs.requests().isEmpty());
    }

    // Three selected chips dropped onto the game list join it together; a second drop of a chip
    // already listed is refused at the move event.
    void dropOfThreeChipsAndRefusedDuplicate()
    {
        MsgDialogScript dialogs;
        TfreChips page;
        page.SetID(m_game);
        page.vtChips->FocusRow(1);
        // Rows 0 to 2 are 25, 100 and 500. The focus sits on 100, whose following row 500 is
        // dropped with it, so no follower is left to focus.
        for (int row : {0, 1, 2})
            page.vtChips->topLevelItem(row)->setSelected(true);
        // The drag is started as the view would start it, so the focus after the drop can be
        // checked.
        page.vtChips->OnStartDrag();
        const QStringList ids = TStringsDragObject::SelectedIds(page.vtChips, 0, CatalogueListView::IdRole);
        QCOMPARE(ids, (QStringList{QString::number(m_chips[0]), QString::number(m_chips[1]), QString::number(m_chips[2])}));
        bool accepted = false;
        drop(page.sgSelChips->viewport(), ids, &accepted);
        QVERIFY(accepted);
        QCOMPARE(page.sgSelChips->rowCount(), 3);
        QCOMPARE(catalogue(page.vtChips), (QStringList{"1000", "5000"}));
        QCOMPARE(page.vtChips->FocusedId(), -1); // the follower joined the game too
        // A chip already in the list is refused while the list has a current row.
        drop(page.sgSelChips->viewport(), {QString::number(m_chips[0])}, &accepted);
        QVERIFY(!accepted);
        QCOMPARE(page.sgSelChips->rowCount(), 3);
        QVERIFY(page.ExitSheet());
        // All three dropped chips are stored on leaving.
        QCOMPARE(gameRows().size(), 3);
    }

    // Dragging the focused chip 25 alone leaves the next chip, 100, focused in the catalogue.
    void followerIsFocusedAfterDrag()
    {
        TfreChips page;
        page.SetID(m_game);
        page.vtChips->FocusRow(0);
        page.vtChips->OnStartDrag();
        drop(page.sgSelChips->viewport(), {QString::number(m_chips[0])});
        QCOMPARE(page.vtChips->FocusedId(), m_chips[1]);
    }

    // Three shown chips are linked beforehand; 25 is removed and 100 is hidden. Leaving stores 100
    // as hidden and 500 as shown, and only the shown one reaches ClockStore::ShownChips.
    void removingAndUncheckingReachTheClock()
    {
        link(m_chips[0], 1);
        link(m_chips[1], 1);
        link(m_chips[2], 1);
        TfreChips page;
        page.SetID(m_game);
        QCOMPARE(gameList(page.sgSelChips), (QStringList{"25+", "100+", "500+"}));
        QCOMPARE(catalogue(page.vtChips), (QStringList{"1000", "5000"}));
        // DeleteChip acts on the current row, here row 0, chip 25.
        page.sgSelChips->setCurrentCell(0, 1);
        page.DeleteChip(); // double click on a game chip
        // After the removal the rows have moved, so the row is looked up by chip id.
        page.sgSelChips->SetShown(page.sgSelChips->RowOf(m_chips[1]), false);
        QVERIFY(page.ExitSheet());
        QCOMPARE(gameRows(), (QStringList{QStringLiteral("%1:0").arg(m_chips[1]), QStringLiteral("%1:1").arg(m_chips[2])}));
        QCOMPARE(CatalogueStore(*m_db, CatalogueKind::Chips()).List(false).size(), 5); // the chip stays in the catalogue
        const auto shown = ClockStore::ShownChips(*m_db, m_game, 6);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].id, m_chips[2]);
    }

    // Chip 25 is linked already, so catalogue row 0 is 100. One click on column 1 turns either
    // list descending by value: 100 before 25, and 5000 first. The game header click also writes
    // both links without leaving the page.
    void headerClickSavesAndSorts()
    {
        link(m_chips[0], 1);
        TfreChips page;
        page.SetID(m_game);
        page.vtChips->FocusRow(0); // 100
        page.ChipSelect();
        page.GameHeaderClick(1);
        QCOMPARE(gameList(page.sgSelChips), (QStringList{"100+", "25+"}));
        QCOMPARE(gameRows().size(), 2);
        page.CatalogueHeaderClick(1);
        QCOMPARE(catalogue(page.vtChips), (QStringList{"5000", "1000", "500"}));
    }

    void chipWithoutPictureAndBadIds()
    {
        MsgDialogScript dialogs;
        TfreChips page;
        page.SetID(m_game);
        // 5000 has no picture, so the catalogue picture box stays empty while it is focused.
        page.vtChips->FocusRow(4); // 5000 has no picture
        QVERIFY(page.imgDBChip->isEmpty());
        page.vtChips->FocusRow(0);
        QVERIFY(!page.imgDBChip->isEmpty());
        page.ChipSelect();
        // An id of 0 is refused with a message, and the page keeps its game and its list.
        page.SetID(0);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("ID darf nicht Null sein!")});
        QCOMPARE(page.Id(), m_game);
        QCOMPARE(page.sgSelChips->rowCount(), 1); // state kept
        page.InsertChip(99999); // no longer in the catalogue: quietly nothing
        QCOMPARE(page.sgSelChips->rowCount(), 1);
        page.InsertChip(m_chips[0]); // already chosen
        QCOMPARE(dialogs.texts().last(), QStringLiteral("Der Chip 25  wurde bereits eingefügt!"));
    }

    // A DELETE on ChipsGame throws while leaving, so ExitSheet returns false with one message.
    // Neither the removal of 25 nor the addition of 1000 reaches the table, and the page keeps its
    // list for a second try.
    void failedSaveKeepsTableAndPage()
    {
        MsgDialogScript dialogs;
        link(m_chips[0], 1);
        TfreChips page;
        page.SetID(m_game);
        page.sgSelChips->setCurrentCell(0, 1);
        page.DeleteChip();
        // With 25 back in the catalogue its rows are 25, 100, 500, 1000, 5000, so row 3 is 1000.
        page.vtChips->FocusRow(3);
        page.ChipSelect();
        m_db->beforeExec = [](const QString& sql) {
            if (sql.startsWith(QLatin1String("DELETE FROM ChipsGame")))
                throw DbError(QStringLiteral("busy"));
        };
        QVERIFY(!page.ExitSheet());
        // The hook is removed so the second ExitSheet can write.
        m_db->beforeExec = nullptr;
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Änderungen der Chips konnten nicht gespeichert werden!")});
        QCOMPARE(gameRows(), QStringList{QStringLiteral("%1:1").arg(m_chips[0])});
        QCOMPARE(gameList(page.sgSelChips), QStringList{"1000+"});
        QVERIFY(page.ExitSheet());
        QCOMPARE(gameRows(), QStringList{QStringLiteral("%1:1").arg(m_chips[3])});
    }

    // Each way of closing the chip dialog, together with whether the changed check boxes are
    // stored.
    void chipSelectDialog_data()
    {
        QTest::addColumn<QString>("close");
        QTest::addColumn<bool>("stored");
        QTest::newRow("OK stores every check box") << "ok" << true;
        QTest::newRow("Cancel stores nothing") << "cancel" << false;
        QTest::newRow("Escape stores nothing") << "escape" << false;
    }
    // The links are written in the order 500, 25, 100, yet the dialog lists them by value. It
    // turns 25 on and 500 off. OK stores exactly those flags on the three existing links; Cancel
    // and Escape leave the table as it was.
    void chipSelectDialog()
    {
        QFETCH(QString, close);
        QFETCH(bool, stored);
        link(m_chips[2], 1);
        link(m_chips[0], 0);
        link(m_chips[1], 1);
        const QStringList before = gameRows();
        TfrmChipSelect dialog;
        dialog.SetID(m_game);
        dialog.show();
        // The dialog must be exposed before the button click or key press can reach it.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(gameList(dialog.sgSelChips), (QStringList{"25-", "100+", "500+"}));
        dialog.sgSelChips->SetShown(0, true);
        dialog.sgSelChips->SetShown(2, false);
        if (close == QLatin1String("ok"))
            dialog.bbnOk->click();
        else if (close == QLatin1String("cancel"))
            dialog.bbnCancel->click();
        else
            QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        // OK ends the dialog as accepted; Cancel and Escape end it as rejected.
        QCOMPARE(dialog.result(), stored ? int(QDialog::Accepted) : int(QDialog::Rejected));
        if (!stored) {
            QCOMPARE(gameRows(), before);
            return;
        }
        QCOMPARE(gameRows(), (QStringList{QStringLiteral("%1:1").arg(m_chips[0]), QStringLiteral("%1:1").arg(m_chips[1]),
                                          QStringLiteral("%1:0").arg(m_chips[2])}));
        QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM ChipsGame")).toInt(), 3); // none added or removed
    }

    // A game holds one logo. Choosing one moves it out of the catalogue, and choosing another
    // overwrites the same LogosGame row. A double click on the edit field returns the logo to the
    // catalogue and keeps the row with a null logo.
    void logoChosenReplacedAndRemoved()
    {
        MsgDialogScript dialogs;
        const int a = logo(QStringLiteral("Alpha"));
        const int b = logo(QStringLiteral("Berg"));
        const int c = logo(QStringLiteral("Club"), false);
        TfreLogos page;
        page.SetID(m_game);
        QVERIFY(page.edtSelectedLogo->text().isEmpty());
        QVERIFY(page.imgSelectedLogo->isEmpty());
        QCOMPARE(catalogue(page.vtLogos), (QStringList{"Alpha", "Berg", "Club"}));
        page.vtLogos->FocusRow(0);
        page.LogoSelect();
        QCOMPARE(page.edtSelectedLogo->text(), QStringLiteral("Alpha"));
        QVERIFY(!page.imgSelectedLogo->isEmpty());
        QCOMPARE(catalogue(page.vtLogos), (QStringList{"Berg", "Club"}));
        QVERIFY(page.ExitSheet());
        QCOMPARE(logoRows(), QVariantList{a});
        QVERIFY(!ClockStore::Logo(*m_db, m_game).isEmpty());

        // SetID reloads the stored choice from the database.
        page.SetID(m_game);
        QCOMPARE(page.edtSelectedLogo->text(), QStringLiteral("Alpha"));
        // Alpha is the game's logo and is not listed, so row 0 is Berg.
        page.vtLogos->FocusRow(0); // Berg
        page.LogoSelect();
        QCOMPARE(catalogue(page.vtLogos), (QStringList{"Alpha", "Club"}));
        QVERIFY(page.ExitSheet());
        QCOMPARE(logoRows(), QVariantList{b}); // the same row

        page.SetID(m_game);
        QTest::mouseDClick(page.edtSelectedLogo, Qt::LeftButton);
        QVERIFY(page.edtSelectedLogo->text().isEmpty());
        QVERIFY(page.imgSelectedLogo->isEmpty());
        // The logo taken off, Berg, is back in the catalogue and focused.
        QCOMPARE(page.vtLogos->FocusedId(), b);
        QVERIFY(page.ExitSheet());
        QCOMPARE(logoRows().size(), 1);
        // The row stays with a null ID_Logo, and the clock finds no logo for the game.
        QVERIFY(logoRows().at(0).isNull());
        QVERIFY(ClockStore::Logo(*m_db, m_game).isEmpty());

        page.SetID(m_game);
        QVERIFY(page.edtSelectedLogo->text().isEmpty());
        // All three logos are listed again, so row 2 is Club, which has no picture.
        page.vtLogos->FocusRow(2);
        QCOMPARE(page.vtLogos->FocusedId(), c);
        QVERIFY(page.imgDBChip->isEmpty()); // a logo without picture
        page.LogoSelect();
        QCOMPARE(page.vtLogos->FocusedId(), b); // the last one chosen: its predecessor is focused
        QVERIFY(page.ExitSheet());
        QCOMPARE(logoRows(), QVariantList{c});
        QVERIFY(dialogs.requests().isEmpty());
    }

    // A negative id is refused with the same message as zero. The hook throws on every non-SELECT
    // statement on LogosGame, so the page can still read but leaving cannot write. Nothing is
    // stored and the edit field keeps Alpha.
    void logoPageBadIdAndFailedSave()
    {
        MsgDialogScript dialogs;
        logo(QStringLiteral("Alpha"));
        TfreLogos page;
        page.SetID(-1);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("ID darf nicht Null sein!")});
        QCOMPARE(page.Id(), -1);
        page.SetID(m_game);
        page.vtLogos->FocusRow(0);
        page.LogoSelect();
        m_db->beforeExec = [](const QString& sql) {
            if (sql.contains(QLatin1String("LogosGame")) && !sql.startsWith(QLatin1String("SELECT")))
                throw DbError(QStringLiteral("busy"));
        };
        QVERIFY(!page.ExitSheet());
        m_db->beforeExec = nullptr;
        QCOMPARE(dialogs.texts().last(), QStringLiteral("Die Änderung des Logos konnte nicht gespeichert werden!"));
        QCOMPARE(logoRows(), QVariantList());
        QCOMPARE(page.edtSelectedLogo->text(), QStringLiteral("Alpha"));
    }
};

QTEST_MAIN(TestGameChipsLogo)
#include "tst_gamechipslogo.moc"
