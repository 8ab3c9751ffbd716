/*
 * Keeps a registry of every live localiser so that one Localize call reaches them all. Localize
 * loads the language through PoLoader, sets the layout direction, then emits OnLocalize on each
 * localiser still alive, in creation order. The static helpers map a language code to a Windows
 * locale id through a fixed table, derive the program-wide QLocale from the code, and decide the
 * reading direction from the language part alone.
 */
#include "polocalizer.h"

#include "poloader.h"

#include <QGuiApplication>
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <array>

namespace {
// A function-local static, so the list exists before the first localiser is created, whatever the
// order of static initialisation.
QList<TPOLocalizer*>& liveLocalizers()
{
    static QList<TPOLocalizer*> list;
    return list;
}

struct LangLcid {
    const char* code;
    std::uint16_t lcid;
};

// Searched in this order; the first exact match wins.
constexpr std::array<LangLcid, 172> kLcids{{
    {"af", 0x0436}, {"sq", 0x041C}, {"am", 0x045E}, {"ar", 0x0401},
    {"ar-dz", 0x1401}, {"ar-bh", 0x3C01}, {"ar-eg", 0x0C01}, {"ar-iq", 0x0801},
    {"ar-jo", 0x2C01}, {"ar-kw", 0x3401}, {"ar-lb", 0x3001}, {"ar-ly", 0x1001},
    {"ar-ma", 0x1801}, {"ar-om", 0x2001}, {"ar-qa", 0x4001}, {"ar-sa", 0x0401},
    {"ar-sy", 0x2801}, {"ar-tn", 0x1C01}, {"ar-ae", 0x3801}, {"ar-ye", 0x2401},
    {"hy", 0x042B}, {"as", 0x044D}, {"az", 0x042C}, {"az-az", 0x082C},
    {"eu", 0x042D}, {"be", 0x0423}, {"bn", 0x0445}, {"bs", 0x141A},
    {"bg", 0x0402}, {"my", 0x0455}, {"ca", 0x0403}, {"zh", 0x0804},
    {"zh-cn", 0x0804}, {"zh-hk", 0x0C04}, {"zh-mo", 0x1404}, {"zh-sg", 0x1004},
    {"zh-tw", 0x0404}, {"hr", 0x041A}, {"cs", 0x0405}, {"da", 0x0406},
    {"dv", 0x0465}, {"nl", 0x0413}, {"nl-be", 0x0813}, {"nl-nl", 0x0413},
    {"en", 0x0409}, {"en-au", 0x0C09}, {"en-bz", 0x2809}, {"en-ca", 0x1009},
    {"en-cb", 0x2409}, {"en-gb", 0x0809}, {"en-in", 0x4009}, {"en-ie", 0x1809},
    {"en-jm", 0x2009}, {"en-nz", 0x1409}, {"en-ph", 0x3409}, {"en-za", 0x1C09},
    {"en-tt", 0x2C09}, {"en-us", 0x0409}, {"et", 0x0425}, {"fo", 0x0438},
    {"fa", 0x0429}, {"fi", 0x040B}, {"fr", 0x040C}, {"fr-be", 0x080C},
    {"fr-ca", 0x0C0C}, {"fr-fr", 0x040C}, {"fr-lu", 0x140C}, {"fr-ch", 0x100C},
    {"mk", 0x042F}, {"gd", 0x043C}, {"gd-ie", 0x083C}, {"de", 0x0407},
    {"de-at", 0x0C07}, {"de-de", 0x0407}, {"de-li", 0x1407}, {"de-lu", 0x1007},
    {"de-ch", 0x0807}, {"el", 0x0408}, {"gn", 0x0474}, {"gu", 0x0447},
    {"he", 0x040D}, {"hi", 0x0439}, {"hu", 0x040E}, {"is", 0x040F},
    {"id", 0x0421}, {"it", 0x0410}, {"it-it", 0x0410}, {"it-ch", 0x0810},
    {"ja", 0x0411}, {"kn", 0x044B}, {"ks", 0x0460}, {"kk", 0x043F},
    {"km", 0x0453}, {"ko", 0x0412}, {"lo", 0x0454}, {"la", 0x0476},
    {"lv", 0x0426}, {"lt", 0x0427}, {"ms", 0x043E}, {"ms-bn", 0x083E},
    {"ms-my", 0x043E}, {"ml", 0x044C}, {"mt", 0x043A}, {"mi", 0x0481},
    {"mr", 0x044E}, {"mn", 0x0450}, {"ne", 0x0461}, {"nb", 0x0414},
    {"nn", 0x0814}, {"or", 0x0448}, {"pl", 0x0415}, {"pt", 0x0416},
    {"pt-br", 0x0416}, {"pt-pt", 0x0816}, {"pa", 0x0446}, {"rm", 0x0417},
    {"ro", 0x0418}, {"ro-mo", 0x0818}, {"ru", 0x0419}, {"ru-mo", 0x0819},
    {"sa", 0x044F}, {"sr", 0x081A}, {"sr-sp", 0x0C1A}, {"tn", 0x0432},
    {"sd", 0x0459}, {"si", 0x045B}, {"sk", 0x041B}, {"sl", 0x0424},
    {"so", 0x0477}, {"sb", 0x042E}, {"es", 0x040A}, {"es-ar", 0x2C0A},
    {"es-bo", 0x400A}, {"es-cl", 0x340A}, {"es-co", 0x240A}, {"es-cr", 0x140A},
    {"es-do", 0x1C0A}, {"es-ec", 0x300A}, {"es-sv", 0x440A}, {"es-gt", 0x100A},
    {"es-hn", 0x480A}, {"es-mx", 0x080A}, {"es-ni", 0x4C0A}, {"es-pa", 0x180A},
    {"es-py", 0x3C0A}, {"es-pe", 0x280A}, {"es-pr", 0x500A}, {"es-es", 0x040A},
    {"es-uy", 0x380A}, {"es-ve", 0x200A}, {"sw", 0x0441}, {"sv", 0x041D},
    {"sv-fi", 0x081D}, {"sv-se", 0x041D}, {"tg", 0x0428}, {"ta", 0x0449},
    {"tt", 0x0444}, {"te", 0x044A}, {"th", 0x041E}, {"bo", 0x0451},
    {"ts", 0x0431}, {"tr", 0x041F}, {"tk", 0x0442}, {"uk", 0x0422},
    {"ur", 0x0420}, {"uz", 0x0443}, {"uz-uz", 0x0843}, {"vi", 0x042A},
    {"cy", 0x0452}, {"xh", 0x0434}, {"yi", 0x043D}, {"zu", 0x0435},
}};

// Returned for any code not in the table; DoUpdateFormatSettings treats it as the sign to use the
// system locale.
constexpr std::uint16_t kSystemDefaultLcid = 0x0800;

// Table codes are lower case with hyphens, so de_AT and DE-at both become de-at.
QString lookupCode(const QString& lang)
{
    QString code = lang;
    code.replace(QLatin1Char('_'), QLatin1Char('-'));
    return code.toLower();
}
}

