// Check: the walk over the proposal that raises the catalogue entries, in the program's fixed order.

#include "model/checks.h"
#include "model/code_lists.h"
#include "model/helpers.h"
#include "model/scientist_codes.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace zova {

namespace {

constexpr ProposalLanguages EN = ProposalLanguages::EN;
constexpr ProposalLanguages UA = ProposalLanguages::UA;
constexpr ProposalLanguages RU = ProposalLanguages::RU;

// Characters of an 8-bit text: the file stores them one byte each, here they are UTF-8.
std::size_t CharacterCount(std::string_view text) {
    // Counts every byte except UTF-8 continuation bytes (10xxxxxx), so each encoded character
    // counts once. Example: a four-letter Cyrillic word takes 8 bytes and counts 4.
    std::size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

// Index 0 is not read: quarters run from 1 to kMaxQuarters. The values are summed and the sum is
// compared with 0.
template <typename Values> bool QuartersEmpty(const Values& days) {
    double sum = 0;
    for (int q = 1; q <= kMaxQuarters; ++q)
        sum += days[static_cast<std::size_t>(q)];
    return sum == 0;
}

// Whether a stored code indexes its table. A code outside it (only a damaged file or hand-made JSON
// holds one) counts as none chosen, so the check that asks for a choice names the field.
template <std::size_t N> bool InTable(const std::array<std::string_view, N>& table, int code) {
    // Negative codes and codes at or past the table's size both fail, so a -1 meaning "none" is
    // treated the same way.
    return code >= 0 && static_cast<std::size_t>(code) < table.size();
}

// An empty name, or a default name from "New Bank1" to "New Bank10" (no space before the digit),
// counts as unnamed; "New Bank11" or "New Bank 1" does not.
bool IsUnnamedBank(const std::string& name) {
    if (name.empty())
        return true;
    for (int n = 1; n <= 10; ++n)
        if (name == "New Bank" + std::to_string(n))
            return true;
    return false;
}

// The error codes of one budget type, for a missing amount, a missing organisation, a missing
// description and a missing anticipated use.
struct BudgetCodes {
    int noCosts, noOrganization, noDescription, noAnticipatedUse;
};

BudgetCodes CodesFor(BudgetTypes type) {
    switch (type) {
    case BudgetTypes::btEquipment:
        return {98, 99, 100, 101};
    case BudgetTypes::btMaterials:
        return {104, 105, 106, 107};
    case BudgetTypes::btSubcontracts:
        return {116, 117, 118, 119};
    case BudgetTypes::btOtherDirectCosts:
        return {110, 111, 112, 113};
    case BudgetTypes::btTravel:
        // Travel reports its missing description under its own code (124) in CheckBudgetItem and
        // has no anticipated use, so the last two codes are 0 and go unused.
        return {122, 123, 0, 0};
    }
    // Reached only for a value outside the listed enumerators; noCosts 0 then makes
    // CheckBudgetItem skip the item.
    return {0, 0, 0, 0};
}

// Holds the proposal, the context that collects the codes, and the per-ID organisation counts. Run
// fixes the order in which codes are raised, and each Check step only calls Add.
class Checker {
public:
    Checker(const tZOVAProject& project, tContext& ctx) : p_(project), ctx_(ctx), kind_(project.FKind) {}

    void Run() {
        // Codes from an earlier run are cleared first, so the context afterwards holds only this
        // run's findings.
        ClearErrors(ctx_);
        // Must come before any check, because the UA and RU checks read needed_.
        needed_ = NeededTranslations(p_);
        if (kind_ == ProposalStages::SF)
            CheckShortFormFigures();
        CheckGeneral();
        CheckLeadOrganization();
        for (const auto& c : p_.FCollaborators)
            CheckCollaborator(c);
        // Raised after the collaborator loop, so with no collaborators this is the only
        // collaborator code.
        if (p_.FCollaborators.empty())
            Add(19);
        // A short form is judged only by its figures, general data, lead organisation and
        // collaborators.
        if (kind_ == ProposalStages::SF)
            return;
        // Stages are checked for FF, CA and PA only; PP skips them but still goes on to scientists
        // and budget.
        if (kind_ == ProposalStages::FF || kind_ == ProposalStages::CA || kind_ == ProposalStages::PA)
            CheckStages();
        if (CAorPA())
            for (const auto& bank : p_.FBanks)
                if (IsUnnamedBank(bank.FName))
                    Add(182);
        // Fills orgsPerID_ before CheckScientists and CheckBudget, which read it.
        CountOrganizations();
        CheckScientists();
        CheckBudget();
    }

private:
    const tZOVAProject& p_;
    tContext& ctx_;
    ProposalStages kind_;
    rTranslations needed_;
    // Organisations per FID: a scientist or item is checked once for each organisation it names.
    std::unordered_map<int, int> orgsPerID_;

    void Add(int code) { AddError(ctx_, code); }
    bool CAorPA() const { return kind_ == ProposalStages::CA || kind_ == ProposalStages::PA; }

    // FFWSCount is read at indices 1 to 4. Example: 2 FWS and 6 others give a share of 0.25 and
    // code 6; 4 and 6 give 0.4 and code 7; 5 and 5 give 0.5 and nothing.
    void CheckShortFormFigures() {
        const TSFGeneral& sf = p_.FSFGeneral;
        if (sf.FNonFWSCount == 0)
            Add(8);
        int fws = 0;
        for (int i = 1; i <= 4; ++i)
            fws += sf.FFWSCount[static_cast<std::size_t>(i)];
        const int total = fws + sf.FNonFWSCount;
        // Returning here avoids dividing by zero; since FNonFWSCount is then 0 as well, code 8 has
        // already been added next to 35.
        if (total == 0) {
            Add(35);
            return;
        }
        const double share = static_cast<double>(fws) / total;
        if (share < 0.3)
            Add(6);
        else if (share < 0.5)
            Add(7);
    }

    void CheckGeneral() {
        const TFFGeneral& g = p_.FFFGeneral;
        // The English title and summary are checked in every stage, with limits of 15 and 550
        // words.
        if (at(g.FTitle, EN).empty() || IsPlaceholder(g.FTitle, EN))
            Add(1);
        if (WordCount(at(g.FTitle, EN)) > 15)
            Add(2);
        if (at(g.FSummary, EN).empty() || IsPlaceholder(g.FSummary, EN))
            Add(3);
        if (WordCount(at(g.FSummary, EN)) > 550)
            Add(4);
        // Everything below applies only to full stages; PP also skips the project number and the
        // technology area checks.
        if (kind_ == ProposalStages::SF)
            return;
        const bool pp = kind_ == ProposalStages::PP;
        if (!pp && g.FProjectNumber.empty())
            Add(130);
        if (IsPlaceholder(g.FFacilities, EN))
            Add(135);
        // The UA and RU blocks run only when NeededTranslations asks for that language, and each
        // has codes of its own.
        if (needed_.UA) {
            if (IsPlaceholder(g.FTitle, UA))
                Add(132);
            if (IsPlaceholder(g.FSummary, UA))
                Add(134);
            if (WordCount(at(g.FTitle, UA)) > 15)
                Add(155);
            if (WordCount(at(g.FSummary, UA)) > 550)
                Add(153);
            if (IsPlaceholder(g.FFacilities, UA))
                Add(136);
        }
        if (needed_.RU) {
            if (WordCount(at(g.FTitle, RU)) > 15)
                Add(156);
            if (WordCount(at(g.FSummary, RU)) > 550)
                Add(154);
            if (IsPlaceholder(g.FTitle, RU))
                Add(131);
            if (IsPlaceholder(g.FFacilities, RU))
                Add(137);
            if (IsPlaceholder(g.FSummary, RU))
                Add(133);
        }
        if (!pp && !InTable(TechnologyAreas, g.FPrimaryArea))
            Add(138);
        // Passes as soon as any one secondary area is a valid table index.
        if (!pp && std::ranges::none_of(g.FSecondaryAreas, [](int a) { return InTable(TechnologyAreas, a); }))
            Add(40);
        if (g.FDuration <= 0)
            Add(41);
    }

    // When several organisations are flagged lead, the last one is checked. With no lead, a short
    // form falls back to the first organisation, while every other stage reports 76. With no
    // organisations at all a short form gets only 42.
    void CheckLeadOrganization() {
        if (p_.FOrganizations.empty())
            Add(42);
        const tOrganization* lead = nullptr;
        for (const auto& org : p_.FOrganizations)
            if (org.FIsLead)
                lead = &org;
        if (lead)
            CheckOrganization(*lead, kind_);
        else if (kind_ != ProposalStages::SF)
            Add(76);
        else if (!p_.FOrganizations.empty())
            CheckOrganization(p_.FOrganizations.front(), ProposalStages::SF);
    }

    // A short form checks only the names, the ZKPO code and the manager; every other stage also
    // checks the short names, the jurisdictions, the web address and the head. FManager is
    // dereferenced, so it must not be null.
    void CheckOrganization(const tOrganization& org, ProposalStages kind) {
        if (needed_.RU && at(org.FFullName, RU).empty())
            Add(175);
        if (needed_.UA && at(org.FFullName, UA).empty())
            Add(178);
        if (at(org.FFullName, EN).empty())
            Add(9);
        if (org.FZKPOCode.empty())
            Add(172);
        if (kind != ProposalStages::SF) {
            if (needed_.RU) {
                if (org.FJurisdictions[idx(RU)].empty())
                    Add(177);
                if (at(org.FShortName, RU).empty())
                    Add(176);
            }
            if (needed_.UA) {
                if (org.FJurisdictions[idx(UA)].empty())
                    Add(180);
                if (at(org.FShortName, UA).empty())
                    Add(179);
            }
            if (org.FJurisdictions[idx(EN)].empty())
                Add(38);
            if (at(org.FShortName, EN).empty())
                Add(36);
            if (org.FWebAddress.empty())
                Add(37);
            CheckManager(org.FHead, true, kind);
        }
        CheckManager(*org.FManager, false, kind);
    }

    // Head, manager of a full stage and manager of a short form each have their own name codes;
    // the manager of a short form has no degree check.
    void CheckManager(const tManager& m, bool head, ProposalStages kind) {
        const bool sf = kind == ProposalStages::SF;
        if (head) {
            if (m.FDegree.empty())
                Add(47);
            if (at(m.FFirstName, EN).empty())
                Add(49);
            if (at(m.FMiddleName, EN).empty())
                Add(50);
            if (at(m.FLastName, EN).empty())
                Add(51);
        } else if (!sf) {
            if (m.FDegree.empty())
                Add(62);
            if (at(m.FFirstName, EN).empty())
                Add(63);
            if (at(m.FMiddleName, EN).empty())
                Add(64);
            if (at(m.FLastName, EN).empty())
                Add(65);
        } else {
            if (at(m.FFirstName, EN).empty())
                Add(11);
            if (at(m.FMiddleName, EN).empty())
                Add(12);
            if (at(m.FLastName, EN).empty())
                Add(13);
        }

        // The head's contact codes are the manager's shifted by 39. Example: a missing email gives
        // 18 for a manager and 57 for a head, while an invalid email gives 143 for both.
        const int b = head ? 39 : 0;
        const tContact& contact = m.FContact;
        if (contact.FPhone.FCityCode.empty())
            Add(14 + b);
        if (contact.FPhone.FNumber.empty())
            Add(15 + b);
        if (contact.FFax.FCityCode.empty())
            Add(16 + b);
        if (contact.FFax.FNumber.empty())
            Add(17 + b);
        if (contact.FEmail.empty())
            Add(18 + b);
        else if (!IsValidEmail(contact.FEmail))
            Add(143);

        const tAddress& a = m.FAddress;
        if (!InTable(CountryNames, a.FCountry))
            Add(head ? 59 : 73);
        if (a.FCity.empty())
            Add(head ? 60 : 74);
        // Zip code and street are required for the head and for the manager of a full stage only;
        // a short form's manager needs just country and city.
        if (head) {
            if (a.FZipCode.empty())
                Add(58);
            if (a.FStreet.empty())
                Add(61);
        } else if (!sf) {
            if (a.FZipCode.empty())
                Add(72);
            if (a.FStreet.empty())
                Add(75);
        }
    }

    // Each collaborator raises its own codes, so two collaborators lacking a first name add code
    // 20 twice.
    void CheckCollaborator(const tCollaborator& c) {
        if (at(c.FFirstName, EN).empty())
            Add(20);
        if (at(c.FLastName, EN).empty())
            Add(21);
        const tTel& phone = c.FContact.FPhone;
        if (phone.FCountryCode.empty())
            Add(22);
        if (phone.FCityCode.empty())
            Add(23);
        if (phone.FNumber.empty())
            Add(24);
        const tTel& fax = c.FContact.FFax;
        if (fax.FCountryCode.empty())
            Add(25);
        if (fax.FCityCode.empty())
            Add(26);
        if (fax.FNumber.empty())
            Add(27);
        if (c.FContact.FEmail.empty())
            Add(28);
        else if (!IsValidEmail(c.FContact.FEmail))
            Add(164);
        if (c.FAddress.FProvince.empty())
            Add(30);
        if (c.FAddress.FCity.empty())
            Add(31);
        if (c.FAddress.FZipCode.empty())
            Add(29);
        if (c.FAddress.FStreet.empty())
            Add(32);
        if (c.FCountry.empty())
            Add(33);
        if (c.FOrganization.empty())
            Add(34);
    }

    void CheckStages() {
        if (p_.FStages.empty()) {
            Add(77);
            return;
        }
        std::unordered_set<int> orgIDs;
        for (const auto& org : p_.FOrganizations)
            orgIDs.insert(org.FID);
        // Collects every stage named as a parent by a substage, so each top-level stage can be
        // checked for having at least one substage (code 79).
        std::unordered_set<int> parents;
        for (const auto& s : p_.FStages)
            if (s.IsSubstage())
                parents.insert(s.FParentID);
        for (const auto& s : p_.FStages) {
            // A stage with no organisation (-1) does not count as unknown, so it still has its
            // days and quarters checked.
            const bool unknownOrganization = s.FOrganizationID != -1 && !orgIDs.contains(s.FOrganizationID);
            CheckStage(s, unknownOrganization);
            if (!s.IsSubstage() && !parents.contains(s.FID))
                Add(79);
        }
    }

    void CheckStage(const tStage& s, bool unknownOrganization) {
        if (at(s.FName, EN).empty())
            Add(78);
        if (!s.IsSubstage() && at(s.FMilestones, EN).empty())
            Add(80);
        // Milestones belong to top-level stages; the organisation, days and quarter order belong
        // to substages only.
        if (!s.IsSubstage())
            return;
        if (s.FOrganizationID == -1)
            Add(83);
        // A substage of an organisation that no longer exists is not judged by its days.
        if (!unknownOrganization) {
            if (QuartersEmpty(s.FDays))
                Add(84);
            if (s.FEndQuarter < s.FBeginQuarter)
                Add(85);
        }
    }

    // Counts how many organisations share each FID, so a duplicated ID counts 2.
    void CountOrganizations() {
        orgsPerID_.reserve(p_.FOrganizations.size());
        for (const auto& org : p_.FOrganizations)
            ++orgsPerID_[org.FID];
    }

    int OrganizationsWithID(int id) const {
        auto it = orgsPerID_.find(id);
        return it == orgsPerID_.end() ? 0 : it->second;
    }

    void CheckScientists() {
        if (p_.FScientists.empty()) {
            Add(86);
            return;
        }
        for (const auto& s : p_.FScientists) {
            // Checks each scientist once per organisation with its ID: twice when two share it,
            // and not at all when none has it, including ID -1.
            for (int n = OrganizationsWithID(s->FOrganizationID); n > 0; --n)
                CheckScientist(*s);
        }
    }

    void CheckScientist(const tScientist& s) {
        if (at(s.FFirstName, EN).empty())
            Add(87);
        if (at(s.FMiddleName, EN).empty())
            Add(88);
        if (at(s.FLastName, EN).empty())
            Add(89);
        if (needed_.UA) {
            if (at(s.FFirstName, UA).empty())
                Add(165);
            if (at(s.FMiddleName, UA).empty())
                Add(166);
            if (at(s.FLastName, UA).empty())
                Add(167);
        }
        if (needed_.RU) {
            if (at(s.FFirstName, RU).empty())
                Add(168);
            if (at(s.FMiddleName, RU).empty())
                Add(169);
            if (at(s.FLastName, RU).empty())
                Add(170);
        }
        if (s.FGender == kNoGender)
            Add(90);
        if (s.FOrganizationID == -1)
            Add(91);
        if (s.FBirthDate == EmptyDate)
            Add(92);
        // Written as !(x > 0) so that zero, negative and NaN rates all raise 93.
        if (!(s.FDailyRate > 0))
            Add(93);
        // WeaponCodeToIndex returning 0 is taken as no weapon code chosen.
        if (WeaponCodeToIndex(s.FWeaponCode) == 0)
            Add(94);
        if (std::ranges::none_of(s.FProjectCodes, [](int c) { return InTable(ProjectCodeTexts, c); }))
            Add(95);
        if (CAorPA()) {
            if (s.FPosition.empty())
                Add(171);
            if (s.FPassport.FNumber.empty())
                Add(160);
            // Counts characters, not bytes, so a six-letter Cyrillic tax ID passes the same way a
            // Latin one does.
            if (CharacterCount(s.FTaxID) < 6)
                Add(157);
            if (s.FBankID == -1)
                Add(181);
        }
        if (QuartersEmpty(s.FDays))
            Add(96);
    }

    void CheckBudget() {
        // Preliminary proposals are judged by each organisation's PP budget totals, and the item
        // list is never read.
        if (kind_ == ProposalStages::PP) {
            for (const auto& org : p_.FOrganizations) {
                if (org.FPPBudget.FPayments == 0)
                    Add(146);
                if (org.FPPBudget.FEstimatedCosts == 0)
                    Add(145);
            }
            return;
        }
        // As with scientists, an item is checked once for each organisation carrying its ID, so an
        // item with an unknown or negative ID raises nothing.
        for (const auto& item : p_.FBudgets)
            for (int n = OrganizationsWithID(item.FOrganizationID); n > 0; --n)
                CheckBudgetItem(item);
    }

    void CheckBudgetItem(const tBudget& item) {
        double amount = 0;
        // Full forms hold amounts by year (1 to kMaxYears), every later stage by quarter (1 to
        // kMaxQuarters); only the set matching the stage is summed.
        if (kind_ == ProposalStages::FF) {
            for (int y = 1; y <= kMaxYears; ++y)
                amount += item.FYearAmounts[static_cast<std::size_t>(y)];
        } else {
            for (int q = 1; q <= kMaxQuarters; ++q)
                amount += item.FQuarterAmounts[static_cast<std::size_t>(q)];
        }
        const BudgetCodes codes = CodesFor(item.FBudgetType);
        if (codes.noCosts == 0)
            return; // a type the program does not know
        if (amount == 0)
            Add(codes.noCosts);
        if (item.FOrganizationID < 0)
            Add(codes.noOrganization);
        // Material and other-cost types treat 0 as none chosen, on top of the table range check.
        if (item.FBudgetType == BudgetTypes::btMaterials &&
            (item.FMaterialType == 0 || !InTable(MaterialTypeTexts, item.FMaterialType)))
            Add(173);
        if (item.FBudgetType == BudgetTypes::btOtherDirectCosts &&
            (item.FOtherCostType == 0 || !InTable(OtherCostTypeTexts, item.FOtherCostType)))
            Add(174);
        // Non-travel items end here with description and anticipated use; travel goes on to its
        // own fields and codes.
        if (item.FBudgetType != BudgetTypes::btTravel) {
            if (item.FDescription.empty())
                Add(codes.noDescription);
            if (item.FAnticipatedUse.empty())
                Add(codes.noAnticipatedUse);
            return;
        }
        if (item.FTravelCountry.empty())
            Add(126);
        if (item.FTravelCity.empty())
            Add(127);
        if (item.FTravelOrganization.empty())
            Add(123);
        // Any count below one, zero or negative, raises 129.
        if (item.FPersons < 1)
            Add(129);
        if (item.FTravelType == 0 || !InTable(TravelTypeTexts, item.FTravelType))
            Add(125);
        if (item.FDescription.empty())
            Add(124);
    }
};

} // namespace

// A new Checker per call, so no organisation counts carry over between runs.
void Check(const tZOVAProject& project, tContext& ctx) {
    Checker(project, ctx).Run();
}

} // namespace zova
