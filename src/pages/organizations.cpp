/*
 * Backs the Organizations page: a grid of organisation rows, the detail fields of each
 * organisation's head and manager, and the add, remove, clear and lead operations on the list.
 * Setters find their organisation by identifier and return whether the proposal changed. The grid
 * keeps only list positions in FRows and reads every text from the proposal at each call, so Fill
 * must run after the list changes or is reordered. Scientists, stages and budget items refer to
 * organisations by FID, which SetLead rewrites through RenumberOrganizations.
 */
#include "pages/organizations.h"

#include "model/calling_codes.h"
#include "model/helpers.h"
#include "pages/field_edit.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace zova {

void RenumberOrganizations(tZOVAProject& project, int base) {
    // One map instead of a pass per organisation keeps this linear; when two organisations share an
    // identifier, the first one in the list takes the references, as a pass in list order would.
    std::unordered_map<int, int> newId;
    newId.reserve(project.FOrganizations.size());
    // Example: organisations 1003, 1001, 1002 with base 2001 map to 2001, 2002, 2003; a second
    // organisation also carrying 1003 adds nothing to the map.
    for (std::size_t i = 0; i < project.FOrganizations.size(); ++i)
        newId.try_emplace(project.FOrganizations[i].FID, base + static_cast<int>(i));

    // References to identifiers that belong to no organisation are left as they are.
    auto follow = [&newId](int& id) {
        if (auto it = newId.find(id); it != newId.end())
            id = it->second;
    };
    for (auto& item : project.FBudgets)
        follow(item.FOrganizationID);
    for (auto& stage : project.FStages)
        follow(stage.FOrganizationID);
    // A scientist whose FID equals an old organisation identifier is treated as a manager and
    // takes its FOrganizationID, which has just been moved to the new identifier.
    for (auto& scientist : project.FScientists) {
        follow(scientist->FOrganizationID);
        // A manager is listed under its organisation's identifier.
        if (newId.contains(scientist->FID))
            scientist->FID = scientist->FOrganizationID;
    }
    // Identifiers change only after every reference has been looked up under the old ones.
    for (std::size_t i = 0; i < project.FOrganizations.size(); ++i)
        project.FOrganizations[i].SetID(base + static_cast<int>(i));
}

namespace {

// Stores text into field and says whether that changed it.
tManager* PersonOf(tOrganization& org, OrgPerson person) {
    // The head is held by value in the organisation; the manager is held through a pointer that
    // the scientist list shares.
    return person == OrgPerson::Head ? &org.FHead : org.FManager.get();
}

// The memo's lines: one entry per line; a final line break opens no further entry.
std::vector<std::string> MemoLines(std::string_view text) {
    // Example: "a\r\nb\n" gives {"a", "b"}; an empty text gives no lines, and "\n" gives one empty
    // line.
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Line breaks go only between entries: {"a", "b"} becomes "a\nb", and an empty list becomes an
// empty text.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i)
            text += '\n';
        text += lines[i];
    }
    return text;
}

// Names are read in the given language; the other fields hold one value for all languages.
rPersonDetails DetailsOf(const tManager& m, ProposalLanguages lang) {
    rPersonDetails d;
    d.FirstName = at(m.FFirstName, lang);
    d.MiddleName = at(m.FMiddleName, lang);
    d.LastName = at(m.FLastName, lang);
    d.Degree = m.FDegree;
    d.Title = m.FPosition;
    d.Postal = m.FAddress.FZipCode;
    d.Street = m.FAddress.FStreet;
    d.City = m.FAddress.FCity;
    d.Country = m.FAddress.FCountry;
    d.Phone = m.FContact.FPhone;
    d.Fax = m.FContact.FFax;
    d.Email = m.FContact.FEmail;
    return d;
}

// Searches all five lists that carry identifiers, skipping empty scientist slots.
bool IdentifierTaken(const tZOVAProject& p, int id) {
    auto has = [id](const auto& list) {
        return std::ranges::any_of(list, [id](const auto& o) { return o.FID == id; });
    };
    return has(p.FOrganizations) || has(p.FCollaborators) || has(p.FStages) || has(p.FBanks) ||
           std::ranges::any_of(p.FScientists, [id](const auto& s) { return s && s->FID == id; });
}

