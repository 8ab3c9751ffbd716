#pragma once
// Folder globals, file names, web routes, INI keys and program defaults, plus the
// three small helpers used everywhere: SetDirectoryNames, GetIPAddress, IntToStrF.
#include <QString>
#include <cstdint>

// Folder globals: set once by SetDirectoryNames before anything else runs.
// All end with '/', except pnHelp.
extern QString pnApp, pnSounds, pnDatabase, pnReports, pnManual, pnFonts, pnPoFiles, pnExport,
    pnHelp, pnHTML, pnImages, pnCSS, pnJS, pnTemp, pnUpdate, pnZip;
extern QString fnIniFile;

// Folder names
inline const QString dnDatabase = QStringLiteral("DataBase");
// These are bare folder names with no separator. To place a file, use the pn globals, which
// already end in '/'.
inline const QString dnSounds = QStringLiteral("Sounds");
inline const QString dnReports = QStringLiteral("Reports");
inline const QString dnManual = QStringLiteral("Manual");
inline const QString dnPoFiles = QStringLiteral("Languages");
inline const QString dnHTML = QStringLiteral("html");
inline const QString dnExport = QStringLiteral("export");
inline const QString dnCSS = QStringLiteral("styles");
inline const QString dnImg = QStringLiteral("img");
inline const QString dnScript = QStringLiteral("scripts");
inline const QString dnFonts = QStringLiteral("Fonts");
inline const QString dnHelp = QStringLiteral("Help");
inline const QString dnTemp = QStringLiteral("Temp");
inline const QString dnUpdate = QStringLiteral("updates");
inline const QString dnZip = QStringLiteral("zip");

// Extensions
inline const QString cExtIni = QStringLiteral(".ini");
// Every extension keeps its leading dot, so a base name is joined directly: fnCSVexport + cExtCSV
// gives "CSVexp.csv".
inline const QString cExtCSV = QStringLiteral(".csv");
inline const QString cExtReport = QStringLiteral(".lrf");
inline const QString cExtHTML = QStringLiteral(".html");
inline const QString cExtWav = QStringLiteral(".wav");
inline const QString cExtCmd = QStringLiteral(".cmd");
inline const QString cExtZip = QStringLiteral(".zip");

// File names
inline const QString fnFontLCD = QStringLiteral("Small LCD Sign.ttf");
// The data module's default constructor prefixes this name with pnDatabase; the result is the only
// database path it uses unless another file is passed in.
inline const QString fnDatabase = QStringLiteral("brelvantix.sqlite");
inline const QString fnTempMailText = QStringLiteral("tempMailText.html");
inline const QString fnPendingExpunge = QStringLiteral("PendingExpunge.json"); // in DataBase/
inline const QString fnCSVexport = QStringLiteral("CSVexp");
inline const QString fnWhatsnew = QStringLiteral("whatsnew.txt");
inline const QString fnUpdater = QStringLiteral("updater.exe");
inline const QString fnRepoVersionIni = QStringLiteral("version.ini");
inline const QString fnManual = QStringLiteral("Bedienungshinweise.pdf");
inline const QString fnSingleReport = QStringLiteral("Result.lrf");
inline const QString fnRanking = QStringLiteral("Ranking.lrf");
inline const QString fnRankingCombi = QStringLiteral("RankingCombi.lrf");
inline const QString fnPlayersReport = QStringLiteral("Teilnehmer.lrf");
inline const QString fnPaymentReport = QStringLiteral("Payment.lrf");
inline const QString fnCSSFile = QStringLiteral("main.css");
inline const QString fnJsFile = QStringLiteral("main.js");
inline const QString fnIndex = QStringLiteral("index.html");
inline const QString fnQuery = QStringLiteral("query.html");
inline const QString fnActive = QStringLiteral("active.html");
inline const QString fnNewPlayerMain = QStringLiteral("newplayermain.html");
inline const QString fnSeatOpen = QStringLiteral("seatopen.html");
inline const QString fnActiveSingle = QStringLiteral("activesingle.html");
inline const QString fnNewPlayerSingle = QStringLiteral("newplayersingle.html");
inline const QString fnSeatOpenSingle = QStringLiteral("seatopensingle.html");
// Both names hold the same picture file, so the icon and the splash screen change together only if
// both are edited.
inline const QString fnImgBrelvantix = QStringLiteral("BX-Icon.png");
inline const QString fnSplashPicture = QStringLiteral("BX-Icon.png");

