/*
 * Tests the short-form general page, whose fields are stored across the proposal: the title, the
 * lead organisation, and its manager's name, address and contacts. Each field round-trips through
 * SetSFField and SFFieldText. Guarded fields refuse input while the context has editing disabled.
 * The lead country writes its dialling code into both telephone and fax, and a proposal with no
 * organisations gains a lead when it is first edited. The fixture's Lead and Manager read the
 * first organisation and its manager.
 */
#include "pages/general_sf.h"

#include <gtest/gtest.h>

namespace zova {
namespace {

struct ShortForm : ::testing::Test {
    tZOVAProject p;
    tContext ctx;
    const tOrganization& Lead() const { return p.FOrganizations.front(); }
    const tManager& Manager() const { return *p.FOrganizations.front().FManager; }
};

TEST_F(ShortForm, EveryFieldStoresWhereThePageSaysAndReadsBack) {
    p.FLanguage = ProposalLanguages::RU; // the short form always edits the English slots
    // Each field gets its own text, "value" plus its index, so the checks below can tell where it
    // landed; a second identical store is no change.
    for (std::size_t i = 0; i < kSFFieldCount; ++i) {
        const auto field = static_cast<SFField>(i);
        SCOPED_TRACE(std::string(SFFieldControl(field)));
        const std::string text = "value " + std::to_string(i);
        EXPECT_TRUE(SetSFField(p, ctx, field, text));
        EXPECT_FALSE(SetSFField(p, ctx, field, text));
        EXPECT_EQ(SFFieldText(p, field), text);
    }
    // Field 0 is the English title, and fields 1 and 3 are the lead's full name and ZKPO code; the
    // other fields checked here reach the manager's address, name and contact parts. The Russian
    // title slot stays empty.
    EXPECT_EQ(p.FFFGeneral.FTitle[0], "value 0");
    EXPECT_EQ(Lead().FFullName[0], "value 1");
    EXPECT_EQ(Manager().FAddress.FCity, "value 2");
    EXPECT_EQ(Lead().FZKPOCode, "value 3");
    EXPECT_EQ(Manager().FLastName[0], "value 6");
    EXPECT_EQ(Manager().FContact.FPhone.FCountryCode, "value 7");
    EXPECT_EQ(Manager().FContact.FFax.FNumber, "value 12");
    EXPECT_EQ(Manager().FContact.FEmail, "value 13");
    EXPECT_EQ(p.FFFGeneral.FTitle[2], "");
    EXPECT_EQ(LoadGeneralSF(p).Texts[5], "value 5");
}

TEST_F(ShortForm, WhileThePageIsFilledOnlyTheCountryCodesStore) {
    ctx.EditingEnabled = false;
    for (std::size_t i = 0; i < kSFFieldCount; ++i) {
        const auto field = static_cast<SFField>(i);
        SCOPED_TRACE(std::string(SFFieldControl(field)));
        // While editing is disabled, only unguarded fields store. The phone and fax country codes
        // are among them; the phone city code is not.
        EXPECT_EQ(SetSFField(p, ctx, field, "filled"), !SFFieldGuarded(field));
    }
    EXPECT_EQ(Manager().FContact.FPhone.FCountryCode, "filled");
    EXPECT_EQ(Manager().FContact.FFax.FCountryCode, "filled");
    EXPECT_EQ(Manager().FContact.FPhone.FCityCode, "");
    EXPECT_EQ(SFFieldControl(SFField::PhoneCountry), "edSFPhoneCountry");
}

TEST_F(ShortForm, LeadCountryPutsTheRecipientCodeIntoTelephoneAndFax) {
    struct Case {
        int country;
        const char* code;
    };
    // The cases run in order on one project. Countries 1, 3 and 5 give their codes, while 0 and -1
    // give an empty code.
    const Case cases[] = {{1, "380"}, {3, "998"}, {5, "994"}, {0, ""}, {-1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        const rLeadCountry change = SetSFLeadCountry(p, c.country);
        EXPECT_EQ(Manager().FAddress.FCountry, c.country);
        EXPECT_EQ(Manager().FContact.FPhone.FCountryCode, c.code);
        EXPECT_EQ(Manager().FContact.FFax.FCountryCode, c.code);
        EXPECT_EQ(change.PhoneCountryCode, c.code);
        EXPECT_EQ(LoadGeneralSF(p).LeadCountry, c.country);
    }
    // Country 6 is refused. -1 is already set by the last case, so storing it again is no change.
    EXPECT_FALSE(SetSFLeadCountry(p, 6).Changed);
    EXPECT_FALSE(SetSFLeadCountry(p, -1).Changed);
}

TEST_F(ShortForm, LeadCountryDoesNothingForOtherKinds) {
    p.FKind = ProposalStages::FF;
    EXPECT_FALSE(SetSFLeadCountry(p, 1).Changed);
    // For the full-form kind the country stays 0 and the code stays empty.
    EXPECT_EQ(Manager().FAddress.FCountry, 0);
    EXPECT_EQ(Manager().FContact.FPhone.FCountryCode, "");
}

TEST_F(ShortForm, AProposalWithoutOrganisationsGetsOneWhenTheLeadIsEdited) {
    p.FOrganizations.clear();
    p.FScientists.clear();
    EXPECT_EQ(SFFieldText(p, SFField::LeadName), "");
    EXPECT_EQ(LoadGeneralSF(p).LeadCountry, -1);
    // Editing the lead name creates organisation 101 and puts that organisation's manager object
    // into the scientist list.
    EXPECT_TRUE(SetSFField(p, ctx, SFField::LeadName, "Institute of Physics"));
    ASSERT_EQ(p.FOrganizations.size(), 1u);
    EXPECT_EQ(Lead().FFullName[0], "Institute of Physics");
    EXPECT_EQ(Lead().FID, 101);
    ASSERT_EQ(p.FScientists.size(), 1u);
    EXPECT_EQ(p.FScientists[0], Lead().FManager);
}

TEST_F(ShortForm, FiguresAreShownAsStored) {
    p.FSFGeneral.FTotalBudget = 250000;
    p.FSFGeneral.FFWSCount = {9, 1, 2, 3, 4};
    p.FSFGeneral.FNonFWSCount = 5;
    const rShortFormFigures f = LoadGeneralSF(p).Figures;
    // The first of the five FWS counts is not shown; the figures take entries 1 to 4.
    EXPECT_EQ(f.TotalBudget, 250000);
    EXPECT_EQ(f.FWSCounts, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(f.NonFWSCount, 5);
}

} // namespace
} // namespace zova