// Zero when every list is empty or holds only non-positive identifiers.
int LargestIdentifier(const tZOVAProject& p) {
    int largest = 0;
    auto take = [&largest](int id) {
        largest = std::max(largest, id);
    };
    for (const auto& o : p.FOrganizations)
        take(o.FID);
    for (const auto& c : p.FCollaborators)
        take(c.FID);
    for (const auto& s : p.FStages)
        take(s.FID);
    for (const auto& b : p.FBanks)
        take(b.FID);
    for (const auto& s : p.FScientists)
        if (s)
            take(s->FID);
    return largest;
}

} // namespace

// ---- the grid -------------------------------------------------------------------------------------

tOrganizationsGrid::tOrganizationsGrid(tZOVAProject& project, const tContext& ctx)
    : FProject(project), FContext(ctx) {
    // Rows are built at construction, so the grid can be used before any refill.
    Fill();
}

void tOrganizationsGrid::Fill() {
    const auto& orgs = FProject.FOrganizations;
    FRows.clear();
    FRows.reserve(orgs.size());
    // Two passes keep each group in list order. Example: the list B, A (lead), C gives the rows A,
    // B, C.
    for (bool lead : {true, false})
        for (std::size_t i = 0; i < orgs.size(); ++i)
            if (orgs[i].FIsLead == lead)
                FRows.push_back(i);
}

tOrganization* tOrganizationsGrid::At(int row) const {
    if (row < 0 || row >= RowCount())
        return nullptr;
    const std::size_t index = FRows[static_cast<std::size_t>(row)];
    // A stale row, left after the list shrank without Fill, reads as no organisation.
    return index < FProject.FOrganizations.size() ? &FProject.FOrganizations[index] : nullptr;
}

int tOrganizationsGrid::OrganizationID(int row) const {
    const tOrganization* org = At(row);
    return org ? org->FID : -1;
}

// Linear search through OrganizationID, so it follows the row order that Fill built.
int tOrganizationsGrid::RowOf(int organizationId) const {
    for (int row = 0; row < RowCount(); ++row)
        if (OrganizationID(row) == organizationId)
            return row;
    return -1;
}

std::string tOrganizationsGrid::Header(int column) const {
    switch (column) {
    case kName:
        return "Name";
    case kLead:
        return "Lead";
    case kShortName:
        return "Short Name";
    case kHead:
        return "Head";
    case kManager:
        return "Manager";
    case kCountry:
        return "Country";
    default:
        return {};
    }
}

std::string tOrganizationsGrid::Text(int row, int column) const {
    const tOrganization* org = At(row);
    if (!org)
        return {};
    const ProposalLanguages lang = FProject.FLanguage;
    switch (column) {
    case kName:
        return at(org->FFullName, lang);
    case kLead:
        return org->FIsLead ? "1" : "0";
    case kShortName:
        return at(org->FShortName, lang);
    case kHead:
        return at(org->FHead.FLastName, lang);
    case kManager:
        // An organisation without a manager object shows empty Manager and Country cells.
        return org->FManager ? at(org->FManager->FLastName, lang) : std::string();
    case kCountry:
        return org->FManager ? std::string(CountryName(org->FManager->FAddress.FCountry)) : std::string();
    default:
        return {};
    }
}

// Every column of a valid row is editable; whether a typed value is kept depends on the operations
// that SetText calls.
bool tOrganizationsGrid::IsEditable(int row, int column) const {
    return At(row) && column >= 0 && column < kColumnCount;
}

CellAlignment tOrganizationsGrid::Alignment(int column) const {
    return column == kLead ? CellAlignment::Center : CellAlignment::Left;
}

// Each column goes to its named page operation, whose result becomes Changed. Refusals come only
// from an invalid row, an unknown column, or a Lead or Country text outside the accepted values.
rCellEdit tOrganizationsGrid::SetText(int row, int column, std::string_view text) {
    const tOrganization* org = At(row);
    if (!org)
        return {false, false, {}};
    const int id = org->FID;
    switch (column) {
    case kName:
        return {true, SetOrganizationField(FProject, FContext, id, OrgField::Name, text), {}};
    case kShortName:
        return {true, SetOrganizationField(FProject, FContext, id, OrgField::ShortName, text), {}};
    case kHead:
        return {
            true, SetPersonField(FProject, FContext, id, OrgPerson::Head, PersonField::LastName, text), {}};
    case kManager:
        return {true,
                SetPersonField(FProject, FContext, id, OrgPerson::Manager, PersonField::LastName, text),
                {}};
    case kLead: {
        // Lead accepts only the check box texts; anything else is refused with no message.
        if (text != "1" && text != "0")
            return {false, false, {}};
        rCellEdit edit{true, SetLead(FProject, FContext, id, text == "1"), {}};
        if (edit.Changed) {
            // Checking a lead reorders the list, so the rows are rebuilt and the whole grid is
            // reported as changed.
            Fill();
            edit.FirstRow = 0;
            edit.LastRow = RowCount() - 1;
        }
        return edit;
    }
    case kCountry: {
        // Names must match an entry of CountryNames exactly; an unknown name is refused.
        auto it = std::ranges::find(CountryNames, text);
        if (it == CountryNames.end())
            return {false, false, {}};
        // The country is its position in CountryNames.
        const int country = static_cast<int>(it - CountryNames.begin());
        return {true, SetPersonCountry(FProject, FContext, id, OrgPerson::Manager, country).Changed, {}};
    }
    default:
        return {false, false, {}};
    }
}

