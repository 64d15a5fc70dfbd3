/*
 * Holds the fixed table of proposal check results, one row per error code, with the captions of
 * the groups those rows belong to, and looks both up. Each row gives its code, a group number, a
 * severity, a language and the message text. ErrorInfo indexes the table by code minus one, and
 * GroupCaption indexes the captions by group minus one and then by language. A compile-time check
 * proves that position i holds code i + 1 and a group in range, so neither lookup searches, and a
 * row inserted out of order stops the build.
 */
#include "model/checks.h"

#include <array>
#include <stdexcept>
#include <string>

namespace zova {

namespace {

// Short names keep each catalogue row on one line: W, E and F are the warning, error and
// fatal-error severities.
constexpr SeverityLevels W = SeverityLevels::ZOVAPS_Warning;
constexpr SeverityLevels E = SeverityLevels::ZOVAPS_Error;
// Only four rows are fatal: 41, 86, 91 and 130.
constexpr SeverityLevels F = SeverityLevels::ZOVAPS_FatalError;
// Most rows carry EN. UA and RU mark only the rows about a Ukrainian or Russian text, such as 131
// and 132 for the missing Russian and Ukrainian titles.
constexpr ProposalLanguages EN = ProposalLanguages::EN;
constexpr ProposalLanguages UA = ProposalLanguages::UA;
constexpr ProposalLanguages RU = ProposalLanguages::RU;

// The texts are the program's own, typos included: documents and users' scripts match on them.
constexpr std::array<rErrorInfo, kErrorCodeCount> kCatalogue{{
    {1, 2, E, EN, "General: Title missing"},
    {2, 2, E, EN, "General: Title: Words count > 15"},
    {3, 2, E, EN, "General: Project summary missing"},
    {4, 2, E, EN, "General: Summary: Words count > 500"},
    {5, 2, E, EN, "General: Total Budget missing"},
    {6, 2, E, EN, "Scientists: FWS is less than 30% of total team"},
    {7, 2, W, EN,
     "Scientists: FWS is less than 50% of total team. Your proposal has a better chance of receiving funding "
     "if FWS account for over 50% of the team"},
    {8, 2, W, EN, "Scientists: No non-Weapons Scientists"},
    {9, 5, E, EN, "Lead organization: name missing"},
    {10, 5, E, EN, "Lead Organization: country missing"},
    {11, 3, E, EN, "Project Manager: first name empty"},
    {12, 3, W, EN, "Project Manager: middle name empty"},
    {13, 3, E, EN, "Project Manager: last name empty"},
    {14, 3, E, EN, "Project Manager: Phone: city code missing"},
    {15, 3, E, EN, "Project Manager: Phone: number missing"},
    {16, 3, W, EN, "Project Manager: Fax: city code missing"},
    {17, 3, W, EN, "Project Manager: Fax: number missing"},
    {18, 3, E, EN, "Project Manager: E-mail: missing"},
    {19, 4, W, EN, "Collaborators: none listed"},
    {20, 4, W, EN, "Collaborators: first name empty"},
    {21, 4, W, EN, "Collaborators: last name empty"},
    {22, 4, W, EN, "Collaborators: Phone: country code missing"},
    {23, 4, W, EN, "Collaborators: Phone: city code missing"},
    {24, 4, W, EN, "Collaborators: Phone: number missing"},
    {25, 4, W, EN, "Collaborators: Fax: country code missing"},
    {26, 4, W, EN, "Collaborators: Fax: city code missing"},
    {27, 4, W, EN, "Collaborators: Fax: number missing"},
    {28, 4, W, EN, "Collaborators: Address: e-mail missing"},
    {29, 4, W, EN, "Collaborators: Address: zipcode missing"},
    {30, 4, W, EN, "Collaborators: Address: province missing"},
    {31, 4, W, EN, "Collaborators: Address: city missing"},
    {32, 4, W, EN, "Collaborators: Address: street missing"},
    {33, 4, W, EN, "Collaborators: country missing"},
    {34, 4, W, EN, "Collaborators: organization name missing"},
    {35, 2, E, EN, "Scientists: No FWS Scientists"},
    {36, 5, E, EN, "Lead organization: Name missing"},
    {37, 5, W, EN, "Lead organization: Web Address missing"},
    {38, 5, E, EN, "Lead organization: Jurisdictions missing"},
    {39, 3, E, EN, "Project Manager: Degree empty"},
    {40, 2, W, EN, "General: There is no secondary technilogy area"},
    {41, 2, F, EN, "Duration: Out of Range"},
    {42, 5, E, EN, "Organizations: none listed"},
    {43, 5, E, EN, "Organizations: full name missing"},
    {44, 5, E, EN, "Organizations: short name missing"},
    {45, 5, E, EN, "Organizations: jurisdiction missing"},
    {46, 5, W, EN, "Organizations: web address missing"},
    {47, 5, E, EN, "Organizations: Head: degree missing"},
    {48, 5, E, EN, "Organizations: Head: title missing"},
    {49, 5, E, EN, "Organizations: Head: first name missing"},
    {50, 5, W, EN, "Organizations: Head: middle name missing"},
    {51, 5, E, EN, "Organizations: Head: last name missing"},
    {52, 5, E, EN, "Organizations: Head: gender missing"},
    {53, 5, E, EN, "Organizations: Head: Phone: city code missing"},
    {54, 5, E, EN, "Organizations: Head: Phone: number missing"},
    {55, 5, W, EN, "Organizations: Head: Fax: city code missing"},
    {56, 5, W, EN, "Organizations: Head: Fax: number missing"},
    {57, 5, E, EN, "Organizations: Head: e-mail missing"},
    {58, 5, E, EN, "Organizations: Head: Address: postal code missing"},
    {59, 5, E, EN, "Organizations: Head: Address: country missing"},
    {60, 5, E, EN, "Organizations: Head: Address: city missing"},
    {61, 5, E, EN, "Organizations: Head: Address: street missing"},
    {62, 5, E, EN, "Organizations: Manager: degree missing"},
    {63, 5, E, EN, "Organizations: Manager: first name missing"},
    {64, 5, W, EN, "Organizations: Manager: middle name missing"},
    {65, 5, E, EN, "Organizations: Manager: last name missing"},
    {66, 5, E, EN, "Organizations: Manager: gender missing"},
    {67, 5, E, EN, "Organizations: Manager: Phone: city code missing"},
    {68, 5, E, EN, "Organizations: Manager: Phone: number missing"},
    {69, 5, W, EN, "Organizations: Manager: Fax: city code missing"},
    {70, 5, W, EN, "Organizations: Manager: Fax: number missing"},
    {71, 5, E, EN, "Organizations: Manager: e-mail missing"},
    {72, 5, E, EN, "Organizations: Manager: Address: postal code in address"},
    {73, 5, E, EN, "Organizations: Manager: Address: country in address"},
    {74, 5, E, EN, "Organizations: Manager: Address: city in address"},
    {75, 5, E, EN, "Organizations: Manager: Address: street in address"},
    {76, 5, E, EN, "Organizations: no lead organization"},
    {77, 6, E, EN, "Stages: none listed"},
    {78, 6, E, EN, "Stages: name missing"},
    {79, 6, E, EN, "Stages: no substages"},
    {80, 6, E, EN, "Stages: no milestones"},
    {81, 6, E, EN, "Stages: no substage's name"},
    {82, 6, E, EN, "Stages: substage's milestones missing"},
    {83, 6, E, EN, "Stages: organization assigned to substage missing"},
    {84, 6, E, EN, "Stages: quarters information in substage missing"},
    {85, 6, E, EN, "Stages: duration in substage missing"},
    {86, 7, F, EN, "Scientists: There are no scientists"},
    {87, 7, E, EN, "Scientists: Scientist first name missing"},
    {88, 7, W, EN, "Scientists: Scientist middle name missing"},
    {89, 7, E, EN, "Scientists: Scientist last name missing"},
    {90, 7, E, EN, "Scientists: Scientist gender missing"},
    {91, 7, F, EN, "Scientists: Scientist organization missing"},
    {92, 7, E, EN, "Scientists: Scientist date of birth missing"},
    {93, 7, E, EN, "Scientists: Scientist daily rate missing"},
    {94, 7, E, EN, "Scientists: Scientist weapon code missing"},
    {95, 7, E, EN, "Scientists: Scientist project code missing"},
    {96, 7, E, EN, "Scientists: Scientist information about quarters missing"},
    {97, 1, E, EN, "Budget: There is no budget"},
    {98, 8, E, EN, "Budget: Equipment: no costs"},
    {99, 8, E, EN, "Budget: Equipment: no organization"},
    {100, 8, E, EN, "Budget: Equipment: no description"},
    {101, 8, E, EN, "Budget: Equipment: no anticipated use"},
    {102, 8, E, EN, "Budget: Equipment: no unit"},
    {103, 8, E, EN, "Budget: Equipment: no quantity"},
    {104, 9, E, EN, "Budget: Materials: no costs"},
    {105, 9, E, EN, "Budget: Materials: no organization"},
    {106, 9, E, EN, "Budget: Materials: no description"},
    {107, 9, E, EN, "Budget: Materials: no anticipated use"},
    {108, 9, E, EN, "Budget: Materials: no unit"},
    {109, 9, E, EN, "Budget: Materials: no quantity"},
    {110, 11, E, EN, "Budget: Other Direct Costs: no costs"},
    {111, 11, E, EN, "Budget: Other Direct Costs: no organization"},
    {112, 11, E, EN, "Budget: Other Direct Costs: no description"},
    {113, 11, E, EN, "Budget: Other Direct Costs: no anticipated use"},
    {114, 11, E, EN, "Budget: Other Direct Costs: no unit"},
    {115, 11, E, EN, "Budget: Other Direct Costs: no quantity"},
    {116, 10, E, EN, "Budget: Subcontracts: no costs"},
    {117, 10, E, EN, "Budget: Subcontracts: no organization"},
    {118, 10, E, EN, "Budget: Subcontracts: no description"},
    {119, 10, E, EN, "Budget: Subcontracts: no anticipated use"},
    {120, 10, E, EN, "Budget: Subcontracts: no unit"},
    {121, 10, E, EN, "Budget: Subcontracts: no quantity"},
    {122, 12, E, EN, "Budget: Travel: no costs"},
    {123, 12, E, EN, "Budget: Travel: no organization"},
    {124, 12, E, EN, "Budget: Travel: no purpose of travel"},
    {125, 12, E, EN, "Budget: Travel: no travel type"},
    {126, 12, E, EN, "Budget: Travel: no country"},
    {127, 12, E, EN, "Budget: Travel: no city"},
    {128, 12, E, EN, "Budget: Travel: no organization"},
    {129, 12, E, EN, "Budget: Travel: no number of persons"},
    {130, 2, F, EN, "General: project number missing"},
    {131, 2, E, RU, "General: There is no russian title"},
    {132, 2, E, UA, "General: There is no ukrainian title"},
    {133, 2, E, RU, "General: There is no russian project summary"},
    {134, 2, E, UA, "General: There is no ukrainian project summary"},
    {135, 2, E, EN, "General: There is no english project facilities"},
    {136, 2, E, UA, "General: There is no ukrainian project facilities"},
    {137, 2, E, RU, "General: There is no russian project facilities"},
    {138, 2, E, EN, "General: There is no primary technilogy area"},
    {139, 3, E, EN, "Project Manager: Phone: city code missing"},
    {140, 3, E, EN, "Project Manager: Phone: number missing"},
    {141, 3, W, EN, "Project Manager: Fax: city code missing"},
    {142, 3, W, EN, "Project Manager: Fax: number missing"},
    {143, 3, W, EN, "Project Manager: E-mail incomplete"},
    {144, 1, E, EN, "Budget: Overhead: no costs"},
    {145, 1, E, EN, "Budget: Estimated Costs: no costs"},
    {146, 1, E, EN, "Budget: Payments: no costs"},
    {147, 1, E, EN, "Budget: Partner: empty"},
    {148, 1, E, EN, "Budget: CIS: empty"},
    {149, 1, E, EN, "Budget: Other sources: empty"},
    {150, 1, E, EN, "Budget: Partner: Words count > 500"},
    {151, 1, E, EN, "Budget: CIS: Words count > 500"},
    {152, 1, E, EN, "Budget: Other sources: Words count > 500"},
    {153, 2, E, UA, "General: Summary ukrainian: Words count > 500"},
    {154, 2, E, RU, "General: Summary russian: Words count > 500"},
    {155, 2, E, UA, "General: Title ukrainian: Words count > 15"},
    {156, 2, E, RU, "General: Title russian: Words count > 15"},
    {157, 7, W, EN, "Scientists: Tax Number(ID, Code)/Personal Code(Number)"},
    {158, 7, W, EN, "Scientists: DOB and Tax ID do not match"},
    {159, 7, W, EN, "Scientists: Gender and Tax ID"},
    {160, 7, E, EN, "Scientists: Domestic Passport Number missing"},
    {161, 7, W, EN, "Scientists: International Passport Number"},
    {162, 7, W, EN, "Scientists: International Passport Expires on"},
    {163, 7, W, EN, "Scientists: International Passport Issued By"},
    {164, 4, W, EN, "Collaborators: E-mail incomplete"},
    {165, 7, E, UA, "Scientists Ukrainian: Scientist first name missing"},
    {166, 7, W, UA, "Scientists Ukrainian: Scientist middle name missing"},
    {167, 7, E, UA, "Scientists Ukrainian: Scientist last name missing"},
    {168, 7, E, RU, "Scientists Russian: Scientist first name missing"},
    {169, 7, W, RU, "Scientists Russian: Scientist middle name missing"},
    {170, 7, E, RU, "Scientists Russian: Scientist last name missing"},
    {171, 7, E, EN, "Scientists: Scientist Position missing"},
    {172, 5, E, EN, "Organizations: ZKPO Code missing"},
    {173, 9, E, EN, "Budget: Materials: Unknown type"},
    {174, 11, E, EN, "Budget: Other Direct Costs: Unknown type"},
    {175, 5, E, RU, "Organizations Russian: full name missing"},
    {176, 5, E, RU, "Organizations Russian: short name missing"},
    {177, 5, E, RU, "Organizations Russian: jurisdiction missing"},
    {178, 5, E, UA, "Organizations Ukrainian: full name missing"},
    {179, 5, E, UA, "Organizations Ukrainian: short name missing"},
    {180, 5, E, UA, "Organizations Ukrainian: jurisdiction missing"},
    {181, 13, E, EN, "Banks: Scientist without bank information"},
    {182, 13, E, EN, "Banks: No name"},
}};

// Row g - 1 captions group g, so this order must match the group numbers in the catalogue. Group 1
// is Budget, which is why code 97, "Budget: There is no budget", carries group 1. The equipment,
// materials, subcontract, other-cost and travel rows use groups 8 to 12, and the two bank rows use
// group 13. Each row holds one caption per language, and GroupCaption chooses among them with
// idx(lang).
constexpr std::array<std::array<std::string_view, kLanguageCount>, kErrorGroupCount> kGroupCaptions{{
    {"Budget", "Бюджет", "Бюджет"},
    {"General", "Загальні", "Общие"},
    {"Project Manager", "Керівник проекту", "Руководитель проекта"},
    {"Collaborators", "Коллаборатори", "Коллабораторы"},
    {"Institutes", "Інститути", "Институты"},
    {"Work Schedule", "План робіт", "График исполнения работ"},
    {"Personnel", "Участь персоналу", "Персонал"},
    {"Equipment", "Обладнання", "Оборудование"},
    {"Materials", "Матеріали", "Материалы"},
    {"Subcontracts", "Субконтракти", "Субконтракты"},
    {"Other Costs", "Інші витрати", "Остальные затраты"},
    {"Travel", "Подорожі", "Поездки"},
    {"Banks", "Банки", "Банки"},
}};

// Evaluated only by the compiler through the static_assert below, so it costs nothing at run time.
// It turns false, and the build fails, on a row whose code is not its position plus one or whose
// group lies outside 1..kErrorGroupCount.
constexpr bool CodesMatchPositions() {
    for (std::size_t i = 0; i < kCatalogue.size(); ++i)
        if (kCatalogue[i].Code != static_cast<int>(i) + 1 || kCatalogue[i].Group < 1 ||
            kCatalogue[i].Group > kErrorGroupCount)
            return false;
    return true;
}
// Guards the rule that ErrorInfo and GroupCaption rely on: code c sits at index c - 1, and every
// row's group can index kGroupCaptions.
static_assert(CodesMatchPositions());

} // namespace

// The span views the static table, so it never dangles. It lists the rows in code order. Codes
// stay distinct where texts repeat: 14 and 139 both read "Project Manager: Phone: city code
// missing", and 123 and 128 both read "Budget: Travel: no organization". Callers that tell results
// apart must therefore go by code, not by text.
std::span<const rErrorInfo> ErrorCatalogue() {
    return kCatalogue;
}

// A direct index with no search: code 41 yields kCatalogue[40], the fatal "Duration: Out of Range"
// row in group 2. The reference points into the static table and stays valid for the life of the
// program.
const rErrorInfo& ErrorInfo(int code) {
    // A code outside 1..kErrorCodeCount, such as 0 or a negative number, throws std::out_of_range
    // naming the code instead of reading past the table.
    if (code < 1 || code > kErrorCodeCount)
        throw std::out_of_range("no error code " + std::to_string(code));
    // The subtraction happens in int after the range check and before the cast, so it never wraps.
    return kCatalogue[static_cast<std::size_t>(code - 1)];
}

// Group 7 in English is "Personnel", the group every Scientists row carries, for example 86 to 96
// and 157 to 171.
std::string_view GroupCaption(int group, ProposalLanguages lang) {
    // Unlike ErrorInfo, this does not throw for an unknown group: it returns an empty view, which
    // callers get as an empty caption.
    if (group < 1 || group > kErrorGroupCount)
        return {};
    // The row is the group number minus one and the column is whatever idx gives for the language,
    // so group 13 reads row 12, whose English caption is "Banks".
    return kGroupCaptions[static_cast<std::size_t>(group - 1)][static_cast<std::size_t>(idx(lang))];
}

} // namespace zova
