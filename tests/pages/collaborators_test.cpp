/*
 * Checks the collaborator page functions. Collaborators are added and removed by list position,
 * and all of them can be cleared after an optional question. FillCollaboratorCards orders cards by
 * partner type, fills empty telephone country codes from the collaborator's country, and reports
 * whether it changed the proposal. Other cases cover the telephone mask parser, setters for
 * country, phone, fax and text fields, and which proposal kinds show partner type and degree. Each
 * card carries its collaborator's list position, so edits made from a card must go through that
 * position, not the card's index.
 */
#include "pages/collaborators.h"

#include <gtest/gtest.h>

namespace zova {
namespace {

// Five collaborators of mixed partner types, named by their list position.
struct MixedCollaborators : ::testing::Test {
    tZOVAProject p;
    void SetUp() override {
        p.FKind = ProposalStages::PP;
        // Positions 0 to 4 receive these types in turn, and the last names C0 to C4 record each
        // collaborator's original position.
        const int types[] = {2, 0, 1, 0, 2};
        for (int type : types) {
            // AddCollaborator returns the list position of the new collaborator.
            const int position = AddCollaborator(p);
            SetPartnerType(p, position, type);
            SetCollaboratorField(p, position, CollaboratorField::LastName, "C" + std::to_string(position));
        }
    }
    std::vector<std::string> LastNames() const {
        std::vector<std::string> names;
        for (const auto& c : p.FCollaborators)
            names.push_back(c.FLastName[0]);
        return names;
    }
};

TEST_F(MixedCollaborators, CardsComeInOrderOfPartnerType) {
    const rCollaboratorCards cards = FillCollaboratorCards(p);
    std::vector<int> positions;
    for (const auto& card : cards.Cards)
        positions.push_back(card.Position);
    // Sorted by type, keeping list order within a type: type 0 holds positions 1 and 3, type 1
    // holds position 2, type 2 holds positions 0 and 4.
    EXPECT_EQ(positions, (std::vector<int>{1, 3, 2, 0, 4}));
    EXPECT_EQ(cards.Cards[2].PartnerTypeName, "Technical monitor");
    EXPECT_EQ(cards.Cards[2].LastName, "C2");
    EXPECT_TRUE(cards.TypeAndDegreeShown);
    EXPECT_TRUE(cards.RemoveEnabled);
    // No collaborator has a country, so the fill had no code to store.
    EXPECT_FALSE(cards.Changed);
    // Position 0 is on the fourth card, index 3; position 7 does not exist, so the result is -1.
    EXPECT_EQ(CardOfPosition(cards, 0), 3);
    EXPECT_EQ(CardOfPosition(cards, 7), -1);
}

TEST_F(MixedCollaborators, RemoveTakesExactlyTheCardsCollaborator) {
    const rCollaboratorCards cards = FillCollaboratorCards(p);
    // The third card is the technical monitor at list position 2.
    ASSERT_TRUE(RemoveCollaborator(p, cards.Cards[2].Position));
    EXPECT_EQ(LastNames(), (std::vector<std::string>{"C0", "C1", "C3", "C4"}));
    // Four collaborators remain, so position 4 is out of range and nothing is removed.
    EXPECT_FALSE(RemoveCollaborator(p, 4));
}

TEST_F(MixedCollaborators, ClearAsksFromTwoOnAndNoKeepsEveryone) {
    EXPECT_EQ(ClearCollaboratorsQuestion(p), "You are going to delete all the collaborators. Are you sure?");
    // No: the page calls nothing.
    EXPECT_EQ(p.FCollaborators.size(), 5u);
    // The return value reports whether anything was removed, which is why the second clear on an
    // empty list returns false.
    EXPECT_TRUE(ClearCollaborators(p));
    EXPECT_TRUE(p.FCollaborators.empty());
    // With no collaborators there is nothing to remove, so the remove action is disabled.
    EXPECT_FALSE(FillCollaboratorCards(p).RemoveEnabled);

    AddCollaborator(p);
    EXPECT_EQ(ClearCollaboratorsQuestion(p), ""); // a single one goes without a question
    EXPECT_TRUE(ClearCollaborators(p));
    EXPECT_FALSE(ClearCollaborators(p));
}

TEST(Collaborators, AddTakesTheNextIdentifierAsAPartner) {
    tZOVAProject p;
    // Each add takes the next identifier after FLastID and advances it: 141, then 142. New
    // collaborators start with partner type 0.
    p.FLastID = 140;
    EXPECT_EQ(AddCollaborator(p), 0);
    EXPECT_EQ(AddCollaborator(p), 1);
    EXPECT_EQ(p.FCollaborators[0].FID, 141);
    EXPECT_EQ(p.FCollaborators[1].FID, 142);
    EXPECT_EQ(p.FCollaborators[1].FPartnerType, 0);
    EXPECT_EQ(p.FLastID, 142);
}

TEST(Collaborators, TypeAndDegreeRowsOnlyForPartnerKinds) {
    for (ProposalStages kind :
         {ProposalStages::SF, ProposalStages::FF, ProposalStages::CA, ProposalStages::PP, ProposalStages::PA})
        EXPECT_EQ(PartnerTypeAndDegreeShown(kind), kind == ProposalStages::PP || kind == ProposalStages::PA);
}

TEST(Collaborators, FillingStoresTheCallingCodeOfAKnownCountry) {
    tZOVAProject p;
    struct Case {
        const char* country;
        const char* storedCode; // telephone country code before the fill
        const char* code;       // after it
    };
    // Only an empty telephone country code is filled: a known country gives its calling code and
    // an unknown one gives "0". An existing code and an empty country are both left as they are.
    const Case cases[] = {
        {"Ukraine", "", "380"}, {"Poland", "", "48"},
        {"Atlantis", "", "0"},  {"Ukraine", "44", "44"}, // a code already there stays
        {"", "", ""},                                    // no country, nothing to look up
    };
    for (const Case& c : cases) {
        // Emplaced directly rather than through AddCollaborator so that the stored codes are
        // exactly those set below.
        tCollaborator& col = p.FCollaborators.emplace_back(p.NextID());
        col.FCountry = c.country;
        col.FContact.FPhone = {c.storedCode, "44", "1234567"};
        col.FContact.FFax = {"", "44", "7654321"};
    }
    const rCollaboratorCards cards = FillCollaboratorCards(p);
    // Changed is set because the fill wrote codes into the proposal; the final fill finds them
    // there and changes nothing.
    EXPECT_TRUE(cards.Changed);
    // This project keeps its default kind, which is not one of the partner kinds PP and PA.
    EXPECT_FALSE(cards.TypeAndDegreeShown);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].country);
        EXPECT_EQ(p.FCollaborators[i].FContact.FPhone.FCountryCode, cases[i].code);
        // The stored fax country code stays empty even though the card shows one.
        EXPECT_EQ(p.FCollaborators[i].FContact.FFax.FCountryCode, "");
        // The fax cell shows the telephone's country code.
        EXPECT_EQ(cards.Cards[i].Phone, std::string("(") + cases[i].code + ")(44)1234567");
        EXPECT_EQ(cards.Cards[i].Fax, std::string("(") + cases[i].code + ")(44)7654321");
    }
    EXPECT_FALSE(FillCollaboratorCards(p).Changed);
}

