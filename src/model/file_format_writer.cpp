// The writer of proposal files: always version "2.0", every version condition met.

#include "model/empty_docx.h"
#include "model/file_format.h"
#include "model/helpers.h"
#include "model/record_stream.h"

#include <array>
#include <span>

namespace zova {

namespace {

constexpr std::uint32_t kDocumentSignature = 0x434F4442; // "BDOC"

// Write and the field writers use these kind tests to include or omit kind-specific fields and
// trailing sections.
bool IsPartnerKind(ProposalStages k) {
    return k == ProposalStages::PP || k == ProposalStages::PA;
}
bool IsAgreementKind(ProposalStages k) {
    return k == ProposalStages::CA || k == ProposalStages::PA;
}
bool HasDocuments(ProposalStages k) {
    return k == ProposalStages::FF || k == ProposalStages::CA || k == ProposalStages::PA;
}

// Enough for the records and their length words, so the output grows at most once or twice.
std::size_t EstimatedFileSize(const tZOVAProject& p) {
    // A fixed base plus per-record guesses; each document adds 12 bytes for the three 32-bit words
    // WriteDocument puts before its data, plus the data or the empty compound used in its place.
    std::size_t size = 16384 + p.FCollaborators.size() * 400 + p.FOrganizations.size() * 2400 +
                       p.FStages.size() * 400 + p.FScientists.size() * 900 + p.FBudgets.size() * 700 +
                       p.FBanks.size() * 400;
    for (const auto& doc : p.FDescriptionDocs)
        size += 12 + (doc.FData.empty() ? EmptyDescriptionCompound().size() : doc.FData.size());
    return size;
}

// FormatDate without its temporary string for the dates a proposal holds.
class tDateText {
public:
    explicit tDateText(const Date& d) {
        // Only values that fit the fixed two-digit day, two-digit month, four-digit year layout
        // use the buffer; anything else, negatives included, falls back to FormatDate, kept in
        // FOther so the view stays valid.
        if (d.day < 0 || d.day > 99 || d.month < 0 || d.month > 99 || d.year < 0 || d.year > 9999) {
            FOther = FormatDate(d);
            FText = FOther;
            return;
        }
        // Example: day 7 and month 3 become 07 and 03, zero-padded, and the year takes four
        // digits, ten characters in all.
        Put(0, d.day, 2);
        FBuffer[2] = '.';
        Put(3, d.month, 2);
        FBuffer[5] = '.';
        Put(6, d.year, 4);
        FText = {FBuffer, 10};
    }
    std::string_view Text() const { return FText; }

private:
    void Put(std::size_t at, int value, std::size_t digits) {
        // Fills digits right to left from the lowest, so short values get leading zeros; the range
        // check above rules out negative or too-wide values.
        for (std::size_t i = digits; i-- > 0; value /= 10)
            FBuffer[at + i] = static_cast<char>('0' + value % 10);
    }
    char FBuffer[10];
    std::string FOther;
    // Points into FBuffer or FOther of this object, so the view is used only while the tDateText
    // exists, as the temporaries in WriteScientist are.
    std::string_view FText;
};

// The periods of a quarter or year array: element 0 holds the total, which the file does not keep.
template <std::size_t N> std::span<const double> Periods(const std::array<double, N>& values) {
    // Element 0 is dropped, so periods 1 to N-1 are written.
    return std::span<const double>(values).subspan(1);
}

template <typename List> void LastIndex(RecordWriter& w, const List& list) {
    // Lists are led by their last index, not their count, so an empty list writes -1; the signed
    // cast keeps that from wrapping.
    w.Int(static_cast<std::int64_t>(list.size()) - 1);
}

// Builds the whole file through one RecordWriter, seeded with the key and a size hint: Write fills
// it once, then Take hands back the bytes.
class ProposalWriter {
public:
    ProposalWriter(std::string_view key, std::size_t expectedSize, const tZOVAProject& p)
        : w_(key, expectedSize), p_(p) {}

