/*
 * Builds and takes apart reader-test files record by record. LayoutWriter walks a proposal in the
 * record order of one version, turning each value into a Windows-1251 text record and appending
 * the embedded documents to the tail. RecordFile::Encode then writes each record as a four-byte
 * little-endian length followed by its scrambled bytes, and adds the tail unchanged. DecodeRecords
 * reverses Encode so a test can swap a record with Replace and encode again. Because Scramble is
 * an XOR, it both scrambles and unscrambles, and WriteLayout chains writer and encoder.
 */
#pragma once
// Files built record by record for the reader tests: the layout of any version from "1.3" to
// "2.0", and raw access to the records of a file so a test can plant odd texts in it.

#include "model/cp1251.h"
#include "model/helpers.h"
#include "model/numbers.h"
#include "model/project.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zova::fftest {

// The scrambling rule written out again on its own: byte i uses key[(i mod L) - 1], key[L - 1] when
// i mod L is 0.
inline std::string Scramble(std::string text, std::string_view key) {
    // XOR with the same key restores the text, so one function serves both directions. With key
    // length 4, bytes 0 and 4 use key[3] and byte 1 uses key[0]. A non-empty key is required for
    // any non-empty text.
    const std::size_t n = key.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t m = i % n;
        text[i] = static_cast<char>(text[i] ^ key[m == 0 ? n - 1 : m - 1]);
    }
    return text;
}

// Least significant byte first: 0x01020304 becomes bytes 04 03 02 01.
inline void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Reverses PutU32 by reading the four bytes from the highest down. There is no bounds check, so at
// least four bytes must remain from at.
inline std::uint32_t GetU32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

// The records of a file in Windows-1251 (unscrambled), and whatever follows the last one.
struct RecordFile {
    // Each entry is one record's unscrambled Windows-1251 text, without its length prefix.
    std::vector<std::string> records;
    // Bytes after the last record; Encode appends them without scrambling.
    std::string tail;

    // Scramble starts from key position 0 for every record, so the first byte of each record uses
    // key[L - 1]. The length prefix is taken from the record as it is now, so edited records need
    // no other bookkeeping.
    std::string Encode(std::string_view key) const {
        std::string out;
        for (const auto& r : records) {
            PutU32(out, static_cast<std::uint32_t>(r.size()));
            out += Scramble(r, key);
        }
        return out + tail;
    }

    // Replaces the first record equal to `from` (UTF-8) by `to`; false when there is none.
    bool Replace(std::string_view from, std::string_view to) {
        // Both sides are compared in the stored encoding, so from is converted first; only the
        // first equal record changes.
        const std::string cpFrom = Utf8ToCp1251(from);
        for (auto& r : records)
            if (r == cpFrom) {
                r = Utf8ToCp1251(to);
                return true;
            }
        return false;
    }
};

// Splits a file into records until one would not fit (the embedded documents start there).
inline RecordFile DecodeRecords(std::string_view bytes, std::string_view key) {
    RecordFile file;
    std::size_t pos = 0;
    // pos never passes the end, so the unsigned subtraction cannot wrap; fewer than four bytes
    // left end the loop.
    while (bytes.size() - pos >= 4) {
        const std::uint32_t n = GetU32(bytes, pos);
        // A length above 100000 or longer than what remains ends the split, leaving the rest as
        // tail. The document marker LayoutWriter writes reads as a length far above the limit, so
        // the tail starts at the documents.
        if (n > 100000 || bytes.size() - pos - 4 < n)
            break;
        file.records.push_back(Scramble(std::string(bytes.substr(pos + 4, n)), key));
        pos += 4 + n;
    }
    file.tail = std::string(bytes.substr(pos));
    return file;
}

// The record sequence of `version` written from a proposal, as the programs of that version did.
class LayoutWriter {
public:
    // Holds p by reference, so the proposal must outlive the writer. Versions passing VersionIn
    // for 3 get 24 quarters and 6 years, the others 12 and 3.
    LayoutWriter(const tZOVAProject& p, std::string version) : p_(p), v_(std::move(version)) {
        quarters_ = At(3) ? 24 : 12;
        years_ = At(3) ? 6 : 3;
        partner_ = p.FKind == ProposalStages::PP || p.FKind == ProposalStages::PA;
        agreement_ = p.FKind == ProposalStages::CA || p.FKind == ProposalStages::PA;
    }

    // Agreement files of older programs end before the agreement amounts.
    bool withAgreementAmounts = true;

