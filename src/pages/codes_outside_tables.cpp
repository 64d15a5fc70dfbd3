/*
 * Scans a proposal for stored code values that do not index their tables and reports each as a
 * text naming its field path and valid range. A shared check lambda handles plain position fields,
 * where one value outside the table means "nothing chosen". The scientist lambda adds the weapon
 * code, which goes through WeaponCodeToIndex instead of being a position. The resulting list
 * either becomes a single notice text for the window or is appended as warning rows to the check
 * results.
 */
#include "pages/codes_outside_tables.h"

#include "model/code_lists.h"
#include "model/helpers.h"
#include "model/scientist_codes.h"
#include "pages/collaborators.h"

#include <utility>

namespace zova {

std::vector<std::string> CodesOutsideTables(const tZOVAProject& project) {
    std::vector<std::string> out;
    // `value` must index a table of `size` entries; `none` is the one value outside it that means
    // "nothing chosen".
    auto check = [&out](const std::string& path, int value, std::size_t size, int none) {
        // Example: FPrimaryArea with none = -1 and a table of 10. Here -1 passes, while 10 is
        // reported as "10 is outside its table (-1 or 0..9)". When none is 0, 0 already lies in
        // the table, so only "0..9" is printed.
        if (value != none && (value < 0 || static_cast<std::size_t>(value) >= size))
            out.push_back(path + ": " + std::to_string(value) + " is outside its table (" +
                          (none < 0 ? std::to_string(none) + " or " : std::string()) + "0.." +
                          std::to_string(size - 1) + ")");
    };
    // Builds indexed paths such as "FBudgets[3]", matching the JSON paths that the prefixes in
    // GroupOfField expect.
    auto at = [](const char* list, std::size_t i) {
        return std::string(list) + "[" + std::to_string(i) + "]";
    };
    check("FFFGeneral.FPrimaryArea", project.FFFGeneral.FPrimaryArea, TechnologyAreas.size(), -1);
    for (std::size_t i = 0; i < project.FFFGeneral.FSecondaryAreas.size(); ++i)
        check(at("FFFGeneral.FSecondaryAreas", i), project.FFFGeneral.FSecondaryAreas[i],
              TechnologyAreas.size(), 0);
    for (std::size_t i = 0; i < project.FCollaborators.size(); ++i) {
        const tCollaborator& c = project.FCollaborators[i];
        check(at("FCollaborators", i) + ".FPartnerType", c.FPartnerType, PartnerTypes.size(), 0);
        check(at("FCollaborators", i) + ".FAddress.FCountry", c.FAddress.FCountry, CountryNames.size(), -1);
    }
    // A weapon code is not a position: the codes run -1..12, -1 and 0 meaning none.
    auto scientist = [&](const std::string& path, const tScientist& s) {
        // -1 and 0 are excluded first. Any other code that WeaponCodeToIndex maps to 0 counts as
        // unknown.
        if (s.FWeaponCode != -1 && s.FWeaponCode != 0 && WeaponCodeToIndex(s.FWeaponCode) == 0)
            out.push_back(path + ".FWeaponCode: " + std::to_string(s.FWeaponCode) +
                          " is outside its table (-1..12)");
        check(path + ".FVCode", s.FVCode, VCodeTexts.size(), 0);
        for (std::size_t j = 0; j < s.FProjectCodes.size(); ++j)
            check(path + at(".FProjectCodes", j), s.FProjectCodes[j], ProjectCodeTexts.size(), 0);
    };
    // The scientist list holds the organisations' managers as well.
    for (std::size_t i = 0; i < project.FScientists.size(); ++i)
        scientist(at("FScientists", i), *project.FScientists[i]);
    for (std::size_t i = 0; i < project.FOrganizations.size(); ++i) {
        const tOrganization& org = project.FOrganizations[i];
        // The managers are reached through FScientists above, so only the head gets the full
        // scientist check here. The manager gets just the country check below.
        scientist(at("FOrganizations", i) + ".FHead", org.FHead);
        check(at("FOrganizations", i) + ".FHead.FAddress.FCountry", org.FHead.FAddress.FCountry,
              CountryNames.size(), -1);
        check(at("FOrganizations", i) + ".FManager.FAddress.FCountry", org.FManager->FAddress.FCountry,
              CountryNames.size(), -1);
    }
    // Banks are checked against BankCountries, not CountryNames.
    for (std::size_t i = 0; i < project.FBanks.size(); ++i)
        check(at("FBanks", i) + ".FAddress.FCountry", project.FBanks[i].FAddress.FCountry,
              BankCountries.size(), -1);
    for (std::size_t i = 0; i < project.FBudgets.size(); ++i) {
        const tBudget& b = project.FBudgets[i];
        // All three subtype fields are checked on every item, whatever its type.
        check(at("FBudgets", i) + ".FMaterialType", b.FMaterialType, MaterialTypeTexts.size(), 0);
        check(at("FBudgets", i) + ".FOtherCostType", b.FOtherCostType, OtherCostTypeTexts.size(), 0);
        check(at("FBudgets", i) + ".FTravelType", b.FTravelType, TravelTypeTexts.size(), 0);
        check(at("FBudgets", i) + ".FVCode", b.FVCode, VCodeTexts.size(), 0);
        check(at("FBudgets", i) + ".FPCode", b.FPCode, PCodeTexts.size(), 0);
    }
    return out;
}

namespace {

// The error group whose page shows the field a path names.
int GroupOfField(std::string_view text) {
    // Each path starts with exactly one of these prefixes. Any other path falls into group 0.
    constexpr std::pair<std::string_view, int> kGroups[] = {
        {"FFFGeneral.", 2},     {"FCollaborators[", 4}, {"FScientists[", 7},
        {"FOrganizations[", 5}, {"FBanks[", 13},        {"FBudgets[", 1},
    };
    for (const auto& [prefix, group] : kGroups)
        if (text.starts_with(prefix))
            return group;
    return 0;
}

} // namespace

std::string CodesOutsideTablesNotice(const tZOVAProject& project, std::string_view fileName) {
    const std::vector<std::string> codes = CodesOutsideTables(project);
    // An empty string tells the window to show no notice.
    if (codes.empty())
        return {};
    std::string text = "Some codes in " + std::string(fileName) +
                       " are outside their tables. They are shown as none and kept as read:";
    for (const std::string& code : codes)
        text += "\n" + code;
    return text;
}

std::vector<rErrorGridRow> CheckResultRows(const tZOVAProject& project, tContext& ctx) {
    std::vector<rErrorGridRow> rows = FillErrorGrid(project, ctx);
    const std::vector<std::string> codes = CodesOutsideTables(project);
    if (codes.empty())
        return rows;
    // The check is made after FillErrorGrid, so an empty ErrorList means the rows hold only the
    // "no errors" row. That row is dropped so the warnings stand alone.
    if (ctx.ErrorList.empty())
        rows.clear(); // the "no errors" row
    const ProposalLanguages lang = project.FLanguage;
    for (const std::string& code : codes) {
        const int group = GroupOfField(code);
        // Each warning names its group and the proposal language, with the field path as its text.
        rows.push_back(rErrorGridRow{"Warning", std::string(GroupCaption(group, lang)),
                                     std::string(LanguageName(lang)), code, group, 0});
    }
    return rows;
}

} // namespace zova
