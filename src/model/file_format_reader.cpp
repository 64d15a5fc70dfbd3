// The reader of proposal files of versions "1.3" to "2.0", with the conversions and repairs that
// bring older content up to date.

#include "model/cp1251.h"
#include "model/figure_bound.h"
#include "model/file_format.h"
#include "model/file_format_repairs.h"
#include "model/helpers.h"
#include "model/numbers.h"
#include "model/record_stream.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace zova {

namespace {

constexpr std::uint32_t kDocumentSignature = 0x434F4442; // "BDOC"
// Old files with more equipment units to split than this are taken as damaged rather than grown
// without bound.
constexpr long long kMaxSplitUnits = 10000;

// The fewest records an element of each list takes in any version, for reservations the rest of
// the file can back. Every record takes at least its 4-byte length word.
constexpr std::size_t kMinRecordBytes = 4;
constexpr std::size_t kMinCollaboratorRecords = 26;
constexpr std::size_t kMinOrganizationRecords = 67;
constexpr std::size_t kMinStageRecords = 24;
constexpr std::size_t kMinScientistRecords = 46;
constexpr std::size_t kMinBudgetRecords = 15;
constexpr std::size_t kMinBankRecords = 19;

bool IsPartnerKind(ProposalStages k) {
    return k == ProposalStages::PP || k == ProposalStages::PA;
}
bool IsAgreementKind(ProposalStages k) {
    return k == ProposalStages::CA || k == ProposalStages::PA;
}

std::string Quoted(std::string_view cp) {
    constexpr std::size_t kShown = 40;
    std::string out = "\"";
    AppendUtf8FromCp1251(out, cp.substr(0, kShown));
    if (cp.size() > kShown)
        out += "...";
    out += '"';
    return out;
}

class ProposalReader {
public:
    ProposalReader(std::string_view bytes, std::string_view key, tZOVAProject& p) : r_(bytes, key), p_(p) {}

    void Read() {
        p_.FVersion = r_.Text();
        const std::string& v = p_.FVersion;
        atLeast14_ = VersionIn(v, 1);
        atLeast15_ = VersionIn(v, 2);
        atLeast16_ = VersionIn(v, 3);
        atLeast17_ = VersionIn(v, 4);
        atLeast18_ = VersionIn(v, 5);
        atLeast19_ = VersionIn(v, 6);
        is20_ = VersionIn(v, 7);
        ReadKind();
        r_.TextInto(p_.FReserved);
        r_.Next(); // completeness mark
        p_.FID = Int("FID");
        ReadShortForm();

        const int collaborators = Count("FCollaborators");
        p_.FCollaborators.clear();
        Reserve(p_.FCollaborators, collaborators, kMinCollaboratorRecords);
        for (int i = 0; i < collaborators; ++i)
            ReadCollaborator(p_.FCollaborators.emplace_back());

        p_.FLastID = Int("FLastID");
        ReadFullFormGeneral();

        const int organizations = Count("FOrganizations");
        p_.FOrganizations.clear();
        Reserve(p_.FOrganizations, organizations, kMinOrganizationRecords);
        for (int i = 0; i < organizations; ++i)
            ReadOrganization();
        if (p_.FOrganizations.size() == 1)
            p_.FOrganizations.front().FIsLead = true;

        const int stages = Count("FStages");
        p_.FStages.clear();
        Reserve(p_.FStages, stages, kMinStageRecords);
        for (int i = 0; i < stages; ++i)
            ReadStage(p_.FStages.emplace_back());

        const int scientists = Count("FScientists");
        p_.FScientists.clear();
        Reserve(p_.FScientists, scientists, kMinScientistRecords);
        scientistBanks_.reserve(p_.FScientists.capacity());
        for (int i = 0; i < scientists; ++i) {
            tScientist& s = *p_.FScientists.emplace_back(std::make_shared<tScientist>());
            ReadScientist(s);
            scientistBanks_.push_back(s.FBankID);
        }

        if (atLeast16_)
            if (auto overhead = NumberIfValid("FOverhead"))
                p_.FOverhead = *overhead;

        const int budgets = Count("FBudgets");
        p_.FBudgets.clear();
        Reserve(p_.FBudgets, budgets, kMinBudgetRecords);
        for (int i = 0; i < budgets; ++i) {
            tBudget& item = p_.FBudgets.emplace_back();
            ReadBudget(item);
            // Items the repairs below would remove and that take part in none of them go at once,
            // which spares moving every later item.
            if (item.FBudgetType != BudgetTypes::btEquipment &&
                (item.FBudgetType == BudgetTypes::btSubcontracts || item.FQuantity <= 0)) {
                if (item.FBudgetType == BudgetTypes::btSubcontracts && item.FQuantity > 0)
                    p_.FSubcontractsDropped = true;
                p_.FBudgets.pop_back();
            } else {
                budgetsToDrop_ = budgetsToDrop_ || item.FQuantity <= 0;
                if (item.FBudgetType == BudgetTypes::btEquipment && atLeast18_)
                    equipment_.push_back({p_.FBudgets.size() - 1, item.FID});
            }
        }
        RepairBudgetsAndScientists();

        if (agreement_ || atLeast14_) {
            const int banks = Count("FBanks");
            p_.FBanks.clear();
            Reserve(p_.FBanks, banks, kMinBankRecords);
            for (int i = 0; i < banks; ++i)
                ReadBank(p_.FBanks.emplace_back());
        }
        file_repairs::ClearUnknownBanks(p_, scientistBanks_);

        if (p_.FKind == ProposalStages::PP) {
            ReadPPBudget(p_.FPPGeneral.FBudget);
            p_.FPPGeneral.FTotalDays = Number("FTotalDays");
        }
        if (is20_)
            p_.FPPGeneral.FBudget.FFeeRate = Number("FFeeRate");
        // Older agreement files end here, or go straight on to their documents.
        if (agreement_ && r_.HasRecordOtherThan(kDocumentSignature))
            for (double& amount : p_.FAgreementAmounts)
                amount = Number("FAgreementAmounts");
        ReadDocuments();
        if (!documentsLost_ && !r_.AtEnd())
            warnings_.push_back(std::to_string(r_.Remaining()) +
                                " bytes after the last record were ignored (at byte " +
                                std::to_string(r_.Offset()) + ")");
    }