// Other cells and invalid rows offer no choices.
std::vector<std::string> tOrganizationsGrid::Choices(int row, int column) const {
    if (column != kCountry || !At(row))
        return {};
    return {CountryNames.begin(), CountryNames.end()};
}

// ---- the detail groups ----------------------------------------------------------------------------

std::optional<rOrganizationDetails> LoadOrganizationDetails(const tZOVAProject& project, int organizationId) {
    const tOrganization* org = project.FindOrganization(organizationId);
    if (!org)
        return std::nullopt;
    const ProposalLanguages lang = project.FLanguage;
    rOrganizationDetails d;
    d.ID = org->FID;
    d.Name = at(org->FFullName, lang);
    d.ShortName = at(org->FShortName, lang);
    d.Jurisdictions = JoinLines(org->FJurisdictions[static_cast<std::size_t>(idx(lang))]);
    d.ZKPO = org->FZKPOCode;
    d.Web = org->FWebAddress;
    d.Head = DetailsOf(org->FHead, lang);
    d.Manager = DetailsOf(*org->FManager, lang);
    return d;
}

bool SetOrganizationField(tZOVAProject& project, const tContext& ctx, int organizationId, OrgField field,
                          std::string_view text) {
    tOrganization* org = project.FindOrganization(organizationId);
    // Nothing changes while editing is disabled or when the identifier names no organisation.
    if (!ctx.EditingEnabled || !org)
        return false;
    const ProposalLanguages lang = project.FLanguage;
    switch (field) {
    case OrgField::Name:
        // The name is stored only in the slot of the current data language.
        return StoreText(at(org->FFullName, lang), text);
    case OrgField::ShortName:
        return StoreText(at(org->FShortName, lang), text);
    case OrgField::Jurisdictions: {
        auto& lines = org->FJurisdictions[static_cast<std::size_t>(idx(lang))];
        std::vector<std::string> typed = MemoLines(text);
        // Comparing before storing makes retyping the same lines report no change.
        if (typed == lines)
            return false;
        lines = std::move(typed);
        return true;
    }
    case OrgField::ZKPO:
        return StoreText(org->FZKPOCode, text);
    case OrgField::Web:
        return StoreText(org->FWebAddress, text);
    }
    return false;
}

bool SetPersonField(tZOVAProject& project, const tContext& ctx, int organizationId, OrgPerson person,
                    PersonField field, std::string_view text) {
    tOrganization* org = project.FindOrganization(organizationId);
    tManager* m = org ? PersonOf(*org, person) : nullptr;
    // A missing organisation or person returns false before any field is touched.
    if (!m || (field == PersonField::LastName && !ctx.EditingEnabled))
        return false;
    const ProposalLanguages lang = project.FLanguage;
    switch (field) {
    case PersonField::FirstName:
        return StoreText(at(m->FFirstName, lang), text);
    case PersonField::MiddleName:
        return StoreText(at(m->FMiddleName, lang), text);
    case PersonField::LastName:
        return StoreText(at(m->FLastName, lang), text);
    case PersonField::Degree:
        return StoreText(m->FDegree, text);
    case PersonField::Title:
        return StoreText(m->FPosition, text);
    case PersonField::Postal:
        return StoreText(m->FAddress.FZipCode, text);
    case PersonField::Street:
        return StoreText(m->FAddress.FStreet, text);
    case PersonField::City:
        return StoreText(m->FAddress.FCity, text);
    case PersonField::PhoneCountry:
        return StoreText(m->FContact.FPhone.FCountryCode, text);
    case PersonField::PhoneCity:
        return StoreText(m->FContact.FPhone.FCityCode, text);
    case PersonField::PhoneNumber:
        return StoreText(m->FContact.FPhone.FNumber, text);
    case PersonField::FaxCountry:
        return StoreText(m->FContact.FFax.FCountryCode, text);
    case PersonField::FaxCity:
        return StoreText(m->FContact.FFax.FCityCode, text);
    case PersonField::FaxNumber:
        return StoreText(m->FContact.FFax.FNumber, text);
    case PersonField::Email:
        return StoreText(m->FContact.FEmail, text);
    }
    return false;
}

