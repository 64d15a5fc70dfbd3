#include "pages/window_layout.h"

#include <algorithm>

namespace zova {

namespace {

constexpr std::array<int, 1> kTabsSF{1};
constexpr std::array<int, 8> kTabsFF{1, 2, 8, 3, 5, 4, 6, 0};
constexpr std::array<int, 9> kTabsCA{1, 2, 8, 3, 5, 4, 6, 7, 0};
constexpr std::array<int, 6> kTabsPP{1, 9, 3, 4, 6, 0};
constexpr std::array<int, 9> kTabsPA{1, 2, 9, 3, 5, 4, 6, 7, 0};

using PageRow = std::array<std::string_view, 9>;

constexpr PageRow kTabPagesSF{"GeneralSF", "Collaborators", "Submit", "Submit", "Submit",
                              "Submit",    "Submit",        "Submit", "Submit"};
constexpr PageRow kTabPagesFF{"GeneralFF",   "Description", "Collaborators", "Organizations", "WorkSchedule",
                              "PersonnelFF", "Budget",      "Submit",        "Submit"};
constexpr PageRow kTabPagesCA{"GeneralFF",     "DescriptionCA", "Collaborators",
                              "Organizations", "WorkSchedule",  "PersonnelFF",
                              "Budget",        "Banks",         "Submit"};
constexpr PageRow kTabPagesPP{"GeneralFF", "Collaborators", "Organizations", "PersonnelFF", "Budget",
                              "Submit",    "Submit",        "Submit",        "Submit"};
constexpr PageRow kTabPagesPA{"GeneralFF",     "DescriptionPA", "Collaborators",
                              "Organizations", "WorkSchedule",  "PersonnelFF",
                              "Budget",        "Banks",         "Submit"};
constexpr PageRow kNavPagesPP{"GeneralFF",   "Description", "Collaborators", "Organizations", "WorkSchedule",
                              "PersonnelFF", "Budget",      "Submit",        "Submit"};

constexpr std::array<std::string_view, kNavItemCount> kNavCaptions{
    "General",    "Description", "Collaborators", "Organizations", "Work Schedule",
    "Scientists", "Budget",      "Banks",         "Errors"};

const PageRow& TabPages(ProposalStages kind) {
    switch (kind) {
    case ProposalStages::SF:
        return kTabPagesSF;
    case ProposalStages::FF:
        return kTabPagesFF;
    case ProposalStages::CA:
        return kTabPagesCA;
    case ProposalStages::PP:
        return kTabPagesPP;
    case ProposalStages::PA:
        return kTabPagesPA;
    }
    return kTabPagesSF;
}

std::string_view At(const PageRow& row, int index) {
    if (index < 0 || index >= static_cast<int>(row.size()))
        return {};
    return row[static_cast<std::size_t>(index)];
}

} // namespace

std::string_view PageDisplayTitle(std::string_view page) {
    struct Entry {
        std::string_view page, title;
    };
    static constexpr std::array<Entry, 12> kTitles{{{"GeneralSF", "General"},
                                                    {"GeneralFF", "General"},
                                                    {"Description", "Description"},
                                                    {"DescriptionCA", "Description"},
                                                    {"DescriptionPA", "Description"},
                                                    {"Collaborators", "Collaborators"},
                                                    {"Organizations", "Organizations"},
                                                    {"WorkSchedule", "Work Schedule"},
                                                    {"PersonnelFF", "Scientists"},
                                                    {"Banks", "Banks"},
                                                    {"Budget", "Budget"},
                                                    {"Submit", "Errors"}}};
    for (const auto& e : kTitles)
        if (e.page == page)
            return e.title;
    return {};
}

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
    return std::to_string(tab + 1) + ". " + std::string(PageTitles.at(static_cast<std::size_t>(titleIndex)));
}

std::vector<std::string> TabCaptions(const tZOVAProject& project) {
    std::vector<std::string> captions;
    auto titles = TabTitleIndexes(project.FKindFamily, project.FKindLevel);
    for (std::size_t i = 0; i < titles.size(); ++i)
        captions.push_back(TabCaption(static_cast<int>(i), titles[i]));
    return captions;
}

std::string_view PageOfTab(ProposalStages kind, int tab) {
    return At(TabPages(kind), tab);
}

std::string_view PageOfNavItem(ProposalStages kind, int item) {
    return At(kind == ProposalStages::PP ? kNavPagesPP : TabPages(kind), item);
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
        return item != 1 && item != 4 && item != 7;
    case ProposalStages::FF:
        return item != 7;
    case ProposalStages::CA:
    case ProposalStages::PA:
        return true;
    }
    return false;
}

int NavItemOfTab(const tZOVAProject& project, int tab) {
    auto titles = TabTitleIndexes(project.FKindFamily, project.FKindLevel);
    if (tab < 0 || tab >= static_cast<int>(titles.size()))
        return -1;
    std::string_view title = PageTitles[static_cast<std::size_t>(titles[static_cast<std::size_t>(tab)])];
    for (int item = 0; item < kNavItemCount; ++item)
        if (NavItemCaption(project.FKind, item) == title)
            return item;
    return -1;
}

int TabOfNavItem(const tZOVAProject& project, int item) {
    std::string_view caption = NavItemCaption(project.FKind, item);
    auto titles = TabTitleIndexes(project.FKindFamily, project.FKindLevel);
    for (std::size_t tab = 0; tab < titles.size(); ++tab)
        if (PageTitles[static_cast<std::size_t>(titles[tab])] == caption)
            return static_cast<int>(tab);
    return -1;
}

bool ShowsLanguageToolbar(ProposalStages kind, std::string_view page) {
    if (kind == ProposalStages::SF)
        return false;
    static constexpr std::array<std::string_view, 8> kPages{"GeneralFF",     "Description",   "DescriptionCA",
                                                            "DescriptionPA", "Organizations", "WorkSchedule",
                                                            "PersonnelFF",   "Submit"};
    return std::find(kPages.begin(), kPages.end(), page) != kPages.end();
}

rLanguageButtons EnableLanguageButtons(const tZOVAProject& project) {
    const rTranslations needed = NeededTranslations(project);
    return {.Eng = true, .Ukr = needed.UA, .Rus = needed.RU};
}

std::string_view CurrencySign(const tZOVAProject& project) {
    return project.IsEuro() ? "€" : "$";
}

std::string DailyRateCaption(const tZOVAProject& project) {
    return std::string(CurrencySign(project)) + "/D";
}

bool EuroWithDollarAmounts(const tZOVAProject& project) {
    const auto& amounts = project.FAgreementAmounts;
    return amounts[0] != 0 && (amounts[1] != 0 || amounts[2] != 0);
}

} // namespace zova