    std::vector<std::string> TakeWarnings() { return std::move(warnings_); }

private:
    // ---- conversions ------------------------------------------------------------------------------

    [[noreturn]] void Bad(const char* field, std::string_view text, const std::string& what) {
        r_.Fail(ReadErrorKind::BadValue, std::string(field) + ": " + Quoted(text) + " " + what +
                                             " (version " + Quoted(p_.FVersion) + ")");
    }

    int Int(const char* field) {
        std::string_view t = r_.Next();
        auto v = ParseInteger(t);
        if (!v)
            Bad(field, t, "is not a whole number");
        return *v;
    }

    int IntOrZero() { return ParseInteger(r_.Next()).value_or(0); }

    // Byte fields hold 0..255; a number outside that is as unreadable as no number at all.
    std::uint8_t Byte(const char* field, int max = 255) {
        std::string_view t = r_.Next();
        auto v = ParseInteger(t);
        if (!v)
            Bad(field, t, "is not a whole number");
        if (*v < 0 || *v > max)
            Bad(field, t, max == 255 ? "is outside 0..255" : "names no such member");
        return static_cast<std::uint8_t>(*v);
    }

    double Number(const char* field, bool bounded = true) {
        std::string_view t = r_.Next();
        auto v = ParseRecordNumber(t);
        if (!v)
            Bad(field, t, "is not a number");
        return bounded ? Bounded(field, t, *v) : *v;
    }

    // A figure beyond the bound was not written by us and would spoil every sum it enters.
    double Bounded(const char* field, std::string_view t, double v) {
        if (!WithinFigureBound(v))
            Bad(field, t,
                "is beyond the largest figure a proposal holds (" + std::string(kMaxFigureText) + ")");
        return v;
    }

    // Nothing for a text that is not a number (the caller's fallback applies); a number beyond the
    // bound is refused like any other bad value.
    std::optional<double> NumberIfValid(const char* field) {
        std::string_view t = r_.Next();
        auto v = ParseRecordNumber(t);
        if (v)
            Bounded(field, t, *v);
        return v;
    }