    // The call order here and inside the helpers is the file layout; moving or dropping a field
    // shifts everything written after it.
    void Write(bool incompleteMark) {
        w_.Text(p_.FVersion);
        w_.Text(KindExtension(p_.FKind));
        w_.Text(p_.FReserved);
        w_.Text(incompleteMark ? "yes" : "no");
        w_.Int(p_.FID);
        WriteShortForm();
        LastIndex(w_, p_.FCollaborators);
        for (const auto& c : p_.FCollaborators)
            WriteCollaborator(c);
        w_.Int(p_.FLastID);
        WriteFullFormGeneral();
        LastIndex(w_, p_.FOrganizations);
        for (const auto& org : p_.FOrganizations)
            WriteOrganization(org);
        LastIndex(w_, p_.FStages);
        for (const auto& s : p_.FStages)
            WriteStage(s);
        LastIndex(w_, p_.FScientists);
        for (const auto& s : p_.FScientists)
            WriteScientist(*s);
        w_.Figure(p_.FOverhead);
        LastIndex(w_, p_.FBudgets);
        for (const auto& b : p_.FBudgets)
            WriteBudget(b);
        LastIndex(w_, p_.FBanks);
        for (const auto& b : p_.FBanks)
            WriteBank(b);
        // Only PP carries the project-level PP budget and total days; the fee rate follows for
        // every kind, so PP writes it twice, once inside WritePPBudget.
        if (p_.FKind == ProposalStages::PP) {
            WritePPBudget(p_.FPPGeneral.FBudget);
            w_.Figure(p_.FPPGeneral.FTotalDays);
        }
        w_.Figure(p_.FPPGeneral.FBudget.FFeeRate);
        // Agreement kinds then add every agreement amount, and FF, CA and PA end the file with the
        // embedded documents.
        if (IsAgreementKind(p_.FKind))
            for (double amount : p_.FAgreementAmounts)
                w_.Figure(amount);
        if (HasDocuments(p_.FKind))
            for (const auto& doc : p_.FDescriptionDocs)
                WriteDocument(doc);
    }

    std::string Take() { return w_.Take(); }

private:
    void WriteShortForm() {
        const TSFGeneral& sf = p_.FSFGeneral;
        w_.Int(sf.FTotalBudget);
        // Only elements 1 to 4 are written; element 0 of FFWSCount is not stored.
        for (int i = 1; i <= 4; ++i)
            w_.Int(sf.FFWSCount[static_cast<std::size_t>(i)]);
        w_.Int(sf.FNonFWSCount);
    }

    void WriteNames(const tPerson& person) {
        // Names are grouped by language: first, middle and last for language 0, then for the next
        // language.
        for (std::size_t l = 0; l < kLanguageCount; ++l) {
            w_.Text(person.FFirstName[l]);
            w_.Text(person.FMiddleName[l]);
            w_.Text(person.FLastName[l]);
        }
    }

    void WriteTel(const tTel& t) {
        w_.Text(t.FCountryCode);
        w_.Text(t.FCityCode);
        w_.Text(t.FNumber);
    }

    void WriteContact(const tContact& c) {
        WriteTel(c.FPhone);
        WriteTel(c.FFax);
        w_.Text(c.FEmail);
    }

    void WriteAddress(const tAddress& a) {
        w_.Text(a.FZipCode);
        w_.Int(a.FCountry);
        w_.Text(a.FProvince);
        w_.Text(a.FCity);
        w_.Text(a.FStreet);
        w_.Text(a.FReserved);
    }

    void WriteCollaborator(const tCollaborator& c) {
        w_.Int(c.FID);
        WriteNames(c);
        w_.Text(c.FGender);
        // Partner kinds (PP, PA) add the position after gender and the partner type after the
        // address.
        if (IsPartnerKind(p_.FKind))
            w_.Text(c.FPosition);
        WriteContact(c.FContact);
        WriteAddress(c.FAddress);
        if (IsPartnerKind(p_.FKind))
            w_.Int(c.FPartnerType);
        w_.Text(c.FCountry);
        w_.Text(c.FOrganization);
    }

