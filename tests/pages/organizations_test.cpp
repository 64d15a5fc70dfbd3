/*
 * Tests the organisations page. It covers renumbering organisations and every reference to them,
 * and adding an organisation with a new identifier and its manager placed among the scientists. It
 * also covers choosing a lead, which moves it first and renumbers from 1001, removing and
 * clearing, editing the head's and the manager's fields and countries, copying between them, and
 * the organisations grid. Scientists, stages and budget items hold organisation identifiers, so
 * each test checks that every holder follows a change. Setters take a context whose EditingEnabled
 * flag refuses guarded fields, and they return whether anything changed.
 */
#include "pages/organizations.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zova {
namespace {

// Two organisations whose identifiers collide with the new numbering: 1002 and 1001 in that order.
tZOVAProject SwappedIdentifiers() {
    // The scientists end up as manager 1002, member 10020, manager 1001, member 10010; stage 7
    // belongs to no organisation.
    tZOVAProject p;
    p.FOrganizations.clear();
    p.FScientists.clear();
    for (int id : {1002, 1001}) {
        tOrganization& org = p.FOrganizations.emplace_back(id);
        // Each organisation's manager object is shared with the scientist list, the same pointer
        // in both places.
        p.FScientists.push_back(org.FManager);
        auto member = std::make_shared<tScientist>(id * 10);
        member->FOrganizationID = id;
        p.FScientists.push_back(member);
        tBudget& item = p.FBudgets.emplace_back(id * 100);
        item.FOrganizationID = id;
        tStage& stage = p.FStages.emplace_back(id * 1000);
        stage.FOrganizationID = id;
    }
    tStage& unassigned = p.FStages.emplace_back(7);
    unassigned.FOrganizationID = -1;
    return p;
}

TEST(RenumberOrganizations, TwoPassesNumberInListOrderAndEveryReferenceFollows) {
    tZOVAProject p = SwappedIdentifiers();
    // The first pass goes to 2001 and the second to 1001. List order decides the new numbers, so
    // 1002 becomes 1001 and 1001 becomes 1002.
    RenumberOrganizations(p, 2001);
    RenumberOrganizations(p, 1001);

    ASSERT_EQ(p.FOrganizations.size(), 2u);
    EXPECT_EQ(p.FOrganizations[0].FID, 1001);
    EXPECT_EQ(p.FOrganizations[1].FID, 1002);
    // The first organisation was 1002: its manager, member, item and stage now say 1001.
    EXPECT_EQ(p.FScientists[0]->FID, 1001);
    EXPECT_EQ(p.FScientists[0]->FOrganizationID, 1001);
    EXPECT_EQ(p.FScientists[1]->FID, 10020); // an ordinary scientist keeps its own identifier
    EXPECT_EQ(p.FScientists[1]->FOrganizationID, 1001);
    EXPECT_EQ(p.FScientists[3]->FOrganizationID, 1002);
    EXPECT_EQ(p.FBudgets[0].FOrganizationID, 1001);
    EXPECT_EQ(p.FBudgets[1].FOrganizationID, 1002);
    EXPECT_EQ(p.FStages[0].FOrganizationID, 1001);
    EXPECT_EQ(p.FStages[1].FOrganizationID, 1002);
    // The unassigned stage keeps -1, and the head keeps its organisation reference of -1.
    EXPECT_EQ(p.FStages[2].FOrganizationID, -1);
    EXPECT_EQ(p.FOrganizations[0].FHead.FOrganizationID, -1);
}

TEST(RenumberOrganizations, SinglePassWithCollidingBaseDoesNotMergeOrganisations) {
    tZOVAProject p = SwappedIdentifiers();
    // Numbering straight from 1001 collides with the existing 1001 and 1002, yet the two
    // organisations' references stay apart.
    RenumberOrganizations(p, 1001);
    EXPECT_EQ(p.FBudgets[0].FOrganizationID, 1001);
    EXPECT_EQ(p.FBudgets[1].FOrganizationID, 1002);
    EXPECT_EQ(p.FScientists[0]->FID, 1001);
    EXPECT_EQ(p.FScientists[2]->FID, 1002);
}

// Three organisations 101, 102, 103 added through the page: managers at scientist positions 0..2,
// then one member of each, and a stage and a budget item of each. Names carry the organisation's letter.
struct ThreeOrganisations : ::testing::Test {
    tZOVAProject p;
    tContext ctx;

