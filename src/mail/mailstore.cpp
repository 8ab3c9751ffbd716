/*
 * Runs every statement on the tables Mails and PlayersAll. Each write opens its own Transaction
 * and commits after its statements. Store checks for the key inside the same transaction as its
 * insert, so a registration that is fetched twice gives one row. A row is open while it has no
 * player and none of Selected, Rejected or Declined is set; OpenMails lists only such rows, and
 * Accept, MarkDone, Reject and Decline each take rows off that list. EnterPlayer calls Accept or
 * MarkDone from within its own transaction.
 */
#include "mailstore.h"

#include "core/db.h"
#include "core/players.h"
#include "core/likepattern.h"

#include <QSqlRecord>

bool MailStore::IsStored(qint64 game, const QString& key)
{
    // A row counts as found when value gives a valid QVariant. The key is the parser's Message-ID
    // or its sha256 form.
    return m_db.value(QStringLiteral("SELECT 1 FROM Mails WHERE ID_Game = ? AND ID_Mail_Server = ?"), {game, key})
        .isValid();
}

MailStore::StoreResult MailStore::Store(qint64 game, const RegistrationParser::Result& mail)
{
    // The transaction opens before IsStored, so the check and the insert form one unit.
    // AlreadyStored returns before commit, having written nothing.
    Transaction t(m_db);
    if (IsStored(game, mail.key))
        return StoreResult::AlreadyStored;
    // A new row is open: it has no player and all five flags are zero, so OpenMails lists it.
    m_db.insert(QStringLiteral("INSERT INTO Mails (ID_Mail_Server, ID_Game, ID_Player, Date_Time, PreName, Name, Email, "
                               "Selected, Rejected, Replied, Declined, Server_Deleted) "
                               "VALUES (?, ?, NULL, ?, ?, ?, ?, 0, 0, 0, 0, 0)"),
                {mail.key, game, mail.dateTime, mail.preName, mail.name, mail.email});
    t.commit();
    return StoreResult::Stored;
}

MailStore::Order MailStore::NextOrder(Order current, Column clicked)
{
    // Example: when the list is sorted by Name ascending, a click on Name gives Name descending
    // and the next click gives ascending again. A click on another column starts ascending.
    if (current.column == clicked && current.ascending)
        return {clicked, false};
    return {clicked, true};
}

QList<MailStore::OpenMail> MailStore::OpenMails(qint64 game)
{
    return OpenMails(game, Order());
}

