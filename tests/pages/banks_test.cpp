/*
 * Tests the Banks page operations on a small contract agreement: adding, naming and deleting
 * banks, assigning scientists through the bank drop-down, and the two grids that tBankGridTables
 * builds from the project. An assignment changes the project at once, but the scientist moves from
 * the unassigned grid to the bank grid only when Refill is called; the tests call Refill where the
 * page's "Move Selection" would run. Drop-down items count from 0 for "-Select Bank-", so item n
 * names bank position n-1. The last test edits an example file, saves it, reads it back and checks
 * that the grids and bank references agree.
 */
#include "pages/banks.h"

#include "model/calling_codes.h"
#include "pages/bank_tables.h"
#include "saved_file_support.h"

#include <gtest/gtest.h>

namespace zova {
namespace {

// A contract agreement with organisations 1001 (manager, 5001, 5002) and 1002 (manager, 5003), no
// banks yet, FLastID 100.
tZOVAProject Agreement() {
    // Managers are pushed into FScientists before the plain scientists, so FScientists holds Head
    // 1001, Head 1002, 5001, 5002 and 5003 in that order, and the tests index it by these
    // positions.
    tZOVAProject p;
    p.FKind = ProposalStages::CA;
    // Both lists are emptied so the project holds only what is built below.
    p.FOrganizations.clear();
    p.FScientists.clear();
    for (int id : {1001, 1002}) {
        tOrganization& org = p.FOrganizations.emplace_back(id);
        org.FFullName = {"Institute " + std::to_string(id), "", ""};
        org.FManager->FFirstName = {"Head", "", ""};
        org.FManager->FLastName = {std::to_string(id), "", ""};
        p.FScientists.push_back(org.FManager);
    }
    for (auto [id, org] : {std::pair{5001, 1001}, {5002, 1001}, {5003, 1002}}) {
        auto s = std::make_shared<tScientist>(id);
        s->FOrganizationID = org;
        s->FFirstName = {"Ivan", "Іван", "Иван"};
        s->FLastName = {std::to_string(id), "", ""};
        p.FScientists.push_back(s);
    }
    return p;
}

// Reads one column of every row, top to bottom, so a whole grid can be compared with one expected
// list.
std::vector<std::string> Texts(const tGridTable& table, int column = 0) {
    std::vector<std::string> texts;
    for (int row = 0; row < table.RowCount(); ++row)
        texts.push_back(table.Text(row, column));
    return texts;
}

using Strings = std::vector<std::string>;

TEST(Banks, NewBankNamesCountTheBanks) {
    tZOVAProject p = Agreement();
    for (int n = 1; n <= 3; ++n) {
        // Each call appends a bank; with FLastID at 100, the n-th bank gets position n-1,
        // identifier 100+n and the name "New Bank" followed by n.
        const int position = AddBank(p);
        EXPECT_EQ(position, n - 1);
        EXPECT_EQ(p.FBanks.back().FName, "New Bank" + std::to_string(n));
        EXPECT_EQ(p.FBanks.back().FID, 100 + n);
        EXPECT_EQ(p.FLastID, 100 + n);
    }
    // "-Select Bank-" comes first, then the bank names in position order.
    EXPECT_EQ(BankChoices(p), (Strings{"-Select Bank-", "New Bank1", "New Bank2", "New Bank3"}));
    // A counter lagging behind the banks' identifiers skips the ones in use.
    p.FLastID = 101;
    AddBank(p);
    // Banks 101, 102 and 103 already exist, so the counter moves past all three and the new bank
    // takes 104.
    EXPECT_EQ(p.FBanks.back().FID, 104);
}

TEST(Banks, ChoosingNewBankTwoAssignsNowAndMovesOnMoveSelection) {
    tZOVAProject p = Agreement();
    AddBank(p);
    AddBank(p);
    tBankGridTables grids(p);
    tUnassignedScientistsTable& unassigned = grids.Unassigned();
    // Each organisation shows as a caption row, followed by its manager and then its scientists.
    EXPECT_EQ(Texts(unassigned), (Strings{"Institute 1001", "Head 1001", "Ivan 5001", "Ivan 5002",
                                          "Institute 1002", "Head 1002", "Ivan 5003"}));
    EXPECT_EQ(Texts(grids.Banks()), (Strings{"New Bank1", "New Bank2"}));

    const int row = 3; // Ivan 5002
    EXPECT_EQ(unassigned.Text(row, tUnassignedScientistsTable::ColBank), "-Select Bank-");
    // Choosing the entry that is already shown reports no change.
    EXPECT_FALSE(unassigned.SetText(row, tUnassignedScientistsTable::ColBank, "-Select Bank-").Changed);
    EXPECT_TRUE(unassigned.SetText(row, tUnassignedScientistsTable::ColBank, "New Bank2").Changed);
    // Item "New Bank2" is bank position 1, and FScientists[3] is scientist 5002.
    EXPECT_EQ(p.FScientists[3]->FBankID, p.FBanks[1].FID);
    // Still listed here, showing its bank, until "Move Selection".
    EXPECT_EQ(unassigned.ScientistIdAt(row), 5002);
    EXPECT_EQ(unassigned.Text(row, tUnassignedScientistsTable::ColBank), "New Bank2");
    EXPECT_EQ(Texts(grids.Banks()), (Strings{"New Bank1", "New Bank2"}));

    grids.Refill(); // "Move Selection"
    // After Refill, each bank row is followed by the scientists assigned to that bank.
    EXPECT_EQ(Texts(grids.Banks()), (Strings{"New Bank1", "New Bank2", "Ivan 5002"}));
    EXPECT_EQ(Texts(unassigned), (Strings{"Institute 1001", "Head 1001", "Ivan 5001", "Institute 1002",
                                          "Head 1002", "Ivan 5003"}));
    // The delete caption depends on the row kind. BankAt gives the owning bank's position for a
    // scientist row.
    EXPECT_EQ(grids.Banks().DeleteCaption(2), "Delete Scientist");
    EXPECT_EQ(grids.Banks().DeleteCaption(1), "Delete Bank");
    EXPECT_EQ(grids.Banks().BankAt(2), 1);
    EXPECT_EQ(grids.Banks().ScientistIdAt(2), 5002);
}

TEST(AssignBank, DropDownItems) {
    struct Case {
        int item;
        bool changed;
        int bankPosition; // -1: stays unassigned
    };
    // Item 0 is "-Select Bank-" and items 1 and 2 map to bank positions 0 and 1. Item 3 and item
    // -1 lie outside the two banks, so neither they nor item 0 change anything.
    const Case cases[] = {{0, false, -1}, {1, true, 0}, {2, true, 1}, {3, false, -1}, {-1, false, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        tZOVAProject p = Agreement();
        AddBank(p);
        AddBank(p);
        EXPECT_EQ(AssignBank(p, 5003, c.item), c.changed);
        // FScientists[4] is scientist 5003, and -1 means no bank.
        EXPECT_EQ(p.FScientists[4]->FBankID,
                  c.bankPosition < 0 ? -1 : p.FBanks[static_cast<std::size_t>(c.bankPosition)].FID);
    }
}

TEST(DeleteBank, ItsScientistsReturnToTheirOrganisations) {
    tZOVAProject p = Agreement();
    AddBank(p);
    AddBank(p);
    // Item 2 is the second bank and item 1 the first, giving New Bank1 with 5002 and New Bank2
    // with 5001 and 5003.
    AssignBank(p, 5001, 2);
    AssignBank(p, 5003, 2);
    AssignBank(p, 5002, 1);
    tBankGridTables grids(p);
    EXPECT_EQ(Texts(grids.Banks()),
              (Strings{"New Bank1", "Ivan 5002", "New Bank2", "Ivan 5001", "Ivan 5003"}));
    // After Add, the new bank's row comes after the earlier banks' scientists.
    const int third = AddBank(p);
    grids.Refill();
    // Rows 0 to 4 hold the two banks and their three scientists, so the third bank (position 2)
    // lands on row 5.
    EXPECT_EQ(grids.Banks().RowOfBank(third), 5);

    EXPECT_EQ(kDeleteBankQuestion, "Are you sure?");
    // Deleting position 1 removes New Bank2; 5001 and 5003 go back under their organisations, and
    // New Bank3 moves up.
    EXPECT_TRUE(DeleteBank(p, 1));
    grids.Refill();
    EXPECT_EQ(Texts(grids.Banks()), (Strings{"New Bank1", "Ivan 5002", "New Bank3"}));
    EXPECT_EQ(Texts(grids.Unassigned()), (Strings{"Institute 1001", "Head 1001", "Ivan 5001",
                                                  "Institute 1002", "Head 1002", "Ivan 5003"}));
    // Every scientist now has either no bank or the one remaining first bank.
    for (const auto& s : p.FScientists)
        EXPECT_TRUE(s->FBankID == -1 || s->FBankID == p.FBanks[0].FID) << s->FID;

    // Deleting a scientist row returns the scientist to its organisation.
    EXPECT_TRUE(UnassignScientist(p, 5002));
    // The second call finds 5002 already without a bank and reports false.
    EXPECT_FALSE(UnassignScientist(p, 5002));
    grids.Refill();
    EXPECT_EQ(Texts(grids.Banks()), (Strings{"New Bank1", "New Bank3"}));
    // Row 3 lies under Institute 1001, after Head 1001 and Ivan 5001, which is the place it had in
    // Agreement.
    EXPECT_EQ(grids.Unassigned().Text(3, 0), "Ivan 5002");
}

TEST(ClearBanks, EveryScientistBecomesUnassigned) {
    tZOVAProject p = Agreement();
    // With no banks there is nothing to clear, so the call reports false.
    EXPECT_FALSE(ClearBanks(p));
    AddBank(p);
    // Item 1 selects the only bank.
    AssignBank(p, 1001, 1);
    EXPECT_EQ(kClearBanksQuestion, "You are going to delete all banks. Are you sure?");
    EXPECT_TRUE(ClearBanks(p));
    EXPECT_TRUE(p.FBanks.empty());
    EXPECT_EQ(p.FOrganizations[0].FManager->FBankID, -1);
    EXPECT_EQ(BankChoices(p), (Strings{"-Select Bank-"}));
    tBankGridTables grids(p);
    EXPECT_EQ(grids.Banks().RowCount(), 0);
    // Seven rows: two organisation rows, two managers and three scientists.
    EXPECT_EQ(grids.Unassigned().RowCount(), 7);
}

TEST(BankCountry, CallingCodesOfTheRecipientCountriesOnly) {
    struct Case {
        int country;
        const char* code;
    };
    // Both codes start as "381" so each case shows they are overwritten. A listed country gets its
    // code; any other country, including 0 and -1, clears both codes.
    const Case cases[] = {
        {2, "995"}, // Georgia
        {1, "380"}, // Ukraine
        {3, "998"}, // Uzbekistan
        {4, "373"}, // Moldova
        {5, "994"}, // Azerbaijan
        {10, ""},   // Serbia
        {11, ""},   // Armenia: no row among the recipient countries
        {0, ""},    // -Select One-
        {-1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        tZOVAProject p = Agreement();
        AddBank(p);
        p.FBanks[0].FContact.FPhone.FCountryCode = "381";
        p.FBanks[0].FContact.FFax.FCountryCode = "381";
        const rBankCountryEdit edit = SetBankCountry(p, 0, c.country);
        // Every case reports a change, since the preset codes always differ from the result.
        EXPECT_TRUE(edit.Changed);
        EXPECT_EQ(edit.PhoneCountryCode, c.code);
        EXPECT_EQ(edit.FaxCountryCode, c.code);
        EXPECT_EQ(p.FBanks[0].FAddress.FCountry, c.country);
        EXPECT_EQ(p.FBanks[0].FContact.FPhone.FCountryCode, c.code);
        EXPECT_EQ(p.FBanks[0].FContact.FFax.FCountryCode, c.code);
    }
    tZOVAProject p = Agreement();
    AddBank(p);
    // Country 12 is refused and leaves the bank as it was; so is position 1 when only position 0
    // exists.
    EXPECT_FALSE(SetBankCountry(p, 0, 12).Changed);
    EXPECT_FALSE(SetBankCountry(p, 1, 2).Changed) << "no such bank";
    EXPECT_EQ(RecipientCallingCode("Georgia"), "995");
    // The name must match exactly, so a lower-case name finds nothing.
    EXPECT_EQ(RecipientCallingCode("georgia"), "");
}

TEST(BankDetails, EditsStoreAtOnceAndTheCaptionFollowsTheName) {
    tZOVAProject p = Agreement();
    AddBank(p);
    // The grids are built before the rename, yet row 0 shows the new name without a Refill.
    tBankGridTables grids(p);
    EXPECT_TRUE(SetBankText(p, 0, BankText::Name, "Regional Savings Bank"));
    // Storing the same text again reports no change.
    EXPECT_FALSE(SetBankText(p, 0, BankText::Name, "Regional Savings Bank"));
    EXPECT_TRUE(SetBankText(p, 0, BankText::MFOCode, "300001"));
    EXPECT_TRUE(SetBankText(p, 0, BankText::FaxNumber, "2345678"));
    EXPECT_TRUE(SetBankText(p, 0, BankText::Province, "Kyiv Region"));
    // Position 3 does not exist, so nothing is stored.
    EXPECT_FALSE(SetBankText(p, 3, BankText::Name, "x"));
    EXPECT_EQ(grids.Banks().Text(0, 0), "Regional Savings Bank");

    const auto details = LoadBankDetails(p, 0);
    ASSERT_TRUE(details);
    EXPECT_EQ(details->MFOCode, "300001");
    EXPECT_EQ(details->Fax.FNumber, "2345678");
    EXPECT_EQ(details->Province, "Kyiv Region");
    EXPECT_EQ(details->Country, 0);
    EXPECT_EQ(details->CountryText, "-Select One-");
    // 0 and -1 both show "-Select One-", while a listed country shows its name.
    p.FBanks[0].FAddress.FCountry = -1;
    EXPECT_EQ(LoadBankDetails(p, 0)->CountryText, "-Select One-");
    p.FBanks[0].FAddress.FCountry = 10;
    EXPECT_EQ(LoadBankDetails(p, 0)->CountryText, "Serbia");
    // With no bank at position 1, the result is empty.
    EXPECT_FALSE(LoadBankDetails(p, 1));
}

TEST(BankGrids, NoBanks) {
    tZOVAProject p = Agreement();
    const rBankGrids grids = FillBankGrids(p);
    EXPECT_TRUE(grids.Banks.empty());
    EXPECT_EQ(grids.Unassigned.size(), 7u);
    tBankGridTables tables(p);
    // Column 1 is the bank column: organisation rows refuse it, a manager row takes it, and a bank
    // name that no bank carries is refused.
    EXPECT_FALSE(tables.Unassigned().IsEditable(0, 1)) << "organisation rows take no bank";
    EXPECT_TRUE(tables.Unassigned().IsEditable(1, 1));
    EXPECT_FALSE(tables.Unassigned().SetText(1, 1, "New Bank1").Accepted) << "no such bank";
}

// ---- the saved file ---------------------------------------------------------------------------------

TEST(BanksPage, EditsLeaveTheSavedFileConsistentWithThePage) {
    // Works on an example file instead of Agreement and needs at least one bank to be present
    // already.
    tZOVAProject p;
    tContext ctx;
    pagetest::OpenExample("example.ca", p, ctx);
    tBankGridTables grids(p);
    ASSERT_GE(grids.Banks().RowCount(), 1);

    // A session of edits through the page's operations.
    const int added = AddBank(p);
    SetBankText(p, added, BankText::Name, "Savings Bank of the Coast");
    SetBankCountry(p, added, 2);
    grids.Refill();
    int unassignedScientist = -1;
    // Unassigns the scientist on the bank grid's first scientist row, which adds a row to the
    // unassigned grid.
    for (int row = 0; row < grids.Banks().RowCount(); ++row) {
        if (grids.Banks().ScientistIdAt(row) != -1) {
            unassignedScientist = grids.Banks().ScientistIdAt(row);
            UnassignScientist(p, unassignedScientist);
            break;
        }
    }
    ASSERT_NE(unassignedScientist, -1);
    grids.Refill();
    const int row = grids.Unassigned().RowCount() - 1;
    // The last unassigned row gets the new bank by its name through the grid, the way a user would
    // set it.
    grids.Unassigned().SetText(row, tUnassignedScientistsTable::ColBank, "Savings Bank of the Coast");
    grids.Refill();
    // Deleting position 0 returns the first bank's scientists to the unassigned grid.
    DeleteBank(p, 0);
    grids.Refill();
    // The page's texts are recorded before saving, so the read-back project can be compared with
    // them.
    const auto banks = Texts(grids.Banks());
    const auto unassigned = Texts(grids.Unassigned());
    const auto choices = BankChoices(p);

    tZOVAProject back;
    pagetest::SaveAndReadBack(p, back);
    EXPECT_EQ(pagetest::CheckCodes(back), pagetest::CheckCodes(p));
    // The read-back project gets a context and its managers linked before grids are built from it.
    tContext backCtx = ContextFor(back);
    LinkManagers(back, backCtx.ProjectQuarters);
    tBankGridTables backGrids(back);
    EXPECT_EQ(Texts(backGrids.Banks()), banks);
    EXPECT_EQ(Texts(backGrids.Unassigned()), unassigned);
    EXPECT_EQ(BankChoices(back), choices);
    // The bank added in this session is last and was given country 2, whose phone code the save
    // must keep.
    EXPECT_EQ(LoadBankDetails(back, static_cast<int>(back.FBanks.size()) - 1)->Phone.FCountryCode, "995");
    // No scientist of the saved file refers to a bank that is gone.
    for (const auto& s : back.FScientists)
        EXPECT_TRUE(s->FBankID == -1 || back.FindBank(s->FBankID)) << s->FID;
}

} // namespace
} // namespace zova