    // The default project already holds organisation 101, so the two adds give 102 and 103.
    void SetUp() override {
        p.FKind = ProposalStages::FF;
        AddOrganization(p);
        AddOrganization(p);
        const char* names[] = {"A", "B", "C"};
        for (std::size_t i = 0; i < 3; ++i) {
            tOrganization& org = p.FOrganizations[i];
            org.FFullName = {names[i], std::string("UA ") + names[i], std::string("RU ") + names[i]};
            org.FManager->FLastName = {std::string("Manager ") + names[i], "", ""};
            auto member = std::make_shared<tScientist>(5000 + static_cast<int>(i));
            member->FOrganizationID = org.FID;
            p.FScientists.push_back(member);
            // Each organisation gets one stage and one budget item, in the order A, B, C.
            p.FStages.emplace_back(p.NextID()).FOrganizationID = org.FID;
            p.FBudgets.emplace_back(p.NextID()).FOrganizationID = org.FID;
        }
    }

    // English full names in list order, used to check the order after lead changes.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& org : p.FOrganizations)
            names.push_back(org.FFullName[0]);
        return names;
    }
};

TEST_F(ThreeOrganisations, AddedOrganisationsFollowTheLastIdentifierWithManagersInListOrder) {
    ASSERT_EQ(p.FOrganizations.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const tOrganization& org = p.FOrganizations[i];
        // Manager and head both take the organisation's identifier.
        EXPECT_EQ(org.FID, 101 + static_cast<int>(i));
        EXPECT_EQ(org.FManager->FID, org.FID);
        EXPECT_EQ(org.FManager->FOrganizationID, org.FID);
        EXPECT_EQ(org.FHead.FID, org.FID);
        EXPECT_EQ(p.FScientists[i], org.FManager); // the same object, not a copy
    }
    EXPECT_EQ(p.FScientists[3]->FID, 5000);
}

TEST_F(ThreeOrganisations, AddPutsTheNewManagerAtTheOrganisationsPosition) {
    // Managers at 0..2, members after them: the fourth manager goes to position 3, before the members.
    const rAddedOrganization added = AddOrganization(p);
    // Positions 0 to 2 hold the managers, so the fourth manager goes to 3 and the members move to
    // 4 to 6.
    EXPECT_EQ(added.Position, 3u);
    EXPECT_EQ(added.ID, p.FOrganizations.back().FID);
    ASSERT_EQ(p.FScientists.size(), 7u);
    EXPECT_EQ(p.FScientists[3], p.FOrganizations[3].FManager);
    EXPECT_EQ(p.FScientists[4]->FID, 5000);
    EXPECT_EQ(p.FScientists[6]->FID, 5002);
}

