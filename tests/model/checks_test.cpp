/*
 * Tests the error catalogue, the project check and the error grid built from its results. Most
 * tests start from a default tZOVAProject, change a few fields, make a context with ContextFor and
 * run Check on it. They then read the codes out of ctx.ErrorList, either as an ordered list or as
 * a presence test. The grid tests fill a context with AddError or FillErrorGrid and look at the
 * rows ErrorGridRows makes from it. Those rows depend on the project's language and its
 * FErrorFilter.
 */
#include "model/checks.h"
#include "model/context.h"
#include "model/project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zova {
namespace {

// Keeps the codes in the order Check appended them, so tests can check order as well as presence.
std::vector<int> Codes(const tContext& ctx) {
    std::vector<int> codes;
    for (const auto& e : ctx.ErrorList)
        codes.push_back(e.FInfo.Code);
    return codes;
}

// Each call makes a fresh context from the project as it stands now, so a project changed between
// calls is checked anew.
std::vector<int> CheckCodes(const tZOVAProject& p) {
    tContext ctx = ContextFor(p);
    Check(p, ctx);
    return Codes(ctx);
}

// Presence only; tests that care how often a code appears use std::ranges::count instead.
bool Has(const std::vector<int>& codes, int code) {
    return std::ranges::count(codes, code) > 0;
}

// Builds n words separated by one and then two spaces, with a space at each end; for example,
// Words(2) is " word  word ". The cases below show that 15 such words pass and 16 fail, so the
// limits count words and not spaces.
std::string Words(int n) {
    std::string text;
    for (int i = 0; i < n; ++i)
        text += i ? "  word" : " word";
    return text + " ";
}

// The catalogue holds 182 rows numbered from 1, and these spot checks pin the exact code, group,
// severity, language and text of a few of them. Texts are compared byte for byte, and two codes
// may share a text, as 123 and 128 do.
TEST(ErrorCatalogue, RowsKeepTheirCodesGroupsAndTextsExactly) {
    ASSERT_EQ(ErrorCatalogue().size(), 182u);
    struct Row {
        int code, group;
        SeverityLevels sev;
        ProposalLanguages lang;
        std::string text;
    };
    using S = SeverityLevels;
    using L = ProposalLanguages;
    const Row rows[] = {
        {1, 2, S::ZOVAPS_Error, L::EN, "General: Title missing"},
        {40, 2, S::ZOVAPS_Warning, L::EN, "General: There is no secondary technilogy area"},
        {41, 2, S::ZOVAPS_FatalError, L::EN, "Duration: Out of Range"},
        {81, 6, S::ZOVAPS_Error, L::EN, "Stages: no substage's name"},
        {123, 12, S::ZOVAPS_Error, L::EN, "Budget: Travel: no organization"},
        {128, 12, S::ZOVAPS_Error, L::EN, "Budget: Travel: no organization"},
        {131, 2, S::ZOVAPS_Error, L::RU, "General: There is no russian title"},
        {138, 2, S::ZOVAPS_Error, L::EN, "General: There is no primary technilogy area"},
        {157, 7, S::ZOVAPS_Warning, L::EN, "Scientists: Tax Number(ID, Code)/Personal Code(Number)"},
        {180, 5, S::ZOVAPS_Error, L::UA, "Organizations Ukrainian: jurisdiction missing"},
        {182, 13, S::ZOVAPS_Error, L::EN, "Banks: No name"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.code);
        const rErrorInfo& info = ErrorInfo(r.code);
        EXPECT_EQ(info.Code, r.code);
        EXPECT_EQ(info.Group, r.group);
        EXPECT_EQ(info.Severity, r.sev);
        EXPECT_EQ(info.Language, r.lang);
        EXPECT_EQ(std::string(info.Text), r.text);
    }
    // Codes outside 1..182 are not looked up quietly; ErrorInfo throws for them.
    EXPECT_THROW(ErrorInfo(0), std::out_of_range);
    EXPECT_THROW(ErrorInfo(183), std::out_of_range);
}

TEST(Check, DefaultFullFormRaisesExactlyTheseCodesInOrder) {
    tZOVAProject p;
    p.FKind = ProposalStages::FF;
    // The default manager's country "-Select One-" requires Russian texts; the only scientist is
    // that manager, of organisation 101, so 91 and 86 stay away.
    const std::vector<int> expected{1,  3,   130, 138, 40, 76, 19, 77, 87, 88,
                                    89, 168, 169, 170, 90, 92, 93, 94, 95, 96};
    // The whole list is compared, so a new, dropped or reordered code in Check changes this
    // expectation.
    EXPECT_EQ(CheckCodes(p), expected);
}

// Code 5 is added before the check but is absent afterwards, and a second Check gives the same
// list. So Check clears the list before refilling it rather than appending to it.
TEST(Check, RebuildsTheListFromScratch) {
    tZOVAProject p;
    tContext ctx = ContextFor(p);
    AddError(ctx, 5);
    Check(p, ctx);
    const auto first = Codes(ctx);
    Check(p, ctx);
    EXPECT_EQ(Codes(ctx), first);
    EXPECT_FALSE(Has(first, 5));
}

TEST(Check, WordLimitsOfTitlesAndSummaries) {
    struct Case {
        int titleWords, summaryWords;
        bool title, summary;
    };
    // Each case is at the limit, one over it, or empty; an empty title or summary raises none of
    // the limit codes checked here.
    const Case cases[] = {{15, 550, false, false}, {16, 551, true, true}, {0, 0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.titleWords);
        tZOVAProject p;
        p.FKind = ProposalStages::FF;
        p.FOrganizations[0].FManager->FAddress.FCountry = 1; // Ukraine: UA and not RU required
        p.FFFGeneral.FTitle = {Words(c.titleWords), Words(c.titleWords), Words(c.titleWords)};
        p.FFFGeneral.FSummary = {Words(c.summaryWords), Words(c.summaryWords), Words(c.summaryWords)};
        const auto codes = CheckCodes(p);
        // Codes 2 and 155 rise and fall together for the title, and so do 4 and 153 for the
        // summary.
        EXPECT_EQ(Has(codes, 2), c.title);
        EXPECT_EQ(Has(codes, 155), c.title);
        EXPECT_EQ(Has(codes, 4), c.summary);
        EXPECT_EQ(Has(codes, 153), c.summary);
        EXPECT_FALSE(Has(codes, 156) || Has(codes, 154)); // Russian texts are not required
    }
}

TEST(Check, ManagersCountriesDecideWhichTranslationsAreRequired) {
    struct Case {
        std::vector<int> countries;
        bool ua, ru;
    };
    // Each entry becomes one organisation whose manager is its only scientist, so the managers'
    // countries alone decide the required languages.
    const Case cases[] = {
        {{1}, true, false},     // Ukraine
        {{0}, false, true},     // "-Select One-" counts as another country
        {{-1}, false, false},   // no country at all
        {{2}, false, true},     // Georgia
        {{1, 3}, true, true},   // Ukraine and Uzbekistan
        {{-1, 1}, true, false}, //
        {{42}, false, true},    // an index outside the table is not Ukraine either
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.countries));
        tZOVAProject p;
        p.FKind = ProposalStages::FF;
        p.FOrganizations.clear();
        p.FScientists.clear();
        for (std::size_t i = 0; i < c.countries.size(); ++i) {
            // The organisations were cleared, so each new one gets its own FID from 1001 upward.
            tOrganization& org = p.FOrganizations.emplace_back(1001 + static_cast<int>(i));
            org.FManager->FAddress.FCountry = c.countries[i];
            p.FScientists.push_back(org.FManager);
        }
        // Makes the first organisation the lead, so the lead's checks run on it.
        p.FOrganizations[0].FIsLead = true;
        // The English title is empty and the other two keep their placeholder texts, so 132 and
        // 131 report placeholders rather than lengths.
        p.FFFGeneral.FTitle = {"", "Enter data here in Ukrainian", "Enter data here in Russian"};
        const auto codes = CheckCodes(p);
        EXPECT_EQ(Has(codes, 165), c.ua); // scientist's Ukrainian first name
        EXPECT_EQ(Has(codes, 178), c.ua); // the new lead organisation has no names
        EXPECT_EQ(Has(codes, 132), c.ua); // Ukrainian title still the placeholder
        EXPECT_EQ(Has(codes, 168), c.ru);
        EXPECT_EQ(Has(codes, 131), c.ru);
    }
}