TEST(Collaborators, CountryStoresTheNameAndItsCodeAndRewritesTheNumbers) {
    tZOVAProject p;
    AddCollaborator(p);
    p.FCollaborators[0].FContact.FPhone = {"1", "212", "5550100"};
    p.FCollaborators[0].FContact.FFax = {"1", "212", "5550199"};
    // A known country is stored together with its calling code, which replaces the country code of
    // both the telephone and the fax. The result carries the reformatted "(code)(city)number" text
    // of both.
    const rCollaboratorCountry change = SetCollaboratorCountry(p, 0, "Uzbekistan");
    EXPECT_TRUE(change.Edit.Accepted);
    EXPECT_TRUE(change.Edit.Changed);
    EXPECT_EQ(p.FCollaborators[0].FCountry, "Uzbekistan");
    EXPECT_EQ(p.FCollaborators[0].FContact.FPhone.FCountryCode, "998");
    EXPECT_EQ(p.FCollaborators[0].FContact.FFax.FCountryCode, "998");
    EXPECT_EQ(change.Phone, "(998)(212)5550100");
    EXPECT_EQ(change.Fax, "(998)(212)5550199");

    // An unknown country and a non-existent position are both refused, and the stored country
    // stays as it was.
    EXPECT_FALSE(SetCollaboratorCountry(p, 0, "Atlantis").Edit.Accepted);
    EXPECT_FALSE(SetCollaboratorCountry(p, 1, "Poland").Edit.Accepted);
    EXPECT_EQ(p.FCollaborators[0].FCountry, "Uzbekistan");
}

