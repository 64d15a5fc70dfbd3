#pragma once
// Enumerations, fixed-size arrays and the date type shared by the whole proposal model.

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace zova {

// Member order is part of the file format.
enum class ProposalStages : std::uint8_t { SF, FF, CA, PP, PA };
enum class ProposalLanguages : std::uint8_t { EN, UA, RU };
enum class SeverityLevels : std::uint8_t { ZOVAPS_Warning, ZOVAPS_Error, ZOVAPS_FatalError };
enum class BudgetTypes : std::uint8_t {
    btEquipment,
    btMaterials,
    btSubcontracts,
    btOtherDirectCosts,
    btTravel
};
enum class EquipmentTypes : std::uint8_t { Capital, Non_Capital, Leased };

inline constexpr int kLanguageCount = 3;
inline constexpr int kMaxQuarters = 24;
inline constexpr int kMaxYears = 6;

// A text held in the three document languages, indexed by ProposalLanguages.
using LangTexts = std::array<std::string, kLanguageCount>;
// Element 0 is the total, element q quarter q.
using QuarterValues = std::array<double, kMaxQuarters + 1>;
// Element 0 is the total, element y project year y.
using YearValues = std::array<double, kMaxYears + 1>;
// Stage person-days: [0] total, [1..24] quarters, [25] unused but kept.
using StageDays = std::array<int, kMaxQuarters + 2>;

inline constexpr int idx(ProposalLanguages l) {
    return static_cast<int>(l);
}

inline std::string& at(LangTexts& t, ProposalLanguages l) {
    return t[idx(l)];
}
inline const std::string& at(const LangTexts& t, ProposalLanguages l) {
    return t[idx(l)];
}

// Lower-case member name: "sf", "ff", ... (the file extension and the kind text in a file).
std::string_view KindExtension(ProposalStages kind);
// Member name: "SF", "FF", ...
std::string_view KindName(ProposalStages kind);
// Matches a kind text without regard to case; false when it names no kind.
bool ParseKind(std::string_view text, ProposalStages& kind);

// 0 for the regular proposals SF, FF, CA; 1 for the partner proposals PP, PA.
std::uint8_t KindFamily(ProposalStages kind);
// 0 for SF; 1 for FF and PP; 2 for the agreements CA and PA.
std::uint8_t KindLevel(ProposalStages kind);

std::string_view LanguageName(ProposalLanguages lang); // "EN", "UA", "RU"
bool ParseLanguage(std::string_view text, ProposalLanguages& lang);

std::string_view BudgetTypeName(BudgetTypes t); // "btEquipment", ...
bool ParseBudgetType(std::string_view text, BudgetTypes& t);
std::string_view EquipmentTypeName(EquipmentTypes t); // "Capital", ...
bool ParseEquipmentType(std::string_view text, EquipmentTypes& t);
std::string_view SeverityName(SeverityLevels s); // "ZOVAPS_Warning", ...

// A calendar date without time. 01.01.1900 (EmptyDate) means "no date entered".
struct Date {
    int year = 1900;
    int month = 1;
    int day = 1;

    auto operator<=>(const Date&) const = default;
    bool IsValid() const;
};

inline constexpr Date EmptyDate{1900, 1, 1};

// "dd.mm.yyyy"
std::string FormatDate(const Date& d);
// Strict "d.m.yyyy" / "dd.mm.yyyy" with a real calendar day; false otherwise.
bool ParseDate(std::string_view text, Date& d);

} // namespace zova