// Only the manager's and the collaborator's addresses lack a dot after the at sign. Code 143
// appears once, for the manager, and 164 for the collaborator. The head's address has a dot, and
// none of the other email codes 18, 28 or 57 are raised.
TEST(Check, EmailsWithoutADotAfterTheAtSign) {
    tZOVAProject p;
    p.FKind = ProposalStages::FF;
    tOrganization& org = p.FOrganizations[0];
    org.FIsLead = true;
    org.FManager->FContact.FEmail = "pm@institute";
    org.FHead.FContact.FEmail = "head@institute.ua";
    tCollaborator& col = p.FCollaborators.emplace_back(101);
    col.FContact.FEmail = "partner@lab";
    auto codes = CheckCodes(p);
    EXPECT_EQ(std::ranges::count(codes, 143), 1);
    EXPECT_TRUE(Has(codes, 164));
    EXPECT_FALSE(Has(codes, 18) || Has(codes, 28) || Has(codes, 57));

    org.FManager->FContact.FEmail = "pm@institute.kiev.ua";
    // An address inside angle brackets is accepted once its part after the at sign has a dot.
    col.FContact.FEmail = "<partner@lab.de>";
    codes = CheckCodes(p);
    EXPECT_FALSE(Has(codes, 143) || Has(codes, 164));
}

