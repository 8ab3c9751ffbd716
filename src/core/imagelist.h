#pragma once
// The shared image list: buttons, menus and actions of every window take their
// icons from it by index. Each used index has one picture, Icons/NN.png in the
// program folder (NN = the index with two digits, 32x32 pixels; QIcon scales it
// to the size and screen resolution asked for).
//
//  Index  Meaning (where it is used)
//  -----  ----------------------------------------------------------------------
//     0   exit the program                     main window: "Beenden"
//     1   reset: reload the whole list         games management: Reset
//     2   undo                                 player out: last knock-out back; table balancing
//     3   search                               search fields
//     4   copy                                 copying a structure or a text
//     5   new, blank tournament                main window "Neu", settings "Blanko"
//     6   chips                                main window "Chips verwalten ..."
//     7   print                                reports
//     8   operating instructions               main window "Bedienungshinweise"
//     9   about the program                    main window "Über Brelvantix"
//    10   tournament series                    main window "Turnier-Serien bearbeiten ..."
//    11   start the clock window               main window "Start"
//    12   program options                      main window "Einstellungen ..."
//    13   registration mails                   mail pages
//    14   tournament settings / modify         main window "Voreinstellungen ...", "Anpassen"
//    15   load a picture or file               chip and logo catalogues
//    16   export (CSV)                         series rankings
//    17   open                                 main window and settings "Öffnen"
//    18   new tournament from a preset         settings "Vorlage"
//    19   start the countdown                  clock window "Start Game"
//    20   stop (pause) the countdown           clock window "Stop Game"
//    21   save                                 settings and participant lists "Sichern"
//    22   save as / save a copy                presets
//    23   clear the search fields              tournament picker "Reset"
//    24   delete                               main window "Turniere löschen ...", games management
//    25   remove an entry                      participant lists
//    26   insert a new entry                   participant lists "Einfügen"
//    27   players                              main window "Spieler verwalten ..."
//    28   player out                           clock and seating windows
//    29   bonus points                         bonus points dialog
//    30   table balancing                      seat distribution, table balancing
//    31   seating                              main window "Sitz-Verteilung"
//    32   dealers                              main window "Dealer verwalten ..."
//    33   OK / select                          about window, picker "Auswahl", games management
//    34   close / cancel                       "Schließen", "Abbruch"
//    35   reports                              main window "Auswertungen ..."
//    36   information                          messages and hints
//    37   edit                                 participant lists "Bearbeiten"
//    38   move up                              lists and grids
//    39   move down                            lists and grids
//    40   level back                           clock windows
//    41   level on                             clock windows
//    42   first                                lists and grids
//    43   last                                 lists and grids
//    44   web server (remote control)          program options
//    45   language                             program options
//    46   sounds                               program options
//    47   logos                                main window "Logos verwalten ..."
//    48   reply to a mail                      mail pages
//    49   fetch mails                          mail pages
//    50   program update                       program options, splash
//    51   mix the seating anew                 seat distribution
//    52   locked (a dialog is open)            clock windows, remote
//    53   warning                              messages
//    54   error                                messages
//    55   colours                              program options
//    56   full screen                          clock windows
//
// Every one of the 57 places (0..56) has a picture.
#include <QIcon>
#include <QString>
#include <array>

class ImageList {
public:
    static constexpr int Count = 57;
    static constexpr std::array<int, Count> UsedIndexes = [] {
        std::array<int, Count> all{};
        for (int i = 0; i < Count; ++i)
            all[i] = i;
        return all;
    }();

    // The icon of an index, loaded once from pnApp + "Icons/NN.png" and then
    // cached. An index outside the list or without a readable picture gives an
    // empty QIcon. GUI thread only.
    static QIcon icon(int index);

    // The file that holds the picture of an index (it may not exist).
    static QString fileName(int index);
};
