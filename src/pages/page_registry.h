#pragma once
// The one table of the window's pages. Each page: its name, title, help topic, the kinds for which
// the language toolbar shows on it, the kinds for which the window fills it first; and per kind the
// page of each tab and navigation item. The window, the help window and the page factory all read
// it; app/page_factory.cpp binds a widget to each name. Plain data, checked when it is compiled.

#include "model/types.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace zova {

// A set of proposal kinds.
class tKindSet {
public:
    constexpr tKindSet() = default;
    constexpr tKindSet(std::initializer_list<ProposalStages> kinds) {
        for (ProposalStages kind : kinds)
            FBits = static_cast<std::uint8_t>(FBits | Bit(kind));
    }
    constexpr bool Has(ProposalStages kind) const { return (FBits & Bit(kind)) != 0; }

private:
    static constexpr std::uint8_t Bit(ProposalStages kind) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(kind));
    }
    std::uint8_t FBits = 0;
};

// Every kind, in member order.
inline constexpr std::array<ProposalStages, 5> kProposalKinds{
    ProposalStages::SF, ProposalStages::FF, ProposalStages::CA, ProposalStages::PP, ProposalStages::PA};
// Every kind but the short form.
inline constexpr tKindSet kFullForms{ProposalStages::FF, ProposalStages::CA, ProposalStages::PP,
                                     ProposalStages::PA};

struct rPageEntry {
    std::string_view Name;      // the page's objectName in the page container (Notebook1)
    std::string_view Title;     // the heading it shows ("Scientists"); "" for OlePage
    std::string_view HelpTopic; // its line in the help window's list; "" when it has no help text. Pages
                                // with one topic share the text of the first of them.
    tKindSet LanguageToolbar;   // kinds for which the language toolbar shows on it
    tKindSet FilledFirst;       // kinds for which the window creates and fills it before all others
};

// In the order of the help window's list; the page container's order is not seen. A help text is
// named after its page (":/help/PersonnelFF.md").
inline constexpr std::array<rPageEntry, 13> PageRegistry{{
    {"GeneralSF", "General", "Short Form", {}, {ProposalStages::SF}},
    {"GeneralFF", "General", "General", kFullForms, kFullForms},
    {"Description", "Description", "Description", kFullForms, {}},
    {"Collaborators", "Collaborators", "Collaborators and partners", {}, {}},
    {"Organizations", "Organizations", "Organizations", kFullForms, {}},
    {"PersonnelFF", "Scientists", "Scientists", kFullForms, {}},
    {"WorkSchedule", "Work Schedule", "Work Schedule", kFullForms, {}},
    {"Budget", "Budget", "Budget", {}, {}},
    {"Banks", "Banks", "Banks", {}, {}},
    {"Submit", "Errors", "Errors and warnings", kFullForms, {}},
    {"OlePage", "", "", {}, {}}, // never shown
    {"DescriptionCA", "Description", "Description", kFullForms, {}},
    {"DescriptionPA", "Description", "Description", kFullForms, {}},
}};

// Every page of the page container, by name.
inline constexpr auto NotebookPages = [] {
    std::array<std::string_view, PageRegistry.size()> names{};
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = PageRegistry[i].Name;
    return names;
}();

// A kind's tabs and navigation items address pages by index 0..8.
inline constexpr int kPageRowLength = 9;
using tPageRow = std::array<std::string_view, kPageRowLength>;

struct rKindPages {
    ProposalStages Kind;
    tPageRow Tabs;     // the page of each tab; beyond the kind's last tab: "Submit"
    tPageRow NavItems; // the page of each navigation item, hidden items included
};

// Indexed by kind.
inline constexpr std::array<rKindPages, kProposalKinds.size()> KindPages{{
    {ProposalStages::SF,
     {"GeneralSF", "Collaborators", "Submit", "Submit", "Submit", "Submit", "Submit", "Submit", "Submit"},
     {"GeneralSF", "Collaborators", "Submit", "Submit", "Submit", "Submit", "Submit", "Submit", "Submit"}},
    {ProposalStages::FF,
     {"GeneralFF", "Description", "Collaborators", "Organizations", "WorkSchedule", "PersonnelFF", "Budget",
      "Submit", "Submit"},
     {"GeneralFF", "Description", "Collaborators", "Organizations", "WorkSchedule", "PersonnelFF", "Budget",
      "Submit", "Submit"}},
    {ProposalStages::CA,
     {"GeneralFF", "DescriptionCA", "Collaborators", "Organizations", "WorkSchedule", "PersonnelFF", "Budget",
      "Banks", "Submit"},
     {"GeneralFF", "DescriptionCA", "Collaborators", "Organizations", "WorkSchedule", "PersonnelFF", "Budget",
      "Banks", "Submit"}},
    {ProposalStages::PP,
     {"GeneralFF", "Collaborators", "Organizations", "PersonnelFF", "Budget", "Submit", "Submit", "Submit",
      "Submit"},
     {"GeneralFF", "Description", "Collaborators", "Organizations", "WorkSchedule", "PersonnelFF", "Budget",
      "Submit", "Submit"}},
    {ProposalStages::PA,
     {"GeneralFF", "DescriptionPA", "Collaborators", "Organizations", "WorkSchedule", "PersonnelFF", "Budget",
      "Banks", "Submit"},
     {"GeneralFF", "DescriptionPA", "Collaborators", "Organizations", "WorkSchedule", "PersonnelFF", "Budget",
      "Banks", "Submit"}},
}};

// The entry of a page, or null for a name that is not a page.
constexpr const rPageEntry* FindPage(std::string_view name) {
    for (const rPageEntry& page : PageRegistry)
        if (page.Name == name)
            return &page;
    return nullptr;
}

// The page of tab index 0..8 / navigation item 0..8 of a kind; "" outside that range.
std::string_view PageOfTab(ProposalStages kind, int tab);
std::string_view PageOfNavItem(ProposalStages kind, int item);

// The page the window creates and fills before every other page for a kind ("GeneralSF" for SF,
// "GeneralFF" otherwise).
std::string_view PageFilledFirst(ProposalStages kind);

} // namespace zova