    // Quarter amounts of budget items: a decimal comma is accepted on a second try.
    double NumberWithComma(const char* field) {
        std::string_view t = r_.Next();
        if (auto v = ParseRecordNumber(t))
            return Bounded(field, t, *v);
        if (auto v = ParseWithDecimalComma(t))
            return Bounded(field, t, *v);
        Bad(field, t, "is not a number");
    }

    // The number with its first comma read as the decimal point; nothing when there is no comma.
    static std::optional<double> ParseWithDecimalComma(std::string_view t) {
        std::string retry(t);
        auto comma = retry.find(',');
        if (comma == std::string::npos)
            return std::nullopt;
        retry[comma] = '.';
        return ParseNumber(retry);
    }

    // Scientists' figures fall back on their first 10 characters, with a decimal comma accepted.
    // The whole text is tried first: cutting "1.5E-7" or "5.55111512312578E-17" short would turn
    // a value this writer wrote into another one. (The format's other retry, the first dot as a
    // comma, can never help with "." as the only separator.)
    double LeadingNumber(const char* field, bool emptyIsZero) {
        std::string_view full = r_.Next();
        if (auto v = ParseRecordNumber(full))
            return Bounded(field, full, *v);
        std::string_view t = full.substr(0, 10);
        if (t.empty() && emptyIsZero)
            return 0;
        if (auto v = ParseNumber(t))
            return Bounded(field, full, *v);
        if (auto v = ParseWithDecimalComma(t))
            return Bounded(field, full, *v);
        Bad(field, full, "is not a number");
    }

    Date DateField(const char* field) {
        std::string_view t = r_.Next();
        Date d;
        if (!ParseDate(t, d))
            Bad(field, t, "is not a dd.mm.yyyy date");
        return d;
    }

    bool Flag(const char* field) {
        std::string_view t = r_.Next();
        if (t == "1")
            return true;
        if (t == "0")
            return false;
        Bad(field, t, "is neither 1 nor 0");
    }

    bool TrueFalse(const char* field) {
        std::string_view t = r_.Next();
        if (t.size() == 4 && (t[0] | 0x20) == 't' && (t[1] | 0x20) == 'r' && (t[2] | 0x20) == 'u' &&
            (t[3] | 0x20) == 'e')
            return true;
        if (t.size() == 5 && (t[0] | 0x20) == 'f' && (t[1] | 0x20) == 'a' && (t[2] | 0x20) == 'l' &&
            (t[3] | 0x20) == 's' && (t[4] | 0x20) == 'e')
            return false;
        Bad(field, t, "is neither True nor False");
    }

    // A list's "last index" record as an element count. Reservations for it are capped by what the
    // rest of the file can hold, so a huge count runs into the end of the file instead.
    int Count(const char* field) {
        std::string_view t = r_.Next();
        auto v = ParseInteger(t);
        if (!v || *v < -1 || *v == std::numeric_limits<std::int32_t>::max())
            Bad(field, t, "is not a list's last index");
        return *v + 1;
    }

    // Room for `count` elements, but never more than the rest of the file can hold: a damaged count
    // still runs into the end of the file, not into an allocation. Growing by doubling instead
    // would move every large element several times over.
    template <class T> void Reserve(std::vector<T>& list, int count, std::size_t minRecords) {
        const std::size_t fits = r_.Remaining() / (minRecords * kMinRecordBytes);
        list.reserve(std::min(static_cast<std::size_t>(count), fits));
    }

    // ---- parts ------------------------------------------------------------------------------------

    void ReadKind() {
        std::string_view t = r_.Next();
        ProposalStages k{};
        if (!ParseKind(t, k))
            r_.Fail(ReadErrorKind::BadValue, "kind " + Quoted(t) + " names no kind");
        SetKind(p_, k);
        agreement_ = IsAgreementKind(k);
        partner_ = IsPartnerKind(k);
        // Counts follow the layout, not the duration: the open command sets them from it later.
        quarters_ = atLeast16_ ? kMaxQuarters : 12;
        years_ = atLeast16_ ? kMaxYears : 3;
    }

