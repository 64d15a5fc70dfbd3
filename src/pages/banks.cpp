/*
 * Backs the banks page with plain operations on the project. It groups scientists into the two
 * grids' row lists, edits the bank list and each scientist's FBankID, and reads and writes one
 * bank's details. Banks are found by their position in FBanks through BankAt, so any bad position
 * becomes a refusal. Scientists are found by identifier through FindScientist. The editing
 * functions return whether they altered the project, and the page uses that to decide whether to
 * report a change.
 */
#include "pages/banks.h"

#include "model/calling_codes.h"
#include "model/field_values.h"
#include "model/helpers.h"
#include "pages/new_ids.h"
#include "pages/scientists.h"

#include <unordered_map>

namespace zova {

namespace {

// Returns null for any position outside FBanks, including the -1 a page passes when no row is
// focused. The pointer is valid only until FBanks is erased from or grows.
tBank* BankAt(tZOVAProject& project, int position) {
    if (position < 0 || static_cast<std::size_t>(position) >= project.FBanks.size())
        return nullptr;
    return &project.FBanks[static_cast<std::size_t>(position)];
}

const tBank* BankAt(const tZOVAProject& project, int position) {
    if (position < 0 || static_cast<std::size_t>(position) >= project.FBanks.size())
        return nullptr;
    return &project.FBanks[static_cast<std::size_t>(position)];
}

// Maps a BankText to the string it edits, including the nested address and contact strings. A
// BankText member without a case here reaches the final nullptr, and SetBankText then refuses it.
std::string* BankField(tBank& bank, BankText field) {
    switch (field) {
    case BankText::Name:
        return &bank.FName;
    case BankText::ShortName:
        return &bank.FShortName;
    case BankText::TransitAccount:
        return &bank.FTransitAccount;
    case BankText::MFOCode:
        return &bank.FMFOCode;
    case BankText::ZKPOCode:
        return &bank.FZKPOCode;
    case BankText::ZipCode:
        return &bank.FAddress.FZipCode;
    case BankText::Province:
        return &bank.FAddress.FProvince;
    case BankText::City:
        return &bank.FAddress.FCity;
    case BankText::Street:
        return &bank.FAddress.FStreet;
    case BankText::PhoneCountry:
        return &bank.FContact.FPhone.FCountryCode;
    case BankText::PhoneCity:
        return &bank.FContact.FPhone.FCityCode;
    case BankText::PhoneNumber:
        return &bank.FContact.FPhone.FNumber;
    case BankText::FaxCountry:
        return &bank.FContact.FFax.FCountryCode;
    case BankText::FaxCity:
        return &bank.FContact.FFax.FCityCode;
    case BankText::FaxNumber:
        return &bank.FContact.FFax.FNumber;
    }
    // Reached only for a value outside the listed enumerators, such as a cast integer.
    return nullptr;
}

} // namespace

// Both maps are keyed by FID but the rows store positions. Example: organisations at positions 0
// (FID 5) and 1 (FID 7), and scientists 0 and 2 with organisation 5 and no bank. The unassigned
// grid is then category 0, scientist 0, scientist 2, category 1. A scientist whose bank FID or
// organisation FID matches no entry gets no row.
rBankGrids FillBankGrids(const tZOVAProject& project) {
    rBankGrids grids;
    // Scientist positions in list order: the unassigned by organisation, the others by bank. One pass,
    // so that each scientist is read once.
    std::unordered_map<int, std::vector<long>> unassigned;
    std::unordered_map<int, std::vector<long>> assigned;
    for (std::size_t i = 0; i < project.FScientists.size(); ++i) {
        // Null entries in FScientists are skipped and get no row in either grid.
        if (const auto& s = project.FScientists[i]) {
            if (s->FBankID == -1)
                unassigned[s->FOrganizationID].push_back(static_cast<long>(i));
            else
                assigned[s->FBankID].push_back(static_cast<long>(i));
        }
    }

    // Upper bound: one category row per organisation plus each scientist at most once.
    grids.Unassigned.reserve(project.FOrganizations.size() + project.FScientists.size());
    for (std::size_t o = 0; o < project.FOrganizations.size(); ++o) {
        grids.Unassigned.push_back({true, -1, static_cast<int>(o), -1});
        if (const auto group = unassigned.find(project.FOrganizations[o].FID); group != unassigned.end())
            for (long s : group->second)
                grids.Unassigned.push_back({false, -1, static_cast<int>(o), s});
    }
    grids.Banks.reserve(project.FBanks.size() + project.FScientists.size());
    for (std::size_t b = 0; b < project.FBanks.size(); ++b) {
        grids.Banks.push_back({true, static_cast<int>(b), -1, -1});
        if (const auto group = assigned.find(project.FBanks[b].FID); group != assigned.end())
            for (long s : group->second)
                grids.Banks.push_back({false, static_cast<int>(b), -1, s});
    }
    return grids;
}

std::string ScientistCaption(const tScientist& scientist, ProposalLanguages language) {
    return at(scientist.FFirstName, language) + " " + at(scientist.FLastName, language);
}

// The placeholder sits at item 0, so item i names the bank at position i - 1; AssignBank undoes
// that shift.
std::vector<std::string> BankChoices(const tZOVAProject& project) {
    std::vector<std::string> items;
    items.reserve(project.FBanks.size() + 1);
    items.emplace_back(kSelectBank);
    for (const tBank& bank : project.FBanks)
        items.push_back(bank.FName);
    return items;
}

// Item 0 maps to position -1, which BankAt refuses. Choosing the bank the scientist already has
// also returns false, so no change is reported.
bool AssignBank(tZOVAProject& project, int scientistId, int item) {
    tScientist* scientist = FindScientist(project, scientistId);
    const tBank* bank = BankAt(project, item - 1);
    if (!scientist || !bank || scientist->FBankID == bank->FID)
        return false;
    scientist->FBankID = bank->FID;
    return true;
}

// The number is the bank count after appending: with two banks, the new one is "New Bank3" at
// position 2. A deletion followed by an add can repeat a name.
int AddBank(tZOVAProject& project) {
    const int id = TakeNewBankID(project);
    tBank& bank = project.FBanks.emplace_back(id);
    bank.FName = "New Bank" + std::to_string(project.FBanks.size());
    return static_cast<int>(project.FBanks.size()) - 1;
}

bool DeleteBank(tZOVAProject& project, int bankPosition) {
    const tBank* bank = BankAt(project, bankPosition);
    if (!bank)
        return false;
    // The identifier is copied before the erase, because erasing invalidates the bank pointer.
    const int id = bank->FID;
    project.FBanks.erase(project.FBanks.begin() + bankPosition);
    for (const auto& s : project.FScientists)
        if (s && s->FBankID == id)
            s->FBankID = -1;
    return true;
}

bool UnassignScientist(tZOVAProject& project, int scientistId) {
    tScientist* scientist = FindScientist(project, scientistId);
    if (!scientist || scientist->FBankID == -1)
        return false;
    scientist->FBankID = -1;
    return true;
}

// Reports a change if any bank existed or any scientist held a bank. An empty project returns
// false.
bool ClearBanks(tZOVAProject& project) {
    bool changed = !project.FBanks.empty();
    project.FBanks.clear();
    for (const auto& s : project.FScientists) {
        if (s && s->FBankID != -1) {
            s->FBankID = -1;
            changed = true;
        }
    }
    return changed;
}

// ---- details ----------------------------------------------------------------------------------------

std::optional<rBankDetails> LoadBankDetails(const tZOVAProject& project, int bankPosition) {
    const tBank* bank = BankAt(project, bankPosition);
    if (!bank)
        return std::nullopt;
    rBankDetails d;
    d.Name = bank->FName;
    d.ShortName = bank->FShortName;
    d.TransitAccount = bank->FTransitAccount;
    d.MFOCode = bank->FMFOCode;
    d.ZKPOCode = bank->FZKPOCode;
    d.ZipCode = bank->FAddress.FZipCode;
    d.Province = bank->FAddress.FProvince;
    d.City = bank->FAddress.FCity;
    d.Street = bank->FAddress.FStreet;
    d.Country = bank->FAddress.FCountry;
    // -1 shows BankCountries[0]; any other index is named by BankCountryName.
    d.CountryText = d.Country == -1 ? std::string(BankCountries[0]) : std::string(BankCountryName(d.Country));
    d.Phone = bank->FContact.FPhone;
    d.Fax = bank->FContact.FFax;
    return d;
}

bool SetBankText(tZOVAProject& project, int bankPosition, BankText field, std::string_view text) {
    tBank* bank = BankAt(project, bankPosition);
    std::string* target = bank ? BankField(*bank, field) : nullptr;
    // The result is Assign's, which the page treats as "changed". An invalid bank or field yields
    // false without writing anything.
    return target && Assign(*target, text);
}

// An invalid bank gives the default result: unchanged, with empty codes. An invalid country
// changes nothing but returns the stored codes, so the page can restore its code fields. -1 is
// accepted as "none".
rBankCountryEdit SetBankCountry(tZOVAProject& project, int bankPosition, int country) {
    tBank* bank = BankAt(project, bankPosition);
    if (!bank)
        return {};
    tTel& phone = bank->FContact.FPhone;
    tTel& fax = bank->FContact.FFax;
    if (country < -1 || country >= static_cast<int>(BankCountries.size()))
        return {false, phone.FCountryCode, fax.FCountryCode};
    bool changed = bank->FAddress.FCountry != country;
    bank->FAddress.FCountry = country;
    const std::string_view code = RecipientCallingCode(BankCountryName(country));
    // |= does not short-circuit, so both codes are written even when the country already matched.
    changed |= Assign(phone.FCountryCode, code);
    changed |= Assign(fax.FCountryCode, code);
    return {changed, phone.FCountryCode, fax.FCountryCode};
}

} // namespace zova