    void WriteFullFormGeneral() {
        const TFFGeneral& ff = p_.FFFGeneral;
        w_.Text(ff.FProjectNumber);
        for (const auto& t : ff.FTitle)
            w_.Text(t);
        for (const auto& t : ff.FSummary)
            w_.Text(t);
        for (const auto& t : ff.FFacilities)
            w_.Text(t);
        w_.Int(ff.FPrimaryArea);
        LastIndex(w_, ff.FSecondaryAreas);
        for (int area : ff.FSecondaryAreas)
            w_.Int(area);
        w_.Int(ff.FDuration);
    }

    void WriteManager(const tManager& m) {
        w_.Int(m.FID);
        WriteNames(m);
        w_.Text(m.FGender);
        w_.Text(m.FDegree);
        w_.Text(m.FPosition);
        WriteContact(m.FContact);
        WriteAddress(m.FAddress);
    }

    void WritePPBudget(const TPPBudget& b) {
        w_.Int(b.FID);
        // Eleven figures in this fixed order, followed by three texts.
        for (double v :
             {b.FPayments, b.FEquipment, b.FMaterials, b.FOtherDirectCosts, b.FTravel, b.FOverheadAmount,
              b.FEstimatedCosts, b.FFeeRate, b.FTotalCost, b.FSpare1, b.FSpare2})
            w_.Figure(v);
        w_.Text(b.FPartnerText);
        w_.Text(b.FCISText);
        w_.Text(b.FOtherSourcesText);
    }

    void WriteOrganization(const tOrganization& org) {
        w_.Int(org.FID);
        for (std::size_t l = 0; l < kLanguageCount; ++l) {
            w_.Text(org.FFullName[l]);
            w_.Text(org.FShortName[l]);
            LastIndex(w_, org.FJurisdictions[l]);
            for (const auto& line : org.FJurisdictions[l])
                w_.Text(line);
        }
        w_.Text(org.FWebAddress);
        w_.Int(org.FIsLead ? 1 : 0);
        w_.Text(org.FZKPOCode);
        w_.Figure(org.FOverhead);
        w_.Figures(Periods(org.FOverheadYears));
        w_.Figures(Periods(org.FOverheadQuarters));
        WriteManager(org.FHead);
        // FManager is dereferenced unchecked, so each organisation must hold a manager when saved.
        WriteManager(*org.FManager);
        if (p_.FKind == ProposalStages::PP)
            WritePPBudget(org.FPPBudget);
    }

    void WriteStage(const tStage& s) {
        w_.Int(s.FID);
        w_.Int(s.FParentID);
        w_.Text(s.FNumber);
        for (const auto& t : s.FName)
            w_.Text(t);
        w_.Int(s.FOrganizationID);
        for (const auto& t : s.FMilestones)
            w_.Text(t);
        w_.Int(s.FBeginQuarter);
        w_.Int(s.FEndQuarter);
        // Quarters 1 to kMaxQuarters are written; element 0 is skipped.
        for (int q = 1; q <= kMaxQuarters; ++q)
            w_.Int(s.FDays[static_cast<std::size_t>(q)]);
    }

    void WriteScientist(const tScientist& s) {
        w_.Int(s.FID);
        WriteNames(s);
        w_.Text(s.FGender);
        w_.Text(s.FPosition);
        w_.Int(s.FOrganizationID);
        w_.Text(s.FDegree);
        w_.Text(tDateText(s.FBirthDate).Text());
        w_.Figure(s.FDailyRate);
        w_.Int(s.FWeaponCode);
        LastIndex(w_, s.FProjectCodes);
        for (int code : s.FProjectCodes)
            w_.Int(code);
        w_.Text(s.FPassport.FNumber);
        // Agreement kinds (CA, PA) add the international passport number, issuer and expiry date.
        if (IsAgreementKind(p_.FKind)) {
            w_.Text(s.FIntPassport.FNumber);
            w_.Text(s.FIntPassport.FIssuedBy);
            w_.Text(tDateText(s.FIntPassport.FExpiresOn).Text());
        }
        w_.Text(s.FTaxID);
        w_.Text(s.FBankAccount);
        // Stored as text, unlike FIsLead, which goes as 1 or 0.
        w_.Text(s.FOtherProjects ? "True" : "False");
        if (IsPartnerKind(p_.FKind))
            w_.Int(s.FVCode);
        w_.Text(s.FOtherProjectsText);
        w_.Int(s.FBankID);
        w_.Figures(Periods(s.FDays));
        w_.Figures(Periods(s.FCosts));
    }