TEST(Collaborators, TelephoneTextSplitsAtTheParentheses) {
    struct Case {
        const char* text;
        bool valid;
        tTel tel;
    };
    // Accepted forms are "(country) (city)number" with or without the blank between the groups,
    // and with or without a trailing blank. Empty text is valid and yields empty parts. Refused
    // are an empty number, a four-digit country code, missing parentheses, a ten-digit number,
    // dashes, an unclosed parenthesis and letters.
    const Case cases[] = {
        {"(380) (44)1234567", true, {"380", "44", "1234567"}},
        {"(380) (44)1234567 ", true, {"380", "44", "1234567"}}, // the mask's closing blank
        {"(380)(44)1234567", true, {"380", "44", "1234567"}},   // as the card shows it
        {"(1) (212)555010099", true, {"1", "212", "555010099"}},
        {"", true, {"", "", ""}},
        {"(380) (44)", false, {}},
        {"(3800) (44)1234567", false, {}},
        {"380 44 1234567", false, {}},
        {"(380) (44)1234567890", false, {}},
        {"(380) (44)12-34-567", false, {}},
        {"(380) (44", false, {}},
        {"(38a) (44)1234567", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto tel = ParsePhone(c.text);
        ASSERT_EQ(tel.has_value(), c.valid);
        if (!tel)
            continue;
        EXPECT_EQ(tel->FCountryCode, c.tel.FCountryCode);
        EXPECT_EQ(tel->FCityCode, c.tel.FCityCode);
        EXPECT_EQ(tel->FNumber, c.tel.FNumber);
    }
}

TEST(Collaborators, TelephoneAndFaxRowsStoreTheirOwnParts) {
    tZOVAProject p;
    AddCollaborator(p);
    // The flag selects the fax; each row writes only its own telephone number and leaves the other
    // untouched.
    EXPECT_TRUE(SetCollaboratorPhone(p, 0, false, "(380) (44)1234567").Changed);
    EXPECT_TRUE(SetCollaboratorPhone(p, 0, true, "(380) (32)7654321").Changed);
    const tContact& contact = p.FCollaborators[0].FContact;
    EXPECT_EQ(contact.FPhone.FCityCode, "44");
    EXPECT_EQ(contact.FFax.FCityCode, "32");
    EXPECT_EQ(contact.FFax.FNumber, "7654321");

    // Text the parser refuses is reported with kPhoneFormatMessage and leaves the stored number
    // unchanged.
    const rCellEdit bad = SetCollaboratorPhone(p, 0, false, "044 123 45 67");
    EXPECT_FALSE(bad.Accepted);
    EXPECT_EQ(bad.Message, kPhoneFormatMessage);
    EXPECT_EQ(contact.FPhone.FNumber, "1234567");
    EXPECT_FALSE(SetCollaboratorPhone(p, 3, false, "(380) (44)1234567").Accepted);
}

TEST(Collaborators, TextRowsStoreTheEnglishSlots) {
    tZOVAProject p;
    // The proposal language is Ukrainian, yet the fields below land in slot 0 and slot 1 stays
    // empty.
    p.FLanguage = ProposalLanguages::UA;
    AddCollaborator(p);
    struct Case {
        CollaboratorField field;
        const char* text;
    };
    const Case cases[] = {
        {CollaboratorField::FirstName, "John"},   {CollaboratorField::MiddleName, "Q."},
        {CollaboratorField::LastName, "Public"},  {CollaboratorField::Degree, "PhD"},
        {CollaboratorField::Organization, "Lab"}, {CollaboratorField::Street, "1 Main St"},
        {CollaboratorField::City, "Boston"},      {CollaboratorField::State, "MA"},
        {CollaboratorField::Postal, "02115"},     {CollaboratorField::Email, "jqp@example.org"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(SetCollaboratorField(p, 0, c.field, c.text));
    const rCollaboratorCard card = FillCollaboratorCards(p).Cards.at(0);
    EXPECT_EQ(card.FirstName, "John");
    EXPECT_EQ(card.MiddleName, "Q.");
    EXPECT_EQ(card.LastName, "Public");
    EXPECT_EQ(card.Degree, "PhD");
    EXPECT_EQ(card.Organization, "Lab");
    EXPECT_EQ(card.Street, "1 Main St");
    EXPECT_EQ(card.City, "Boston");
    EXPECT_EQ(card.State, "MA");
    EXPECT_EQ(card.Postal, "02115");
    EXPECT_EQ(card.Email, "jqp@example.org");
    EXPECT_EQ(p.FCollaborators[0].FFirstName[1], "");
    // Storing the same value again reports no change; position 1 does not exist; partner type 3 is
    // refused.
    EXPECT_FALSE(SetCollaboratorField(p, 0, CollaboratorField::City, "Boston"));
    EXPECT_FALSE(SetCollaboratorField(p, 1, CollaboratorField::City, "Boston"));
    EXPECT_FALSE(SetPartnerType(p, 0, 3));
}

TEST(Collaborators, AnUnknownPartnerTypeFromAFileIsShownLast) {
    tZOVAProject p;
    AddCollaborator(p);
    AddCollaborator(p);
    // Written directly, as a loaded file could hold it, since SetPartnerType would refuse this
    // value.
    p.FCollaborators[0].FPartnerType = 7;
    const rCollaboratorCards cards = FillCollaboratorCards(p);
    ASSERT_EQ(cards.Cards.size(), 2u);
    EXPECT_EQ(cards.Cards[1].Position, 0);
    EXPECT_EQ(cards.Cards[1].PartnerTypeName, "");
}

} // namespace
} // namespace zova
