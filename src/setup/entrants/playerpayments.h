#pragma once
// What the entrants of one game paid: the cash buy-in (Payment.BuyIn, money in
// hundredths shown with a decimal comma) and the tokens of three denominations
// handed out (CoinIn_1..3) and taken back (CoinOut_1..3). Rows hold the texts a
// grid shows; an empty text stands for NULL. Loading joins the entrants with
// their names (shortened in SQL when asked) in one of the fixed orders; saving
// writes every row's payment in one transaction, or nothing.
#include <QList>
#include <QString>
#include <array>

class Db;

struct PlayerPaymentRow {
    int playerId = -1;
    QString preName;
    QString name;   // shortened when loaded so
    QString place;  // finishing place, empty while still in
    QString buyIn;  // "12,50" or empty
    std::array<QString, 6> coins; // CoinIn_1..3, CoinOut_1..3: "5" or empty
};

struct PaymentTotals {
    bool any = false;           // at least one row
    qint64 cash = 0;            // hundredths
    std::array<qint64, 6> coins{};
};

class PlayerPayments {
public:
    enum class Order { PreNameAsc, PreNameDesc, NameAsc, NameDesc, PaymentAsc, PaymentDesc };
    // Header columns that sort: forename, name, buy-in.
    enum class SortColumn { Forename, Name, Cash };

    enum class SaveStatus {
        Saved,
        BadCell, // a cell is no number; nothing was written (badRow/badColumn tell which)
    };
    struct SaveResult {
        SaveStatus status = SaveStatus::Saved;
        int badRow = -1;
        int badField = -1; // 0 buy-in, 1..6 the token columns
        bool ok() const { return status == SaveStatus::Saved; }
    };

    explicit PlayerPayments(Db& db) : m_db(db) {}

    // The order after a click on a sorting header: ascending unless that column
    // is sorted ascending already. The payment order sorts by buy-in, then the
    // six token counts, each the same way, then the name ascending.
    static Order toggledOrder(Order current, SortColumn column);

    // The entrants of `game`; family names shortened to nameLength characters
    // (FamilyName), full when it is -1.
    QList<PlayerPaymentRow> load(int game, int nameLength, Order order);
    // Writes every row's payment into `game`'s Payment row of that player
    // (appending it when missing) in one transaction. With a baseline (the rows
    // as last loaded or saved) only rows whose payment differs from it are
    // written. Throws DbError.
    SaveResult save(int game, const QList<PlayerPaymentRow>& rows, const QList<PlayerPaymentRow>* baseline = nullptr);
    // Whether the payment cells of two rows differ.
    static bool paymentDiffers(const PlayerPaymentRow& a, const PlayerPaymentRow& b);

    static PaymentTotals totals(const QList<PlayerPaymentRow>& rows);

    // Cell texts: money with two decimals and a comma ("" for NULL); a typed
    // buy-in "12,5" or "12.5" is 1250 hundredths; "" is NULL.
    static QString moneyText(const QVariant& stored);
    static bool parseMoney(const QString& text, QVariant& stored);
    static bool parseCount(const QString& text, QVariant& stored);

private:
    Db& m_db;
};