TEST(AddOrganization, IdentifierIsNewAndTheCounterNeverGoesBack) {
    struct Case {
        const char* what;
        void (*prepare)(tZOVAProject&);
        int id;
        int lastId;
    };
    // Each case starts from a default project. The new identifier follows the organisation
    // numbering and skips one that a collaborator or scientist already holds. With an empty list,
    // it goes above every collaborator, stage and bank. FLastID is raised to the new identifier
    // but never lowered.
    const Case cases[] = {
        {"a new proposal: the last identifier plus one", [](tZOVAProject&) {}, 102, 102},
        {"an empty list and nothing else: 101",
         [](tZOVAProject& p) {
             p.FOrganizations.clear();
             p.FScientists.clear();
         },
         101, 101},
        {"an empty list: above every collaborator, stage and bank",
         [](tZOVAProject& p) {
             p.FOrganizations.clear();
             p.FScientists.clear();
             p.FCollaborators.emplace_back(105);
             p.FStages.emplace_back(230);
             p.FBanks.emplace_back(150);
             p.FLastID = 230;
         },
         231, 231},
        {"the last identifier plus one is a collaborator's",
         [](tZOVAProject& p) {
             // Here 102 is held by a collaborator, so the new organisation gets 103.
             p.FCollaborators.emplace_back(p.NextID()), p.FCollaborators.emplace_back(p.NextID());
         },
         103, 103},
        {"the last identifier plus one is a scientist's (the scientists page numbers from the list)",
         [](tZOVAProject& p) {
             // Scientist 102 is an ordinary member of 101, and its identifier is also skipped.
             p.FScientists.push_back(std::make_shared<tScientist>(102));
             p.FScientists.back()->FOrganizationID = 101;
         },
         103, 103},
        {"a counter above the new identifier stays",
         [](tZOVAProject& p) {
             // Organisations are renumbered from 1001 and the counter is set to 5000. The new
             // organisation gets 1002, and FLastID stays 5000.
             RenumberOrganizations(p, 1001);
             p.FLastID = 5000;
         },
         1002, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tZOVAProject p;
        c.prepare(p);
        const rAddedOrganization added = AddOrganization(p);
        EXPECT_EQ(added.ID, c.id);
        EXPECT_EQ(p.FOrganizations.back().FID, c.id);
        EXPECT_EQ(p.FLastID, c.lastId);
        // The returned Position is where the new manager sits in the scientist list.
        EXPECT_EQ(p.FScientists[added.Position], p.FOrganizations.back().FManager);
    }
}

TEST_F(ThreeOrganisations, LeadMovesToTheTopAndEveryReferenceFollowsTheNewNumbers) {
    // Finds the member of A, B or C by its identifier 5000, 5001 or 5002, wherever it now sits.
    const auto member = [this](char name) {
        return *std::ranges::find_if(p.FScientists,
                                     [name](const auto& s) { return s->FID == 5000 + (name - 'A'); });
    };
    const auto stageOf = [this](std::size_t i) {
        return p.FStages[i].FOrganizationID;
    };
    // Making 103, which is C, the lead moves it first and renumbers all three from 1001 in the new
    // order.
    ASSERT_TRUE(SetLead(p, ctx, 103, true));

    EXPECT_EQ(Names(), (std::vector<std::string>{"C", "A", "B"}));
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(p.FOrganizations[i].FID, 1001 + static_cast<int>(i));
        EXPECT_EQ(p.FOrganizations[i].FManager->FID, 1001 + static_cast<int>(i));
        EXPECT_EQ(p.FOrganizations[i].FIsLead, i == 0);
    }
    // Members, stages and items of C now say 1001, of A 1002, of B 1003.
    EXPECT_EQ(member('C')->FOrganizationID, 1001);
    EXPECT_EQ(member('A')->FOrganizationID, 1002);
    EXPECT_EQ(member('B')->FOrganizationID, 1003);
    // Stages keep their list order: A's stage at position 0 now says 1002, and C's at position 2
    // says 1001.
    EXPECT_EQ(stageOf(0), 1002);
    EXPECT_EQ(stageOf(1), 1003);
    EXPECT_EQ(stageOf(2), 1001);
    // Budget item 2 was C's, so it now says 1001.
    EXPECT_EQ(p.FBudgets[2].FOrganizationID, 1001);
    // The scientist list keeps its order.
    EXPECT_EQ(p.FScientists[2], p.FOrganizations[0].FManager);

    // Another lead takes the flag away from the first one.
    ASSERT_TRUE(SetLead(p, ctx, 1003, true));
    EXPECT_EQ(Names(), (std::vector<std::string>{"B", "C", "A"}));
    // Exactly one organisation still carries the lead flag.
    EXPECT_EQ(std::ranges::count_if(p.FOrganizations, [](const auto& o) { return o.FIsLead; }), 1);
    EXPECT_EQ(member('B')->FOrganizationID, 1001);
}

