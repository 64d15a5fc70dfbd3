#include "pages/page_registry.h"
#include "pages/window_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace zova {
namespace {

// The registry holds exactly the pages of the page container, each once.
TEST(PageRegistry, HoldsTheContainersPages) {
    const std::set<std::string_view> expected{"GeneralSF",     "GeneralFF",    "Description", "Collaborators",
                                              "Organizations", "WorkSchedule", "PersonnelFF", "Banks",
                                              "Budget",        "Submit",       "OlePage",     "DescriptionCA",
                                              "DescriptionPA"};
    const std::set<std::string_view> names(NotebookPages.begin(), NotebookPages.end());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(names.size(), PageRegistry.size());
    EXPECT_EQ(FindPage("Areas"), nullptr); // a help page, not a page of the window
    EXPECT_EQ(FindPage(""), nullptr);
}

// Every tab and every visible navigation item of every kind leads to a page of the registry whose
// title is the one its tab or item shows ("Partners" is the collaborators page of PP and PA).
TEST(PageRegistry, EveryPageOfEveryKindResolves) {
    auto sameTitle = [](std::string_view shown, std::string_view page) {
        const rPageEntry* entry = FindPage(page);
        if (!entry)
            return false;
        if (shown == "Partners")
            return page == "Collaborators";
        return entry->Title == shown;
    };
    std::set<std::string_view> reached;
    for (ProposalStages kind : kProposalKinds) {
        SCOPED_TRACE(std::string(KindName(kind)));
        tZOVAProject p;
        SetKind(p, kind);
        const std::vector<std::string> captions = TabCaptions(p);
        ASSERT_FALSE(captions.empty());
        for (int tab = 0; tab < static_cast<int>(captions.size()); ++tab) {
            SCOPED_TRACE(captions[static_cast<std::size_t>(tab)]);
            const std::string_view page = PageOfTab(kind, tab);
            const std::string_view caption = captions[static_cast<std::size_t>(tab)];
            EXPECT_TRUE(sameTitle(caption.substr(caption.find(". ") + 2), page)) << page;
            reached.insert(page);
        }
        for (int item = 0; item < kNavItemCount; ++item) {
            if (!NavItemVisible(kind, item))
                continue;
            SCOPED_TRACE(item);
            EXPECT_TRUE(sameTitle(NavItemCaption(kind, item), PageOfNavItem(kind, item)))
                << PageOfNavItem(kind, item);
        }
    }
    // No page is left that no kind shows, but the hidden one.
    for (const rPageEntry& page : PageRegistry)
        EXPECT_EQ(reached.contains(page.Name), page.Name != "OlePage") << page.Name;
}

TEST(PageRegistry, PerKindColumns) {
    for (ProposalStages kind : kProposalKinds) {
        SCOPED_TRACE(std::string(KindName(kind)));
        // The general page of the kind is filled first: it sets the duration the others follow.
        EXPECT_EQ(PageFilledFirst(kind), kind == ProposalStages::SF ? "GeneralSF" : "GeneralFF");
        EXPECT_EQ(PageFilledFirst(kind), PageOfTab(kind, 0));
        // The short form never shows the language toolbar.
        for (const rPageEntry& page : PageRegistry) {
            if (kind == ProposalStages::SF) {
                EXPECT_FALSE(ShowsLanguageToolbar(kind, page.Name)) << page.Name;
            }
        }
    }
    EXPECT_EQ(PageDisplayTitle("PersonnelFF"), "Scientists");
    EXPECT_EQ(PageDisplayTitle("OlePage"), "");
    EXPECT_EQ(PageDisplayTitle("NoSuchPage"), "");
    EXPECT_FALSE(ShowsLanguageToolbar(ProposalStages::FF, "NoSuchPage"));
}

} // namespace
} // namespace zova