    void WriteBudget(const tBudget& b) {
        w_.Int(b.FID);
        w_.Int(b.FOrganizationID);
        w_.Int(static_cast<int>(b.FBudgetType));
        w_.Figures(Periods(b.FYearAmounts));
        w_.Figures(Periods(b.FQuarterAmounts));
        w_.Figure(b.FUnitPrice);
        w_.Figures(Periods(b.FQuarterQuantities));
        // Only PA writes the two codes between the quantities and the description.
        if (p_.FKind == ProposalStages::PA) {
            w_.Int(b.FVCode);
            w_.Int(b.FPCode);
        }
        w_.Text(b.FDescription);
        w_.Text(b.FAnticipatedUse);
        w_.Figure(b.FQuantity);
        w_.Text(b.FUnit);
        // One type code follows, chosen by budget type; subcontracts and travel both write
        // FTravelType, and a budget type not listed writes no code.
        switch (b.FBudgetType) {
        case BudgetTypes::btEquipment:
            w_.Int(static_cast<int>(b.FEquipmentType));
            break;
        case BudgetTypes::btMaterials:
            w_.Int(b.FMaterialType);
            break;
        case BudgetTypes::btOtherDirectCosts:
            w_.Int(b.FOtherCostType);
            break;
        case BudgetTypes::btSubcontracts:
        case BudgetTypes::btTravel:
            w_.Int(b.FTravelType);
            break;
        }
        w_.Text(b.FTravelCountry);
        w_.Text(b.FTravelCity);
        w_.Text(b.FTravelOrganization);
        w_.Int(b.FPersons);
    }

    void WriteBank(const tBank& b) {
        w_.Int(b.FID);
        w_.Text(b.FName);
        w_.Text(b.FShortName);
        w_.Text(b.FTransitAccount);
        w_.Text(b.FMFOCode);
        w_.Text(b.FZKPOCode);
        WriteContact(b.FContact);
        WriteAddress(b.FAddress);
        std::string_view country = BankCountryName(b.FAddress.FCountry);
        // A country with no bank country name is written as BankCountries[0].
        w_.Text(country.empty() ? BankCountries[0] : country);
    }

    void WriteDocument(const tEmbeddedDocument& doc) {
        // An item with no data is written as the empty compound, the same size EstimatedFileSize
        // counted.
        const std::string& data = doc.FData.empty() ? EmptyDescriptionCompound() : doc.FData;
        // The length goes into a 32-bit word, so larger data throws before any of this document's
        // header is written.
        if (data.size() > 0xFFFFFFFFu)
            throw WriteError(WriteErrorKind::TooLarge,
                             "A description document is too large for a proposal file");
        // Signature, draw aspect and length, each a 32-bit word, then the raw bytes.
        w_.U32(kDocumentSignature);
        w_.U32(static_cast<std::uint32_t>(doc.FDrawAspect));
        w_.U32(static_cast<std::uint32_t>(data.size()));
        w_.Raw(data);
    }

    RecordWriter w_;
    const tZOVAProject& p_;
};

} // namespace

std::string SaveProposalToBytes(tZOVAProject& project, std::string_view key, bool incompleteMark) {
    // Set on the caller's project before writing, so the first record is always 2.0 and the
    // project keeps that version afterwards.
    project.FVersion = "2.0";
    ProposalWriter writer(key, EstimatedFileSize(project), project);
    writer.Write(incompleteMark);
    return writer.Take();
}

} // namespace zova
