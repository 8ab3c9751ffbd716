/*
 * Writes test games into the database. TestGame collects Games columns, blind levels and entrants
 * through chained calls, and add() turns them into INSERTs on Games, Blinds, PlayersGame and
 * Seats. GameFixture builds a fresh database in one transaction with a test game, a second game
 * and master lists of players and dealers. It then lets tests read every relevant row as text
 * through dump(). failOn() installs a hook on the database's beforeExec, so a chosen statement
 * throws; noFailure() removes it, and the destructor calls it.
 */
#include "gamefixture.h"

#include "core/db.h"
#include "core/dmbrelvantix.h"

#include <QSqlRecord>

// Name_Tournament is always the first column, so add() never builds an INSERT without columns.
TestGame::TestGame(const QString& name)
{
    set(QStringLiteral("Name_Tournament"), name);
}

TestGame& TestGame::date(const QString& isoDate)
{
    return set(QStringLiteral("Datum"), isoDate);
}

TestGame& TestGame::series(const QVariant& filterId)
{
    return set(QStringLiteral("Filter"), filterId);
}

TestGame& TestGame::maxSeats(const QVariant& seats)
{
    return set(QStringLiteral("MaxSeats"), seats);
}

// Setting a column again replaces its value in place and keeps the column's position, so columns
// and values stay the same length and paired by index.
TestGame& TestGame::set(const QString& column, const QVariant& value)
{
    const qsizetype at = m_columns.indexOf(column);
    if (at >= 0) {
        m_values[at] = value;
    } else {
        m_columns << column;
        m_values << value;
    }
    return *this;
}

TestGame& TestGame::set(const QVariantMap& columns)
{
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        set(it.key(), it.value());
    return *this;
}

TestGame& TestGame::level(const Level& blinds)
{
    // Only level() advances the number, so after level, pause, level the names are "1", "Pause",
    // "2".
    m_levels << Row{QString::number(++m_numbered), blinds};
    return *this;
}

TestGame& TestGame::pause(const QString& time)
{
    // A pause leaves small and big null and sets the ante null too, unlike the "-" default of a
    // level.
    m_levels << Row{QStringLiteral("Pause"), Level{.ante = {}, .time = time}};
    return *this;
}

TestGame& TestGame::entrant(int player)
{
    return seated(player, 0, 0);
}

TestGame& TestGame::seated(int player, int table, int seat)
{
    m_entrants << Entrant{player, table, seat};
    return *this;
}

// Nr of each Blinds row is its position in m_levels, counted from 1. An entrant with table 0, as
// entrant() makes, gets a PlayersGame row but no Seats row.
int TestGame::add(Db& db) const
{
    const QString marks = QStringList(m_columns.size(), QStringLiteral("?")).join(QLatin1Char(','));
    const int id = int(db.insert(
        QStringLiteral("INSERT INTO Games (%1) VALUES (%2)").arg(m_columns.join(QLatin1Char(',')), marks), m_values));
    int nr = 0;
    for (const Row& r : m_levels)
        db.exec(QStringLiteral("INSERT INTO Blinds (ID_Game, Nr, Level, Time, SmallBlind, BigBlind, Ante, ReBuy, AddOn) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {id, ++nr, r.name, r.blinds.time, r.blinds.small, r.blinds.big, r.blinds.ante, r.blinds.rebuy,
                 r.blinds.addOn});
    for (const Entrant& e : m_entrants) {
        db.exec(QStringLiteral("INSERT INTO PlayersGame (ID_Game, ID_Player, Dealer) VALUES (?, ?, 0)"), {id, e.player});
        if (e.table > 0)
            db.exec(QStringLiteral("INSERT INTO Seats (ID_Game, Table_Nr, Seat, ID_Player) VALUES (?, ?, ?, ?)"),
                    {id, e.table, e.seat, e.player});
    }
    return id;
}