// Web routes
inline const QString acRoot = QStringLiteral("/");
// Page routes end in cExtCmd and resemble the html file names above, but the case is not always
// the same: "/seatOpen.cmd" against "seatopen.html", "/activeSingle.cmd" against
// "activesingle.html". Deriving one from the other by swapping the extension therefore does not
// work for every page.
inline const QString acIndex = QStringLiteral("/index.cmd");
inline const QString acQuery = QStringLiteral("/query.cmd");
inline const QString acActive = QStringLiteral("/active.cmd");
inline const QString acSeatOpen = QStringLiteral("/seatOpen.cmd");
inline const QString acNewPlayerMain = QStringLiteral("/newplayermain.cmd");
inline const QString acActiveSingle = QStringLiteral("/activeSingle.cmd");
inline const QString acSeatOpenSingle = QStringLiteral("/seatOpenSingle.cmd");
inline const QString acNewPlayerSingle = QStringLiteral("/newplayersingle.cmd");
// These three routes are "/" followed by fnImgBrelvantix, fnCSSFile and fnJsFile. Renaming one of
// those files without changing its route makes the route no longer match it.
inline const QString acImage = QStringLiteral("/BX-Icon.png");
inline const QString acStyle = QStringLiteral("/main.css");
inline const QString acJava = QStringLiteral("/main.js");
inline const QString acJsonRoot = QStringLiteral("/json");
inline const QString acJsonMain = QStringLiteral("/main");
inline const QString acJsonStart = QStringLiteral("/start");
inline const QString acJsonStop = QStringLiteral("/stop");
inline const QString acJsonNext = QStringLiteral("/levelPlus");
inline const QString acJsonBack = QStringLiteral("/levelMinus");
inline const QString acJsonAddonPlus = QStringLiteral("/addonPlus");
inline const QString acJsonAddonMinus = QStringLiteral("/addonMinus");
inline const QString acJsonRebuyPlus = QStringLiteral("/rebuyPlus");
inline const QString acJsonRebuyMinus = QStringLiteral("/rebuyMinus");
// The constant names and the paths disagree here: acJsonSeatOpen is "/playerMinus" and
// acJsonNewPlayer is "/playerPlus". Search by the path when following a request.
inline const QString acJsonSeatOpen = QStringLiteral("/playerMinus");
inline const QString acJsonNewPlayer = QStringLiteral("/playerPlus");
inline const QString acJsonID = QStringLiteral("/id");
inline const QString acJsonUndo = QStringLiteral("/undo");
inline const QString acJsonSeats = QStringLiteral("/seats");
inline const QString acJsonShowSeating = QStringLiteral("/showSeating");
inline const QString acJsonHideSeating = QStringLiteral("/hideSeating");

// Update source
inline const QString cGitHubUsername = QStringLiteral("brelvantix");
inline const QString cGitHubRepositoryName = QStringLiteral("brelvantix-releases");
inline const QString cGitHubBranch = QStringLiteral("main");
// cAppIniSection and cRepoIniSection both hold "Version" but are separate constants; changing one
// leaves the other as it was.
inline const QString cAppIniSection = QStringLiteral("Version");
inline const QString cAppIniEntryVersionDownload = QStringLiteral("Download");
inline const QString cAppIniEntryVersionProgram = QStringLiteral("Program");
inline const QString cRepoIniSection = QStringLiteral("Version");
inline const QString cRepoIniEntryVersionRepository = QStringLiteral("Repository");

// Colours as stored by the program: $00BBGGRR (red in the low byte).
using TColor = std::uint32_t;
// Channels are read from the low byte up. 0x00FFFF is red FF plus green FF, which is yellow, and
// 0x000000 is black.
constexpr TColor cclFontStatic = 0xFFFFFF;
constexpr TColor cclFontFlex = 0x00FFFF;
constexpr TColor cclStatFont = 0x000000;
constexpr TColor cclStatBack = 0x00FFFF;
constexpr TColor cclMainBack = 0x000000;
constexpr TColor cclTopBack = 0x000000;
constexpr TColor cclMenuBack = 0xC0C0C0;
constexpr TColor cclPriceBack = 0x00FFFF;
constexpr TColor cclPriceFont = 0x000000;
// The Single set repeats the first seven names of the set above and has no price colours. In this
// byte order 0x0000FF is pure red, 0xFFFF00 is blue FF plus green FF (cyan, not yellow), and
// 0x008000 is medium green.
constexpr TColor cclFontStaticSingle = 0xFFFFFF;
constexpr TColor cclFontFlexSingle = 0x0000FF;
constexpr TColor cclStatFontSingle = 0x000000;
constexpr TColor cclStatBackSingle = 0xFFFF00;
constexpr TColor cclMainBackSingle = 0x008000;
constexpr TColor cclTopBackSingle = 0x008000;
constexpr TColor cclMenuBackSingle = 0xC0C0C0;

// Sound file names. The Single set reuses BX-Sound_4 and BX-Sound_3, so only its new-level sound
// differs from the first set.
inline const QString cfnSoundNewLevel = QStringLiteral("BX-Sound_2.wav");
inline const QString cfnSoundLastMinute = QStringLiteral("BX-Sound_4.wav");
inline const QString cfnSoundLastSecond = QStringLiteral("BX-Sound_3.wav");
inline const QString cfnSoundNewLevelSingle = QStringLiteral("BX-Sound_1.wav");
inline const QString cfnSoundLastMinuteSingle = QStringLiteral("BX-Sound_4.wav");
inline const QString cfnSoundLastSecondSingle = QStringLiteral("BX-Sound_3.wav");
inline const QString csCoin1 = QStringLiteral("5");
inline const QString csCoin2 = QStringLiteral("10");
inline const QString csCoin3 = QStringLiteral("20");
constexpr std::int16_t ciNameLength = 3;
inline const QString csPort = QStringLiteral("8888");
inline const QString csIPAddress = QStringLiteral("127.0.0.1");

// Sets every folder global and fnIniFile from the executable's path.
// Creates no folder and tests none for existence.
void SetDirectoryNames(const QString& executablePath);
// The first up, non-loopback IPv4 address of this machine, or "".
QString GetIPAddress();
// Chip counts with "K"/"M" suffixes and a decimal comma.
QString IntToStrF(std::int32_t value, std::uint8_t aDigits);
// The same for 64-bit counts (chips in play, average stack): what fits in 32
// bits reads as above; a larger count in millions ("M").
QString IntToStrF(qint64 value, std::uint8_t aDigits);
