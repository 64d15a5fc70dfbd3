// Proposals for the file format tests: a rich one with every field set, and a field-by-field
// comparison that names the field that differs.

#include "file_format_fixtures.h"

#include "model/compound_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace zova::fftest {
namespace {

// Puts Latin, Ukrainian and Russian text in the three name slots. The tag appears in most of them,
// so people differ, and the middle name varies only in its first slot. Gender and position are set
// too, so every person built here carries a position whatever the kind stores.
void FillNames(tPerson& p, const std::string& tag) {
    p.FFirstName = {"First " + tag, "Ім'я " + tag, "Имя " + tag};
    p.FMiddleName = {"Middle " + tag, "По батькові", "Отчество"};
    p.FLastName = {"Last " + tag, "Прізвище " + tag, "Фамилия " + tag};
    p.FGender = "Female";
    p.FPosition = "Position " + tag;
}

void FillContact(tContact& c, int n) {
    c.FPhone = {"380", "44", "555-01-" + std::to_string(n)};
    c.FFax = {"380", "44", "555-02-" + std::to_string(n)};
    c.FEmail = "person" + std::to_string(n) + "@example.org";
}

// The zip is "0" followed by 1000 + n, and the country code cycles through 1..5 as 1 + n % 5. So n
// = 10 gives "01010" and 1, and n = 11 gives "01011" and 2. Province, city and street are Cyrillic
// in every address.
void FillAddress(tAddress& a, int n) {
    a.FZipCode = "0" + std::to_string(1000 + n);
    a.FCountry = 1 + n % 5;
    a.FProvince = "Київська";
    a.FCity = "Київ";
    a.FStreet = "вул. Хрещатик, " + std::to_string(n);
    a.FReserved = "reserved " + std::to_string(n);
}

// Each amount is base plus a fixed step, so budgets built from different bases differ field by
// field (base 100 gives 101.5, 102.25, 103 ...). Fee rate, spares and texts are the same for every
// call, and FID is left as constructed.
void FillPPBudget(TPPBudget& b, double base) {
    b.FPayments = base + 1.5;
    b.FEquipment = base + 2.25;
    b.FMaterials = base + 3;
    b.FOtherDirectCosts = base + 4;
    b.FTravel = base + 5;
    b.FOverheadAmount = base + 6;
    b.FEstimatedCosts = base + 7;
    b.FFeeRate = 12.5;
    b.FTotalCost = base + 8;
    b.FSpare1 = 0.001;
    b.FSpare2 = -2;
    b.FPartnerText = "Partner remark";
    b.FCISText = "Зауваження СНД";
    b.FOtherSourcesText = "Other sources";
}

} // namespace