TEST_F(ThreeOrganisations, UncheckingLeadOnlyClearsTheFlag) {
    p.FOrganizations[1].FIsLead = true;
    // Unchecking neither reorders nor renumbers, so 102 and its stage reference stay.
    ASSERT_TRUE(SetLead(p, ctx, 102, false));
    EXPECT_FALSE(p.FOrganizations[1].FIsLead);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(p.FOrganizations[1].FID, 102);
    EXPECT_EQ(p.FStages[1].FOrganizationID, 102);
    EXPECT_FALSE(SetLead(p, ctx, 102, false)); // nothing left to change
}

TEST_F(ThreeOrganisations, LeadIsGuardedAndUnknownOrganisationsChangeNothing) {
    ctx.EditingEnabled = false;
    // Refused while editing is disabled, so the flag stays clear.
    EXPECT_FALSE(SetLead(p, ctx, 103, true));
    EXPECT_FALSE(p.FOrganizations[2].FIsLead);
    ctx.EditingEnabled = true;
    // An identifier that no organisation has is refused, and nothing is renumbered.
    EXPECT_FALSE(SetLead(p, ctx, 999, true));
    EXPECT_EQ(p.FOrganizations[0].FID, 101);
}

TEST(SetLead, ASingleOrganisationIsRenumberedToo) {
    tZOVAProject p;
    tContext ctx;
    // Even a single organisation is renumbered to 1001 when it becomes lead, and its manager with
    // it.
    EXPECT_TRUE(SetLead(p, ctx, 101, true));
    EXPECT_EQ(p.FOrganizations[0].FID, 1001);
    EXPECT_EQ(p.FScientists[0]->FID, 1001);
    EXPECT_FALSE(SetLead(p, ctx, 1001, true)); // already lead, first and numbered
}

TEST_F(ThreeOrganisations, RemoveIsRefusedWhileScientistsBesidesTheManagerRemain) {
    // Member 5001 still belongs to 102, so removal is refused with kOrganizationHasScientists and
    // nothing is deleted.
    EXPECT_EQ(RemoveOrganizationRefusal(p, 102), kOrganizationHasScientists);
    EXPECT_FALSE(RemoveOrganization(p, 102));
    EXPECT_EQ(p.FOrganizations.size(), 3u);
    EXPECT_EQ(p.FScientists.size(), 6u);
}

TEST_F(ThreeOrganisations, RemovingAnOrganisationWithOnlyItsManagerTakesTheManagerAlong) {
    // Once member 5001 is gone, only B's manager remains. Removal then succeeds, takes that
    // manager out of the scientist list and leaves the other scientists in their order.
    std::erase_if(p.FScientists, [](const auto& s) { return s->FID == 5001; });
    EXPECT_EQ(RemoveOrganizationRefusal(p, 102), "");
    ASSERT_TRUE(RemoveOrganization(p, 102));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C"}));
    ASSERT_EQ(p.FScientists.size(), 4u);
    EXPECT_EQ(p.FScientists[0], p.FOrganizations[0].FManager);
    EXPECT_EQ(p.FScientists[1], p.FOrganizations[1].FManager);
    EXPECT_EQ(p.FScientists[2]->FID, 5000);
    EXPECT_EQ(p.FScientists[3]->FID, 5002);
    EXPECT_FALSE(RemoveOrganization(p, 102)); // gone
}

TEST_F(ThreeOrganisations, ClearAsksWithTwoOrMoreAndKeepsScientistsOfNoOrganisation) {
    // Scientist 7000 names organisation 999, which does not exist, so clearing keeps it.
    auto stray = std::make_shared<tScientist>(7000);
    stray->FOrganizationID = 999;
    p.FScientists.push_back(stray);
    // With three organisations the page asks before clearing.
    EXPECT_EQ(ClearOrganizationsQuestion(p), kClearOrganizationsQuestion);
    ASSERT_TRUE(ClearOrganizations(p));
    EXPECT_TRUE(p.FOrganizations.empty());
    ASSERT_EQ(p.FScientists.size(), 1u);
    EXPECT_EQ(p.FScientists[0], stray);

    // Add after Clear list: above everything in use, never an identifier a stage or item holds.
    const rAddedOrganization added = AddOrganization(p);
    // 7001 is one above the stray scientist's 7000.
    EXPECT_EQ(added.ID, 7001);
    EXPECT_EQ(p.FScientists[0], p.FOrganizations[0].FManager);
}

