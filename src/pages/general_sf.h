#pragma once
// The general page of the short form: the title and the lead organisation, which for a short form is
// the first organisation of the list, with its project manager.

#include "model/context.h"
#include "model/project.h"

#include <array>
#include <string>
#include <string_view>

namespace zova {

enum class SFField {
    ProjectTitle, // FTitle, English
    LeadName,     // the lead organisation's FFullName, English
    LeadCity,     // the manager's FAddress FCity
    ZKPO,         // the lead organisation's FZKPOCode
    PMFirst,      // the manager's names, English
    PMMiddle,
    PMLast,
    PhoneCountry, // the manager's FPhone
    PhoneCity,
    PhoneNumber,
    FaxCountry, // the manager's FFax
    FaxCity,
    FaxNumber,
    Email,
};
inline constexpr std::size_t kSFFieldCount = 14;

// The control of a field: "mSFProjectTitle", "edSFLeadName", ..., "edSFEmail".
std::string_view SFFieldControl(SFField field);
// Every field but the two country codes stores only while editing is enabled.
bool SFFieldGuarded(SFField field);

// The short-form figures, shown as they are stored (the page does not edit them).
struct rShortFormFigures {
    int TotalBudget = 0;
    std::array<int, 4> FWSCounts{}; // categories 1..4
    int NonFWSCount = 0;
};

struct rGeneralSF {
    std::array<std::string, kSFFieldCount> Texts; // by SFField
    int LeadCountry = -1;                         // cbSFLeadCountry's item index (CountryNames)
    rShortFormFigures Figures;
};

std::string SFFieldText(const tZOVAProject& project, SFField field);
rShortFormFigures ShortFormFigures(const tZOVAProject& project);
rGeneralSF LoadGeneralSF(const tZOVAProject& project);

// Stores a field's text (guarded fields only while editing is enabled). A proposal without any
// organisation gets one first, so that what the user types about the lead organisation is kept.
bool SetSFField(tZOVAProject& project, const tContext& ctx, SFField field, std::string_view text);

struct rLeadCountry {
    bool Changed = false;
    std::string PhoneCountryCode; // what edSFPhoneCountry and edSFFaxCountry show now
    std::string FaxCountryCode;
};

// cbSFLeadCountryPropertiesChange (short form only): stores the item index (-1..5) as the manager's
// country and the recipient country's calling code as telephone and fax country code; "-Select One-"
// and -1 leave both codes empty.
rLeadCountry SetSFLeadCountry(tZOVAProject& project, int country);

} // namespace zova