// Every list gets two entries, except the four scientists (two managers plus two more) and the
// five budget items. ID bases are kept apart: collaborators 201, organisations 1001, stages 301,
// banks 401, budget items 601.
tZOVAProject MakeRichProposal(ProposalStages kind) {
    tZOVAProject p;
    p.FKind = kind;
    // Family is 1 for the partner kinds PP and PA and 0 otherwise. Level is 0 for SF, 2 for CA and
    // PA and 1 for every other kind, so FF and PP both get 1.
    p.FKindFamily = kind == ProposalStages::PP || kind == ProposalStages::PA ? 1 : 0;
    p.FKindLevel = kind == ProposalStages::SF                                 ? 0
                   : kind == ProposalStages::CA || kind == ProposalStages::PA ? 2
                                                                              : 1;
    p.FID = 7;
    p.FReserved = "reserved";
    p.FLastID = 500;
    p.FOverhead = 17.25;
    p.FSFGeneral.FTotalBudget = 250000;
    p.FSFGeneral.FFWSCount = {0, 1, 2, 3, 255};
    p.FSFGeneral.FNonFWSCount = 9;

    TFFGeneral& ff = p.FFFGeneral;
    ff.FProjectNumber = "UA-1234";
    // Line breaks, including a blank line in the first summary, occur only in these full-form
    // general texts; every other text stays on one line.
    ff.FTitle = {"Title\nsecond line", "Назва проєкту", "Название проекта"};
    ff.FSummary = {"Summary\n\nwith blank line", "Анотація\nрядок", "Аннотация"};
    ff.FFacilities = {"Facilities", "Обладнання", "Оборудование"};
    ff.FPrimaryArea = 3;
    ff.FSecondaryAreas = {1, 6};
    ff.FDuration = 48;

    // Collaborators 201 and 202 use contact and address numbers 10 and 11 and partner types 2 and
    // 3, so a swapped pair fails on several fields.
    for (int i = 0; i < 2; ++i) {
        tCollaborator& c = p.FCollaborators.emplace_back(201 + i);
        FillNames(c, "C" + std::to_string(i));
        FillContact(c.FContact, 10 + i);
        FillAddress(c.FAddress, 10 + i);
        c.FPartnerType = static_cast<std::uint8_t>(2 + i);
        c.FCountry = "Deutschland";
        c.FOrganization = "Partner GmbH " + std::to_string(i);
    }

    // Cleared before filling so the organisation and scientist lists hold only what is added
    // below, whatever the constructed project starts with.
    p.FOrganizations.clear();
    p.FScientists.clear();
    for (int i = 0; i < 2; ++i) {
        tOrganization& org = p.FOrganizations.emplace_back(1001 + i);
        org.FIsLead = i == 0;
        org.FFullName = {"Institute " + std::to_string(i), "Інститут " + std::to_string(i), "Институт"};
        org.FShortName = {"INST", "ІНСТ", "ИНСТ"};
        org.FJurisdictions[0] = {"Ministry of Science", "Academy"};
        org.FJurisdictions[1] = {"Міністерство освіти"};
        org.FWebAddress = "https://inst" + std::to_string(i) + ".example.org";
        org.FZKPOCode = "0" + std::to_string(2071000 + i);
        // Only organisation 0 has an overall overhead (10); organisation 1 keeps 0 while its
        // quarter and year figures are still nonzero.
        org.FOverhead = i == 0 ? 10 : 0;
        // Quarter q gets q * 10.5 + i, so organisation 0 has 10.5, 21, 31.5 and 42 in quarters 1
        // to 4.
        for (int q = 1; q <= kMaxQuarters; ++q)
            org.FOverheadQuarters[static_cast<std::size_t>(q)] = q * 10.5 + i;
        // Year y adds quarters 4y-3 to 4y onto the year entry, so organisation 0's year 1 is 10.5
        // + 21 + 31.5 + 42 = 105 and organisation 1's is 109. The += assumes the constructed year
        // entries start at 0.
        for (int y = 1; y <= kMaxYears; ++y)
            for (int q = 4 * y - 3; q <= 4 * y; ++q)
                org.FOverheadYears[static_cast<std::size_t>(y)] +=
                    org.FOverheadQuarters[static_cast<std::size_t>(q)];
        FillNames(org.FHead, "H" + std::to_string(i));
        org.FHead.FDegree = "Dr. Sc.";
        FillContact(org.FHead.FContact, 20 + i);
        FillAddress(org.FHead.FAddress, 20 + i);
        // The manager is dereferenced without being created here, so emplace_back(id) must leave
        // the organisation with a manager. Head and manager use different tags and contact numbers
        // (20s against 30s).
        FillNames(*org.FManager, "M" + std::to_string(i));
        org.FManager->FDegree = "PhD";
        FillContact(org.FManager->FContact, 30 + i);
        FillAddress(org.FManager->FAddress, 30 + i);
        // Organisation PP budgets use bases 100 and 200 and the general one uses 1000, so a budget
        // read into the wrong place shows different amounts.
        FillPPBudget(org.FPPBudget, 100.0 * (i + 1));
    }
    FillPPBudget(p.FPPGeneral.FBudget, 1000);
    // FillPPBudget leaves FID alone, so only the general budget gets an explicit ID;
    // ExpectSamePPBudget compares it for PP files.
    p.FPPGeneral.FBudget.FID = 3;
    p.FPPGeneral.FTotalDays = 1234.5;

    for (int i = 0; i < 2; ++i) {
        tStage& s = p.FStages.emplace_back(301 + i);
        // Stage 301 is the root, with parent and organisation -1; stage 302 is numbered "1.1"
        // under it and belongs to organisation 1002.
        s.FParentID = i == 0 ? -1 : 301;
        s.FNumber = i == 0 ? "1" : "1.1";
        s.FName = {"Stage " + std::to_string(i), "Етап", "Этап"};
        s.FOrganizationID = i == 0 ? -1 : 1002;
        s.FMilestones = {"Milestone", "Віха", "Веха"};
        s.FBeginQuarter = static_cast<std::uint8_t>(2 + i);
        s.FEndQuarter = 24;
        // Stage days are q * 3 + i, e.g. 3 and 4 in quarter 1 for the two stages.
        for (int q = 1; q <= kMaxQuarters; ++q)
            s.FDays[static_cast<std::size_t>(q)] = q * 3 + i;
    }

    for (int i = 0; i < 2; ++i) {
        tBank& b = p.FBanks.emplace_back(401 + i);
        b.FName = "Банк " + std::to_string(i);
        b.FShortName = "B" + std::to_string(i);
        b.FTransitAccount = "2600" + std::to_string(i);
        b.FMFOCode = "3000" + std::to_string(i);
        b.FZKPOCode = "1400" + std::to_string(i);
        FillAddress(b.FAddress, 40 + i);
        // Replaces FillAddress's 1 and 2 (n = 40, 41) with 6 and 7, still below the bound of 12
        // that LayoutWriter checks before looking up the bank country.
        b.FAddress.FCountry = 6 + i;
        FillContact(b.FContact, 40 + i);
    }

    // The managers are shared with their organisations, as in the program.
    for (auto& org : p.FOrganizations)
        p.FScientists.push_back(org.FManager);
    // Scientists 130140 and 130141 follow the two managers, so the list holds four, with the
    // managers at indices 0 and 1.
    for (int i = 0; i < 2; ++i) {
        auto s = std::make_shared<tScientist>(130140 + i);
        FillNames(*s, "S" + std::to_string(i));
        s->FOrganizationID = 1001 + i;
        s->FDegree = "Cand. Sc.";
        s->FBirthDate = {1970 + i, 2, 28};
        s->FDailyRate = 35.75 + i;
        s->FWeaponCode = i == 0 ? 12 : 3;
        s->FVCode = static_cast<std::uint8_t>(4 + i);
        s->FProjectCodes = {2, 5};
        s->FPassport.FNumber = "СН 1234" + std::to_string(i);
        s->FIntPassport.FNumber = "EP00" + std::to_string(i);
        s->FIntPassport.FIssuedBy = "8000";
        s->FIntPassport.FExpiresOn = {2031, 12, 31};
        s->FTaxID = "30000000" + std::to_string(i);
        s->FBankAccount = "2620" + std::to_string(i);
        s->FOtherProjects = true;
        s->FOtherProjectsText = "Other projects";
        s->FBankID = 401 + i;
        // Days per quarter are q + 0.5 and costs are days times the daily rate, with index 0
        // gathering both totals on top of its constructed value. Scientist 130140's quarter 1 is
        // 1.5 days costing 1.5 * 35.75 = 53.625.
        for (int q = 1; q <= kMaxQuarters; ++q) {
            const auto k = static_cast<std::size_t>(q);
            s->FDays[k] = q + 0.5;
            s->FCosts[k] = s->FDays[k] * s->FDailyRate;
            s->FDays[0] += s->FDays[k];
            s->FCosts[0] += s->FCosts[k];
        }
        p.FScientists.push_back(s);
    }
    // Index 0 is organisation 0's manager, the same object as FOrganizations[0].FManager, so the
    // new rate and bank ID appear through both. Its days and costs stay as constructed, since only
    // the two new scientists were filled.
    p.FScientists[0]->FDailyRate = 50;
    p.FScientists[0]->FBankID = 402;

    // IDs 601 to 605: two equipment items so both equipment types occur, then one item each of
    // materials, other direct costs and travel.
    int nextBudget = 601;
    for (BudgetTypes type : {BudgetTypes::btEquipment, BudgetTypes::btEquipment, BudgetTypes::btMaterials,
                             BudgetTypes::btOtherDirectCosts, BudgetTypes::btTravel}) {
        tBudget& b = p.FBudgets.emplace_back(nextBudget++);
        // Read after emplace_back, so the size is already 1 for the first item: organisations go
        // 1002, 1001, 1002, 1001, 1002.
        b.FOrganizationID = 1001 + static_cast<int>(p.FBudgets.size() % 2);
        b.FBudgetType = type;
        for (int q = 1; q <= kMaxQuarters; ++q) {
            const auto k = static_cast<std::size_t>(q);
            // Only quarters divisible by 3 hold an amount, 1000.25 * q, and a quantity of 2.
            // Quarter 3 holds 3000.75, so the loop below gives year 1 3000.75 and year 2 (quarter
            // 6) 6001.5.
            b.FQuarterAmounts[k] = q % 3 == 0 ? 1000.25 * q : 0;
            b.FQuarterQuantities[k] = q % 3 == 0 ? 2 : 0;
        }
        for (int y = 1; y <= kMaxYears; ++y)
            for (int q = 4 * y - 3; q <= 4 * y; ++q)
                b.FYearAmounts[static_cast<std::size_t>(y)] += b.FQuarterAmounts[static_cast<std::size_t>(q)];
        b.FUnitPrice = 1999.99;
        b.FDescription = "Описание позиции";
        b.FAnticipatedUse = "Use";
        b.FQuantity = 2;
        b.FUnit = "pcs";
        b.FVCode = 7;
        b.FPCode = 8;
        // The file stores only the code that matches an item's budget type (see LayoutWriter), so
        // the other codes are left at 0.
        b.FMaterialType = type == BudgetTypes::btMaterials ? 3 : 0;
        b.FOtherCostType = type == BudgetTypes::btOtherDirectCosts ? 4 : 0;
        b.FTravelType = type == BudgetTypes::btTravel ? 2 : 0;
        b.FTravelCountry = "Poland";
        b.FTravelCity = "Krakow";
        b.FTravelOrganization = "Conference";
        b.FPersons = 3;
    }
    p.FBudgets[0].FEquipmentType = EquipmentTypes::Capital; // last positive quarter 24: 24006
    p.FBudgets[1].FEquipmentType = EquipmentTypes::Leased;

    // A zero, a fractional and a whole amount; compared only for agreement kinds.
    p.FAgreementAmounts = {0, 150000.5, 25000};
    // Each language's document gets its own draw aspect, 1 + l, and its own package text, so
    // documents read back in the wrong order do not match.
    for (int l = 0; l < kLanguageCount; ++l) {
        p.FDescriptionDocs[static_cast<std::size_t>(l)].FDrawAspect = 1 + l;
        p.FDescriptionDocs[static_cast<std::size_t>(l)].FData =
            MakeCompoundWithPackage("docx " + std::to_string(l));
    }
    return p;
}