TEST(Check, LeadOrganisationAndItsPeople) {
    tZOVAProject p;
    p.FKind = ProposalStages::CA;
    tOrganization& org = p.FOrganizations[0];
    org.FIsLead = true;
    org.FManager->FAddress.FCountry = -1;
    auto codes = CheckCodes(p);
    // Head: degree, names, contact with the offset of 39, address; manager of a full kind.
    for (int code : {47, 49, 50, 51, 53, 54, 55, 56, 57, 58, 60, 61, 62, 63, 64,
                     65, 14, 15, 16, 17, 18, 73, 74, 72, 75, 38, 36, 37, 172})
        EXPECT_TRUE(Has(codes, code)) << code;
    EXPECT_FALSE(Has(codes, 76) || Has(codes, 59) || Has(codes, 11) || Has(codes, 9));

    // The short form drops the head's and the full kinds' checks listed below and asks for 11, 12
    // and 13 instead.
    p.FKind = ProposalStages::SF;
    codes = CheckCodes(p);
    for (int code : {11, 12, 13, 73, 74})
        EXPECT_TRUE(Has(codes, code)) << code;
    for (int code : {47, 62, 72, 75, 38, 130})
        EXPECT_FALSE(Has(codes, code)) << code;

    // Without a lead, SF checks the first organisation and the other kinds report 76.
    org.FIsLead = false;
    EXPECT_TRUE(Has(CheckCodes(p), 11));
    p.FKind = ProposalStages::FF;
    codes = CheckCodes(p);
    EXPECT_TRUE(Has(codes, 76));
    EXPECT_FALSE(Has(codes, 63));
}

TEST(Check, NoOrganisationAtAllGives42AndForFullKinds76) {
    for (ProposalStages kind : {ProposalStages::SF, ProposalStages::FF, ProposalStages::CA,
                                ProposalStages::PP, ProposalStages::PA}) {
        SCOPED_TRACE(std::string(KindName(kind)));
        tZOVAProject p;
        p.FKind = kind;
        p.FOrganizations.clear();
        p.FScientists.clear();
        const auto codes = CheckCodes(p);
        EXPECT_TRUE(Has(codes, 42));
        EXPECT_EQ(Has(codes, 76), kind != ProposalStages::SF);
        if (kind != ProposalStages::SF) {
            // 42 comes first, 76 right after it.
            auto at42 = std::find(codes.begin(), codes.end(), 42);
            ASSERT_NE(at42 + 1, codes.end());
            EXPECT_EQ(*(at42 + 1), 76);
        }
    }
}

