#pragma once
// The shared image list: buttons, menus and actions of every window take their
// icons from it by name. Each picture is Icons/NN.png in the program folder
// (NN = the picture's place in the list with two digits, 32x32 pixels; QIcon
// scales it to the size and screen resolution asked for).
#include <QIcon>
#include <QString>
#include <array>

// The pictures of the list, named after what they mean in the program. The
// number of each name is its place in the list and its file name (Ok = 33 is
// Icons/33.png); the places are fixed: 0..56, every place has a picture and
// exactly one name. Each comment gives the meaning, then the buttons and
// actions that show the picture. "not shown yet" marks a picture that is
// shipped for a window to come and that no window takes at present.
enum class Icon : int {
    Exit = 0,            // exit the program: main window "Beenden"
    Reset = 1,           // reset, reload a whole list; not shown yet
    Undo = 2,            // undo the last knock-out or move; not shown yet
    Search = 3,          // search; not shown yet
    Copy = 4,            // copy a structure or a text; not shown yet
    New = 5,             // new, blank: main window "Neu", settings "Blanko", catalogues "Einfügen"
    Chips = 6,           // chips: main window "Chips verwalten ..."
    Print = 7,           // print; not shown yet
    Manual = 8,          // operating instructions: main window "Bedienungshinweise"
    About = 9,           // about the program: main window "Über Brelvantix"
    Series = 10,         // tournament series: main window "Turnier-Serien bearbeiten ..."
    StartClock = 11,     // start a clock window: main window "Start" (main event and single table)
    Options = 12,        // program options: main window "Einstellungen ..."
    Mails = 13,          // registration mails; not shown yet
    Settings = 14,       // tournament settings: main window "Voreinstellungen ...", "Anpassen"
    LoadFile = 15,       // load a picture or a file; not shown yet
    Export = 16,         // export (CSV); not shown yet
    Open = 17,           // open: main window and settings "Öffnen", report window "Öffnen",
                         // blind and points structures "Laden"
    Preset = 18,         // start from a preset: settings and blind structure "Vorlage"
    StartGame = 19,      // start the countdown: clock windows, start button while stopped ("Start Game")
    StopGame = 20,       // stop (pause) the countdown: the same button while running ("Stop Game")
    Save = 21,           // save: settings "Sichern", player and dealer lists "Sichern" while editing
    SaveAs = 22,         // save as, save a copy; not shown yet
    ClearSearch = 23,    // clear the search fields: player, dealer and tournament lists "Reset"
    Delete = 24,         // delete: main window "Turniere löschen ...", games management, player and
                         // dealer lists, rows of the blind, points, series and catalogue lists,
                         // table balancing (one seat less per table)
    Remove = 25,         // remove an entry; not shown yet
    Insert = 26,         // insert: player and dealer lists "Einfügen", rows of the blind, points and
                         // series lists, table balancing (one seat more per table)
    Players = 27,        // players: main window "Spieler verwalten ..."
    PlayerOut = 28,      // player out; not shown yet
    BonusPoints = 29,    // bonus points; not shown yet
    TableBalancing = 30, // table balancing; not shown yet
    Seating = 31,        // seating: main window "Sitz-Verteilung" (main event and single table)
    Dealers = 32,        // dealers: main window "Dealer verwalten ..."
    Ok = 33,             // OK, select: "OK" of the about, bonus points, seat, seating, table balancing,
                         // series, games management, catalogue and chip selection windows and of the
                         // player and dealer lists; "Auswahl" of the pickers and the participant choice
    Cancel = 34,         // close, cancel: main window, report window and settings "Schließen";
                         // "Abbruch" of the pickers and chip selection, and of player and dealer
                         // lists while editing
    Reports = 35,        // reports: main window "Auswertungen ..."
    Information = 36,    // information; not shown yet
    Edit = 37,           // edit: player and dealer lists "Bearbeiten", blind structure "Ändern"
    MoveUp = 38,         // move up in a list; not shown yet
    MoveDown = 39,       // move down in a list; not shown yet
    LevelBack = 40,      // one level back on the clock; not shown yet
    LevelOn = 41,        // one level on on the clock; not shown yet
    First = 42,          // first entry of a list; not shown yet
    Last = 43,           // last entry of a list; not shown yet
    WebServer = 44,      // web server (remote control); not shown yet
    Language = 45,       // language; not shown yet
    Sounds = 46,         // sounds; not shown yet
    Logos = 47,          // logos, pictures: main window "Logos verwalten ...", catalogues "Bild"
    Reply = 48,          // reply to a mail; not shown yet
    FetchMails = 49,     // fetch mails; not shown yet
    Update = 50,         // program update; not shown yet
    MixSeats = 51,       // mix the seating anew; not shown yet
    Locked = 52,         // locked while a dialog of the clock is open; not shown yet
    Warning = 53,        // warning; not shown yet
    Error = 54,          // error; not shown yet
    Colours = 55,        // colours; not shown yet
    FullScreen = 56,     // full screen; not shown yet
};

class ImageList {
public:
    static constexpr int Count = 57;
    // Every picture of the list, in the order of its places.
    static constexpr std::array<Icon, Count> All = [] {
        std::array<Icon, Count> all{};
        for (int i = 0; i < Count; ++i)
            all[i] = static_cast<Icon>(i);
        return all;
    }();

    // The icon of a name, loaded once from pnApp + "Icons/NN.png" and then
    // cached. A value outside the list or a picture that cannot be read gives
    // an empty QIcon. GUI thread only.
    static QIcon icon(Icon name);

    // The file that holds the picture of a name (it may not exist).
    static QString fileName(Icon name);
};