namespace {

// Checks ID, the three name slots and gender. Position is left to each caller because whether the
// file keeps it depends on the kind and the record.
void ExpectSamePerson(const tPerson& a, const tPerson& b) {
    EXPECT_EQ(a.FID, b.FID);
    EXPECT_EQ(a.FFirstName, b.FFirstName);
    EXPECT_EQ(a.FMiddleName, b.FMiddleName);
    EXPECT_EQ(a.FLastName, b.FLastName);
    EXPECT_EQ(a.FGender, b.FGender);
}

void ExpectSameTel(const tTel& a, const tTel& b) {
    EXPECT_EQ(a.FCountryCode, b.FCountryCode);
    EXPECT_EQ(a.FCityCode, b.FCityCode);
    EXPECT_EQ(a.FNumber, b.FNumber);
}

void ExpectSameContact(const tContact& a, const tContact& b) {
    ExpectSameTel(a.FPhone, b.FPhone);
    ExpectSameTel(a.FFax, b.FFax);
    EXPECT_EQ(a.FEmail, b.FEmail);
}

void ExpectSameAddress(const tAddress& a, const tAddress& b) {
    EXPECT_EQ(a.FZipCode, b.FZipCode);
    EXPECT_EQ(a.FCountry, b.FCountry);
    EXPECT_EQ(a.FProvince, b.FProvince);
    EXPECT_EQ(a.FCity, b.FCity);
    EXPECT_EQ(a.FStreet, b.FStreet);
    EXPECT_EQ(a.FReserved, b.FReserved);
}

// Doubles are compared exactly, so every amount must come back from its text form unchanged.
void ExpectSamePPBudget(const TPPBudget& a, const TPPBudget& b) {
    EXPECT_EQ(a.FID, b.FID);
    EXPECT_EQ(a.FPayments, b.FPayments);
    EXPECT_EQ(a.FEquipment, b.FEquipment);
    EXPECT_EQ(a.FMaterials, b.FMaterials);
    EXPECT_EQ(a.FOtherDirectCosts, b.FOtherDirectCosts);
    EXPECT_EQ(a.FTravel, b.FTravel);
    EXPECT_EQ(a.FOverheadAmount, b.FOverheadAmount);
    EXPECT_EQ(a.FEstimatedCosts, b.FEstimatedCosts);
    EXPECT_EQ(a.FFeeRate, b.FFeeRate);
    EXPECT_EQ(a.FTotalCost, b.FTotalCost);
    EXPECT_EQ(a.FSpare1, b.FSpare1);
    EXPECT_EQ(a.FSpare2, b.FSpare2);
    EXPECT_EQ(a.FPartnerText, b.FPartnerText);
    EXPECT_EQ(a.FCISText, b.FCISText);
    EXPECT_EQ(a.FOtherSourcesText, b.FOtherSourcesText);
}

} // namespace

