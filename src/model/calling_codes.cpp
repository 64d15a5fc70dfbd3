/*
 * Holds the country-name to calling-code table and answers lookups by name. Because one code can
 * belong to many countries ("1" for the United States, Canada and several Caribbean rows, "7" for
 * Kazakhstan and the Russian Federation), the name is the only key. CallingCodes keeps its fixed
 * order, the five recipient rows first; a sorted copy, kByName, built at compile time, serves
 * binary search, and kSortedNames holds its names for the country list. Compile-time checks stop
 * the build if a name repeats or the rows after the recipients fall out of order.
 */
#include "model/calling_codes.h"

#include <algorithm>

namespace zova {

// Names are the iso-codes English short names (the common name where there is one) and codes the
// country codes libphonenumber gives for the same region; a test checks both against the installed
// data. Letters the file's code page lacks are written without their accents ("Cote d'Ivoire"), so
// that a name survives a save and is still found afterwards. A territory that shares its code with
// a row of the same country is reached through that row and not listed: American Samoa, Guam, the
// Northern Mariana Islands, Puerto Rico and the US Virgin Islands (United States); Guernsey, the
// Isle of Man and Jersey (United Kingdom); Svalbard and Jan Mayen (Norway); Cocos and Christmas
// Islands (Australia); Aland Islands (Finland); Saint Barthelemy and Saint Martin (Guadeloupe);
// Mayotte (Reunion); Bonaire, Sint Eustatius and Saba (Curacao); Western Sahara (Morocco).
constexpr std::array<rCallingCode, kCallingCodeCount> CallingCodes{{
    // The recipient countries.
    {"Azerbaijan", "994"},
    {"Georgia", "995"},
    {"Moldova", "373"},
    {"Ukraine", "380"},
    {"Uzbekistan", "998"},
    // The other countries, alphabetical.
    {"Afghanistan", "93"},
    {"Albania", "355"},
    {"Algeria", "213"},
    {"Andorra", "376"},
    {"Angola", "244"},
    {"Anguilla", "1"},
    {"Antigua and Barbuda", "1"},
    {"Argentina", "54"},
    {"Armenia", "374"},
    {"Aruba", "297"},
    {"Australia", "61"},
    {"Austria", "43"},
    {"Bahamas", "1"},
    {"Bahrain", "973"},
    {"Bangladesh", "880"},
    {"Barbados", "1"},
    {"Belarus", "375"},
    {"Belgium", "32"},
    {"Belize", "501"},
    {"Benin", "229"},
    {"Bermuda", "1"},
    {"Bhutan", "975"},
    {"Bolivia", "591"},
    {"Bosnia and Herzegovina", "387"},
    {"Botswana", "267"},
    {"Brazil", "55"},
    {"British Indian Ocean Territory", "246"},
    {"Brunei Darussalam", "673"},
    {"Bulgaria", "359"},
    {"Burkina Faso", "226"},
    {"Burundi", "257"},
    {"Cabo Verde", "238"},
    {"Cambodia", "855"},
    {"Cameroon", "237"},
    {"Canada", "1"},
    {"Cayman Islands", "1"},
    {"Central African Republic", "236"},
    {"Chad", "235"},
    {"Chile", "56"},
    {"China", "86"},
    {"Colombia", "57"},
    {"Comoros", "269"},
    {"Congo", "242"},
    {"Congo, The Democratic Republic of the", "243"},
    {"Cook Islands", "682"},
    {"Costa Rica", "506"},
    {"Cote d'Ivoire", "225"},
    {"Croatia", "385"},
    {"Cuba", "53"},
    {"Curacao", "599"},
    {"Cyprus", "357"},
    {"Czechia", "420"},
    {"Denmark", "45"},
    {"Djibouti", "253"},
    {"Dominica", "1"},
    {"Dominican Republic", "1"},
    {"Ecuador", "593"},
    {"Egypt", "20"},
    {"El Salvador", "503"},
    {"Equatorial Guinea", "240"},
    {"Eritrea", "291"},
    {"Estonia", "372"},
    {"Eswatini", "268"},
    {"Ethiopia", "251"},
    {"Falkland Islands (Malvinas)", "500"},
    {"Faroe Islands", "298"},
    {"Fiji", "679"},
    {"Finland", "358"},
    {"France", "33"},
    {"French Guiana", "594"},
    {"French Polynesia", "689"},
    {"Gabon", "241"},
    {"Gambia", "220"},
    {"Germany", "49"},
    {"Ghana", "233"},
    {"Gibraltar", "350"},
    {"Greece", "30"},
    {"Greenland", "299"},
    {"Grenada", "1"},
    {"Guadeloupe", "590"},
    {"Guatemala", "502"},
    {"Guinea", "224"},
    {"Guinea-Bissau", "245"},
    {"Guyana", "592"},
    {"Haiti", "509"},
    {"Holy See (Vatican City State)", "39"},
    {"Honduras", "504"},
    {"Hong Kong", "852"},
    {"Hungary", "36"},
    {"Iceland", "354"},
    {"India", "91"},
    {"Indonesia", "62"},
    {"Iran", "98"},
    {"Iraq", "964"},
    {"Ireland", "353"},
    {"Israel", "972"},
    {"Italy", "39"},
    {"Jamaica", "1"},
    {"Japan", "81"},
    {"Jordan", "962"},
    {"Kazakhstan", "7"},
    {"Kenya", "254"},
    {"Kiribati", "686"},
    {"Kuwait", "965"},
    {"Kyrgyzstan", "996"},
    {"Laos", "856"},
    {"Latvia", "371"},
    {"Lebanon", "961"},
    {"Lesotho", "266"},
    {"Liberia", "231"},
    {"Libya", "218"},
    {"Liechtenstein", "423"},
    {"Lithuania", "370"},
    {"Luxembourg", "352"},
    {"Macao", "853"},
    {"Madagascar", "261"},
    {"Malawi", "265"},
    {"Malaysia", "60"},
    {"Maldives", "960"},
    {"Mali", "223"},
    {"Malta", "356"},
    {"Marshall Islands", "692"},
    {"Martinique", "596"},
    {"Mauritania", "222"},
    {"Mauritius", "230"},
    {"Mexico", "52"},
    {"Micronesia, Federated States of", "691"},
    {"Monaco", "377"},
    {"Mongolia", "976"},
    {"Montenegro", "382"},
    {"Montserrat", "1"},
    {"Morocco", "212"},
    {"Mozambique", "258"},
    {"Myanmar", "95"},
    {"Namibia", "264"},
    {"Nauru", "674"},
    {"Nepal", "977"},
    {"Netherlands", "31"},
    {"New Caledonia", "687"},
    {"New Zealand", "64"},
    {"Nicaragua", "505"},
    {"Niger", "227"},
    {"Nigeria", "234"},
    {"Niue", "683"},
    {"Norfolk Island", "672"},
    {"North Korea", "850"},
    {"North Macedonia", "389"},
    {"Norway", "47"},
    {"Oman", "968"},
    {"Pakistan", "92"},
    {"Palau", "680"},
    {"Palestine, State of", "970"},
    {"Panama", "507"},
    {"Papua New Guinea", "675"},
    {"Paraguay", "595"},
    {"Peru", "51"},
    {"Philippines", "63"},
    {"Poland", "48"},
    {"Portugal", "351"},
    {"Qatar", "974"},
    {"Reunion", "262"},
    {"Romania", "40"},
    {"Russian Federation", "7"},
    {"Rwanda", "250"},
    {"Saint Helena, Ascension and Tristan da Cunha", "290"},
    {"Saint Kitts and Nevis", "1"},
    {"Saint Lucia", "1"},
    {"Saint Pierre and Miquelon", "508"},
    {"Saint Vincent and the Grenadines", "1"},
    {"Samoa", "685"},
    {"San Marino", "378"},
    {"Sao Tome and Principe", "239"},
    {"Saudi Arabia", "966"},
    {"Senegal", "221"},
    {"Serbia", "381"},
    {"Seychelles", "248"},
    {"Sierra Leone", "232"},
    {"Singapore", "65"},
    {"Sint Maarten (Dutch part)", "1"},
    {"Slovakia", "421"},
    {"Slovenia", "386"},
    {"Solomon Islands", "677"},
    {"Somalia", "252"},
    {"South Africa", "27"},
    {"South Korea", "82"},
    {"South Sudan", "211"},
    {"Spain", "34"},
    {"Sri Lanka", "94"},
    {"Sudan", "249"},
    {"Suriname", "597"},
    {"Sweden", "46"},
    {"Switzerland", "41"},
    {"Syria", "963"},
    {"Taiwan", "886"},
    {"Tajikistan", "992"},
    {"Tanzania", "255"},
    {"Thailand", "66"},
    {"Timor-Leste", "670"},
    {"Togo", "228"},
    {"Tokelau", "690"},
    {"Tonga", "676"},
    {"Trinidad and Tobago", "1"},
    {"Tunisia", "216"},
    {"Turkiye", "90"},
    {"Turkmenistan", "993"},
    {"Turks and Caicos Islands", "1"},
    {"Tuvalu", "688"},
    {"Uganda", "256"},
    {"United Arab Emirates", "971"},
    {"United Kingdom", "44"},
    {"United States", "1"},
    {"Uruguay", "598"},
    {"Vanuatu", "678"},
    {"Venezuela", "58"},
    {"Vietnam", "84"},
    {"Virgin Islands, British", "1"},
    {"Wallis and Futuna", "681"},
    {"Yemen", "967"},
    {"Zambia", "260"},
    {"Zimbabwe", "263"},
}};

namespace {

// Starts at the pair formed by the first two non-recipient rows, so the recipient rows are exempt
// from the order. Strict < rejects equal neighbours, so a duplicate fails as well as a row out of
// place. The comparison is string_view's byte-wise one, so "Congo" sorts before "Congo, The
// Democratic Republic of the".
constexpr bool OthersSortedAndUnique() {
    for (std::size_t i = kRecipientCallingCodes + 1; i < kCallingCodeCount; ++i)
        if (!(CallingCodes[i - 1].Country < CallingCodes[i].Country))
            return false;
    return true;
}
static_assert(OthersSortedAndUnique(), "the rows after the recipients are sorted by name, each name once");

// A copy of the whole table, recipients included, sorted by name at compile time;
// std::ranges::sort being constexpr needs C++20.
constexpr std::array<rCallingCode, kCallingCodeCount> kByName = [] {
    std::array<rCallingCode, kCallingCodeCount> rows = CallingCodes;
    std::ranges::sort(rows, {}, &rCallingCode::Country);
    return rows;
}();

// Catches what OthersSortedAndUnique cannot: a recipient name repeated among the other rows, which
// would now sit next to its twin.
static_assert(std::ranges::adjacent_find(kByName, {}, &rCallingCode::Country) == kByName.end(),
              "every name once, the recipients included");

// Built from kByName so that its order matches the one FindCallingCode searches, and kept static
// so the span handed out never dangles.
constexpr std::array<std::string_view, kCallingCodeCount> kSortedNames = [] {
    std::array<std::string_view, kCallingCodeCount> names;
    for (std::size_t i = 0; i < kCallingCodeCount; ++i)
        names[i] = kByName[i].Country;
    return names;
}();

} // namespace

// A linear scan of only the first kRecipientCallingCodes rows. Example: "Ukraine" gives "380",
// while "Italy" gives an empty view even though the full table lists it.
std::string_view RecipientCallingCode(std::string_view country) {
    for (std::size_t i = 0; i < kRecipientCallingCodes; ++i)
        if (CallingCodes[i].Country == country)
            return CallingCodes[i].Code;
    return {};
}

std::optional<std::string_view> FindCallingCode(std::string_view country) {
    // lower_bound finds the first name not less than the one asked for; the equality test then
    // rejects a near miss. Example: "Moldova" lands on its row and yields "373", whereas "moldova"
    // lands elsewhere and yields nothing, since the match is case-sensitive.
    auto it = std::ranges::lower_bound(kByName, country, {}, &rCallingCode::Country);
    if (it == kByName.end() || it->Country != country)
        return std::nullopt;
    return it->Code;
}

// The span has a fixed extent of kCallingCodeCount, so a table whose row count changes must change
// that constant, or the array initialisers above stop compiling.
std::span<const std::string_view, kCallingCodeCount> CallingCodeCountries() {
    return kSortedNames;
}

} // namespace zova
