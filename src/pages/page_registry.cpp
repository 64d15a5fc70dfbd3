/*
 * Checks the page tables of the header while compiling, and looks up which page a kind's tab,
 * navigation item or first fill uses. The static_asserts tie the lookups to the tables: rows must
 * follow kind order and name real pages.
 */
#include "pages/page_registry.h"

namespace zova {

namespace {

// Compares each pair once, as j starts past i; with 13 entries that is 78 comparisons.
constexpr bool NamesAreUnique() {
    for (std::size_t i = 0; i < PageRegistry.size(); ++i)
        for (std::size_t j = i + 1; j < PageRegistry.size(); ++j)
            if (PageRegistry[i].Name == PageRegistry[j].Name)
                return false;
    return true;
}

// Not through FindPage: under the undefined-behaviour sanitizer GCC takes no comparison of a pointer
// with null for a constant expression.
constexpr bool IsPageName(std::string_view name) {
    for (const rPageEntry& page : PageRegistry)
        if (page.Name == name)
            return true;
    return false;
}

// Each KindPages entry must also sit at its kind's index in kProposalKinds, because PagesOf and
// OneFilledFirstPerKind index KindPages by the kind's numeric value.
constexpr bool RowsNamePages() {
    for (std::size_t k = 0; k < KindPages.size(); ++k) {
        if (KindPages[k].Kind != kProposalKinds[k])
            return false;
        for (const tPageRow* row : {&KindPages[k].Tabs, &KindPages[k].NavItems})
            for (std::string_view name : *row)
                if (!IsPageName(name))
                    return false;
    }
    return true;
}

// Exactly one page is filled first for each kind, and it is the page of its first tab.
constexpr bool OneFilledFirstPerKind() {
    for (ProposalStages kind : kProposalKinds) {
        int count = 0;
        for (const rPageEntry& page : PageRegistry)
            if (page.FilledFirst.Has(kind)) {
                ++count;
                if (page.Name != KindPages[static_cast<std::size_t>(kind)].Tabs[0])
                    return false;
            }
        if (count != 1)
            return false;
    }
    return true;
}

static_assert(NamesAreUnique(), "two pages share a name");
static_assert(RowsNamePages(), "a tab or navigation row names no page, or the rows are out of kind order");
static_assert(OneFilledFirstPerKind(), "each kind fills exactly its first tab's page first");

// Any index outside 0..8, negative ones included, gives an empty name instead of reading past the
// array.
std::string_view At(const tPageRow& row, int index) {
    if (index < 0 || index >= kPageRowLength)
        return {};
    return row[static_cast<std::size_t>(index)];
}

const rKindPages& PagesOf(ProposalStages kind) {
    const auto k = static_cast<std::size_t>(kind);
    // A kind value past the table falls back to the first entry, the short form's pages.
    return k < KindPages.size() ? KindPages[k] : KindPages[0];
}

} // namespace

std::string_view PageOfTab(ProposalStages kind, int tab) {
    return At(PagesOf(kind).Tabs, tab);
}

std::string_view PageOfNavItem(ProposalStages kind, int item) {
    return At(PagesOf(kind).NavItems, item);
}

// A linear scan; the static_assert guarantees exactly one match for each listed kind, so "" comes
// back only for a value outside kProposalKinds.
std::string_view PageFilledFirst(ProposalStages kind) {
    for (const rPageEntry& page : PageRegistry)
        if (page.FilledFirst.Has(kind))
            return page.Name;
    return {};
}

} // namespace zova