GameFixture::GameFixture(int maxSeats, int players, int dealers)
{
    Db& d = m_folder.openDatabase()->db();
    Transaction tx(d);
    // A negative maxSeats is stored as NULL.
    m_game = TestGame(QStringLiteral("Test")).maxSeats(maxSeats < 0 ? QVariant() : QVariant(maxSeats)).add(d);
    // Another game's rows must never be touched.
    TestGame(QStringLiteral("Other")).maxSeats(10).add(d);
    for (int i = 1; i <= players; ++i)
        m_players << int(d.insert(QStringLiteral("INSERT INTO PlayersAll (PreName, Name) VALUES (?, ?)"),
                                  {QStringLiteral("P%1").arg(i), QStringLiteral("Player%1").arg(i)}));
    for (int i = 1; i <= dealers; ++i)
        m_dealers << int(d.insert(QStringLiteral("INSERT INTO DealersAll (PreName, Name) VALUES (?, ?)"),
                                  {QStringLiteral("D%1").arg(i), QStringLiteral("Dealer%1").arg(i)}));
    // The row goes to ID_Game m_game + 1, the id after the test game's. With no players the player
    // id falls back to 1.
    d.exec(QStringLiteral("INSERT INTO Seats (ID_Game, Table_Nr, Seat, ID_Player) VALUES (?, 1, 1, ?)"),
           {m_game + 1, m_players.value(0, 1)});
    tx.commit();
}

GameFixture::~GameFixture()
{
    noFailure();
}

Db& GameFixture::db()
{
    // Goes through dmBrelvantix, not through the Db the constructor used.
    return dmBrelvantix->db();
}

void GameFixture::storeCell(int table, int seat, const QVariant& player, const QVariant& playDealer,
                            const QVariant& dealer)
{
    db().exec(QStringLiteral("INSERT INTO Seats (ID_Game, Table_Nr, Seat, ID_Player, ID_PlayingDealer, ID_Dealer) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {m_game, table, seat, player, playDealer, dealer});
}

// Each row becomes its tag and fields joined by '|', with NULL written out, e.g.
// "S|1|1|1|5|NULL|NULL". The 'X' rows list the tables of the main and temp schema, so a table left
// behind or gone away shows up too.
QStringList GameFixture::dump()
{
    QStringList out;
    const QStringList queries = {
        QStringLiteral("SELECT 'G', ID_Game, MaxSeats FROM Games ORDER BY ID_Game"),
        QStringLiteral("SELECT 'S', ID_Game, Table_Nr, Seat, ID_Player, ID_PlayingDealer, ID_Dealer FROM Seats "
                       "WHERE ID_Player IS NOT NULL OR ID_PlayingDealer IS NOT NULL OR ID_Dealer IS NOT NULL "
                       "ORDER BY ID_Game, Table_Nr, Seat"),
        QStringLiteral("SELECT 'T', ID_Game, Max(Table_Nr), Max(Seat) FROM Seats GROUP BY ID_Game"),
        QStringLiteral("SELECT 'PG', Record_ID, ID_Game, ID_Player, Dealer, Place, ID_Place, ID_Payment FROM "
                       "PlayersGame ORDER BY Record_ID"),
        QStringLiteral("SELECT 'R', Record_ID, ID_Game, Place, Points, WinPercent FROM Ranking ORDER BY Record_ID"),
        QStringLiteral("SELECT 'P', Record_ID, ID_Game, ID_Player FROM Payment ORDER BY Record_ID"),
        QStringLiteral("SELECT 'M', ID_Mail, ID_Player, Selected, Rejected, Replied FROM Mails ORDER BY ID_Mail"),
        QStringLiteral("SELECT 'X', name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
        QStringLiteral("SELECT 'X', name FROM sqlite_temp_master WHERE type = 'table' ORDER BY name"),
    };
    for (const QString& q : queries) {
        for (const QSqlRecord& r : db().rows(q)) {
            QStringList fields;
            for (int i = 0; i < r.count(); ++i)
                fields << (r.isNull(i) ? QStringLiteral("NULL") : r.value(i).toString());
            out << fields.join(QLatin1Char('|'));
        }
    }
    return out;
}

// The counter sits in a shared_ptr, so every copy of the hook counts down the same value. With n =
// 2 the second matching statement throws; later matches go below zero and pass. The hook stays
// until noFailure().
void GameFixture::failOn(const QString& pattern, int n)
{
    m_failed = false;
    auto left = std::make_shared<int>(n);
    db().beforeExec = [this, pattern, left](const QString& sql) {
        if (sql.contains(pattern) && --*left == 0) {
            m_failed = true;
            throw DbError(QStringLiteral("simulated failure"));
        }
    };
}

void GameFixture::noFailure()
{
    // The check lets the destructor run after dmBrelvantix has gone.
    if (dmBrelvantix)
        db().beforeExec = nullptr;
}