// Each case reads the share as the sum of fws over fws plus nonFws. For example, {0,2,0,0,0} with
// 8 gives 2 of 10, that is 20%, and draws 6. Shares of 30% and 40% draw 7, and 50% draws nothing.
// With no non-FWS members the code is 8, and with no members at all it is 8 and then 35.
TEST(Check, ShortFormTeamShares) {
    struct Case {
        std::array<std::uint8_t, 5> fws;
        std::uint8_t nonFws;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, 0, {8, 35}}, {{0, 2, 0, 0, 0}, 8, {6}}, // 20%
        {{0, 1, 1, 1, 0}, 7, {7}},                                // 30%: not below 30%, but below half
        {{0, 1, 1, 1, 1}, 6, {7}},                                // 40%
        {{0, 5, 0, 0, 0}, 5, {}},                                 // 50%
        {{0, 0, 0, 0, 3}, 0, {8}},                                // FWS only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nonFws);
        tZOVAProject p;
        p.FSFGeneral.FFWSCount = c.fws;
        p.FSFGeneral.FNonFWSCount = c.nonFws;
        std::vector<int> got;
        // Only the four share codes are kept, in the order Check raised them.
        for (int code : CheckCodes(p))
            if (code == 6 || code == 7 || code == 8 || code == 35)
                got.push_back(code);
        EXPECT_EQ(got, c.codes);
    }
}

TEST(Check, StagesOnlyForKindsWithAWorkSchedule) {
    for (auto kind : {ProposalStages::FF, ProposalStages::CA, ProposalStages::PA, ProposalStages::PP}) {
        SCOPED_TRACE(static_cast<int>(kind));
        tZOVAProject p;
        p.FKind = kind;
        // Code 77 is raised by default for every kind but PP, so only PP skips the stage checks.
        EXPECT_EQ(Has(CheckCodes(p), 77), kind != ProposalStages::PP);
    }
}

TEST(Check, StagesAndSubstages) {
    tZOVAProject p;
    p.FKind = ProposalStages::FF;
    // Adds a stage with the given id, parent, first name, organisation, FDays[3] and quarters, and
    // returns it so a caller can set more fields.
    auto stage = [&](int id, int parent, const char* name, int org, int days, int begin, int end) {
        tStage& s = p.FStages.emplace_back(id);
        s.FParentID = parent;
        s.FName[0] = name;
        s.FOrganizationID = org;
        s.FDays[3] = days;
        s.FBeginQuarter = static_cast<std::uint8_t>(begin);
        s.FEndQuarter = static_cast<std::uint8_t>(end);
        return &s;
    };
    // A stage without substages: its days and quarters are its substages' sums, so only 79 and 80.
    stage(201, -1, "Alone", -1, 0, 12, 1);
    // Stage 202 has no name but a milestone, and its three substages each have one fault: no
    // organisation, an unknown one, or no days.
    stage(202, -1, "", -1, 10, 1, 1)->FMilestones[0] = "Report";
    stage(203, 202, "No organisation", -1, 10, 1, 1);
    stage(204, 202, "Gone organisation", 999, 0, 5, 2); // no day or quarter checks
    stage(205, 202, "Idle", 101, 0, 5, 2);

    std::vector<int> got;
    for (int code : CheckCodes(p))
        if (code >= 77 && code <= 85)
            got.push_back(code);
    // The filter keeps codes 77 to 85 in the order they were raised, so this fixes the order as
    // well as the set.
    const std::vector<int> expected{80, 79, 78, 83, 84, 85};
    EXPECT_EQ(got, expected);
}