    // Appends to the writer's own file_, so one call per writer gives one file.
    RecordFile Records() {
        T(v_);
        T(std::string(KindExtension(p_.FKind)));
        T(p_.FReserved);
        T("no");
        I(p_.FID);
        I(p_.FSFGeneral.FTotalBudget);
        // FFWS counts are written for indices 1 to 4 only.
        for (int i = 1; i <= 4; ++i)
            I(p_.FSFGeneral.FFWSCount[static_cast<std::size_t>(i)]);
        I(p_.FSFGeneral.FNonFWSCount);
        // Lists are preceded by their highest index rather than their size: two collaborators
        // write "1", an empty list "-1".
        I(static_cast<int>(p_.FCollaborators.size()) - 1);
        for (const auto& c : p_.FCollaborators) {
            I(c.FID);
            Names(c);
            T(c.FGender);
            // Collaborator position is written only in "2.0" partner files, partner type in
            // partner files of any version.
            if (v_ == "2.0" && partner_)
                T(c.FPosition);
            Contact(c.FContact);
            Address(c.FAddress);
            if (partner_)
                I(c.FPartnerType);
            T(c.FCountry);
            T(c.FOrganization);
        }
        I(p_.FLastID);
        const TFFGeneral& ff = p_.FFFGeneral;
        T(ff.FProjectNumber);
        for (const auto* list : {&ff.FTitle, &ff.FSummary, &ff.FFacilities})
            for (const auto& t : *list)
                T(t);
        I(ff.FPrimaryArea);
        I(static_cast<int>(ff.FSecondaryAreas.size()) - 1);
        for (int a : ff.FSecondaryAreas)
            I(a);
        I(ff.FDuration);
        I(static_cast<int>(p_.FOrganizations.size()) - 1);
        for (const auto& org : p_.FOrganizations) {
            I(org.FID);
            for (std::size_t l = 0; l < 3; ++l) {
                T(org.FFullName[l]);
                T(org.FShortName[l]);
                I(static_cast<int>(org.FJurisdictions[l].size()) - 1);
                for (const auto& line : org.FJurisdictions[l])
                    T(line);
            }
            T(org.FWebAddress);
            I(org.FIsLead ? 1 : 0);
            // Version-gated fields: the ZKPO code needs At(5), the overall overhead At(3).
            if (At(5))
                T(org.FZKPOCode);
            if (At(3))
                N(org.FOverhead);
            for (int y = 1; y <= years_; ++y)
                N(org.FOverheadYears[static_cast<std::size_t>(y)]);
            // Quarter overheads appear in agreement kinds of any version and otherwise only when
            // At(1) holds. The same rule gates scientists' bank IDs, budget quarter amounts and
            // the bank list.
            if (agreement_ || At(1))
                for (int q = 1; q <= quarters_; ++q)
                    N(org.FOverheadQuarters[static_cast<std::size_t>(q)]);
            // Head first, then manager, each with the same field order.
            for (const tManager* m : std::initializer_list<const tManager*>{&org.FHead, org.FManager.get()}) {
                I(m->FID);
                Names(*m);
                T(m->FGender);
                T(m->FDegree);
                T(m->FPosition);
                Contact(m->FContact);
                Address(m->FAddress);
            }
            if (p_.FKind == ProposalStages::PP)
                PPBudget(org.FPPBudget);
        }
        I(static_cast<int>(p_.FStages.size()) - 1);
        for (const auto& s : p_.FStages) {
            I(s.FID);
            I(s.FParentID);
            T(s.FNumber);
            for (const auto& t : s.FName)
                T(t);
            I(s.FOrganizationID);
            for (const auto& t : s.FMilestones)
                T(t);
            I(s.FBeginQuarter);
            I(s.FEndQuarter);
            for (int q = 1; q <= quarters_; ++q)
                I(s.FDays[static_cast<std::size_t>(q)]);
        }
        I(static_cast<int>(p_.FScientists.size()) - 1);
        for (const auto& sp : p_.FScientists) {
            const tScientist& s = *sp;
            I(s.FID);
            Names(s);
            T(s.FGender);
            if (At(4))
                T(s.FPosition);
            I(s.FOrganizationID);
            T(s.FDegree);
            // Dates go through FormatDate, and the other-projects flag below is written as "True"
            // or "False".
            T(FormatDate(s.FBirthDate));
            N(s.FDailyRate);
            I(s.FWeaponCode);
            I(static_cast<int>(s.FProjectCodes.size()) - 1);
            for (int c : s.FProjectCodes)
                I(c);
            T(s.FPassport.FNumber);
            if (agreement_) {
                T(s.FIntPassport.FNumber);
                T(s.FIntPassport.FIssuedBy);
                T(FormatDate(s.FIntPassport.FExpiresOn));
            }
            T(s.FTaxID);
            T(s.FBankAccount);
            T(s.FOtherProjects ? "True" : "False");
            if (partner_)
                I(s.FVCode);
            T(s.FOtherProjectsText);
            if (agreement_ || At(1))
                I(s.FBankID);
            // All days come before all costs, for quarters 1 to quarters_ only; entry 0 with the
            // totals is not written.
            for (const auto* values : {&s.FDays, &s.FCosts})
                for (int q = 1; q <= quarters_; ++q)
                    N((*values)[static_cast<std::size_t>(q)]);
        }
        if (At(3))
            N(p_.FOverhead);
        I(static_cast<int>(p_.FBudgets.size()) - 1);
        for (const auto& b : p_.FBudgets) {
            I(b.FID);
            I(b.FOrganizationID);
            I(static_cast<int>(b.FBudgetType));
            for (int y = 1; y <= years_; ++y)
                N(b.FYearAmounts[static_cast<std::size_t>(y)]);
            if (agreement_ || At(1))
                for (int q = 1; q <= quarters_; ++q)
                    N(b.FQuarterAmounts[static_cast<std::size_t>(q)]);
            if (At(2)) {
                N(b.FUnitPrice);
                for (int q = 1; q <= quarters_; ++q)
                    N(b.FQuarterQuantities[static_cast<std::size_t>(q)]);
            }
            if (p_.FKind == ProposalStages::PA) {
                I(b.FVCode);
                I(b.FPCode);
            }
            T(b.FDescription);
            T(b.FAnticipatedUse);
            N(b.FQuantity);
            T(b.FUnit);
            // One type code per item, chosen by budget type; travel and any type not listed fall
            // to FTravelType.
            switch (b.FBudgetType) {
            case BudgetTypes::btEquipment:
                I(static_cast<int>(b.FEquipmentType));
                break;
            case BudgetTypes::btMaterials:
                I(b.FMaterialType);
                break;
            case BudgetTypes::btOtherDirectCosts:
                I(b.FOtherCostType);
                break;
            default:
                I(b.FTravelType);
            }
            T(b.FTravelCountry);
            T(b.FTravelCity);
            T(b.FTravelOrganization);
            I(b.FPersons);
        }
        if (agreement_ || At(1)) {
            I(static_cast<int>(p_.FBanks.size()) - 1);
            for (const auto& b : p_.FBanks) {
                I(b.FID);
                T(b.FName);
                if (At(5))
                    T(b.FShortName);
                T(b.FTransitAccount);
                T(b.FMFOCode);
                T(b.FZKPOCode);
                Contact(b.FContact);
                Address(b.FAddress);
                // Country codes 0 to 11 index BankCountries; any other code writes its entry 0.
                T(std::string(b.FAddress.FCountry >= 0 && b.FAddress.FCountry < 12
                                  ? BankCountries[static_cast<std::size_t>(b.FAddress.FCountry)]
                                  : BankCountries[0]));
            }
        }
        if (p_.FKind == ProposalStages::PP) {
            PPBudget(p_.FPPGeneral.FBudget);
            N(p_.FPPGeneral.FTotalDays);
        }
        // Every "2.0" file carries the general fee rate, whatever the kind.
        if (v_ == "2.0")
            N(p_.FPPGeneral.FBudget.FFeeRate);
        // Agreement amounts are left out when withAgreementAmounts is set to false before Records.
        if (agreement_ && withAgreementAmounts)
            for (double a : p_.FAgreementAmounts)
                N(a);
        // Documents go to the tail, not to records: marker, draw aspect, byte length, then the
        // data unscrambled.
        if (p_.FKind == ProposalStages::FF || agreement_)
            for (const auto& doc : p_.FDescriptionDocs) {
                PutU32(file_.tail, 0x434F4442);
                PutU32(file_.tail, static_cast<std::uint32_t>(doc.FDrawAspect));
                PutU32(file_.tail, static_cast<std::uint32_t>(doc.FData.size()));
                file_.tail += doc.FData;
            }
        return file_;
    }

private:
    bool At(int first) const { return VersionIn(v_, first); }
    void T(std::string_view text) {
        std::string cp;
        AppendCp1251(cp, text, true);
        file_.records.push_back(cp);
    }
    void I(int v) { T(std::to_string(v)); }
    void N(double v) { T(FormatNumber(v)); }
    void Names(const tPerson& p) {
        for (std::size_t l = 0; l < 3; ++l) {
            T(p.FFirstName[l]);
            T(p.FMiddleName[l]);
            T(p.FLastName[l]);
        }
    }
    void Tel(const tTel& t) {
        T(t.FCountryCode);
        T(t.FCityCode);
        T(t.FNumber);
    }
    void Contact(const tContact& c) {
        Tel(c.FPhone);
        Tel(c.FFax);
        T(c.FEmail);
    }
    void Address(const tAddress& a) {
        T(a.FZipCode);
        I(a.FCountry);
        T(a.FProvince);
        T(a.FCity);
        T(a.FStreet);
        T(a.FReserved);
    }
    void PPBudget(const TPPBudget& b) {
        I(b.FID);
        for (double v :
             {b.FPayments, b.FEquipment, b.FMaterials, b.FOtherDirectCosts, b.FTravel, b.FOverheadAmount,
              b.FEstimatedCosts, b.FFeeRate, b.FTotalCost, b.FSpare1, b.FSpare2})
            N(v);
        T(b.FPartnerText);
        T(b.FCISText);
        T(b.FOtherSourcesText);
    }

    const tZOVAProject& p_;
    std::string v_;
    int quarters_ = 12;
    int years_ = 3;
    bool partner_ = false;
    bool agreement_ = false;
    RecordFile file_;
};

// The writer is a temporary, so p is needed only for this call; the key defaults to "ZOVA".
inline std::string WriteLayout(const tZOVAProject& p, const std::string& version,
                               std::string_view key = "ZOVA") {
    return LayoutWriter(p, version).Records().Encode(key);
}

} // namespace zova::fftest
