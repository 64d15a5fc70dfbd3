#pragma once
// What the main window shows for each proposal kind: tabs, navigation items and when the language
// toolbar appears. Plain data so that the window only looks it up; the pages themselves are in
// pages/page_registry.h.

#include "documents/common/funding.h"
#include "model/project.h"
#include "pages/page_registry.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace zova {

// Page titles by title index; tab captions are built from them.
inline constexpr std::array<std::string_view, 10> PageTitles{
    "Errors",        "General", "Description", "Organizations", "Scientists",
    "Work Schedule", "Budget",  "Banks",       "Collaborators", "Partners"};

inline constexpr int kNavItemCount = 9;

struct rNavGroup {
    std::string_view Caption;
    int FirstItem;
    int ItemCount;
};

inline constexpr std::array<rNavGroup, 4> NavGroups{{{"General", 0, 4},
                                                     {"Schedule and Scientists", 4, 2},
                                                     {"Financial information", 6, 2},
                                                     {"Errors and Warning", 8, 1}}};

// The heading a page shows: "General", "Scientists", "Errors", ...; "" for OlePage and unknown names.
std::string_view PageDisplayTitle(std::string_view page);

// Title indexes of the tabs, in tab order, for a kind family and level; empty for 1/0.
std::span<const int> TabTitleIndexes(int family, int level);
// "n. Title" for the tab at index tab (0-based).
std::string TabCaption(int tab, int titleIndex);
// The tab captions of the proposal's family and level.
std::vector<std::string> TabCaptions(const tZOVAProject& project);

// Caption of a navigation item: item 2 reads "Partners" for PP and PA.
std::string_view NavItemCaption(ProposalStages kind, int item);
// The navigation bar is hidden for SF; PP hides Description, Work Schedule and Banks, FF hides Banks.
bool NavItemVisible(ProposalStages kind, int item);
// The navigation item whose caption makes up the tab's caption, or -1.
int NavItemOfTab(const tZOVAProject& project, int tab);
// The tab whose caption is its number, ". " and the item's caption, or -1.
int TabOfNavItem(const tZOVAProject& project, int item);

// Whether the language toolbar shows on that page for the kind: never for SF; otherwise on the
// general, description, organisations, work schedule, scientists and errors pages.
bool ShowsLanguageToolbar(ProposalStages kind, std::string_view page);

struct rLanguageButtons {
    bool Eng = true;
    bool Ukr = false;
    bool Rus = false;
};

// Ukr and Rus offered for the translations the proposal needs (NeededTranslations), which are
// also the ones the checks ask for.
rLanguageButtons EnableLanguageButtons(const tZOVAProject& project);
// Whether the button of that language is enabled.
bool LanguageOffered(const rLanguageButtons& buttons, ProposalLanguages language);
// The hint of a language button or tab; a language not offered says why.
std::string LanguageHint(ProposalLanguages language, bool offered);

// The daily-rate column reads CurrencySign + "/D".
std::string DailyRateCaption(const tZOVAProject& project);
// Euro agreed with dollar amounts beside it: FAgreementAmounts[0] and one of the others non-zero.
bool EuroWithDollarAmounts(const tZOVAProject& project);

} // namespace zova