QList<MailStore::OpenMail> MailStore::OpenMails(qint64 game, Order order)
{
    // Indexed by Column's order (DateTime, PreName, Name, EMail), so a new Column needs its entry
    // at the same place. Only these fixed names reach the SQL text.
    static const char* const columns[] = {"Date_Time", "PreName", "Name", "Email"};
    // ID_Mail is a second key in the same direction and orders equal values. Example: Name
    // descending gives "Name DESC, ID_Mail DESC".
    const QString orderBy = QStringLiteral("%1 %2, ID_Mail %2")
                                .arg(QLatin1String(columns[int(order.column)]),
                                     order.ascending ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    QList<OpenMail> result;
    // Replied and Server_Deleted play no part in whether a row is open.
    const auto rows = m_db.rows(QStringLiteral("SELECT ID_Mail, Date_Time, PreName, Name, Email FROM Mails "
                                               "WHERE ID_Game = ? AND ID_Player IS NULL AND NOT Selected "
                                               "AND NOT Rejected AND NOT Declined ORDER BY ")
                                    + orderBy,
                                {game});
    for (const QSqlRecord& r : rows)
        result.append({r.value(0).toLongLong(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                       r.value(4).toString()});
    return result;
}

void MailStore::Accept(qint64 mail, qint64 player)
{
    Transaction t(m_db);
    // Selected and the player are set together; either one alone would already take the row off
    // the open list.
    m_db.exec(QStringLiteral("UPDATE Mails SET Selected = 1, ID_Player = ? WHERE ID_Mail = ?"), {player, mail});
    t.commit();
}

void MailStore::MarkDone(qint64 mail)
{
    Transaction t(m_db);
    // In the table, done looks like a Reject with the player cleared.
    m_db.exec(QStringLiteral("UPDATE Mails SET Rejected = 1, ID_Player = NULL WHERE ID_Mail = ?"), {mail});
    t.commit();
}

// One UPDATE of all `mails` (bound as an IN list) with `assignment` taking `value`.
void MailStore::setForAll(const QString& assignment, const QVariant& value, const QList<qint64>& mails)
{
    // An empty list would give "IN ()", so the method returns before any SQL runs or any
    // transaction opens.
    if (mails.isEmpty())
        return;
    QStringList marks;
    // The value is bound first, for the "?" in SET, and the ids follow in the order of the marks.
    // Example: Move({4, 9}, 2) runs "SET ID_Game = ? WHERE ID_Mail IN (?,?)" with 2, 4, 9.
    DbParams params{value};
    for (qint64 id : mails) {
        marks << QStringLiteral("?");
        params << id;
    }
    Transaction t(m_db);
    m_db.exec(QStringLiteral("UPDATE Mails SET %1 = ? WHERE ID_Mail IN (%2)").arg(assignment, marks.join(QLatin1Char(','))),
              params);
    t.commit();
}

void MailStore::Reject(const QList<qint64>& mails)
{
    setForAll(QStringLiteral("Rejected"), 1, mails);
}

void MailStore::Decline(const QList<qint64>& mails)
{
    setForAll(QStringLiteral("Declined"), 1, mails);
}

void MailStore::Move(const QList<qint64>& mails, qint64 game)
{
    setForAll(QStringLiteral("ID_Game"), game, mails);
}

QList<MailStore::PlayerMatch> MailStore::MatchingPlayers(qint64 game, const QString& preName, const QString& name,
                                                         const QString& email)
{
    QStringList conditions;
    // The game binds to the "?" of the JOIN, which comes first in the statement; the patterns
    // follow in the order of the conditions.
    DbParams params{game};
    const std::pair<const char*, const QString*> fields[] = {
        {"pa.PreName", &preName}, {"pa.Name", &name}, {"pa.EMail", &email}};
    for (const auto& [column, text] : fields) {
        if (text->isEmpty())
            continue;
        conditions << QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(QLatin1String(column));
        params << LikePattern::contains(*text);
    }
    QList<PlayerMatch> result;
    // When every field is empty, no query runs, so an empty form matches nobody instead of
    // everyone.
    if (conditions.isEmpty())
        return result;
    // The LEFT JOIN keeps players who are not entrants; the CASE column is 1 only when a
    // PlayersGame row of this game exists.
    const auto rows = m_db.rows(QStringLiteral("SELECT pa.ID_Player, pa.PreName, pa.Name, pa.EMail, "
                                               "CASE WHEN pg.ID_Player IS NOT NULL THEN 1 ELSE 0 END "
                                               "FROM PlayersAll AS pa LEFT JOIN PlayersGame AS pg "
                                               "ON pa.ID_Player = pg.ID_Player AND pg.ID_Game = ? WHERE ")
                                    + conditions.join(QStringLiteral(" OR "))
                                    + QStringLiteral(" ORDER BY pa.PreName ASC, pa.ID_Player ASC"),
                                params);
    for (const QSqlRecord& r : rows)
        result.append({r.value(0).toInt(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                       r.value(4).toInt() != 0});
    return result;
}

MailStore::EntryResult MailStore::EnterPlayer(TPlayers& players, qint64 mail, int player)
{
    Transaction t(m_db);
    // Any status other than Inserted or AlreadyEntrant leaves the result Refused and the mail
    // untouched, and the transaction still commits.
    const InsertResult entered = players.PlayerInsert(player, -1, -1);
    EntryResult result = EntryResult::Refused;
    if (entered.status == InsertStatus::Inserted) {
        Accept(mail, player);
        result = EntryResult::Accepted;
    } else if (entered.status == InsertStatus::AlreadyEntrant) {
        MarkDone(mail);
        result = EntryResult::Done;
    }
    t.commit();
    return result;
}

std::optional<MailStore::PlayerFields> MailStore::Player(int player)
{
    // When no row matches, the optional is empty; NULL columns become empty strings.
    const auto row = m_db.one(QStringLiteral("SELECT PreName, Name, EMail FROM PlayersAll WHERE ID_Player = ?"), {player});
    if (!row)
        return std::nullopt;
    return PlayerFields{row->value(0).toString(), row->value(1).toString(), row->value(2).toString()};
}

int MailStore::InsertPlayer(const PlayerFields& fields)
{
    Transaction t(m_db);
    const qint64 id = m_db.insert(QStringLiteral("INSERT INTO PlayersAll (PreName, Name, EMail) VALUES (?, ?, ?)"),
                                  {fields.preName, fields.name, fields.email});
    t.commit();
    return int(id);
}

void MailStore::UpdatePlayer(int player, const PlayerFields& fields)
{
    Transaction t(m_db);
    m_db.exec(QStringLiteral("UPDATE PlayersAll SET PreName = ?, Name = ?, EMail = ? WHERE ID_Player = ?"),
              {fields.preName, fields.name, fields.email, player});
    t.commit();
}