rCountryChange SetPersonCountry(tZOVAProject& project, const tContext& ctx, int organizationId,
                                OrgPerson person, int country) {
    tOrganization* org = project.FindOrganization(organizationId);
    tManager* m = org ? PersonOf(*org, person) : nullptr;
    // The country must lie in -1..CountryNames.size()-1. A value out of range, or any change to
    // the manager while editing is disabled, returns the empty result, which reports no change.
    if (!m || (person == OrgPerson::Manager && !ctx.EditingEnabled) || country < -1 ||
        country >= static_cast<int>(CountryNames.size()))
        return {};
    const std::string_view code = RecipientCallingCode(CountryName(country));
    rCountryChange change;
    // Changed collects the country and both codes, so choosing the same country again reports no
    // change.
    change.Changed = m->FAddress.FCountry != country;
    m->FAddress.FCountry = country;
    change.Changed |= StoreText(m->FContact.FPhone.FCountryCode, code);
    change.Changed |= StoreText(m->FContact.FFax.FCountryCode, code);
    change.PhoneCountryCode = code;
    change.FaxCountryCode = code;
    return change;
}

bool CopyPhoneCityToFax(tZOVAProject& project, int organizationId, OrgPerson person) {
    tOrganization* org = project.FindOrganization(organizationId);
    tManager* m = org ? PersonOf(*org, person) : nullptr;
    // True only when the fax city code differed from the telephone one.
    return m && StoreText(m->FContact.FFax.FCityCode, m->FContact.FPhone.FCityCode);
}

std::string_view JoinCaption(bool shiftDown) {
    return shiftDown ? kCopyHeadToManager : kCopyManagerToHead;
}

bool CopyBetweenHeadAndManager(tZOVAProject& project, int organizationId, bool shiftDown) {
    tOrganization* org = project.FindOrganization(organizationId);
    if (!org)
        return false;
    // With Shift, the copy goes from head to manager; otherwise it goes from manager to head.
    const tManager& from = shiftDown ? org->FHead : *org->FManager;
    tManager& to = shiftDown ? *org->FManager : org->FHead;
    auto sameAddress = [](const tAddress& a, const tAddress& b) {
        return a.FZipCode == b.FZipCode && a.FCountry == b.FCountry && a.FProvince == b.FProvince &&
               a.FCity == b.FCity && a.FStreet == b.FStreet && a.FReserved == b.FReserved;
    };
    auto sameTel = [](const tTel& a, const tTel& b) {
        return a.FCountryCode == b.FCountryCode && a.FCityCode == b.FCityCode && a.FNumber == b.FNumber;
    };
    // Compared before the copy, since afterwards both sides are equal.
    const bool changed =
        !sameAddress(from.FAddress, to.FAddress) || !sameTel(from.FContact.FPhone, to.FContact.FPhone) ||
        !sameTel(from.FContact.FFax, to.FContact.FFax) || from.FContact.FEmail != to.FContact.FEmail;
    // The whole contact is copied, email included.
    to.FAddress = from.FAddress;
    to.FContact = from.FContact;
    return changed;
}

// ---- the list -------------------------------------------------------------------------------------

rAddedOrganization AddOrganization(tZOVAProject& project) {
    auto& orgs = project.FOrganizations;
    // Example: organisations 1001 and 1002 propose 1003. If a stage already uses 1003 and the
    // largest identifier anywhere is 1500, the new organisation gets 1501; an empty list gets at
    // least 101.
    int id = orgs.empty() ? 0 : orgs.back().FID + 1;
    // The last identifier plus one may already name a collaborator, stage, bank or scientist (and
    // there is none after Clear list); such a clash would make references ambiguous.
    if (orgs.empty() || IdentifierTaken(project, id))
        id = std::max(LargestIdentifier(project) + 1, 101);

    rAddedOrganization added{id, orgs.size()};
    tOrganization& org = orgs.emplace_back(id);
    // Lowering the counter would hand out identifiers that stages or items already carry.
    project.FLastID = std::max(project.FLastID, id);
    auto& scientists = project.FScientists;
    // The manager takes the same position in the scientist list as the organisation has in its own
    // list, or the end when the scientist list is shorter.
    const std::size_t at = std::min(added.Position, scientists.size());
    scientists.insert(scientists.begin() + static_cast<std::ptrdiff_t>(at), org.FManager);
    return added;
}