    void ReadShortForm() {
        TSFGeneral& sf = p_.FSFGeneral;
        sf.FTotalBudget = Int("FTotalBudget");
        for (int i = 1; i <= 4; ++i)
            sf.FFWSCount[static_cast<std::size_t>(i)] = Byte("FFWSCount");
        sf.FNonFWSCount = Byte("FNonFWSCount");
    }

    void ReadNames(tPerson& person) {
        for (std::size_t l = 0; l < kLanguageCount; ++l) {
            r_.TextInto(person.FFirstName[l]);
            r_.TextInto(person.FMiddleName[l]);
            r_.TextInto(person.FLastName[l]);
        }
    }

    void ReadTel(tTel& t) {
        r_.TextInto(t.FCountryCode);
        r_.TextInto(t.FCityCode);
        r_.TextInto(t.FNumber);
    }

    void ReadContact(tContact& c) {
        ReadTel(c.FPhone);
        ReadTel(c.FFax);
        r_.TextInto(c.FEmail);
    }

    void ReadAddress(tAddress& a) {
        r_.TextInto(a.FZipCode);
        a.FCountry = IntOrZero();
        r_.TextInto(a.FProvince);
        r_.TextInto(a.FCity);
        r_.TextInto(a.FStreet);
        r_.TextInto(a.FReserved);
    }

    void ReadCollaborator(tCollaborator& c) {
        c.FID = Int("collaborator FID");
        ReadNames(c);
        r_.TextInto(c.FGender);
        if (is20_ && partner_)
            r_.TextInto(c.FPosition);
        ReadContact(c.FContact);
        ReadAddress(c.FAddress);
        if (partner_)
            c.FPartnerType = Byte("FPartnerType");
        r_.TextInto(c.FCountry);
        r_.TextInto(c.FOrganization);
    }

    void ReadFullFormGeneral() {
        TFFGeneral& ff = p_.FFFGeneral;
        // Read like every short text: line breaks become blanks, then at most 10 characters stay.
        r_.TextInto(ff.FProjectNumber);
        ff.FProjectNumber.resize(FirstCharacters(ff.FProjectNumber, 10).size());
        // Titles, summaries and facilities keep their line breaks, as LF.
        for (auto& t : ff.FTitle)
            r_.TextInto(t, false);
        for (auto& t : ff.FSummary)
            r_.TextInto(t, false);
        for (auto& t : ff.FFacilities)
            r_.TextInto(t, false);
        ff.FPrimaryArea = Int("FPrimaryArea");
        if (!atLeast19_)
            ff.FPrimaryArea = file_repairs::MapOldArea(ff.FPrimaryArea);
        const int areas = Count("FSecondaryAreas");
        ff.FSecondaryAreas.clear();
        for (int i = 0; i < areas; ++i) {
            int area = Int("FSecondaryAreas");
            if (!atLeast19_) {
                area = file_repairs::MapOldArea(area);
                if (area == -1)
                    continue;
            }
            ff.FSecondaryAreas.push_back(area);
        }
        ff.FDuration = Int("FDuration");
    }

    void ReadManager(tManager& m) {
        m.FID = Int("manager FID");
        ReadNames(m);
        r_.TextInto(m.FGender);
        r_.TextInto(m.FDegree);
        r_.TextInto(m.FPosition);
        ReadContact(m.FContact);
        ReadAddress(m.FAddress);
    }

    void ReadPPBudget(TPPBudget& b) {
        b.FID = Int("five-pages budget FID");
        for (double* v :
             {&b.FPayments, &b.FEquipment, &b.FMaterials, &b.FOtherDirectCosts, &b.FTravel,
              &b.FOverheadAmount, &b.FEstimatedCosts, &b.FFeeRate, &b.FTotalCost, &b.FSpare1, &b.FSpare2})
            *v = Number("five-pages budget");
        r_.TextInto(b.FPartnerText);
        r_.TextInto(b.FCISText);
        r_.TextInto(b.FOtherSourcesText);
    }