// Two organisations share FID 101, so everything that belongs to 101 is checked once for each of
// them. Entries whose organisation is unknown are never checked.
TEST(Check, ScientistsAndItemsAreCheckedOncePerOrganisationOfTheirID) {
    tZOVAProject p;
    p.FKind = ProposalStages::CA;
    p.FOrganizations.emplace_back(101); // a second organisation with the same FID
    auto stray = std::make_shared<tScientist>(5);
    stray->FOrganizationID = 777; // unknown organisation: never checked
    p.FScientists.push_back(stray);
    tBudget& item = p.FBudgets.emplace_back(300);
    item.FOrganizationID = 101;
    tBudget& strayItem = p.FBudgets.emplace_back(301);
    strayItem.FOrganizationID = 777;
    strayItem.FBudgetType = BudgetTypes::btTravel;

    const auto codes = CheckCodes(p);
    EXPECT_EQ(std::ranges::count(codes, 87), 2); // the one known scientist, twice
    EXPECT_EQ(std::ranges::count(codes, 181), 2);
    EXPECT_EQ(std::ranges::count(codes, 98), 2);  // the equipment item, twice
    EXPECT_EQ(std::ranges::count(codes, 122), 0); // the stray travel item, never
}

TEST(Check, BudgetItemRulesByType) {
    struct Case {
        BudgetTypes type;
        std::vector<int> codes;
    };
    // Each type raises its own codes in a fixed order. Codes 173 and 174 lie outside 98..129 and
    // are let through the filter by name.
    const Case cases[] = {
        {BudgetTypes::btEquipment, {98, 100, 101}},
        {BudgetTypes::btMaterials, {104, 173, 106, 107}},
        {BudgetTypes::btSubcontracts, {116, 118, 119}},
        {BudgetTypes::btOtherDirectCosts, {110, 174, 112, 113}},
        {BudgetTypes::btTravel, {122, 126, 127, 123, 129, 125, 124}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        tZOVAProject p;
        p.FKind = ProposalStages::CA;
        tBudget& item = p.FBudgets.emplace_back(300);
        item.FOrganizationID = 101;
        item.FBudgetType = c.type;
        tContext ctx = ContextFor(p);
        Check(p, ctx);
        std::vector<int> got;
        for (int code : Codes(ctx))
            if ((code >= 98 && code <= 129) || code == 173 || code == 174)
                got.push_back(code);
        EXPECT_EQ(got, c.codes);
    }
}

// In the full form only the year amounts count and elsewhere only the quarter amounts, so 98
// follows the amounts that the kind reads.
TEST(Check, ItemAmountsComeFromYearsInTheFullFormAndFromQuartersElsewhere) {
    for (auto kind : {ProposalStages::FF, ProposalStages::CA}) {
        tZOVAProject p;
        p.FKind = kind;
        tBudget& item = p.FBudgets.emplace_back(300);
        item.FOrganizationID = 101;
        item.FYearAmounts[2] = 100;
        EXPECT_EQ(Has(CheckCodes(p), 98), kind != ProposalStages::FF);
        item.FYearAmounts[2] = 0;
        item.FQuarterAmounts[5] = 100;
        EXPECT_EQ(Has(CheckCodes(p), 98), kind == ProposalStages::FF);
    }
}

TEST(Check, PartnerBudgetsAndBanks) {
    tZOVAProject p;
    p.FKind = ProposalStages::PP;
    // In PP a partner with estimated costs of 10 draws 146 but not 145.
    p.FOrganizations[0].FPPBudget.FEstimatedCosts = 10;
    auto codes = CheckCodes(p);
    EXPECT_TRUE(Has(codes, 146));
    EXPECT_FALSE(Has(codes, 145));

    p.FKind = ProposalStages::PA;
    for (const char* name : {"", "New Bank1", "New Bank10", "New Bank11", "New Bank 1", "Oschadbank"})
        p.FBanks.emplace_back(400).FName = name;
    // Exactly three of the six bank names draw 182, so not every name starting with "New Bank"
    // counts as unnamed.
    EXPECT_EQ(std::ranges::count(CheckCodes(p), 182), 3);
}

// A context made without ContextFor has no errors. Code 1 counts only for English and 134 for
// Ukrainian, and ClearErrors empties the list again.
TEST(Check, HasLanguageProblems) {
    tContext ctx;
    EXPECT_FALSE(HasLanguageProblems(ctx, ProposalLanguages::EN));
    AddError(ctx, 1);
    EXPECT_TRUE(HasLanguageProblems(ctx, ProposalLanguages::EN));
    EXPECT_FALSE(HasLanguageProblems(ctx, ProposalLanguages::UA));
    AddError(ctx, 134);
    EXPECT_TRUE(HasLanguageProblems(ctx, ProposalLanguages::UA));
    ClearErrors(ctx);
    EXPECT_FALSE(HasLanguageProblems(ctx, ProposalLanguages::EN));
}

TEST(ErrorGrid, LanguageFilterAndColumns) {
    tZOVAProject p;
    tContext ctx;
    for (int code : {1, 132, 168, 7})
        AddError(ctx, code);

    // In English all four entries show, in the order they were added.
    auto rows = ErrorGridRows(p, ctx);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].Code, 132);
    EXPECT_EQ(rows[1].Type, "Error");
    EXPECT_EQ(rows[1].Group, "General");
    EXPECT_EQ(rows[1].Lang, "EN"); // the current language, not the entry's
    EXPECT_EQ(rows[3].Type, "Warning");
    EXPECT_EQ(rows[3].GroupNumber, 2);

    p.FLanguage = ProposalLanguages::UA;
    // In Ukrainian only 132 remains. Its Group column is in Ukrainian while its Text stays the
    // catalogue's English text.
    rows = ErrorGridRows(p, ctx);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Code, 132);
    EXPECT_EQ(rows[0].Group, "Загальні");
    EXPECT_EQ(rows[0].Lang, "UA");
    EXPECT_EQ(rows[0].Text, "General: There is no ukrainian title");

    // Turning group 2 off hides its only row, and the "no errors" row is not shown in its place.
    p.FErrorFilter.Groups[2] = false;
    EXPECT_TRUE(ErrorGridRows(p, ctx).empty()); // filtered away: no "no errors" row either
}