void ExpectSameProposal(const tZOVAProject& expected, const tZOVAProject& actual) {
    // All kind flags come from expected: partner for PP and PA, agreement for CA and PA, pp for PP
    // alone, documents for FF and both agreement kinds.
    const ProposalStages kind = expected.FKind;
    const bool partner = kind == ProposalStages::PP || kind == ProposalStages::PA;
    const bool agreement = kind == ProposalStages::CA || kind == ProposalStages::PA;
    const bool pp = kind == ProposalStages::PP;
    const bool documents = kind == ProposalStages::FF || agreement;

    // The read version must be "2.0" whatever expected holds; expected.FVersion is never looked
    // at.
    EXPECT_EQ(actual.FVersion, "2.0");
    EXPECT_EQ(actual.FKind, kind);
    EXPECT_EQ(actual.FKindFamily, expected.FKindFamily);
    EXPECT_EQ(actual.FKindLevel, expected.FKindLevel);
    EXPECT_EQ(actual.FID, expected.FID);
    EXPECT_EQ(actual.FReserved, expected.FReserved);
    EXPECT_EQ(actual.FLastID, expected.FLastID);
    EXPECT_EQ(actual.FOverhead, expected.FOverhead);
    EXPECT_EQ(actual.FSFGeneral.FTotalBudget, expected.FSFGeneral.FTotalBudget);
    EXPECT_EQ(actual.FSFGeneral.FFWSCount, expected.FSFGeneral.FFWSCount);
    EXPECT_EQ(actual.FSFGeneral.FNonFWSCount, expected.FSFGeneral.FNonFWSCount);

    const TFFGeneral& ea = expected.FFFGeneral;
    const TFFGeneral& aa = actual.FFFGeneral;
    EXPECT_EQ(aa.FProjectNumber, ea.FProjectNumber);
    EXPECT_EQ(aa.FTitle, ea.FTitle);
    EXPECT_EQ(aa.FSummary, ea.FSummary);
    EXPECT_EQ(aa.FFacilities, ea.FFacilities);
    EXPECT_EQ(aa.FPrimaryArea, ea.FPrimaryArea);
    EXPECT_EQ(aa.FSecondaryAreas, ea.FSecondaryAreas);
    EXPECT_EQ(aa.FDuration, ea.FDuration);

    // ASSERT_EQ returns from this function on a size mismatch, so the loop never reads past the
    // end of actual, and every later section goes unchecked.
    ASSERT_EQ(actual.FCollaborators.size(), expected.FCollaborators.size());
    for (std::size_t i = 0; i < expected.FCollaborators.size(); ++i) {
        // SCOPED_TRACE adds the list and index to any failure reported inside the loop body.
        SCOPED_TRACE("collaborator " + std::to_string(i));
        const tCollaborator& e = expected.FCollaborators[i];
        const tCollaborator& a = actual.FCollaborators[i];
        ExpectSamePerson(e, a);
        // Position and partner type survive only in partner kinds; for the other kinds actual must
        // hold "" and 0.
        EXPECT_EQ(a.FPosition, partner ? e.FPosition : "");
        ExpectSameContact(e.FContact, a.FContact);
        ExpectSameAddress(e.FAddress, a.FAddress);
        EXPECT_EQ(a.FPartnerType, partner ? e.FPartnerType : 0);
        EXPECT_EQ(a.FCountry, e.FCountry);
        EXPECT_EQ(a.FOrganization, e.FOrganization);
    }

    ASSERT_EQ(actual.FOrganizations.size(), expected.FOrganizations.size());
    for (std::size_t i = 0; i < expected.FOrganizations.size(); ++i) {
        SCOPED_TRACE("organisation " + std::to_string(i));
        const tOrganization& e = expected.FOrganizations[i];
        const tOrganization& a = actual.FOrganizations[i];
        EXPECT_EQ(a.FID, e.FID);
        EXPECT_EQ(a.FIsLead, e.FIsLead);
        EXPECT_EQ(a.FFullName, e.FFullName);
        EXPECT_EQ(a.FShortName, e.FShortName);
        EXPECT_EQ(a.FJurisdictions, e.FJurisdictions);
        EXPECT_EQ(a.FWebAddress, e.FWebAddress);
        EXPECT_EQ(a.FZKPOCode, e.FZKPOCode);
        EXPECT_EQ(a.FOverhead, e.FOverhead);
        // Year and quarter entries are compared from index 1; entry 0 is not compared.
        for (int y = 1; y <= kMaxYears; ++y)
            EXPECT_EQ(a.FOverheadYears[static_cast<std::size_t>(y)],
                      e.FOverheadYears[static_cast<std::size_t>(y)]);
        for (int q = 1; q <= kMaxQuarters; ++q)
            EXPECT_EQ(a.FOverheadQuarters[static_cast<std::size_t>(q)],
                      e.FOverheadQuarters[static_cast<std::size_t>(q)]);
        using Managers = std::pair<const tManager*, const tManager*>;
        // A pair of pointers lets head and manager share one set of checks. Both FManager pointers
        // are dereferenced, so neither project may lack a manager.
        for (auto [em, am] : {Managers{&e.FHead, &a.FHead}, Managers{e.FManager.get(), a.FManager.get()}}) {
            ExpectSamePerson(*em, *am);
            EXPECT_EQ(am->FPosition, em->FPosition);
            EXPECT_EQ(am->FDegree, em->FDegree);
            EXPECT_EQ(am->FOrganizationID, em->FOrganizationID);
            ExpectSameContact(em->FContact, am->FContact);
            ExpectSameAddress(em->FAddress, am->FAddress);
        }
        if (pp)
            ExpectSamePPBudget(e.FPPBudget, a.FPPBudget);
    }

    ASSERT_EQ(actual.FStages.size(), expected.FStages.size());
    for (std::size_t i = 0; i < expected.FStages.size(); ++i) {
        SCOPED_TRACE("stage " + std::to_string(i));
        const tStage& e = expected.FStages[i];
        const tStage& a = actual.FStages[i];
        EXPECT_EQ(a.FID, e.FID);
        EXPECT_EQ(a.FParentID, e.FParentID);
        EXPECT_EQ(a.FNumber, e.FNumber);
        EXPECT_EQ(a.FName, e.FName);
        EXPECT_EQ(a.FOrganizationID, e.FOrganizationID);
        EXPECT_EQ(a.FMilestones, e.FMilestones);
        EXPECT_EQ(a.FBeginQuarter, e.FBeginQuarter);
        EXPECT_EQ(a.FEndQuarter, e.FEndQuarter);
        for (int q = 1; q <= kMaxQuarters; ++q)
            EXPECT_EQ(a.FDays[static_cast<std::size_t>(q)], e.FDays[static_cast<std::size_t>(q)]);
    }

    ASSERT_EQ(actual.FScientists.size(), expected.FScientists.size());
    for (std::size_t i = 0; i < expected.FScientists.size(); ++i) {
        SCOPED_TRACE("scientist " + std::to_string(i));
        const tScientist& e = *expected.FScientists[i];
        const tScientist& a = *actual.FScientists[i];
        ExpectSamePerson(e, a);
        EXPECT_EQ(a.FPosition, e.FPosition);
        EXPECT_EQ(a.FOrganizationID, e.FOrganizationID);
        EXPECT_EQ(a.FDegree, e.FDegree);
        EXPECT_EQ(a.FBirthDate, e.FBirthDate);
        EXPECT_EQ(a.FDailyRate, e.FDailyRate);
        EXPECT_EQ(a.FWeaponCode, e.FWeaponCode);
        // The V code survives only in partner kinds and the international passport only in
        // agreement kinds. Otherwise actual must hold 0, empty texts and EmptyDate.
        EXPECT_EQ(a.FVCode, partner ? e.FVCode : 0);
        EXPECT_EQ(a.FProjectCodes, e.FProjectCodes);
        EXPECT_EQ(a.FPassport.FNumber, e.FPassport.FNumber);
        EXPECT_EQ(a.FIntPassport.FNumber, agreement ? e.FIntPassport.FNumber : "");
        EXPECT_EQ(a.FIntPassport.FIssuedBy, agreement ? e.FIntPassport.FIssuedBy : "");
        EXPECT_EQ(a.FIntPassport.FExpiresOn, agreement ? e.FIntPassport.FExpiresOn : EmptyDate);
        EXPECT_EQ(a.FTaxID, e.FTaxID);
        EXPECT_EQ(a.FBankAccount, e.FBankAccount);
        EXPECT_EQ(a.FOtherProjects, e.FOtherProjects);
        EXPECT_EQ(a.FOtherProjectsText, e.FOtherProjectsText);
        EXPECT_EQ(a.FBankID, e.FBankID);
        // Days and costs are compared as whole arrays, so entry 0 with the totals must match as
        // well.
        EXPECT_EQ(a.FDays, e.FDays);
        EXPECT_EQ(a.FCosts, e.FCosts);
    }

    ASSERT_EQ(actual.FBudgets.size(), expected.FBudgets.size());
    for (std::size_t i = 0; i < expected.FBudgets.size(); ++i) {
        SCOPED_TRACE("budget item " + std::to_string(i));
        const tBudget& e = expected.FBudgets[i];
        const tBudget& a = actual.FBudgets[i];
        EXPECT_EQ(a.FID, e.FID);
        EXPECT_EQ(a.FOrganizationID, e.FOrganizationID);
        EXPECT_EQ(a.FBudgetType, e.FBudgetType);
        EXPECT_EQ(a.FEquipmentType, e.FEquipmentType);
        EXPECT_EQ(a.FMaterialType, e.FMaterialType);
        EXPECT_EQ(a.FOtherCostType, e.FOtherCostType);
        EXPECT_EQ(a.FTravelType, e.FTravelType);
        for (int y = 1; y <= kMaxYears; ++y)
            EXPECT_EQ(a.FYearAmounts[static_cast<std::size_t>(y)],
                      e.FYearAmounts[static_cast<std::size_t>(y)]);
        for (int q = 1; q <= kMaxQuarters; ++q) {
            EXPECT_EQ(a.FQuarterAmounts[static_cast<std::size_t>(q)],
                      e.FQuarterAmounts[static_cast<std::size_t>(q)]);
            EXPECT_EQ(a.FQuarterQuantities[static_cast<std::size_t>(q)],
                      e.FQuarterQuantities[static_cast<std::size_t>(q)]);
        }
        EXPECT_EQ(a.FUnitPrice, e.FUnitPrice);
        EXPECT_EQ(a.FDescription, e.FDescription);
        EXPECT_EQ(a.FAnticipatedUse, e.FAnticipatedUse);
        EXPECT_EQ(a.FQuantity, e.FQuantity);
        EXPECT_EQ(a.FUnit, e.FUnit);
        // V and P codes survive only in PA files; every other kind expects 0.
        EXPECT_EQ(a.FVCode, kind == ProposalStages::PA ? e.FVCode : 0);
        EXPECT_EQ(a.FPCode, kind == ProposalStages::PA ? e.FPCode : 0);
        EXPECT_EQ(a.FTravelCountry, e.FTravelCountry);
        EXPECT_EQ(a.FTravelCity, e.FTravelCity);
        EXPECT_EQ(a.FTravelOrganization, e.FTravelOrganization);
        EXPECT_EQ(a.FPersons, e.FPersons);
    }

    ASSERT_EQ(actual.FBanks.size(), expected.FBanks.size());
    for (std::size_t i = 0; i < expected.FBanks.size(); ++i) {
        SCOPED_TRACE("bank " + std::to_string(i));
        const tBank& e = expected.FBanks[i];
        const tBank& a = actual.FBanks[i];
        EXPECT_EQ(a.FID, e.FID);
        EXPECT_EQ(a.FName, e.FName);
        EXPECT_EQ(a.FShortName, e.FShortName);
        EXPECT_EQ(a.FTransitAccount, e.FTransitAccount);
        EXPECT_EQ(a.FMFOCode, e.FMFOCode);
        EXPECT_EQ(a.FZKPOCode, e.FZKPOCode);
        ExpectSameContact(e.FContact, a.FContact);
        ExpectSameAddress(e.FAddress, a.FAddress);
    }

    // Non-PP kinds keep only the fee rate of the general PP budget, which LayoutWriter writes for
    // every "2.0" file; the rest of that budget is not compared.
    if (pp) {
        ExpectSamePPBudget(expected.FPPGeneral.FBudget, actual.FPPGeneral.FBudget);
        EXPECT_EQ(actual.FPPGeneral.FTotalDays, expected.FPPGeneral.FTotalDays);
    } else {
        EXPECT_EQ(actual.FPPGeneral.FBudget.FFeeRate, expected.FPPGeneral.FBudget.FFeeRate);
    }
    // Kinds without agreement amounts must read back three zeros.
    const std::array<double, 3> noAmounts{};
    EXPECT_EQ(actual.FAgreementAmounts, agreement ? expected.FAgreementAmounts : noAmounts);
    // Only FF and agreement kinds carry documents; the others must keep draw aspect 1 and empty
    // data in every language slot.
    for (std::size_t l = 0; l < kLanguageCount; ++l) {
        EXPECT_EQ(actual.FDescriptionDocs[l].FDrawAspect,
                  documents ? expected.FDescriptionDocs[l].FDrawAspect : 1);
        EXPECT_EQ(actual.FDescriptionDocs[l].FData, documents ? expected.FDescriptionDocs[l].FData : "");
    }
}

} // namespace zova::fftest