std::string_view RemoveOrganizationRefusal(const tZOVAProject& project, int organizationId) {
    // The manager counts as one member, so a count above one means other scientists remain.
    const auto members = std::ranges::count_if(project.FScientists, [organizationId](const auto& s) {
        return s && s->FOrganizationID == organizationId;
    });
    return members > 1 ? kOrganizationHasScientists : std::string_view();
}

bool RemoveOrganization(tZOVAProject& project, int organizationId) {
    auto& orgs = project.FOrganizations;
    auto org = std::ranges::find(orgs, organizationId, &tOrganization::FID);
    if (org == orgs.end() || !RemoveOrganizationRefusal(project, organizationId).empty())
        return false;
    // The organisation's scientists go first, and the other scientists keep their order.
    std::erase_if(project.FScientists,
                  [organizationId](const auto& s) { return s && s->FOrganizationID == organizationId; });
    // Erasing the organisation last keeps its iterator valid, since only the scientist list
    // changed before.
    orgs.erase(org);
    return true;
}

std::string_view ClearOrganizationsQuestion(const tZOVAProject& project) {
    return project.FOrganizations.size() > 1 ? kClearOrganizationsQuestion : std::string_view();
}

bool ClearOrganizations(tZOVAProject& project) {
    // Fewer than two organisations leaves everything as it is, matching ClearOrganizationsQuestion
    // returning empty.
    if (project.FOrganizations.size() < 2)
        return false;
    // Collecting the identifiers first lets one pass over the scientists drop every member of any
    // organisation.
    std::unordered_set<int> ids;
    ids.reserve(project.FOrganizations.size());
    for (const auto& org : project.FOrganizations)
        ids.insert(org.FID);
    std::erase_if(project.FScientists,
                  [&ids](const auto& s) { return s && ids.contains(s->FOrganizationID); });
    project.FOrganizations.clear();
    return true;
}

bool SetLead(tZOVAProject& project, const tContext& ctx, int organizationId, bool lead) {
    auto& orgs = project.FOrganizations;
    auto org = std::ranges::find(orgs, organizationId, &tOrganization::FID);
    if (!ctx.EditingEnabled || org == orgs.end())
        return false;
    // Unchecking touches nothing else and reports whether the flag was set.
    if (!lead) {
        const bool was = org->FIsLead;
        org->FIsLead = false;
        return was;
    }

    // What the change may touch: the flags, the order and the identifiers (references follow them).
    // The manager object tells the organisations apart, whatever their identifiers.
    using Snapshot = std::tuple<const tManager*, int, bool>;
    // Snapshots are taken in list order so that position i before the change can be compared with
    // position i after it.
    std::vector<Snapshot> before;
    before.reserve(orgs.size());
    for (const auto& o : orgs)
        before.emplace_back(o.FManager.get(), o.FID, o.FIsLead);

    for (auto& o : orgs)
        o.FIsLead = false;
    org->FIsLead = true;
    if (orgs.size() >= 2)
        std::stable_partition(orgs.begin(), orgs.end(), [](const tOrganization& o) { return o.FIsLead; });
    // Two passes, so that no old identifier is taken for a new one on the way.
    RenumberOrganizations(project, 2001);
    // Example: A 1001 (lead), B 1002 and C 1003, with C made lead, become C, A, B. The first pass
    // gives 2001, 2002, 2003 and the second gives 1001, 1002, 1003, so every reference to C's old
    // 1003 now reads 1001.
    RenumberOrganizations(project, 1001);

    // Any difference in manager object, identifier or flag at a position counts as a change.
    // Checking the only lead when it is already at 1001, with the others numbered in order,
    // reports none.
    for (std::size_t i = 0; i < orgs.size(); ++i)
        if (before[i] != Snapshot{orgs[i].FManager.get(), orgs[i].FID, orgs[i].FIsLead})
            return true;
    return false;
}

} // namespace zova
