/*
 * Maps the model's enumerations to and from their text names through fixed tables indexed by each
 * enum's underlying value, and checks, formats and parses day.month.year dates. Kind and language
 * names are matched without regard to ASCII case, while budget and equipment type names must match
 * exactly; severity names are only ever formatted. Each table's order must follow its enum's
 * member order, because every lookup casts the enum straight to an index without a range check.
 */
#include "model/types.h"

#include <array>
#include <cstdio>

namespace zova {

namespace {
constexpr std::array<std::string_view, 5> kKindExt{"sf", "ff", "ca", "pp", "pa"};
constexpr std::array<std::string_view, 5> kKindName{"SF", "FF", "CA", "PP", "PA"};
constexpr std::array<std::string_view, 3> kLangName{"EN", "UA", "RU"};
constexpr std::array<std::string_view, 5> kBudgetTypeName{"btEquipment", "btMaterials", "btSubcontracts",
                                                          "btOtherDirectCosts", "btTravel"};
constexpr std::array<std::string_view, 3> kEquipmentTypeName{"Capital", "Non_Capital", "Leased"};
constexpr std::array<std::string_view, 3> kSeverityName{"ZOVAPS_Warning", "ZOVAPS_Error",
                                                        "ZOVAPS_FatalError"};

// Differing lengths fail before any character is compared. Only A-Z are folded to lower case, so
// all other bytes must match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// Linear search in which the first matching name gives its position, cast to E. When no name
// matches, out is left untouched and false is returned.
template <typename E, std::size_t N>
bool ParseName(const std::array<std::string_view, N>& names, std::string_view text, E& out, bool noCase) {
    for (std::size_t i = 0; i < N; ++i) {
        if (noCase ? EqualsNoCase(names[i], text) : names[i] == text) {
            out = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

// Gregorian rule: a year divisible by 100 is leap only when it is also divisible by 400.
bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
// kDays[m - 1] is unchecked, so m must already be 1..12. IsValid tests the month before it calls
// this.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}
} // namespace

std::string_view KindExtension(ProposalStages kind) {
    return kKindExt[static_cast<std::size_t>(kind)];
}
std::string_view KindName(ProposalStages kind) {
    return kKindName[static_cast<std::size_t>(kind)];
}
bool ParseKind(std::string_view text, ProposalStages& kind) {
    return ParseName(kKindName, text, kind, true);
}
std::uint8_t KindFamily(ProposalStages kind) {
    return kind == ProposalStages::PP || kind == ProposalStages::PA ? 1 : 0;
}
std::uint8_t KindLevel(ProposalStages kind) {
    switch (kind) {
    case ProposalStages::SF:
        return 0;
    case ProposalStages::CA:
    case ProposalStages::PA:
        return 2;
    default:
        return 1;
    }
}
std::string_view LanguageName(ProposalLanguages lang) {
    return kLangName[static_cast<std::size_t>(lang)];
}
bool ParseLanguage(std::string_view text, ProposalLanguages& lang) {
    return ParseName(kLangName, text, lang, true);
}
std::string_view BudgetTypeName(BudgetTypes t) {
    return kBudgetTypeName[static_cast<std::size_t>(t)];
}
bool ParseBudgetType(std::string_view text, BudgetTypes& t) {
    return ParseName(kBudgetTypeName, text, t, false);
}
std::string_view EquipmentTypeName(EquipmentTypes t) {
    return kEquipmentTypeName[static_cast<std::size_t>(t)];
}
bool ParseEquipmentType(std::string_view text, EquipmentTypes& t) {
    return ParseName(kEquipmentTypeName, text, t, false);
}
std::string_view SeverityName(SeverityLevels s) {
    return kSeverityName[static_cast<std::size_t>(s)];
}

bool Date::IsValid() const {
    // Short-circuit order matters: day is compared with DaysInMonth only after year and month are
    // in range. For example, 29.02 passes only in a leap year.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

std::string FormatDate(const Date& d) {
    char buf[32];
    // Each field is zero-padded, so even a year below 1000 gets four digits and ParseDate can read
    // the result back.
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.day, d.month, d.year);
    return buf;
}

bool ParseDate(std::string_view text, Date& d) {
    // Only spaces are trimmed; a tab or any other character later fails the character check.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    int parts[3] = {0, 0, 0};
    int lengths[3] = {0, 0, 0};
    int part = 0;
    // Each dot moves to the next field, and a third dot fails at once. Capping every field at four
    // digits keeps the accumulated value far from int overflow.
    for (char c : text) {
        if (c == '.') {
            if (++part > 2)
                return false;
        } else if (c >= '0' && c <= '9') {
            if (++lengths[part] > 4)
                return false;
            parts[part] = parts[part] * 10 + (c - '0');
        } else {
            return false;
        }
    }
    // Exactly three fields are required: day and month with one or two digits, and the year with
    // exactly four. Empty text leaves part at 0 and fails here.
    if (part != 2 || lengths[0] == 0 || lengths[0] > 2 || lengths[1] == 0 || lengths[1] > 2 ||
        lengths[2] != 4)
        return false;
    // Date holds year, month, day, so the parsed fields are taken in reverse order.
    Date parsed{parts[2], parts[1], parts[0]};
    if (!parsed.IsValid())
        return false;
    // d is changed only on success.
    d = parsed;
    return true;
}

} // namespace zova
