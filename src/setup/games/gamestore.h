#pragma once
// A tournament (a row of table Games) as the general game page edits it:
// reading, inserting a new game, updating an existing one, copying a game from
// a template with its blind structure, points, chips, logo and reply templates,
// and the series it belongs to. Every operation is one transaction with bound
// values; errors are thrown as DbError.
#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

class Db;

struct GameData {
    QString name;
    QDate date; // invalid when none is set
    QString series;
    QString buyInPrice, reBuyPrice, addOnPrice; // money with a decimal comma
    QString buyIn, reBuy, addOn;                // chips
    QString reBuyCount, addOnCount; // as stored; the empty text when NULL
    std::optional<bool> showPrices;
    std::optional<bool> pricePoint;
};

class GameStore {
public:
    static constexpr int cNewGameMaxSeats = 10;

    explicit GameStore(Db& db) : m_db(db) {}

    // The game with its series name, or nothing when it does not exist.
    std::optional<GameData> load(int idGame);
    int playerCount(int idGame);

    // Inserts a new game (MaxSeats 10); `Datum` is today when the data has no
    // date. The display flags are written only when set. Returns the new id.
    int insertNew(const GameData& data, const QDate& today);
    // Updates an existing game (MaxSeats and the counters stay as they are).
    void update(int idGame, const GameData& data, const QDate& today);
    // A new game from template `templateId` dated `today`, with copies of its
    // rows in Blinds, Ranking, ChipsGame, LogosGame and MailTexte. Returns the
    // new id, or -1 when the template does not exist.
    int copyFromTemplate(int templateId, const QDate& today);

    // Series: every name, sorted as a reader of `locale` expects (letter case
    // aside, an umlaut beside its vowel: "Alpha, Äpfel, beta, Zeta" in German);
    // the id of a name (created when new); an empty or blank name is no series.
    QStringList seriesNames(const QLocale& locale = QLocale());
    std::optional<qint64> seriesId(const QString& name);

    // How the column Datum holds a date.
    static inline const QString csDateFormat = QStringLiteral("yyyy-MM-dd");
    static QString dateText(const QDate& date) { return date.toString(csDateFormat); }

private:
    QVariantList fieldValues(const GameData& data, const QDate& today);
    Db& m_db;
};
