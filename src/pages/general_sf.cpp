/*
 * Maps each SFField to its control name and to a string in the project: the title lives in the
 * English slot of FFFGeneral.FTitle, every other field on the first organisation or on that
 * organisation's manager. Reads tolerate a project with no organisation or no manager by returning
 * empty text. SetSFField and SetSFLeadCountry create the organisation first when there is none and
 * count that creation as a change. SetSFLeadCountry also writes the chosen country's calling code
 * into both the telephone and fax country codes.
 */
#include "pages/general_sf.h"

#include "model/calling_codes.h"
#include "model/helpers.h"
#include "pages/field_edit.h"
#include "pages/organizations.h"

namespace zova {

namespace {

constexpr ProposalLanguages EN = ProposalLanguages::EN;

const tManager* LeadManager(const tZOVAProject& project) {
    // Null when there is no organisation or the first one has no manager; readers then return
    // empty manager fields.
    return project.FOrganizations.empty() ? nullptr : project.FOrganizations.front().FManager.get();
}

// The lead organisation, made when a damaged file brought none.
tOrganization& LeadForEdit(tZOVAProject& project) {
    if (project.FOrganizations.empty())
        AddOrganization(project);
    return project.FOrganizations.front();
}

} // namespace

std::string_view SFFieldControl(SFField field) {
    static constexpr std::array<std::string_view, kSFFieldCount> kControls{
        "mSFProjectTitle", "edSFLeadName", "edSFLeadCity",     "edSFZKPO",      "edSFPMFirst",
        "edSFPMMiddle",    "edSFPMLast",   "edSFPhoneCountry", "edSFPhoneCity", "edSFPhoneNumber",
        "edSFFaxCountry",  "edSFFaxCity",  "edSFFaxNumber",    "edSFEmail"};
    // Indexed by the enum's value, so the table must keep SFField's declaration order.
    return kControls[static_cast<std::size_t>(field)];
}

bool SFFieldGuarded(SFField field) {
    // Only the two country-code fields can be stored while editing is disabled.
    return field != SFField::PhoneCountry && field != SFField::FaxCountry;
}

std::string SFFieldText(const tZOVAProject& project, SFField field) {
    // The title does not depend on any organisation, so it is shown even in a proposal without
    // one.
    if (field == SFField::ProjectTitle)
        return at(project.FFFGeneral.FTitle, EN);
    if (project.FOrganizations.empty())
        return {};
    const tOrganization& lead = project.FOrganizations.front();
    if (field == SFField::LeadName)
        return at(lead.FFullName, EN);
    if (field == SFField::ZKPO)
        return lead.FZKPOCode;
    const tManager* m = LeadManager(project);
    if (!m)
        return {};
    switch (field) {
    case SFField::LeadCity:
        return m->FAddress.FCity;
    case SFField::PMFirst:
        return at(m->FFirstName, EN);
    case SFField::PMMiddle:
        return at(m->FMiddleName, EN);
    case SFField::PMLast:
        return at(m->FLastName, EN);
    case SFField::PhoneCountry:
        return m->FContact.FPhone.FCountryCode;
    case SFField::PhoneCity:
        return m->FContact.FPhone.FCityCode;
    case SFField::PhoneNumber:
        return m->FContact.FPhone.FNumber;
    case SFField::FaxCountry:
        return m->FContact.FFax.FCountryCode;
    case SFField::FaxCity:
        return m->FContact.FFax.FCityCode;
    case SFField::FaxNumber:
        return m->FContact.FFax.FNumber;
    case SFField::Email:
        return m->FContact.FEmail;
    default:
        return {};
    }
}

rShortFormFigures ShortFormFigures(const tZOVAProject& project) {
    const TSFGeneral& sf = project.FSFGeneral;
    rShortFormFigures f;
    f.TotalBudget = sf.FTotalBudget;
    for (std::size_t i = 0; i < f.FWSCounts.size(); ++i)
        f.FWSCounts[i] = sf.FFWSCount[i + 1];
    f.NonFWSCount = sf.FNonFWSCount;
    return f;
}

rGeneralSF LoadGeneralSF(const tZOVAProject& project) {
    rGeneralSF page;
    for (std::size_t i = 0; i < kSFFieldCount; ++i)
        page.Texts[i] = SFFieldText(project, static_cast<SFField>(i));
    if (const tManager* m = LeadManager(project))
        page.LeadCountry = m->FAddress.FCountry;
    page.Figures = ShortFormFigures(project);
    return page;
}

bool SetSFField(tZOVAProject& project, const tContext& ctx, SFField field, std::string_view text) {
    if (SFFieldGuarded(field) && !ctx.EditingEnabled)
        return false;
    // Title stores never create an organisation.
    if (field == SFField::ProjectTitle)
        return StoreText(at(project.FFFGeneral.FTitle, EN), text);
    // Taken before LeadForEdit may add the organisation; a store into a just-made organisation
    // then reports a change even when StoreText does not, e.g. for an empty name.
    const bool made = project.FOrganizations.empty();
    tOrganization& lead = LeadForEdit(project);
    if (field == SFField::LeadName)
        return StoreText(at(lead.FFullName, EN), text) || made;
    if (field == SFField::ZKPO)
        return StoreText(lead.FZKPOCode, text) || made;
    tManager& m = *lead.FManager;
    bool changed = made;
    switch (field) {
    case SFField::LeadCity:
        changed |= StoreText(m.FAddress.FCity, text);
        break;
    case SFField::PMFirst:
        changed |= StoreText(at(m.FFirstName, EN), text);
        break;
    case SFField::PMMiddle:
        changed |= StoreText(at(m.FMiddleName, EN), text);
        break;
    case SFField::PMLast:
        changed |= StoreText(at(m.FLastName, EN), text);
        break;
    case SFField::PhoneCountry:
        changed |= StoreText(m.FContact.FPhone.FCountryCode, text);
        break;
    case SFField::PhoneCity:
        changed |= StoreText(m.FContact.FPhone.FCityCode, text);
        break;
    case SFField::PhoneNumber:
        changed |= StoreText(m.FContact.FPhone.FNumber, text);
        break;
    case SFField::FaxCountry:
        changed |= StoreText(m.FContact.FFax.FCountryCode, text);
        break;
    case SFField::FaxCity:
        changed |= StoreText(m.FContact.FFax.FCityCode, text);
        break;
    case SFField::FaxNumber:
        changed |= StoreText(m.FContact.FFax.FNumber, text);
        break;
    case SFField::Email:
        changed |= StoreText(m.FContact.FEmail, text);
        break;
    default:
        break;
    }
    return changed;
}

rLeadCountry SetSFLeadCountry(tZOVAProject& project, int country) {
    // Refused for any other kind or an index outside -1..CountryNames.size()-1; the empty result
    // has Changed false and empty codes.
    if (project.FKind != ProposalStages::SF || country < -1 ||
        country >= static_cast<int>(CountryNames.size()))
        return {};
    const bool made = project.FOrganizations.empty();
    tManager& m = *LeadForEdit(project).FManager;
    const std::string_view code = RecipientCallingCode(CountryName(country));
    rLeadCountry result;
    // Compared before the assignment below overwrites the old country.
    result.Changed = made || m.FAddress.FCountry != country;
    m.FAddress.FCountry = country;
    result.Changed |= StoreText(m.FContact.FPhone.FCountryCode, code);
    // Both codes receive the same value, so telephone and fax agree after every accepted country
    // change.
    result.Changed |= StoreText(m.FContact.FFax.FCountryCode, code);
    result.PhoneCountryCode = code;
    result.FaxCountryCode = code;
    return result;
}

} // namespace zova