    void ReadOrganization() {
        // Constructed with the identifier read so that head, manager and budget follow it; the
        // head's and manager's own records then set theirs.
        const int id = Int("organization FID");
        tOrganization& org = p_.FOrganizations.emplace_back(id);
        for (std::size_t l = 0; l < kLanguageCount; ++l) {
            r_.TextInto(org.FFullName[l]);
            r_.TextInto(org.FShortName[l]);
            const int lines = Count("FJurisdictions");
            for (int i = 0; i < lines; ++i)
                r_.TextInto(org.FJurisdictions[l].emplace_back());
        }
        r_.TextInto(org.FWebAddress);
        org.FIsLead = Flag("FIsLead");
        if (atLeast18_)
            r_.TextInto(org.FZKPOCode);
        if (atLeast16_)
            if (auto rate = NumberIfValid("FOverhead"))
                org.FOverhead = *rate;
        for (int y = 1; y <= years_; ++y)
            org.FOverheadYears[static_cast<std::size_t>(y)] = Number("FOverheadYears");
        if (agreement_ || atLeast14_) {
            for (int q = 1; q <= quarters_; ++q)
                org.FOverheadQuarters[static_cast<std::size_t>(q)] =
                    NumberIfValid("FOverheadQuarters").value_or(0);
            for (int y = 1; y <= years_; ++y)
                org.FOverheadYears[static_cast<std::size_t>(y)] =
                    YearOf(org.FOverheadQuarters, y, "FOverheadQuarters");
        }
        ReadManager(org.FHead);
        ReadManager(*org.FManager);
        if (p_.FKind == ProposalStages::PP)
            ReadPPBudget(org.FPPBudget);
    }

    // The year's sum is stored too, so it must be a figure the writer can write.
    double YearOf(const QuarterValues& quarters, int year, const char* field) {
        double sum = 0;
        for (int q = 4 * year - 3; q <= 4 * year; ++q)
            sum += quarters[static_cast<std::size_t>(q)];
        if (!WithinFigureBound(sum))
            r_.Fail(ReadErrorKind::BadValue, std::string(field) + ": the quarters of year " +
                                                 std::to_string(year) + " sum to " + FormatNumber(sum) +
                                                 ", beyond the largest figure a proposal holds (" +
                                                 std::string(kMaxFigureText) + ")");
        return sum;
    }

    std::uint8_t QuarterNumber(const char* field) {
        std::string_view t = r_.Next();
        auto v = ParseInteger(t);
        if (!v)
            Bad(field, t, "is not a whole number");
        return *v >= 1 && *v <= quarters_ ? static_cast<std::uint8_t>(*v) : 1;
    }

    void ReadStage(tStage& s) {
        s.FID = Int("stage FID");
        s.FParentID = Int("FParentID");
        r_.TextInto(s.FNumber);
        for (auto& t : s.FName)
            r_.TextInto(t);
        s.FOrganizationID = Int("stage FOrganizationID");
        for (auto& t : s.FMilestones)
            r_.TextInto(t);
        s.FBeginQuarter = QuarterNumber("FBeginQuarter");
        s.FEndQuarter = QuarterNumber("FEndQuarter");
        for (int q = 1; q <= quarters_; ++q)
            s.FDays[static_cast<std::size_t>(q)] = IntOrZero();
    }

    void ReadScientist(tScientist& s) {
        s.FID = Int("scientist FID");
        ReadNames(s);
        r_.TextInto(s.FGender);
        if (atLeast17_)
            r_.TextInto(s.FPosition);
        s.FOrganizationID = IntOrZero();
        r_.TextInto(s.FDegree);
        TrimBlanks(s.FDegree);
        s.FBirthDate = DateField("FBirthDate");
        s.FDailyRate = LeadingNumber("FDailyRate", true);
        s.FWeaponCode = Int("FWeaponCode");
        const int codes = Count("FProjectCodes");
        s.FProjectCodes.clear();
        for (int i = 0; i < codes; ++i)
            s.FProjectCodes.push_back(Int("FProjectCodes"));
        r_.TextInto(s.FPassport.FNumber);
        if (agreement_) {
            r_.TextInto(s.FIntPassport.FNumber);
            r_.TextInto(s.FIntPassport.FIssuedBy);
            s.FIntPassport.FExpiresOn = DateField("FExpiresOn");
        }
        r_.TextInto(s.FTaxID);
        r_.TextInto(s.FBankAccount);
        s.FOtherProjects = TrueFalse("FOtherProjects");
        if (partner_)
            s.FVCode = Byte("FVCode");
        r_.TextInto(s.FOtherProjectsText);
        if (agreement_ || atLeast14_)
            s.FBankID = Int("FBankID");
        ReadQuarterFigures(s.FDays, "FDays");
        ReadQuarterFigures(s.FCosts, "FCosts");
    }