// An empty error list still gives one row, with code 0, no type and no group, and an English text
// even for Russian.
TEST(ErrorGrid, EmptyListShowsOneRow) {
    tZOVAProject p;
    p.FLanguage = ProposalLanguages::RU;
    tContext ctx;
    const auto rows = ErrorGridRows(p, ctx);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Code, 0);
    EXPECT_EQ(rows[0].Type, "");
    EXPECT_EQ(rows[0].Group, "");
    EXPECT_EQ(rows[0].Text, "This proposal has no errors or warnings.");
}

// A duration of 0 in the full form raises the fatal code 41. FillErrorGrid runs the check itself
// and returns one row for each entry it leaves in the list.
TEST(ErrorGrid, FatalErrorTypeAndFillRunsTheCheck) {
    tZOVAProject p;
    p.FKind = ProposalStages::FF;
    p.FFFGeneral.FDuration = 0;
    tContext ctx = ContextFor(p);
    const auto rows = FillErrorGrid(p, ctx);
    auto it = std::ranges::find(rows, 41, &rErrorGridRow::Code);
    ASSERT_NE(it, rows.end());
    EXPECT_EQ(it->Type, "FatalError");
    EXPECT_EQ(rows.size(), ctx.ErrorList.size());
}

TEST(ErrorGrid, GroupTargets) {
    using K = ProposalStages;
    struct Case {
        int group;
        K kind;
        int tab;
        bool collaborators;
    };
    // The tab depends on the kind as well as the group, and only group 4 in the short and full
    // forms opens the collaborators. Group 0 has no tab and gives -1.
    const Case cases[] = {
        {1, K::PP, 4, false}, {1, K::FF, 6, false},  {12, K::CA, 6, false}, {2, K::PP, 0, false},
        {3, K::PP, 2, false}, {3, K::SF, 0, false},  {5, K::PA, 3, false},  {4, K::PP, 1, false},
        {4, K::SF, 1, true},  {4, K::FF, 2, true},   {6, K::FF, 4, false},  {7, K::PP, 3, false},
        {7, K::CA, 5, false}, {13, K::PA, 7, false}, {0, K::FF, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.group << "/" << static_cast<int>(c.kind));
        const rErrorTarget t = ErrorGroupTarget(c.group, c.kind);
        EXPECT_EQ(t.Tab, c.tab);
        EXPECT_EQ(t.ShowCollaborators, c.collaborators);
    }
}

} // namespace
} // namespace zova