TEST(ClearOrganizations, ASingleOrganisationIsNotCleared) {
    tZOVAProject p;
    // A single organisation gives no question, and clearing it is refused.
    EXPECT_EQ(ClearOrganizationsQuestion(p), "");
    EXPECT_FALSE(ClearOrganizations(p));
    EXPECT_EQ(p.FOrganizations.size(), 1u);
    EXPECT_EQ(p.FScientists.size(), 1u);
}

TEST(PersonCountry, RecipientCountriesSetBothCountryCodes) {
    struct Case {
        int country;
        const char* code;
    };
    // Recipient countries 1 to 5 each give one dialling code, which replaces the earlier "1" in
    // both telephone and fax; 0 and -1 give empty codes. Head and manager behave alike.
    const Case cases[] = {{3, "998"}, {1, "380"}, {5, "994"}, {4, "373"}, {2, "995"}, {0, ""}, {-1, ""}};
    for (OrgPerson person : {OrgPerson::Head, OrgPerson::Manager}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.country);
            tZOVAProject p;
            tContext ctx;
            tManager& m =
                person == OrgPerson::Head ? p.FOrganizations[0].FHead : *p.FOrganizations[0].FManager;
            m.FContact.FPhone.FCountryCode = m.FContact.FFax.FCountryCode = "1";
            const rCountryChange change = SetPersonCountry(p, ctx, 101, person, c.country);
            EXPECT_TRUE(change.Changed);
            EXPECT_EQ(m.FAddress.FCountry, c.country);
            EXPECT_EQ(m.FContact.FPhone.FCountryCode, c.code);
            EXPECT_EQ(m.FContact.FFax.FCountryCode, c.code);
            EXPECT_EQ(change.PhoneCountryCode, c.code);
            EXPECT_EQ(change.FaxCountryCode, c.code);
        }
    }
}

TEST(PersonCountry, OnlyTheManagersCountryIsGuardedAndUnknownIndexesAreRefused) {
    tZOVAProject p;
    tContext ctx;
    ctx.EditingEnabled = false;
    // With editing disabled, the manager's country is refused while the head's is stored.
    EXPECT_FALSE(SetPersonCountry(p, ctx, 101, OrgPerson::Manager, 3).Changed);
    EXPECT_EQ(p.FOrganizations[0].FManager->FAddress.FCountry, 0);
    EXPECT_TRUE(SetPersonCountry(p, ctx, 101, OrgPerson::Head, 3).Changed);
    ctx.EditingEnabled = true;
    // Indexes 6 and -2 are refused, and the manager's country stays 0.
    for (int country : {6, -2}) {
        EXPECT_FALSE(SetPersonCountry(p, ctx, 101, OrgPerson::Manager, country).Changed);
        EXPECT_EQ(p.FOrganizations[0].FManager->FAddress.FCountry, 0);
    }
}