TPOLocalizer::TPOLocalizer(QObject* owner) : QObject(owner)
{
    // Registration order is the order Localize notifies in, so a localiser made later is notified
    // later.
    liveLocalizers().append(this);
}

TPOLocalizer::~TPOLocalizer()
{
    // Without this, a destroyed localiser would stay in the list and Localize would call through a
    // dangling pointer.
    liveLocalizers().removeAll(this);
}

void TPOLocalizer::CallLocalizeEvent()
{
    Q_EMIT OnLocalize(this);
}

void TPOLocalizer::Localize(const QString& ALang, const QString& aPOPath)
{
    PoLoader::applyLanguage(ALang, aPOPath, UpdateFormatSettings);
    UpdateBiDiMode(ALang);
    // Localisers are kept in creation order: a window's own comes before those
    // of the frames it builds. A handler may create or destroy windows: walk a
    // snapshot and skip the gone.
    QList<QPointer<TPOLocalizer>> snapshot;
    // A QPointer turns null when its localiser is destroyed during an earlier handler. Localisers
    // created during the walk are not in the snapshot and are not notified this time.
    for (TPOLocalizer* l : liveLocalizers())
        snapshot.append(l);
    for (const auto& l : snapshot)
        if (l)
            l->CallLocalizeEvent();
}

std::uint16_t TPOLocalizer::GetLCIDFromLangCode(const QString& ALang)
{
    const QString code = lookupCode(ALang);
    // A linear search over the table. A code with an unlisted region, such as en-xx, does not fall
    // back to en and gets the system default.
    for (const LangLcid& row : kLcids)
        if (code == QLatin1String(row.code))
            return row.lcid;
    return kSystemDefaultLcid;
}

void TPOLocalizer::DoUpdateFormatSettings(const QString& ALang)
{
    // An empty or unknown code, such as xx or en-xx, leaves the formats to the system.
    if (GetLCIDFromLangCode(ALang) == kSystemDefaultLcid) {
        QLocale::setDefault(QLocale::system());
        return;
    }
    const QString code = lookupCode(ALang);
    QString qtName = code;
    qtName.replace(QLatin1Char('-'), QLatin1Char('_'));
    // For example, fr_CA becomes fr-ca, is found in the table, and QLocale is built from fr_ca. If
    // that yields no language, the language part fr is tried, then the system locale.
    QLocale locale(qtName);
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        locale = QLocale(code.section(QLatin1Char('-'), 0, 0));
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        locale = QLocale::system();
    QLocale::setDefault(locale);
}

bool TPOLocalizer::IsRightToLeftLang(const QString& ALang)
{
    QString code = ALang.toLower();
    // Only the language part before the first - or _ is compared, so ar_EG and ar-eg both count as
    // ar.
    const int cut = code.indexOf(QRegularExpression(QStringLiteral("[-_]")));
    if (cut >= 0)
        code.truncate(cut);
    static const QStringList rtl{QStringLiteral("ar"), QStringLiteral("he"), QStringLiteral("yi"), QStringLiteral("dv"),
                                 QStringLiteral("ps"), QStringLiteral("az"), QStringLiteral("fa"), QStringLiteral("ks"),
                                 QStringLiteral("ku"), QStringLiteral("pa"), QStringLiteral("sd"), QStringLiteral("tk"),
                                 QStringLiteral("ug"), QStringLiteral("ur")};
    return rtl.contains(code);
}

void TPOLocalizer::UpdateBiDiMode(const QString& ALang)
{
    // Applies to the whole application, so every widget mirrors its layout at once.
    QGuiApplication::setLayoutDirection(IsRightToLeftLang(ALang) ? Qt::RightToLeft : Qt::LeftToRight);
}
