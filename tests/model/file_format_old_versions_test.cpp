// Files of the older layouts, built record by record, and the conversions the reader applies.

#include "file_format_fixtures.h"
#include "file_format_layouts.h"

#include "model/file_format.h"

#include <gtest/gtest.h>

namespace zova {
namespace {

using fftest::LayoutWriter;
using fftest::WriteLayout;

// Checks how the reader converts files in the older layouts, from 1.3 up to 2.0. Each test builds
// a project in memory and writes it with fftest::WriteLayout or LayoutWriter at a chosen version.
// Some tests then swap single decoded records through Replace to plant odd texts and encode the
// file again with the key "ZOVA". Read loads the result into a fresh project. The expectations fix
// which fields each version carries, what absent fields default to, and the repairs made while
// reading: remapped areas, summed overheads, clamped quarters, number fallbacks, renumbered
// identifiers, split equipment, and dropped items or references.
tZOVAProject Read(const std::string& bytes) {
    tZOVAProject p;
    LoadProposalFromBytes(bytes, "ZOVA", p);
    return p;
}

// Ties every item to organisation 101, the first organisation of a new project. Returns a
// reference into FBudgets that a later emplace_back may move, so tests that keep several such
// references call reserve first.
tBudget& AddItem(tZOVAProject& p, int id, BudgetTypes type, double quantity) {
    tBudget& b = p.FBudgets.emplace_back(id);
    b.FOrganizationID = 101;
    b.FBudgetType = type;
    b.FQuantity = quantity;
    return b;
}

// Eight versions times four kinds, each written from the same rich fixture and read back. Every
// expectation takes the fixture's value where the layout has the field and the reader's default
// where it has not.
TEST(OldVersions, EveryLayoutReadsInStepWithItsRecords) {
    for (std::string version : {"1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9", "2.0"}) {
        for (ProposalStages kind :
             {ProposalStages::SF, ProposalStages::CA, ProposalStages::PP, ProposalStages::PA}) {
            SCOPED_TRACE(version + " " + std::string(KindName(kind)));
            const tZOVAProject p = fftest::MakeRichProposal(kind);
            tZOVAProject back = Read(WriteLayout(p, version));
            // Plain string comparison, which orders these one-digit versions correctly, e.g. "2.0"
            // >= "1.6" and "1.5" < "1.6".
            const bool atLeast16 = version >= "1.6";
            // The last quarter index the layout holds: 24 from 1.6 on and 12 before, so
            // FDays[quarters] is expected back in every version.
            const std::size_t quarters = atLeast16 ? 24 : 12;
            EXPECT_EQ(back.FVersion, version);
            ASSERT_EQ(back.FScientists.size(), p.FScientists.size());
            const tScientist& s = *back.FScientists[2];
            EXPECT_EQ(s.FLastName, p.FScientists[2]->FLastName);
            EXPECT_EQ(s.FPosition, version >= "1.7" ? p.FScientists[2]->FPosition : "");
            EXPECT_EQ(s.FDays[quarters], p.FScientists[2]->FDays[quarters]);
            // Quarter 13 lies past the twelve quarters of the layouts before 1.6 and reads as 0
            // there.
            EXPECT_EQ(s.FDays[13], atLeast16 ? p.FScientists[2]->FDays[13] : 0);
            // CA and PA files carry the bank reference in every version, the other kinds only from
            // 1.4. Without it the reference reads as -1.
            EXPECT_EQ(s.FBankID, kind == ProposalStages::CA || kind == ProposalStages::PA || version >= "1.4"
                                     ? p.FScientists[2]->FBankID
                                     : -1);
            EXPECT_EQ(back.FOrganizations[1].FZKPOCode,
                      version >= "1.8" ? p.FOrganizations[1].FZKPOCode : "");
            EXPECT_EQ(back.FOrganizations[1].FOverhead, atLeast16 ? p.FOrganizations[1].FOverhead : 0);
            EXPECT_EQ(back.FOrganizations[1].FManager->FContact.FEmail,
                      p.FOrganizations[1].FManager->FContact.FEmail);
            // Of the four kinds looped here, only PP and PA keep a collaborator's position, and
            // only in 2.0.
            EXPECT_EQ(back.FCollaborators[1].FPosition,
                      version == "2.0" && kind != ProposalStages::SF && kind != ProposalStages::CA
                          ? p.FCollaborators[1].FPosition
                          : "");
            // The fee rate of 12.5 is kept by every 2.0 file and by PP files of any version;
            // otherwise it reads as 0.
            EXPECT_EQ(back.FPPGeneral.FBudget.FFeeRate,
                      version == "2.0" || kind == ProposalStages::PP ? 12.5 : 0);
            // Looked up by type rather than by position, so the check holds whatever order the
            // items come back in.
            auto travel = std::find_if(back.FBudgets.begin(), back.FBudgets.end(), [](const tBudget& b) {
                return b.FBudgetType == BudgetTypes::btTravel;
            });
            ASSERT_NE(travel, back.FBudgets.end());
            EXPECT_EQ(travel->FTravelOrganization, "Conference");
        }
    }
}

// Before 1.9, area codes are translated on reading. Primary 0 becomes 7, and the five secondaries
// come back as four, the one without a counterpart removed.
TEST(OldVersions, AreasBeforeOneNineAreMappedAndUnknownSecondariesDropped) {
    tZOVAProject p;
    p.FFFGeneral.FPrimaryArea = 0;
    p.FFFGeneral.FSecondaryAreas = {1, 2, 10, 3, 11};
    tZOVAProject old = Read(WriteLayout(p, "1.8"));
    EXPECT_EQ(old.FFFGeneral.FPrimaryArea, 7);
    EXPECT_EQ(old.FFFGeneral.FSecondaryAreas, (std::vector<int>{4, 2, 1, 5}));
    p.FFFGeneral.FPrimaryArea = 2; // maps to nothing
    // An unmapped primary area is kept as -1 rather than removed.
    EXPECT_EQ(Read(WriteLayout(p, "1.3")).FFFGeneral.FPrimaryArea, -1);
    // From 1.9 on the codes are stored as they are, so both areas come back unchanged.
    tZOVAProject current = Read(WriteLayout(p, "1.9"));
    EXPECT_EQ(current.FFFGeneral.FPrimaryArea, 2);
    EXPECT_EQ(current.FFFGeneral.FSecondaryAreas, p.FFFGeneral.FSecondaryAreas);
}

TEST(OldVersions, ProjectNumberJoinsLinesThenKeepsTenCharacters) {
    struct Case {
        const char* stored;
        const char* read;
    };
    const Case cases[] = {
        {"ПРОЕКТ-1234567", "ПРОЕКТ-123"},   // ten characters, not ten bytes of UTF-8
        {"12\n345\n6789012", "12 345 678"}, // each line break (CR LF in the file) one blank, counted once
        {"\nAB", " AB"},
        {"P-1234", "P-1234"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        tZOVAProject p;
        p.FFFGeneral.FProjectNumber = c.stored;
        // Written as 2.0, so the joining and the ten-character cut apply to the current layout as
        // well, and the cut is counted on the decoded text.
        EXPECT_EQ(Read(WriteLayout(p, "2.0")).FFFGeneral.FProjectNumber, c.read);
    }
}

TEST(OldVersions, YearOverheadsAreTheSumsOfTheirQuarters) {
    tZOVAProject p;
    tOrganization& org = p.FOrganizations[0];
    org.FOverhead = 20;
    // Quarters hold 1 to 24 and the years 999, so any year that is not 999 after reading was
    // recomputed from the quarters.
    org.FOverheadYears = {0, 999, 999, 999, 999, 999, 999};
    for (int q = 1; q <= 24; ++q)
        org.FOverheadQuarters[static_cast<std::size_t>(q)] = q;
    {
        // 1.5: twelve quarters, three years, no rate in the file.
        tZOVAProject back = Read(WriteLayout(p, "1.5"));
        const tOrganization& b = back.FOrganizations[0];
        EXPECT_EQ(b.FOverhead, 0);
        // Each year is the sum of four quarters: 1+2+3+4 = 10, 5+6+7+8 = 26, 9+10+11+12 = 42.
        // Later years have no quarters in this layout and read as 0.
        EXPECT_EQ(b.FOverheadYears, (YearValues{0, 10, 26, 42, 0, 0, 0}));
        EXPECT_EQ(b.FOverheadQuarters[12], 12);
        EXPECT_EQ(b.FOverheadQuarters[13], 0);
    }
    {
        // 1.3 without quarters: the years stand as written.
        tZOVAProject back = Read(WriteLayout(p, "1.3"));
        // Only the first three years are in this layout; the others read as 0.
        EXPECT_EQ(back.FOrganizations[0].FOverheadYears, (YearValues{0, 999, 999, 999, 0, 0, 0}));
    }
    {
        // A rate or a quarter that is no number reads as 0.
        auto file = LayoutWriter(p, "2.0").Records();
        ASSERT_TRUE(file.Replace("20", "twenty"));
        ASSERT_TRUE(file.Replace("6", "6,,"));
        tZOVAProject back = Read(file.Encode("ZOVA"));
        EXPECT_EQ(back.FOrganizations[0].FOverhead, 0);
        EXPECT_EQ(back.FOrganizations[0].FOverheadQuarters[6], 0);
        // Year 2 is quarters 5 to 8 with the broken quarter 6 counted as 0: 5+7+8 = 20.
        EXPECT_EQ(back.FOrganizations[0].FOverheadYears[2], 5 + 7 + 8);
    }
}

TEST(OldVersions, OnlyASingleOrganisationBecomesTheLead) {
    tZOVAProject p;
    // The 1.4 reader sets the lead flag itself: one organisation gets it, and with two neither
    // does.
    EXPECT_TRUE(Read(WriteLayout(p, "1.4")).FOrganizations[0].FIsLead);
    p.FOrganizations.emplace_back(102);
    tZOVAProject two = Read(WriteLayout(p, "1.4"));
    EXPECT_FALSE(two.FOrganizations[0].FIsLead);
    EXPECT_FALSE(two.FOrganizations[1].FIsLead);
}

TEST(OldVersions, StageQuartersOutsideTheLayoutBecomeOne) {
    tZOVAProject p;
    tStage& s = p.FStages.emplace_back(200);
    s.FBeginQuarter = 12;
    s.FEndQuarter = 13;
    // Begin 12 is the last quarter of a 1.5 file and stays; end 13 lies past it and is set to 1.
    tZOVAProject old = Read(WriteLayout(p, "1.5")); // twelve quarters
    EXPECT_EQ(old.FStages[0].FBeginQuarter, 12);
    EXPECT_EQ(old.FStages[0].FEndQuarter, 1);
    s.FBeginQuarter = 0;
    s.FEndQuarter = 24;
    // Quarter 0 is also outside 1 to 24 and becomes 1, while 24 is the last valid quarter from 1.6
    // on and stays.
    tZOVAProject current = Read(WriteLayout(p, "1.6"));
    EXPECT_EQ(current.FStages[0].FBeginQuarter, 1);
    EXPECT_EQ(current.FStages[0].FEndQuarter, 24);
    // A quarter beyond a byte takes the same repair; a day that is no number reads as 0.
    s.FEndQuarter = 7;
    s.FDays[5] = 4242;
    auto file = LayoutWriter(p, "2.0").Records();
    // 300 does not fit in a byte and takes the same repair to 1.
    ASSERT_TRUE(file.Replace("7", "300"));
    ASSERT_TRUE(file.Replace("4242", "many"));
    tZOVAProject odd = Read(file.Encode("ZOVA"));
    EXPECT_EQ(odd.FStages[0].FEndQuarter, 1);
    EXPECT_EQ(odd.FStages[0].FDays[5], 0);
}

TEST(OldVersions, ScientistFiguresFallBackOnTheirFirstTenCharacters) {
    tZOVAProject p;
    tScientist& s = *p.FScientists[0];
    s.FDegree = "  PhD ";
    s.FDailyRate = 111;
    s.FDays[1] = 222;
    s.FCosts[3] = 444;
    s.FCosts[4] = 333;
    auto file = LayoutWriter(p, "2.0").Records();
    // A comma reads as the decimal point, so "12,5" gives 12.5.
    ASSERT_TRUE(file.Replace("111", "12,5"));
    // The whole text is no number, so its first ten characters "1234567.12" are read instead.
    ASSERT_TRUE(file.Replace("222", "1234567.125 kg"));
    ASSERT_TRUE(file.Replace("444", "99999999999"));
    ASSERT_TRUE(file.Replace("333", "5.55111512312578E-17"));
    tZOVAProject back = Read(file.Encode("ZOVA"));
    const tScientist& b = *back.FScientists[0];
    // Blanks around the degree are trimmed.
    EXPECT_EQ(b.FDegree, "PhD");
    EXPECT_EQ(b.FDailyRate, 12.5);
    EXPECT_EQ(b.FDays[1], 1234567.12);
    // Index 0 holds the total of the quarters; with only day 1 set it equals that day.
    EXPECT_EQ(b.FDays[0], 1234567.12);
    EXPECT_EQ(b.FCosts[3], 99999999999.0); // whole text first
    // Twenty characters, yet read in full because the whole text already parses.
    EXPECT_EQ(b.FCosts[4], 5.55111512312578E-17);
    // The cost total at index 0 is the sum of the two costs as read.
    EXPECT_EQ(b.FCosts[0], 99999999999.0 + 5.55111512312578E-17);

    file = LayoutWriter(p, "2.0").Records();
    // An empty record reads as 0, just as an unreadable one does.
    ASSERT_TRUE(file.Replace("111", ""));
    EXPECT_EQ(Read(file.Encode("ZOVA")).FScientists[0]->FDailyRate, 0);
}

TEST(OldVersions, BudgetAmountsFollowTheLayout) {
    tZOVAProject p;
    // Keeps the three references below valid while later AddItem calls append.
    p.FBudgets.reserve(3);
    tBudget& equipment = AddItem(p, 201, BudgetTypes::btEquipment, 1);
    equipment.FEquipmentType = EquipmentTypes::Non_Capital;
    equipment.FYearAmounts = {0, 3000, 0, 100, 0, 0, 0};
    tBudget& leased = AddItem(p, 202, BudgetTypes::btEquipment, 1);
    leased.FEquipmentType = EquipmentTypes::Leased;
    leased.FYearAmounts = {0, 5000, 0, 0, 0, 0, 0};
    tBudget& travel = AddItem(p, 203, BudgetTypes::btTravel, 1);
    travel.FPersons = 0;
    {
        // 1.3: no quarter amounts; year y goes to quarter 4y-3. The last positive quarter (9, 100)
        // makes the equipment non-capital; a leased item stays leased.
        tZOVAProject back = Read(WriteLayout(p, "1.3"));
        ASSERT_EQ(back.FBudgets.size(), 3u);
        const tBudget& e = back.FBudgets[0];
        EXPECT_EQ(e.FQuarterAmounts[1], 3000);
        EXPECT_EQ(e.FQuarterAmounts[9], 100);
        // Quarter 0 holds the total, 3000 + 100 = 3100.
        EXPECT_EQ(e.FQuarterAmounts[0], 3100);
        EXPECT_EQ(e.FEquipmentType, EquipmentTypes::Non_Capital);
        EXPECT_EQ(back.FBudgets[1].FEquipmentType, EquipmentTypes::Leased);
    }
    {
        // 2.0: years are recomputed from quarters; odd texts per field.
        equipment.FQuarterAmounts[2] = 2500;
        equipment.FQuarterAmounts[5] = 7777;
        equipment.FYearAmounts = {0, 1, 2, 3, 4, 5, 6};
        travel.FPersons = 31;
        travel.FQuantity = 4.25;
        auto file = LayoutWriter(p, "2.0").Records();
        ASSERT_TRUE(file.Replace("7777", "12,5"));
        ASSERT_TRUE(file.Replace("31", "2.5"));
        ASSERT_TRUE(file.Replace("4.25", "lots"));
        tZOVAProject back = Read(file.Encode("ZOVA"));
        const tBudget& e = back.FBudgets[0];
        EXPECT_EQ(e.FQuarterAmounts[5], 12.5);
        // Year 1 is quarters 1 to 4, here 2500, and year 2 is quarter 5 read as 12.5. The years 1
        // to 6 written in the file are replaced.
        EXPECT_EQ(e.FYearAmounts, (YearValues{0, 2500, 12.5, 0, 0, 0, 0}));
        EXPECT_EQ(e.FEquipmentType, EquipmentTypes::Non_Capital); // quarter 5 decides
        EXPECT_EQ(back.FBudgets[2].FPersons, 2);                  // a half goes to the even neighbour
        EXPECT_EQ(back.FBudgets[2].FQuantity, 1);                 // no number: stays 1
    }
    {
        // A year amount that is no number is left 0 where no quarters follow.
        equipment.FYearAmounts = {0, 3000, 0, 4343, 0, 0, 0};
        auto file = LayoutWriter(p, "1.3").Records();
        ASSERT_TRUE(file.Replace("4343", "n/a"));
        // Year 3 would go to quarter 9 (4*3-3), but its text is no number, so quarter 9 stays 0.
        EXPECT_EQ(Read(file.Encode("ZOVA")).FBudgets[0].FQuarterAmounts[9], 0);
    }
}

// From 1.8 on, a repeated equipment identifier gets the next free one after FLastID 300, skipping
// 301 because an item holds it. So the second equipment 205 becomes 302, the last one 303, and
// FLastID follows to 303. The first equipment and the materials item keep 205, and a 1.7 file
// keeps every identifier as written.
TEST(OldVersions, DuplicateEquipmentIdentifiersAreRenumberedFromOneEight) {
    tZOVAProject p;
    p.FLastID = 300;
    AddItem(p, 205, BudgetTypes::btEquipment, 1);
    AddItem(p, 205, BudgetTypes::btMaterials, 1);
    AddItem(p, 205, BudgetTypes::btEquipment, 1);
    AddItem(p, 301, BudgetTypes::btEquipment, 1); // the next free identifier is taken already
    AddItem(p, 205, BudgetTypes::btEquipment, 1);
    auto ids = [](const tZOVAProject& r) {
        std::vector<int> out;
        for (const auto& b : r.FBudgets)
            out.push_back(b.FID);
        return out;
    };
    tZOVAProject current = Read(WriteLayout(p, "1.8"));
    EXPECT_EQ(ids(current), (std::vector<int>{205, 205, 302, 301, 303}));
    EXPECT_EQ(current.FLastID, 303);
    EXPECT_EQ(ids(Read(WriteLayout(p, "1.7"))), (std::vector<int>{205, 205, 205, 301, 205}));
}

// In 1.5 to 1.7 an equipment item of quantity 3 comes back as three single units placed after the
// materials item. Each unit has quantity 1, amount 9000 / 3 = 3000 in quarter 2, the other fields
// copied, and the capital type.
TEST(OldVersions, MultiUnitEquipmentIsSplitInOneFiveToOneSeven) {
    tZOVAProject p;
    p.FLastID = 400;
    p.FBudgets.reserve(2);
    tBudget& item = AddItem(p, 401, BudgetTypes::btEquipment, 3);
    item.FUnitPrice = 3000;
    item.FDescription = "Spectrometer";
    item.FAnticipatedUse = "Analysis";
    item.FUnit = "pcs";
    item.FQuarterQuantities[2] = 3;
    item.FQuarterAmounts[2] = 9000;
    AddItem(p, 402, BudgetTypes::btMaterials, 3);
    for (std::string version : {"1.5", "1.6", "1.7"}) {
        SCOPED_TRACE(version);
        tZOVAProject back = Read(WriteLayout(p, version));
        ASSERT_EQ(back.FBudgets.size(), 4u); // the materials and three single units
        EXPECT_EQ(back.FBudgets[0].FID, 402);
        // The units are numbered 401 to 403, and FLastID ends at 403.
        EXPECT_EQ(back.FLastID, 403);
        for (int i = 1; i <= 3; ++i) {
            SCOPED_TRACE(i);
            const tBudget& unit = back.FBudgets[static_cast<std::size_t>(i)];
            EXPECT_EQ(unit.FID, 400 + i);
            EXPECT_EQ(unit.FBudgetType, BudgetTypes::btEquipment);
            EXPECT_EQ(unit.FQuantity, 1);
            EXPECT_EQ(unit.FUnitPrice, 3000);
            EXPECT_EQ(unit.FQuarterQuantities[2], 1);
            EXPECT_EQ(unit.FQuarterAmounts[2], 3000);
            EXPECT_EQ(unit.FDescription, "Spectrometer");
            EXPECT_EQ(unit.FAnticipatedUse, "Analysis");
            EXPECT_EQ(unit.FUnit, "pcs");
            EXPECT_EQ(unit.FOrganizationID, 101);
            EXPECT_EQ(unit.FEquipmentType, EquipmentTypes::Capital);
        }
    }
    // Outside 1.5 to 1.7 the item is left whole, two items in all.
    for (std::string version : {"1.4", "1.8", "2.0"}) {
        SCOPED_TRACE(version);
        EXPECT_EQ(Read(WriteLayout(p, version)).FBudgets.size(), 2u);
    }
    // A unit count no real file has is taken as damage rather than grown into.
    item.FQuantity = 1e6;
    // try and catch, rather than EXPECT_THROW, let the test check the kind of ReadError.
    try {
        Read(WriteLayout(p, "1.6"));
        ADD_FAILURE() << "read";
    } catch (const ReadError& e) {
        EXPECT_EQ(e.kind(), ReadErrorKind::TooLarge);
    }
}

// Order in the file: the first organisation's manager, the manager of organisation 102, then
// scientists of organisations 777, 102 and 101. The managers keep their identifiers, and the
// others are numbered upward from 130140 in file order. The scientist of the unknown organisation
// 777 moves to 101, the first organisation.
TEST(OldVersions, ScientistsOfUnknownOrganisationsMoveToTheFirstAndAreRenumbered) {
    tZOVAProject p;
    p.FOrganizations.emplace_back(102);
    p.FScientists.push_back(p.FOrganizations[1].FManager);
    for (int org : {777, 102, 101}) {
        auto s = std::make_shared<tScientist>(5000 + org);
        s->FOrganizationID = org;
        p.FScientists.push_back(s);
    }
    tZOVAProject back = Read(WriteLayout(p, "2.0"));
    std::vector<std::pair<int, int>> got;
    for (const auto& s : back.FScientists)
        got.emplace_back(s->FID, s->FOrganizationID);
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{
                       {101, 101}, {102, 102}, {130140, 101}, {130141, 102}, {130142, 101}}));
}

// Quantities of 0 and -1 drop their items while 0.5 stays. Every subcontract is dropped whatever
// its quantity, but FSubcontractsDropped is set only when one with a positive quantity goes.
TEST(OldVersions, ItemsWithoutQuantityAndAllSubcontractsAreDropped) {
    tZOVAProject p;
    AddItem(p, 201, BudgetTypes::btMaterials, 0);
    AddItem(p, 202, BudgetTypes::btMaterials, 2);
    AddItem(p, 203, BudgetTypes::btTravel, -1);
    AddItem(p, 204, BudgetTypes::btSubcontracts, 0);
    AddItem(p, 205, BudgetTypes::btOtherDirectCosts, 0.5);
    tZOVAProject back = Read(WriteLayout(p, "2.0"));
    ASSERT_EQ(back.FBudgets.size(), 2u);
    EXPECT_EQ(back.FBudgets[0].FID, 202);
    EXPECT_EQ(back.FBudgets[1].FID, 205);
    EXPECT_FALSE(back.FSubcontractsDropped); // the only subcontract had no quantity
    AddItem(p, 206, BudgetTypes::btSubcontracts, 1);
    tZOVAProject dropped = Read(WriteLayout(p, "2.0"));
    EXPECT_EQ(dropped.FBudgets.size(), 2u);
    EXPECT_TRUE(dropped.FSubcontractsDropped);
}

TEST(OldVersions, BankReferencesToUnknownBanksAreCleared) {
    tZOVAProject p;
    // A CA project, so the file carries bank references. 301 names a bank in the file and stays;
    // 999 names none and is cleared to -1.
    p.FKind = ProposalStages::CA;
    p.FBanks.emplace_back(301);
    p.FScientists[0]->FBankID = 301;
    auto s = std::make_shared<tScientist>(130140);
    s->FOrganizationID = 101;
    s->FBankID = 999;
    p.FScientists.push_back(s);
    tZOVAProject back = Read(WriteLayout(p, "2.0"));
    EXPECT_EQ(back.FScientists[0]->FBankID, 301);
    EXPECT_EQ(back.FScientists[1]->FBankID, -1);
}

// A 1.9 agreement file without the amount records must still line up. The amounts read as zeros
// and the third description document comes back intact, so no later record was taken for an
// amount.
TEST(OldVersions, AgreementFilesWithoutAmountsGoStraightToTheirDocuments) {
    tZOVAProject p = fftest::MakeRichProposal(ProposalStages::PA);
    LayoutWriter old(p, "1.9");
    old.withAgreementAmounts = false;
    tZOVAProject back = Read(old.Records().Encode("ZOVA"));
    EXPECT_EQ(back.FAgreementAmounts, (std::array<double, 3>{}));
    EXPECT_EQ(back.FDescriptionDocs[2].FData, p.FDescriptionDocs[2].FData);
    tZOVAProject current = Read(WriteLayout(p, "1.9"));
    EXPECT_EQ(current.FAgreementAmounts, p.FAgreementAmounts);
}

TEST(OldVersions, UnknownVersionReadsAsTheOldestLayoutAndKindIgnoresCase) {
    tZOVAProject p;
    p.FKind = ProposalStages::PP;
    auto file = LayoutWriter(p, "1.3").Records();
    // Record 0 holds the version and record 1 the kind. The file was written in the 1.3 layout, so
    // reading an unknown version as the oldest layout still lines up.
    file.records[0] = "0.9";
    file.records[1] = "Pp";
    tZOVAProject back = Read(file.Encode("ZOVA"));
    EXPECT_EQ(back.FVersion, "0.9");
    EXPECT_EQ(back.FKind, ProposalStages::PP);
    // The mixed-case "Pp" is matched to PP, and the family and level follow from that kind.
    EXPECT_EQ(back.FKindFamily, 1);
    EXPECT_EQ(back.FKindLevel, 1);
}

} // namespace
} // namespace zova
