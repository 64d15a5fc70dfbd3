#pragma once
// The Collaborators page ("Partners" for the five-pages form): one card per collaborator, partner or
// technical monitor. A card finds its collaborator by list position, which stays valid until the
// cards are filled again after Add, Remove or Clear list.

#include "model/project.h"
#include "pages/grid_table.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zova {

// FPartnerType 0, 1, 2.
inline constexpr std::array<std::string_view, 3> PartnerTypes{"Partner", "Technical monitor", "Collaborator"};

inline constexpr std::string_view kPhoneMaskCaption = "(xxx)(xxx)xxxxxxxxx";
// The input mask of the telephone and fax rows, without the blank the mask ends with.
inline constexpr std::string_view kPhoneMask =
    R"(\(\d(\d\d?)?\) \(\d(\d\d?)?\)\d(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?)";
inline constexpr std::string_view kPhoneFormatMessage =
    "Enter the number as (country code) (city code)local number, for example (380) (44)1234567.";
inline constexpr std::string_view kClearCollaboratorsQuestion =
    "You are going to delete all the collaborators. Are you sure?";

struct rCollaboratorCard {
    int Position = -1;                           // cxCollID: the collaborator's position in the list
    std::string FirstName, MiddleName, LastName; // English slots
    std::string Degree;                          // FPosition
    std::string Organization, Street, City, State, Country, Postal;
    std::string Phone; // "(" country code ")(" city code ")" local number
    std::string Fax;   // the same, with the telephone's country code
    std::string Email;
    int PartnerType = 0;
    std::string PartnerTypeName;
};

struct rCollaboratorCards {
    std::vector<rCollaboratorCard> Cards; // partners, then technical monitors, then collaborators
    bool TypeAndDegreeShown = false;      // the "Partner's Type" and "Degree" rows
    bool RemoveEnabled = false;
    bool Changed = false; // telephone country codes were looked up and stored
};

// "Partner's Type" and "Degree" rows: shown for the five-pages form and the project agreement only.
bool PartnerTypeAndDegreeShown(ProposalStages kind);

// The cards in order of partner type, each group in list order (a type outside the three known ones
// comes last). A collaborator with a country but no telephone country code gets the country's
// calling code stored, or "0" when the name is not in the table.
rCollaboratorCards FillCollaboratorCards(tZOVAProject& project);

// The card of the collaborator at a list position, -1 when none.
int CardOfPosition(const rCollaboratorCards& cards, int position);

enum class CollaboratorField {
    FirstName,
    MiddleName,
    LastName,
    Degree,
    Organization,
    Street,
    City,
    State,
    Postal,
    Email,
};

// A card's text rows: names in the English slots. Returns whether the proposal changed.
bool SetCollaboratorField(tZOVAProject& project, int position, CollaboratorField field,
                          std::string_view text);

// The "Partner's Type" row: 0, 1 or 2.
bool SetPartnerType(tZOVAProject& project, int position, int partnerType);

struct rCollaboratorCountry {
    rCellEdit Edit;    // refused for a name that is not in the country list
    std::string Phone; // the telephone and fax cells, rewritten with the country's code
    std::string Fax;
};

// The Country row: stores the name and its calling code as the telephone and fax country code.
rCollaboratorCountry SetCollaboratorCountry(tZOVAProject& project, int position, std::string_view country);

// "(380) (44)1234567" -> 380, 44, 1234567. The blank between the groups may be left out (the cards
// show the numbers without it); an empty text gives three empty parts. Nothing for any other text.
std::optional<tTel> ParsePhone(std::string_view text);

// "(" country code ")(" city code ")" local number.
std::string PhoneCellText(std::string_view countryCode, const tTel& tel);

// The "Phone Number" or "Fax Number" row: stores the three parts, refusing text that does not fit
// the mask with kPhoneFormatMessage.
rCellEdit SetCollaboratorPhone(tZOVAProject& project, int position, bool fax, std::string_view text);

// sbColAdd: appends a partner whose identifier is FLastID + 1. Returns its list position.
int AddCollaborator(tZOVAProject& project);

// sbColDelete after "Are you sure?" (kAreYouSure of the organisations page) was answered Yes: the
// others keep their order.
bool RemoveCollaborator(tZOVAProject& project, int position);

// sbColClear: kClearCollaboratorsQuestion with two or more collaborators; "" with one (emptied without
// a question) or none.
std::string_view ClearCollaboratorsQuestion(const tZOVAProject& project);
// Empties the list (after Yes, or at once for a single collaborator).
bool ClearCollaborators(tZOVAProject& project);

} // namespace zova