TEST(PersonFields, OnlyTheLastNameIsGuardedAndNamesGoToTheCurrentLanguage) {
    tZOVAProject p;
    tContext ctx;
    p.FLanguage = ProposalLanguages::UA;
    tManager& head = p.FOrganizations[0].FHead;
    ctx.EditingEnabled = false;
    // The last name is the only guarded field here; the first name and the phone city code store
    // while editing is disabled.
    EXPECT_FALSE(SetPersonField(p, ctx, 101, OrgPerson::Head, PersonField::LastName, "Шевченко"));
    EXPECT_TRUE(SetPersonField(p, ctx, 101, OrgPerson::Head, PersonField::FirstName, "Тарас"));
    EXPECT_TRUE(SetPersonField(p, ctx, 101, OrgPerson::Head, PersonField::PhoneCity, "44"));
    ctx.EditingEnabled = true;
    EXPECT_TRUE(SetPersonField(p, ctx, 101, OrgPerson::Head, PersonField::LastName, "Шевченко"));
    // The same last name again is no change.
    EXPECT_FALSE(SetPersonField(p, ctx, 101, OrgPerson::Head, PersonField::LastName, "Шевченко"));
    // Names land in the UA slot, index 1.
    EXPECT_EQ(head.FLastName, (LangTexts{"", "Шевченко", ""}));
    EXPECT_EQ(head.FFirstName, (LangTexts{"", "Тарас", ""}));
    EXPECT_EQ(head.FContact.FPhone.FCityCode, "44");
    // Organisation 555 does not exist, so nothing is stored.
    EXPECT_FALSE(SetPersonField(p, ctx, 555, OrgPerson::Head, PersonField::Email, "x@y.z"));
}

