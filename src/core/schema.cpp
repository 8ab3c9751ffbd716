/*
 * Holds the database's table definitions, its secondary indexes and the rows a new file is seeded
 * with. The two statement lists are function-local static QStringLists built on the first call and
 * returned by reference, so the caller runs them in list order. insertFirstRunContent writes one
 * Settings row of mail defaults, one Sounds row per entry of the sound table and one Blinds row
 * per preset level, numbering the levels from 1 under the preset game id. It only inserts, so the
 * tables must exist before it runs.
 */
#include "schema.h"

#include "db.h"
#include "dmbrelvantix.h"
#include "mailsettings.h"

namespace Schema {

// None of these statements says IF NOT EXISTS, so in SQLite running one against a file that
// already has that table fails; the list suits a new file only.
const QStringList& createStatements()
{
    // Column names here must match those the queries use elsewhere: Seats' Table_Nr, Seat,
    // ID_Dealer, ID_Player and ID_PlayingDealer are what TSeats reads and writes, and
    // Games.MaxSeats holds its seat limit. Sounds is the one table whose key lacks AUTOINCREMENT;
    // as an INTEGER PRIMARY KEY it still receives the next rowid when insertFirstRunContent leaves
    // ID_Sound out.
    static const QStringList statements = {
        QStringLiteral(R"(CREATE TABLE "Chips" ("ID_Chip" INTEGER NOT NULL, "ChipValue" INTEGER, "ChipImage" BLOB, PRIMARY KEY("ID_Chip" AUTOINCREMENT)))"),
        QStringLiteral(R"(CREATE TABLE "Blinds" ("ID_Blind" INTEGER NOT NULL, "ID_Game" INTEGER, "Nr" INTEGER NOT NULL, "Level" varchar(5), "Time" varchar(10), "SmallBlind" varchar(10), "BigBlind" varchar(10), "Ante" varchar(10), "ReBuy" Boolean, "AddOn" Boolean, PRIMARY KEY("ID_Blind" AUTOINCREMENT)))"),
        QStringLiteral(R"(CREATE TABLE "ChipsGame" ("Record_ID" INTEGER NOT NULL, "ID_Chip" INTEGER NOT NULL, "ID_Game" INTEGER, "ShowChip" INTEGER, PRIMARY KEY("Record_ID" AUTOINCREMENT)))"),
        QStringLiteral(R"(CREATE TABLE "DealersAll" ("ID_Dealer" INTEGER NOT NULL, "PreName" varchar(255), "Name" varchar(255), "Email" varchar(100) NULL, PRIMARY KEY("ID_Dealer" AUTOINCREMENT)))"),
        QStringLiteral(R"(CREATE TABLE "DealersGame" ("Record_ID" INTEGER not null primary key autoincrement, "ID_Game" INTEGER not null, "ID_Dealer" INTEGER not null))"),
        QStringLiteral(R"(CREATE TABLE "Games" ("ID_Game" INTEGER NOT NULL, "BuyIn" INTEGER, "Rebuy" INTEGER, "AddOn" INTEGER, "Name_Tournament" varchar(255), "Datum" varchar(10), "Filter" INTEGER, "BuyInPrice" varchar(10), "ReBuyPrice" varchar(10), "AddOnPrice" varchar(10), "ReBuyCount" INTEGER, "AddOnCount" INTEGER, "LastLevel" INTEGER, "LastTime" varchar(10), "MaxSeats" INTEGER, "ShowPrices" BOOLEAN, "Duration" varchar(10), "PricePoint" BOOLEAN NULL, PRIMARY KEY("ID_Game" AUTOINCREMENT)))"),
        QStringLiteral(R"(CREATE TABLE "GamesFilter" ("Filter_ID" INTEGER NOT NULL, "FilterName" varchar(100) NOT NULL, PRIMARY KEY("Filter_ID" AUTOINCREMENT)))"),
        QStringLiteral(R"(CREATE TABLE "Logos" ("ID_Logo" INTEGER NOT NULL, "LogoImage" BLOB, "LogoName" varchar(100), PRIMARY KEY("ID_Logo" AUTOINCREMENT)))"),
        QStringLiteral(R"(CREATE TABLE "LogosGame" ("Record_ID" INTEGER NOT NULL, "ID_Logo" INTEGER, "ID_Game" INTEGER, PRIMARY KEY("Record_ID" AUTOINCREMENT)))"),
        QStringLiteral(R"(CREATE TABLE "Payment" ("Record_ID" INTEGER NOT NULL, "ID_Game" INTEGER, "ID_Player" INTEGER, "ID_Dealer" INTEGER, "CoinIn_1" INTEGER, "CoinIn_2" INTEGER, "CoinIn_3" INTEGER, "CoinOut_1" INTEGER, "CoinOut_2" INTEGER, "CoinOut_3" INTEGER, "Transfer" REAL, "BuyIn" REAL, "Salary" REAL, PRIMARY KEY("Record_ID" AUTOINCREMENT)))"),
        QStringLiteral(R"(CREATE TABLE "PlayersAll" ("ID_Player" INTEGER NOT NULL, "PreName" varchar(255), "Name" varchar(255), "Email" varchar(100), PRIMARY KEY("ID_Player" AUTOINCREMENT)))"),
        QStringLiteral(R"(CREATE TABLE "PlayersGame" ("Record_ID" INTEGER NOT NULL, "ID_Game" INTEGER NOT NULL, "ID_Player" INTEGER NOT NULL, "Dealer" BOOLEAN, "ID_Payment" INTEGER, "ID_Place" INTEGER, "BonusPoints" INTEGER, "Place" INTEGER, FOREIGN KEY("ID_Player") REFERENCES "PlayersAll"("ID_Player"), PRIMARY KEY("Record_ID" AUTOINCREMENT)))"),
        QStringLiteral(R"(CREATE TABLE "Ranking" ("Record_ID" INTEGER NOT NULL, "ID_Game" INTEGER, "Place" INTEGER, "Points" INTEGER, "WinPercent" varchar(6), PRIMARY KEY("Record_ID" AUTOINCREMENT)))"),
        QStringLiteral(R"(CREATE TABLE "Seats" ("Record_ID" INTEGER NOT NULL, "ID_Game" INTEGER NOT NULL, "ID_Dealer" INTEGER, "ID_PlayingDealer" INTEGER, "ID_Player" INTEGER, "Seat" INTEGER, "Table_Nr" INTEGER NULL, PRIMARY KEY("Record_ID" AUTOINCREMENT)))"),
        QStringLiteral(R"(CREATE TABLE "Sounds" ("ID_Sound" INTEGER NOT NULL, "Name" varchar(100) NOT NULL, "File" varchar(100), PRIMARY KEY("ID_Sound")))"),
        QStringLiteral(R"(CREATE TABLE "Mails" ("ID_Mail" INTEGER NOT NULL, "ID_Mail_Server" varchar NOT NULL, "ID_Game" INTEGER NOT NULL, "ID_Player" INTEGER, "Date_Time" varchar(21), "Name" varchar(255), "PreName" varchar(255), "Email" varchar(100), "Selected" boolean, "Rejected" boolean, "Replied" boolean, "Declined" boolean, "Server_Deleted" boolean, PRIMARY KEY("ID_Mail" AUTOINCREMENT)))"),
        QStringLiteral(R"(CREATE TABLE "MailTexte" ("ID_MailText" INTEGER NOT NULL, "ID_Game" INTEGER, "Mail_Layout" INTEGER NOT NULL, "Subject" TEXT, "Body" BLOB, PRIMARY KEY("ID_MailText" AUTOINCREMENT)))"),
        QStringLiteral(R"(CREATE TABLE "Settings" ("ID_Setting" INTEGER NOT NULL, "Username" TEXT, "Password" TEXT, "Mail_In_Adress" TEXT, "Mail_In_Port" INTEGER, "IMAP_Adress" varchar(200), "IMAP_Port" INTEGER, "IMAP_Delete_Mails" boolean, "SMTP_Adress" TEXT, "SMTP_Port" INTEGER, "SMTP_ReplyTo" TEXT, "SMTP_SenderName" TEXT, "EMail_Subject_Filter" TEXT, "EMail_Forname_Filter" TEXT, "EMail_Name_Filter" TEXT, "EMail_Adress_Filter" TEXT, "EMail_Lines_Filter" INTEGER, "POP3" boolean, PRIMARY KEY("ID_Setting" AUTOINCREMENT)))"),
    };
    return statements;
}

// IF NOT EXISTS lets every open run the whole list without error on a file that already has the
// indexes. The composite indexes follow the seating lookups: Seats by game, table and seat (the
// cell search of AddDB and DeleteDB), by game and player, and a partial index holding only rows
// whose ID_PlayingDealer is set.
const QStringList& indexStatements()
{
    static const QStringList statements = {
        QStringLiteral(R"(CREATE INDEX IF NOT EXISTS "ix_Seats_Game" ON "Seats"("ID_Game"))"),
        QStringLiteral(R"(CREATE INDEX IF NOT EXISTS "ix_PlayersGame_Game" ON "PlayersGame"("ID_Game"))"),
        QStringLiteral(R"(CREATE INDEX IF NOT EXISTS "ix_Blinds_Game" ON "Blinds"("ID_Game"))"),
        QStringLiteral(R"(CREATE INDEX IF NOT EXISTS "ix_Seats_GameCell" ON "Seats"("ID_Game", "Table_Nr", "Seat"))"),
        QStringLiteral(R"(CREATE INDEX IF NOT EXISTS "ix_Seats_GamePlayer" ON "Seats"("ID_Game", "ID_Player"))"),
        QStringLiteral(R"(CREATE INDEX IF NOT EXISTS "ix_Seats_GamePlayingDealer" ON "Seats"("ID_Game", "ID_PlayingDealer") WHERE "ID_PlayingDealer" IS NOT NULL)"),
        QStringLiteral(R"(CREATE INDEX IF NOT EXISTS "ix_PlayersGame_GamePlayer" ON "PlayersGame"("ID_Game", "ID_Player"))"),
        QStringLiteral(R"(CREATE INDEX IF NOT EXISTS "ix_PlayersGame_GamePlace" ON "PlayersGame"("ID_Game", "Place"))"),
        QStringLiteral(R"(CREATE INDEX IF NOT EXISTS "ix_Ranking_GamePlace" ON "Ranking"("ID_Game", "Place"))"),
        QStringLiteral(R"(CREATE INDEX IF NOT EXISTS "ix_Payment_GamePlayer" ON "Payment"("ID_Game", "ID_Player"))"),
    };
    return statements;
}

namespace {
// One preset sound: its display name and the file name stored in Sounds.File; both are UTF-8
// literals converted with fromUtf8 when inserted.
struct SoundRow {
    const char* name;
    const char* file;
};
// Thirteen entries, inserted in this order; on an empty table the first one therefore gets the
// lowest ID_Sound. The file numbers do not follow the row order.
const SoundRow kSounds[] = {
    {"Schiffshorn", "BX-Sound_2.wav"}, {"Ansage", "BX-Sound_1.wav"}, {"Schulklingel", "BX-Sound_4.wav"},
    {"Summer", "BX-Sound_3.wav"}, {"Fail", "BX-Sound_5.wav"}, {"Level-Up", "BX-Sound_6.wav"},
    {"Whistle", "BX-Sound_7.wav"}, {"Erfolg", "BX-Sound_8.wav"}, {"Winning", "BX-Sound_9.wav"},
    {"Miniatur Bell", "BX-Sound_10.wav"}, {"Low Battery", "BX-Sound_11.wav"}, {"Taco Bell", "BX-Sound_12.wav"},
    {"Horn", "BX-Sound_13.wav"},
};

// One preset blind level, every value kept as text; rebuy fills both the ReBuy and the AddOn
// column.
struct BlindRow {
    const char* level;
    const char* time;
    const char* small;
    const char* big;
    bool rebuy;
};
// 27 rows: 25 numbered levels and two pauses whose blinds are empty texts. Levels 1 to 8 and the
// first pause have rebuy set, every later row has not. Level times shorten from 20 to 15 to 12
// minutes across the three blocks. The row position, not the Level text, becomes Nr, so the first
// pause gets Nr 9 and level 9 gets Nr 10.
const BlindRow kPresetBlinds[] = {
    {"1", "00:20:00", "25", "50", true}, {"2", "00:20:00", "50", "100", true},
    {"3", "00:20:00", "100", "200", true}, {"4", "00:20:00", "150", "300", true},
    {"5", "00:20:00", "200", "400", true}, {"6", "00:20:00", "300", "600", true},
    {"7", "00:20:00", "400", "800", true}, {"8", "00:20:00", "500", "1000", true},
    {"Pause", "00:15:00", "", "", true},
    {"9", "00:15:00", "600", "1200", false}, {"10", "00:15:00", "800", "1600", false},
    {"11", "00:15:00", "1000", "2000", false}, {"12", "00:15:00", "1500", "3000", false},
    {"13", "00:15:00", "2000", "4000", false}, {"14", "00:15:00", "2500", "5000", false},
    {"15", "00:15:00", "3000", "6000", false}, {"16", "00:15:00", "4000", "8000", false},
    {"17", "00:15:00", "5000", "10000", false},
    {"Pause", "00:15:00", "", "", false},
    {"18", "00:12:00", "6000", "12000", false}, {"19", "00:12:00", "8000", "16000", false},
    {"20", "00:12:00", "10000", "20000", false}, {"21", "00:12:00", "15000", "30000", false},
    {"22", "00:12:00", "20000", "40000", false}, {"23", "00:12:00", "30000", "60000", false},
    {"24", "00:12:00", "40000", "80000", false}, {"25", "00:12:00", "50000", "100000", false},
};
}

// Runs one statement per row through db.exec with named parameters, in the order Settings, Sounds,
// Blinds; no transaction is opened here. The Settings statement writes Mail_in_Adress and
// Mail_in_Port while the table declares Mail_In_Adress and Mail_In_Port, which match because
// SQLite compares column names without regard to case. The ports 995, 993 and 587 are the standard
// ports for POP3 over TLS, IMAP over TLS and SMTP submission.
void insertFirstRunContent(Db& db)
{
    // The password column stays empty: a password is never stored in the clear.
    // The password lives in the desktop keyring (MailPassword).
    db.exec(QStringLiteral(
                "INSERT INTO Settings (  Username, Password,  Mail_in_Adress, Mail_in_Port,  IMAP_Adress, IMAP_Port, "
                "IMAP_Delete_Mails,  SMTP_Adress, SMTP_Port, SMTP_ReplyTo, SMTP_SenderName,  EMail_Subject_Filter, "
                "EMail_Forname_Filter, EMail_Name_Filter,  EMail_Adress_Filter, EMail_Lines_Filter,  POP3 ) VALUES ( "
                ":pUsername, :pPassword,  :pMail_in_Adress, :pMail_in_Port,  :pIMAP_Adress, :pIMAP_Port, "
                ":pIMAP_Delete_Mails,  :pSMTP_Adress, :pSMTP_Port, :pSMTP_ReplyTo, :pSMTP_SenderName,  "
                ":pEMail_Subject_Filter, :pEMail_Forname_Filter, :pEMail_Name_Filter,  :pEMail_Adress_Filter, "
                ":pEMail_Lines_Filter,  :pPOP3 )"),
            DbNamedParams{
                {QStringLiteral("pUsername"), MailSettings::cDefaultUsername},
                {QStringLiteral("pPassword"), QStringLiteral("")}, // the empty text, not NULL
                {QStringLiteral("pMail_in_Adress"), MailSettings::cDefaultPop3Host},
                {QStringLiteral("pMail_in_Port"), 995},
                {QStringLiteral("pIMAP_Adress"), MailSettings::cDefaultImapHost},
                {QStringLiteral("pIMAP_Port"), 993},
                {QStringLiteral("pIMAP_Delete_Mails"), false},
                {QStringLiteral("pSMTP_Adress"), MailSettings::cDefaultSmtpHost},
                {QStringLiteral("pSMTP_Port"), 587},
                {QStringLiteral("pSMTP_ReplyTo"), MailSettings::cDefaultUsername},
                {QStringLiteral("pSMTP_SenderName"), MailSettings::cDefaultSenderName},
                {QStringLiteral("pEMail_Subject_Filter"), QStringLiteral("Turnier-Anmeldung")},
                {QStringLiteral("pEMail_Forname_Filter"), QStringLiteral("Vorname:")},
                {QStringLiteral("pEMail_Name_Filter"), QStringLiteral("Nachname:")},
                {QStringLiteral("pEMail_Adress_Filter"), QStringLiteral("E-Mail:")},
                {QStringLiteral("pEMail_Lines_Filter"), 1},
                {QStringLiteral("pPOP3"), true},
            });

    // One statement text reused for every sound; ID_Sound is left out, so SQLite assigns it.
    const QString soundSql = QStringLiteral("INSERT INTO Sounds (Name, File) VALUES (:Name, :File)");
    for (const SoundRow& s : kSounds)
        db.exec(soundSql, DbNamedParams{{QStringLiteral("Name"), QString::fromUtf8(s.name)},
                                        {QStringLiteral("File"), QString::fromUtf8(s.file)}});

    // Every preset row gets the game id csPresetBlindsID and an empty Ante text.
    const QString blindSql = QStringLiteral(
        "INSERT INTO Blinds   (ID_Game, Nr, Level, Time, SmallBlind, BigBlind, Ante, ReBuy,    AddOn)  VALUES "
        "(:ID_Game, :Nr, :Level, :Time, :SmallBlind, :BigBlind,           :Ante, :ReBuy, :AddOn)");
    // Nr counts rows from 1 in table order, pauses included: the first pause becomes Nr 9 and
    // level 25 becomes Nr 27.
    int nr = 1;
    for (const BlindRow& b : kPresetBlinds) {
        // AddOn takes the same flag as ReBuy, so both are set exactly on the first nine rows,
        // levels 1 to 8 and the first pause.
        db.exec(blindSql, DbNamedParams{
                              {QStringLiteral("ID_Game"), csPresetBlindsID},
                              {QStringLiteral("Nr"), nr++},
                              {QStringLiteral("Level"), QString::fromUtf8(b.level)},
                              {QStringLiteral("Time"), QString::fromUtf8(b.time)},
                              {QStringLiteral("SmallBlind"), QString::fromUtf8(b.small)},
                              {QStringLiteral("BigBlind"), QString::fromUtf8(b.big)},
                              {QStringLiteral("Ante"), QStringLiteral("")}, // the empty text, not NULL
                              {QStringLiteral("ReBuy"), b.rebuy},
                              {QStringLiteral("AddOn"), b.rebuy},
                          });
    }
}

}
