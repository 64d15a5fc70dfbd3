/*
 * Checks the layout rules of the proposal window for each proposal kind. It covers the tab
 * captions, how tabs, navigation items and pages map onto one another, and which pages show the
 * language toolbar. It also covers which language buttons the organisations' manager countries
 * enable and which currency the daily-rate caption names. Each test builds a default tZOVAProject,
 * sets only the fields the function under test reads, and compares the result with a table of
 * expected values. SCOPED_TRACE names the failing case.
 */
#include "pages/window_layout.h"

#include <gtest/gtest.h>

namespace zova {
namespace {

// SF gets a single tab. The other kinds get numbered captions that end with an Errors tab, and CA
// and PA add a Banks tab after Budget.
TEST(WindowLayout, TabCaptionsByKind) {
    struct Case {
        ProposalStages kind;
        std::vector<std::string> captions;
    };
    const Case cases[] = {
        {ProposalStages::SF, {"1. General"}},
        {ProposalStages::FF,
         {"1. General", "2. Description", "3. Collaborators", "4. Organizations", "5. Work Schedule",
          "6. Scientists", "7. Budget", "8. Errors"}},
        {ProposalStages::CA,
         {"1. General", "2. Description", "3. Collaborators", "4. Organizations", "5. Work Schedule",
          "6. Scientists", "7. Budget", "8. Banks", "9. Errors"}},
        {ProposalStages::PP,
         {"1. General", "2. Partners", "3. Organizations", "4. Scientists", "5. Budget", "6. Errors"}},
        {ProposalStages::PA,
         {"1. General", "2. Description", "3. Partners", "4. Organizations", "5. Work Schedule",
          "6. Scientists", "7. Budget", "8. Banks", "9. Errors"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(KindName(c.kind)));
        tZOVAProject p;
        SetKind(p, c.kind);
        EXPECT_EQ(TabCaptions(p), c.captions);
    }
    // A family of 1 with level 0 is a pair that none of the cases above produce. TabCaptions must
    // then give an empty list rather than fall back to some default layout.
    tZOVAProject noTabs;
    noTabs.FKindFamily = 1;
    noTabs.FKindLevel = 0;
    EXPECT_TRUE(TabCaptions(noTabs).empty());
}

// Every tab and its navigation item lead to the same page, both ways round.
TEST(WindowLayout, TabsAndNavigationItemsAgree) {
    // SF is not among the kinds checked here.
    for (auto kind : {ProposalStages::FF, ProposalStages::CA, ProposalStages::PP, ProposalStages::PA}) {
        SCOPED_TRACE(std::string(KindName(kind)));
        tZOVAProject p;
        SetKind(p, kind);
        // For each tab, the navigation item must exist, be visible, lead back to the same tab and
        // name the same page. On the tabs, the two mappings are therefore inverses of each other.
        for (int tab = 0; tab < static_cast<int>(TabCaptions(p).size()); ++tab) {
            SCOPED_TRACE(tab);
            int item = NavItemOfTab(p, tab);
            ASSERT_GE(item, 0);
            EXPECT_TRUE(NavItemVisible(kind, item));
            EXPECT_EQ(TabOfNavItem(p, item), tab);
            EXPECT_EQ(PageOfNavItem(kind, item), PageOfTab(kind, tab));
        }
        // This is the reverse check over all kNavItemCount items: an item is visible exactly when
        // it maps to a tab, so every hidden item maps to a negative tab.
        for (int item = 0; item < kNavItemCount; ++item)
            EXPECT_EQ(NavItemVisible(kind, item), TabOfNavItem(p, item) >= 0) << "item " << item;
    }
}

// PP's sixth tab, captioned Errors, leads to the Submit page. An index past the last tab (9 for
// FF, which has 8 tabs) or a negative index yields an empty page name. Navigation slot 2 reads
// Partners for PA but Collaborators for CA.
TEST(WindowLayout, PagesOfTabsAndItems) {
    EXPECT_EQ(PageOfTab(ProposalStages::SF, 0), "GeneralSF");
    EXPECT_EQ(PageOfTab(ProposalStages::CA, 1), "DescriptionCA");
    EXPECT_EQ(PageOfTab(ProposalStages::PA, 7), "Banks");
    EXPECT_EQ(PageOfTab(ProposalStages::PP, 5), "Submit");
    EXPECT_EQ(PageOfNavItem(ProposalStages::PP, 4), "WorkSchedule");
    EXPECT_EQ(PageOfTab(ProposalStages::FF, 9), "");
    EXPECT_EQ(PageOfTab(ProposalStages::FF, -1), "");
    EXPECT_EQ(NavItemCaption(ProposalStages::PA, 2), "Partners");
    EXPECT_EQ(NavItemCaption(ProposalStages::CA, 2), "Collaborators");
}

// SF shows no language toolbar, even on its Submit page. FF shows it on every listed text page. On
// CA, the Collaborators, Budget and Banks pages never show it.
TEST(WindowLayout, LanguageToolbarPages) {
    EXPECT_FALSE(ShowsLanguageToolbar(ProposalStages::SF, "GeneralSF"));
    EXPECT_FALSE(ShowsLanguageToolbar(ProposalStages::SF, "Submit"));
    for (auto page : {"GeneralFF", "Description", "DescriptionCA", "Organizations", "WorkSchedule",
                      "PersonnelFF", "Submit"})
        EXPECT_TRUE(ShowsLanguageToolbar(ProposalStages::FF, page)) << page;
    for (auto page : {"Collaborators", "Budget", "Banks"})
        EXPECT_FALSE(ShowsLanguageToolbar(ProposalStages::CA, page)) << page;
}

// English is offered in every case. Ukrainian is offered when any manager's country is index 1.
// Russian is offered when any manager's country is zero or more but not 1. Index -1 counts as no
// country, so {-1, 1} enables only Ukrainian.
TEST(EnableLanguageButtons, FollowTheManagersCountries) {
    struct Case {
        std::vector<int> countries; // one organisation per entry; index into CountryNames
        bool ukr, rus;
    };
    const Case cases[] = {
        {{-1}, false, false}, {{0}, false, true}, // "-Select One-" counts as a country that is not Ukraine
        {{1}, true, false},   {{1, 2}, true, true}, {{-1, 1}, true, false}, {{}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.countries));
        tZOVAProject p;
        // The default organisations are removed so that only the ones added here decide the
        // buttons. In the empty case, only English remains.
        p.FOrganizations.clear();
        for (int country : c.countries)
            p.FOrganizations.emplace_back(101).FManager->FAddress.FCountry = country;
        // LanguageOffered must agree with the three flags for every case.
        rLanguageButtons b = EnableLanguageButtons(p);
        EXPECT_TRUE(b.Eng);
        EXPECT_EQ(b.Ukr, c.ukr);
        EXPECT_EQ(b.Rus, c.rus);
        EXPECT_TRUE(LanguageOffered(b, ProposalLanguages::EN));
        EXPECT_EQ(LanguageOffered(b, ProposalLanguages::UA), c.ukr);
        EXPECT_EQ(LanguageOffered(b, ProposalLanguages::RU), c.rus);
    }
}

// The caption is €/D only when the first amount is non-zero and the second is zero. When both are
// non-zero, the caption falls back to $/D and EuroWithDollarAmounts reports the mix. A second
// amount alone, or no amounts at all, gives $/D without the flag.
TEST(WindowLayout, CurrencyOfTheDailyRate) {
    struct Case {
        std::array<double, 3> amounts;
        const char* caption;
        bool euroWithDollars;
    };
    const Case cases[] = {
        {{0, 0, 0}, "$/D", false},
        {{1000, 0, 0}, "€/D", false},
        {{1000, 500, 0}, "$/D", true},
        {{0, 500, 0}, "$/D", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.amounts));
        tZOVAProject p;
        p.FAgreementAmounts = c.amounts;
        EXPECT_EQ(DailyRateCaption(p), c.caption);
        EXPECT_EQ(EuroWithDollarAmounts(p), c.euroWithDollars);
    }
}

} // namespace
} // namespace zova