    void ReadQuarterFigures(QuarterValues& values, const char* field) {
        values[0] = 0;
        for (int q = 1; q <= quarters_; ++q) {
            values[static_cast<std::size_t>(q)] = LeadingNumber(field, false);
            values[0] += values[static_cast<std::size_t>(q)];
        }
    }

    static void TrimBlanks(std::string& s) {
        auto blank = [](char c) {
            return c == ' ' || c == '\t';
        };
        std::size_t end = s.size();
        while (end > 0 && blank(s[end - 1]))
            --end;
        std::size_t begin = 0;
        while (begin < end && blank(s[begin]))
            ++begin;
        s.erase(end);
        s.erase(0, begin);
    }

    void ReadBudget(tBudget& b) {
        b.FID = Int("budget FID");
        b.FOrganizationID = Int("budget FOrganizationID");
        b.FBudgetType = static_cast<BudgetTypes>(Byte("FBudgetType", 4));
        for (int y = 1; y <= years_; ++y)
            b.FYearAmounts[static_cast<std::size_t>(y)] = NumberIfValid("FYearAmounts").value_or(0);
        if (agreement_ || atLeast14_) {
            for (int q = 1; q <= quarters_; ++q)
                b.FQuarterAmounts[static_cast<std::size_t>(q)] = NumberWithComma("FQuarterAmounts");
            for (int y = 1; y <= years_; ++y)
                b.FYearAmounts[static_cast<std::size_t>(y)] = YearOf(b.FQuarterAmounts, y, "FQuarterAmounts");
        } else {
            b.FQuarterAmounts[0] = 0;
            for (int y = 1; y <= years_; ++y) {
                b.FQuarterAmounts[static_cast<std::size_t>(4 * y - 3)] =
                    b.FYearAmounts[static_cast<std::size_t>(y)];
                b.FQuarterAmounts[0] += b.FYearAmounts[static_cast<std::size_t>(y)];
            }
        }
        if (atLeast15_) {
            b.FUnitPrice = Number("FUnitPrice");
            for (int q = 1; q <= quarters_; ++q)
                b.FQuarterQuantities[static_cast<std::size_t>(q)] = Number("FQuarterQuantities");
        }
        if (p_.FKind == ProposalStages::PA) {
            b.FVCode = Byte("budget FVCode");
            b.FPCode = Byte("FPCode");
        }
        r_.TextInto(b.FDescription);
        r_.TextInto(b.FAnticipatedUse);
        b.FQuantity = NumberIfValid("FQuantity").value_or(1.0);
        r_.TextInto(b.FUnit);
        switch (b.FBudgetType) {
        case BudgetTypes::btEquipment:
            b.FEquipmentType = static_cast<EquipmentTypes>(Byte("FEquipmentType", 2));
            break;
        case BudgetTypes::btMaterials:
            b.FMaterialType = Byte("FMaterialType");
            break;
        case BudgetTypes::btOtherDirectCosts:
            b.FOtherCostType = Byte("FOtherCostType");
            break;
        case BudgetTypes::btSubcontracts:
        case BudgetTypes::btTravel:
            b.FTravelType = Byte("FTravelType");
            break;
        }
        r_.TextInto(b.FTravelCountry);
        r_.TextInto(b.FTravelCity);
        r_.TextInto(b.FTravelOrganization);
        // A whole count, clamped to 32 bits: no bound needed.
        b.FPersons = RoundToInt(Number("FPersons", false));
        if (b.FBudgetType == BudgetTypes::btEquipment && b.FEquipmentType != EquipmentTypes::Leased)
            for (int q = 1; q <= quarters_; ++q) {
                const double amount = b.FQuarterAmounts[static_cast<std::size_t>(q)];
                if (amount > 0)
                    b.FEquipmentType = amount >= 2500 ? EquipmentTypes::Capital : EquipmentTypes::Non_Capital;
            }
    }