TEST(OrganisationFields, AreGuardedAndJurisdictionsTakeOneEntryPerLine) {
    tZOVAProject p;
    tContext ctx;
    p.FLanguage = ProposalLanguages::RU;
    tOrganization& org = p.FOrganizations[0];
    struct Case {
        const char* memo;
        std::vector<std::string> lines;
    };
    // The memo is split at LF or CRLF line breaks into the current language's list, slot 2 for RU.
    // An empty line stays an empty entry, and an empty memo gives an empty list.
    const Case cases[] = {
        {"Ministry of Science\nNational Academy", {"Ministry of Science", "National Academy"}},
        {"Ministry\r\nAcademy\n", {"Ministry", "Academy"}}, // a final line break opens no entry
        {"A\n\nB", {"A", "", "B"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.memo);
        SetOrganizationField(p, ctx, 101, OrgField::Jurisdictions, c.memo);
        EXPECT_EQ(org.FJurisdictions[2], c.lines);
        // The English list is never touched.
        EXPECT_TRUE(org.FJurisdictions[0].empty());
    }
    SetOrganizationField(p, ctx, 101, OrgField::Jurisdictions, "A\r\nB");
    // Reading back joins the entries with LF, so the CRLF memo returns with a plain line feed.
    EXPECT_EQ(LoadOrganizationDetails(p, 101)->Jurisdictions, "A\nB");

    ctx.EditingEnabled = false;
    // All five organisation fields are guarded.
    for (OrgField field :
         {OrgField::Name, OrgField::ShortName, OrgField::Jurisdictions, OrgField::ZKPO, OrgField::Web})
        EXPECT_FALSE(SetOrganizationField(p, ctx, 101, field, "typed while filling"));
    ctx.EditingEnabled = true;
    // With editing enabled the short name goes to the RU slot, while the ZKPO code has a single
    // value.
    EXPECT_TRUE(SetOrganizationField(p, ctx, 101, OrgField::ShortName, "ИФ"));
    EXPECT_TRUE(SetOrganizationField(p, ctx, 101, OrgField::ZKPO, "12345678"));
    EXPECT_EQ(org.FShortName[2], "ИФ");
    EXPECT_EQ(org.FZKPOCode, "12345678");
}

TEST(OrganisationDetails, ShowTheCurrentLanguageAndBothPeople) {
    tZOVAProject p;
    tOrganization& org = p.FOrganizations[0];
    p.FLanguage = ProposalLanguages::UA;
    org.FShortName = {"IPh", "ІФ", "ИФ"};
    org.FWebAddress = "www.example.ua";
    org.FHead.FFirstName = {"Ivan", "Іван", "Иван"};
    org.FHead.FDegree = "Academician";
    org.FHead.FAddress.FCountry = 1;
    org.FManager->FPosition = "Director";
    org.FManager->FContact.FFax = {"380", "44", "7654321"};
    const auto d = LoadOrganizationDetails(p, 101);
    ASSERT_TRUE(d);
    // Texts that depend on language come from the UA slot, here the default organisation's
    // Ukrainian name; web, degree, title and country have a single value each.
    EXPECT_EQ(d->Name, "Головна Організація");
    EXPECT_EQ(d->ShortName, "ІФ");
    EXPECT_EQ(d->Web, "www.example.ua");
    EXPECT_EQ(d->Head.FirstName, "Іван");
    EXPECT_EQ(d->Head.Degree, "Academician");
    EXPECT_EQ(d->Head.Country, 1);
    EXPECT_EQ(d->Manager.Title, "Director");
    EXPECT_EQ(d->Manager.Fax.FNumber, "7654321");
    // The manager's country was never set, so it reads 0.
    EXPECT_EQ(d->Manager.Country, 0);
    // An unknown organisation gives an empty result.
    EXPECT_FALSE(LoadOrganizationDetails(p, 999));
}

TEST(CopyBetweenHeadAndManager, CopiesAddressAndContactAsValuesEitherWay) {
    tZOVAProject p;
    tOrganization& org = p.FOrganizations[0];
    org.FManager->FAddress = {"01001", 3, "Tashkent region", "Tashkent", "Main st. 1", ""};
    org.FManager->FContact = {{"998", "71", "1234567"}, {"998", "71", "7654321"}, "pm@example.uz"};
    org.FManager->FLastName[0] = "Manager";
    // Without Shift the button copies from manager to head.
    EXPECT_EQ(JoinCaption(false), "Copy Manager -> Head");
    ASSERT_TRUE(CopyBetweenHeadAndManager(p, 101, false));
    EXPECT_EQ(org.FHead.FAddress.FCity, "Tashkent");
    EXPECT_EQ(org.FHead.FAddress.FCountry, 3);
    EXPECT_EQ(org.FHead.FContact.FFax.FNumber, "7654321");
    EXPECT_EQ(org.FHead.FContact.FEmail, "pm@example.uz");
    // The second call finds address and contact already equal and returns false.
    EXPECT_EQ(org.FHead.FLastName[0], ""); // names are not part of the copy
    EXPECT_FALSE(CopyBetweenHeadAndManager(p, 101, false));

    // Separate records: a later change of the head leaves the manager alone, and Shift copies back.
    org.FHead.FAddress.FCountry = 1;
    org.FHead.FContact.FPhone.FNumber = "1111111";
    EXPECT_EQ(org.FManager->FAddress.FCountry, 3);
    EXPECT_EQ(JoinCaption(true), "Copy Head -> Manager");
    // With Shift, the head's address and contact go to the manager.
    ASSERT_TRUE(CopyBetweenHeadAndManager(p, 101, true));
    EXPECT_EQ(org.FManager->FAddress.FCountry, 1);
    EXPECT_EQ(org.FManager->FContact.FPhone.FNumber, "1111111");
    tContext ctx;
    tOrganizationsGrid grid(p, ctx);
    // The grid names the manager's country, and country 1 shows as Ukraine.
    EXPECT_EQ(grid.Text(0, tOrganizationsGrid::kCountry), "Ukraine");
}

TEST(CopyPhoneCityToFax, GivesTheFaxTheTelephoneCityCode) {
    tZOVAProject p;
    p.FOrganizations[0].FManager->FContact.FPhone.FCityCode = "44";
    // Only the manager's fax gets the code, and the head's stays empty; a second copy changes
    // nothing.
    EXPECT_TRUE(CopyPhoneCityToFax(p, 101, OrgPerson::Manager));
    EXPECT_EQ(p.FOrganizations[0].FManager->FContact.FFax.FCityCode, "44");
    EXPECT_EQ(p.FOrganizations[0].FHead.FContact.FFax.FCityCode, "");
    EXPECT_FALSE(CopyPhoneCityToFax(p, 101, OrgPerson::Manager));
}

TEST_F(ThreeOrganisations, GridShowsLeadsFirstAndEditsThroughThePageOperations) {
    p.FOrganizations[1].FIsLead = true; // a file may hold a lead that is not first
    p.FOrganizations[2].FManager->FAddress.FCountry = -1;
    p.FOrganizations[0].FManager->FAddress.FCountry = 3;
    // Leads come first, so 102 is row 0, followed by 101 and 103 in list order; a row past the end
    // gives -1.
    tOrganizationsGrid grid(p, ctx);
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_TRUE(grid.RemoveEnabled());
    EXPECT_EQ(grid.Header(tOrganizationsGrid::kShortName), "Short Name");
    EXPECT_EQ(grid.OrganizationID(0), 102);
    EXPECT_EQ(grid.OrganizationID(1), 101);
    EXPECT_EQ(grid.OrganizationID(3), -1);
    EXPECT_EQ(grid.RowOf(103), 2);
    EXPECT_EQ(grid.Text(0, tOrganizationsGrid::kLead), "1");
    EXPECT_EQ(grid.Text(1, tOrganizationsGrid::kManager), "Manager A");
    // The grid shows country 3 as Uzbekistan and country -1 as empty text.
    EXPECT_EQ(grid.Text(1, tOrganizationsGrid::kCountry), "Uzbekistan");
    EXPECT_EQ(grid.Text(2, tOrganizationsGrid::kCountry), "");

    // Name in the current language; refused while the program fills the page.
    p.FLanguage = ProposalLanguages::UA;
    // Text reads the current language when it is called, so the UA name shows without refilling
    // the grid.
    EXPECT_EQ(grid.Text(1, tOrganizationsGrid::kName), "UA A");
    // Row 1 is organisation 101, so its UA slot receives the name.
    EXPECT_TRUE(grid.SetText(1, tOrganizationsGrid::kName, "Інститут").Changed);
    EXPECT_EQ(p.FOrganizations[0].FFullName[1], "Інститут");
    ctx.EditingEnabled = false;
    EXPECT_FALSE(grid.SetText(1, tOrganizationsGrid::kName, "Інший").Changed);
    ctx.EditingEnabled = true;

    // Country by name, as the manager's combo box.
    EXPECT_TRUE(grid.SetText(2, tOrganizationsGrid::kCountry, "Moldova").Changed);
    EXPECT_EQ(p.FOrganizations[2].FManager->FContact.FPhone.FCountryCode, "373");
    EXPECT_FALSE(grid.SetText(2, tOrganizationsGrid::kCountry, "Atlantis").Accepted);

    // Lead: the rows are rebuilt in the new order.
    p.FLanguage = ProposalLanguages::EN;
    // Setting lead on row 2, which is organisation 103 or C, makes C lead and first and renumbers
    // from 1001. Every row is rebuilt, so the edit reports rows 0 to 2.
    const rCellEdit lead = grid.SetText(2, tOrganizationsGrid::kLead, "1");
    EXPECT_TRUE(lead.Changed);
    EXPECT_EQ(lead.FirstRow, 0);
    EXPECT_EQ(lead.LastRow, 2);
    EXPECT_EQ(grid.OrganizationID(0), 1001);
    EXPECT_EQ(grid.Text(0, tOrganizationsGrid::kManager), "Manager C");
    // The text "yes" is not accepted in the lead column.
    EXPECT_FALSE(grid.SetText(0, tOrganizationsGrid::kLead, "yes").Accepted);
}

TEST(OrganizationsGrid, RemoveIsEnabledFromTwoOrganisationsOn) {
    tZOVAProject p;
    tContext ctx;
    tOrganizationsGrid grid(p, ctx);
    // A single organisation cannot be removed, so Remove is disabled.
    EXPECT_FALSE(grid.RemoveEnabled());
    AddOrganization(p);
    // After the list changes, the test calls Fill before reading the grid again.
    grid.Fill();
    EXPECT_TRUE(grid.RemoveEnabled());
    ClearOrganizations(p);
    grid.Fill();
    // After clearing there are no rows, and reading a missing row gives empty text.
    EXPECT_EQ(grid.RowCount(), 0);
    EXPECT_EQ(grid.Text(0, 0), "");
}

} // namespace
} // namespace zova
