#pragma once
// The shared image list: buttons, menus and actions of every window take their
// icons from it by index. Each used index has one picture, Icons/NN.png in the
// program folder (NN = the index with two digits, 32x32 pixels; QIcon scales it
// to the size and screen resolution asked for).
//
//  Index  Meaning (where it is used)
//  -----  ----------------------------------------------------------------------
//     0   exit the program                      main window: "Beenden"
//     1   reset: reload the whole list          games management: Reset
//     5   new, blank tournament                 main window "Neu", settings "Blanko"
//     6   chips                                 main window "Chips verwalten ..."
//     8   operating instructions                main window "Bedienungshinweise"
//     9   about the program                     main window "Über Brelvantix"
//    10   tournament series                     main window "Turnier-Serien bearbeiten ..."
//    11   start the clock window                main window "Start"
//    12   program options                       main window "Einstellungen ..."
//    14   tournament settings / modify          main window "Voreinstellungen ...", "Anpassen"
//    17   open                                  main window and settings "Öffnen"
//    18   new tournament from a preset          settings "Vorlage"
//    19   start the countdown                   clock window "Start Game"
//    20   stop (pause) the countdown            clock window "Stop Game"
//    21   save                                  settings and participant lists "Sichern"
//    23   clear the search fields               tournament picker "Reset"
//    24   delete                                main window "Turniere löschen ...", games management
//    26   insert a new entry                    participant lists "Einfügen"
//    27   players                               main window "Spieler verwalten ..."
//    31   seating                               main window "Sitz-Verteilung"
//    32   dealers                               main window "Dealer verwalten ..."
//    33   OK / select                           about window, picker "Auswahl", games management
//    34   close / cancel                        "Schließen", "Abbruch"
//    35   reports                               main window "Auswertungen ..."
//    37   edit                                  participant lists "Bearbeiten"
//    47   logos                                 main window "Logos verwalten ..."
//
// The list has 57 places (0..56); the others are unused and give an empty icon.
#include <QIcon>
#include <QString>
#include <array>

class ImageList {
public:
    static constexpr int Count = 57;
    static constexpr std::array<int, 26> UsedIndexes = {0,  1,  5,  6,  8,  9,  10, 11, 12, 14, 17, 18, 19,
                                                        20, 21, 23, 24, 26, 27, 31, 32, 33, 34, 35, 37, 47};

    // The icon of an index, loaded once from pnApp + "Icons/NN.png" and then
    // cached. An index outside the list or without a readable picture gives an
    // empty QIcon. GUI thread only.
    static QIcon icon(int index);

    // The file that holds the picture of an index (it may not exist).
    static QString fileName(int index);
};