    void RepairBudgetsAndScientists() {
        if (atLeast18_)
            file_repairs::MakeEquipmentIDsUnique(p_, equipment_);
        if (atLeast15_ && !atLeast18_) {
            if (const long long units = file_repairs::UnitsToSplit(p_); units > kMaxSplitUnits)
                r_.Fail(ReadErrorKind::TooLarge, "equipment of " + std::to_string(units) +
                                                     " units is more than " + std::to_string(kMaxSplitUnits) +
                                                     " single items");
            file_repairs::SplitMultiUnitEquipment(p_, quarters_);
            budgetsToDrop_ = true;
        }
        file_repairs::RenumberScientists(p_);
        // A large item list is not walked again when reading it left nothing to remove.
        if (budgetsToDrop_)
            file_repairs::RemoveDroppedBudgetItems(p_);
    }

    void ReadBank(tBank& b) {
        b.FID = Int("bank FID");
        r_.TextInto(b.FName);
        if (atLeast18_)
            r_.TextInto(b.FShortName);
        r_.TextInto(b.FTransitAccount);
        r_.TextInto(b.FMFOCode);
        r_.TextInto(b.FZKPOCode);
        ReadContact(b.FContact);
        ReadAddress(b.FAddress);
        r_.Next(); // the country's name, derived from FCountry
    }

    static std::string DocumentName(std::size_t i) {
        static constexpr const char* kLanguages[] = {"English", "Ukrainian", "Russian"};
        return std::string("the ") + kLanguages[i] + " description document";
    }

    void ReadDocuments() {
        const ProposalStages k = p_.FKind;
        if (k != ProposalStages::FF && k != ProposalStages::CA && k != ProposalStages::PA)
            return;
        // Older contract files may end before their documents; nothing is lost then.
        if (k == ProposalStages::CA && r_.AtEnd())
            return;
        for (std::size_t i = 0; i < p_.FDescriptionDocs.size(); ++i) {
            try {
                tEmbeddedDocument read;
                if (r_.U32() != kDocumentSignature)
                    r_.Fail(ReadErrorKind::BadDocument, "Invalid stream format");
                read.FDrawAspect = static_cast<std::int32_t>(r_.U32());
                const std::uint32_t size = r_.U32();
                read.FData = std::string(r_.Bytes(size));
                if (!read.FData.starts_with(kCompoundSignature))
                    warnings_.push_back(DocumentName(i) + " is damaged (it is no compound document)");
                p_.FDescriptionDocs[i] = std::move(read);
            } catch (const ReadError& e) {
                // Contract descriptions that cannot be read leave the documents as they were, and
                // the rest of the file is read; but the loss is reported.
                if (k != ProposalStages::CA)
                    throw;
                for (std::size_t lost = i; lost < p_.FDescriptionDocs.size(); ++lost)
                    warnings_.push_back(DocumentName(lost) + " is damaged and was not read (" + e.detail() +
                                        ", at byte " + std::to_string(e.offset()) + ")");
                documentsLost_ = true;
                return;
            }
        }
    }

    // The bytes that open every compound file.
    static constexpr std::string_view kCompoundSignature{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8};

    RecordReader r_;
    tZOVAProject& p_;
    bool atLeast14_ = false, atLeast15_ = false, atLeast16_ = false, atLeast17_ = false, atLeast18_ = false,
         atLeast19_ = false, is20_ = false;
    bool agreement_ = false, partner_ = false;
    bool budgetsToDrop_ = false; // an item kept while reading still goes in the repairs
    // Noted while each element is at hand, for repairs that would otherwise walk the lists again.
    std::vector<file_repairs::ItemId> equipment_;
    std::vector<int> scientistBanks_;
    int quarters_ = 12;
    int years_ = 3;
    std::vector<std::string> warnings_;
    bool documentsLost_ = false;
};

} // namespace

rLoadReport LoadProposalFromBytes(std::string_view bytes, std::string_view key, tZOVAProject& project) {
    ProposalReader reader(bytes, key, project);
    reader.Read();
    return {reader.TakeWarnings()};
}

} // namespace zova
