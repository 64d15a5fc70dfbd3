/*
 * Answers the main window's layout questions for each proposal kind as lookups in constant tables.
 * A tab list is a list of indexes into PageTitles, chosen by kind family and level. Navigation
 * items have captions of their own. NavItemOfTab and TabOfNavItem join the two by comparing
 * caption text, so a title must be spelled the same in both tables. Language buttons and their
 * hints come from the translations the proposal needs.
 */
#include "pages/window_layout.h"

namespace zova {

namespace {

// Each entry is an index into PageTitles, in tab order. For example, kTabsPP {1, 9, 3, 4, 6, 0}
// reads General, Partners, Organizations, Scientists, Budget, Errors.
constexpr std::array<int, 1> kTabsSF{1};
constexpr std::array<int, 8> kTabsFF{1, 2, 8, 3, 5, 4, 6, 0};
constexpr std::array<int, 9> kTabsCA{1, 2, 8, 3, 5, 4, 6, 7, 0};
constexpr std::array<int, 6> kTabsPP{1, 9, 3, 4, 6, 0};
constexpr std::array<int, 9> kTabsPA{1, 2, 9, 3, 5, 4, 6, 7, 0};

// Indexed by navigation item number. This text is what tabs are matched against, and NavGroups
// splits these items into groups.
constexpr std::array<std::string_view, kNavItemCount> kNavCaptions{
    "General",    "Description", "Collaborators", "Organizations", "Work Schedule",
    "Scientists", "Budget",      "Banks",         "Errors"};

} // namespace

std::string_view PageDisplayTitle(std::string_view page) {
    const rPageEntry* entry = FindPage(page);
    return entry ? entry->Title : std::string_view();
}

// Any other family and level pair gets an empty span, which gives no tab captions and makes the
// tab lookups return -1.
std::span<const int> TabTitleIndexes(int family, int level) {
    if (family == 0 && level == 0)
        return kTabsSF;
    if (family == 0 && level == 1)
        return kTabsFF;
    if (family == 0 && level == 2)
        return kTabsCA;
    if (family == 1 && level == 1)
        return kTabsPP;
    if (family == 1 && level == 2)
        return kTabsPA;
    return {};
}

std::string TabCaption(int tab, int titleIndex) {
    // at throws std::out_of_range for a title index outside 0 to 9. For example, TabCaption(2, 8)
    // gives "3. Collaborators".
    return std::to_string(tab + 1) + ". " + std::string(PageTitles.at(static_cast<std::size_t>(titleIndex)));
}

std::vector<std::string> TabCaptions(const tZOVAProject& project) {
    std::vector<std::string> captions;
    auto titles = TabTitleIndexes(project.FKindFamily, project.FKindLevel);
    for (std::size_t i = 0; i < titles.size(); ++i)
        captions.push_back(TabCaption(static_cast<int>(i), titles[i]));
    return captions;
}

std::string_view NavItemCaption(ProposalStages kind, int item) {
    if (item < 0 || item >= kNavItemCount)
        return {};
    if (item == 2 && (kind == ProposalStages::PP || kind == ProposalStages::PA))
        return "Partners";
    return kNavCaptions[static_cast<std::size_t>(item)];
}

bool NavItemVisible(ProposalStages kind, int item) {
    switch (kind) {
    case ProposalStages::SF:
        return false;
    case ProposalStages::PP:
        // For PP, items 1, 4 and 7 (Description, Work Schedule, Banks) are hidden.
        return item != 1 && item != 4 && item != 7;
    case ProposalStages::FF:
        return item != 7;
    case ProposalStages::CA:
    case ProposalStages::PA:
        return true;
    }
    // Reached only for a value outside the listed enumerators.
    return false;
}

int NavItemOfTab(const tZOVAProject& project, int tab) {
    auto titles = TabTitleIndexes(project.FKindFamily, project.FKindLevel);
    if (tab < 0 || tab >= static_cast<int>(titles.size()))
        return -1;
    // For example, PP tab 1 has title index 9, "Partners", and NavItemCaption gives "Partners" for
    // item 2 under PP, so the result is 2. A title with no navigation item, such as "Budget" on a
    // tab list that lacks it, falls through to -1.
    std::string_view title = PageTitles[static_cast<std::size_t>(titles[static_cast<std::size_t>(tab)])];
    for (int item = 0; item < kNavItemCount; ++item)
        if (NavItemCaption(project.FKind, item) == title)
            return item;
    return -1;
}

int TabOfNavItem(const tZOVAProject& project, int item) {
    // An out-of-range item gives an empty caption, which matches no title, so the result is -1.
    std::string_view caption = NavItemCaption(project.FKind, item);
    auto titles = TabTitleIndexes(project.FKindFamily, project.FKindLevel);
    for (std::size_t tab = 0; tab < titles.size(); ++tab)
        if (PageTitles[static_cast<std::size_t>(titles[tab])] == caption)
            return static_cast<int>(tab);
    return -1;
}

bool ShowsLanguageToolbar(ProposalStages kind, std::string_view page) {
    const rPageEntry* entry = FindPage(page);
    return entry && entry->LanguageToolbar.Has(kind);
}

rLanguageButtons EnableLanguageButtons(const tZOVAProject& project) {
    const rTranslations needed = NeededTranslations(project);
    // English is always enabled; Ukrainian and Russian follow the needed translations.
    return {.Eng = true, .Ukr = needed.UA, .Rus = needed.RU};
}

bool LanguageOffered(const rLanguageButtons& buttons, ProposalLanguages language) {
    switch (language) {
    case ProposalLanguages::EN:
        return buttons.Eng;
    case ProposalLanguages::UA:
        return buttons.Ukr;
    case ProposalLanguages::RU:
        return buttons.Rus;
    }
    return false;
}

std::string LanguageHint(ProposalLanguages language, bool offered) {
    switch (language) {
    case ProposalLanguages::EN:
        return "English";
    case ProposalLanguages::UA:
        return offered ? "Ukrainian" : "Ukrainian: no organization's manager is in Ukraine";
    case ProposalLanguages::RU:
        return offered ? "Russian" : "Russian: no organization's manager is in a country other than Ukraine";
    }
    return {};
}

std::string DailyRateCaption(const tZOVAProject& project) {
    return std::string(CurrencySign(project)) + "/D";
}

bool EuroWithDollarAmounts(const tZOVAProject& project) {
    const auto& amounts = project.FAgreementAmounts;
    return amounts[0] != 0 && (amounts[1] != 0 || amounts[2] != 0);
}

} // namespace zova
