#pragma once
// The Organizations page: the participating organisations with their heads and project managers.
// Each organisation's manager is also an entry of the scientist list, and every scientist, stage and
// budget item refers to its organisation by identifier, so the list operations here keep both in step.

#include "model/context.h"
#include "model/project.h"
#include "pages/grid_table.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zova {

inline constexpr std::array<std::string_view, 6> DegreeSuggestions{"Academician", "Doctor",   "PhD",
                                                                   "Professor",   "Engineer", "Specialist"};
inline constexpr std::array<std::string_view, 5> TitleSuggestions{"Director", "Deputy Director", "Rector",
                                                                  "Vice Rector", "Chief Engineer"};

inline constexpr std::string_view kAreYouSure = "Are you sure?";
inline constexpr std::string_view kOrganizationHasScientists =
    "You cannot delete an institute if there are scientists in its list ";
inline constexpr std::string_view kClearOrganizationsQuestion =
    "You are going to delete all the organizations. Are you sure?";
inline constexpr std::string_view kCopyManagerToHead = "Copy Manager -> Head";
inline constexpr std::string_view kCopyHeadToManager = "Copy Head -> Manager";

// Gives the organisation at list position i the identifier base + i and makes every budget item,
// scientist and stage that referred to its old identifier follow; its manager's FID follows too.
// Running it with 2001 and then 1001 leaves 1001, 1002, ... in list order.
void RenumberOrganizations(tZOVAProject& project, int base);

// ---- the grid -------------------------------------------------------------------------------------

// One row per organisation, lead organisations first, the others after them, each group in list order.
// Texts are read from the proposal at every call; Fill rebuilds the rows after the list changed.
class tOrganizationsGrid final : public tGridTable {
public:
    enum Column { kName, kLead, kShortName, kHead, kManager, kCountry, kColumnCount };

    tOrganizationsGrid(tZOVAProject& project, const tContext& ctx);

    // FillOrganizationsGrid: one row per organisation. The view then focuses row 0 and loads its details.
    void Fill();
    // The cxOrgId cell: the identifier of the row's organisation, -1 outside the rows.
    int OrganizationID(int row) const;
    // The row of the organisation with that identifier, -1 when none.
    int RowOf(int organizationId) const;
    // "Remove" is enabled with two or more organisations.
    bool RemoveEnabled() const { return FRows.size() >= 2; }

    int RowCount() const override { return static_cast<int>(FRows.size()); }
    int ColumnCount() const override { return kColumnCount; }
    // "Name", "Lead", "Short Name", "Head", "Manager", "Country".
    std::string Header(int column) const override;
    // Lead reads "1" or "0"; Country the manager's country name, "" when none is chosen.
    std::string Text(int row, int column) const override;
    bool IsEditable(int row, int column) const override;
    CellAlignment Alignment(int column) const override;
    // Name, Short Name, Head and Manager store the text in the current language; Lead takes "1" or "0"
    // (SetLead, after which the rows are rebuilt); Country takes a name of CountryNames
    // (SetPersonCountry of the manager). All are guarded: nothing is stored while editing is disabled.
    rCellEdit SetText(int row, int column, std::string_view text) override;
    // The Country cell offers the names of CountryNames.
    std::vector<std::string> Choices(int row, int column) const override;
    // The Lead column shows a check box.
    bool IsCheckColumn(int column) const { return column == kLead; }

private:
    tZOVAProject& FProject;
    const tContext& FContext;
    std::vector<std::size_t> FRows; // list position of each row's organisation

    tOrganization* At(int row) const;
};

// ---- the detail groups ----------------------------------------------------------------------------

enum class OrgPerson { Head, Manager };

struct rPersonDetails {
    std::string FirstName, MiddleName, LastName; // current data language
    std::string Degree, Title;
    std::string Postal, Street, City;
    int Country = -1; // item index of the country combo box (CountryNames)
    tTel Phone, Fax;
    std::string Email;
};

struct rOrganizationDetails {
    int ID = -1;
    std::string Name, ShortName; // current data language
    std::string Jurisdictions;   // the lines of the current language joined with line breaks
    std::string ZKPO, Web;
    rPersonDetails Head, Manager;
};

// What the detail groups show for the organisation with that identifier; nothing when there is none.
std::optional<rOrganizationDetails> LoadOrganizationDetails(const tZOVAProject& project, int organizationId);

enum class OrgField { Name, ShortName, Jurisdictions, ZKPO, Web };

// edOrgName, edOrgAbbr, edOrgJuri, edOrgZKPO, edOrgWeb: stores the text (names in the current
// language; jurisdictions as one entry per line). Guarded. Returns whether the proposal changed.
bool SetOrganizationField(tZOVAProject& project, const tContext& ctx, int organizationId, OrgField field,
                          std::string_view text);

enum class PersonField {
    FirstName,
    MiddleName,
    LastName, // guarded; the other fields are not
    Degree,
    Title,
    Postal,
    Street,
    City,
    PhoneCountry,
    PhoneCity,
    PhoneNumber,
    FaxCountry,
    FaxCity,
    FaxNumber,
    Email,
};

// The head's or manager's edits and combo boxes. Names go to the current language.
bool SetPersonField(tZOVAProject& project, const tContext& ctx, int organizationId, OrgPerson person,
                    PersonField field, std::string_view text);

struct rCountryChange {
    bool Changed = false;
    std::string PhoneCountryCode; // what the two country-code edits show now
    std::string FaxCountryCode;
};

// cbHeadCountry / cbManagerCountry (the manager's is guarded): stores the item index (-1..5), then
// the recipient country's calling code as telephone and fax country code, or empties both for
// "-Select One-". The window then re-evaluates the language buttons (EnableLanguageButtons).
rCountryChange SetPersonCountry(tZOVAProject& project, const tContext& ctx, int organizationId,
                                OrgPerson person, int country);

// cxButton8 / cxButton7: the telephone city code becomes the fax city code too.
bool CopyPhoneCityToFax(tZOVAProject& project, int organizationId, OrgPerson person);

// The caption of sbJoin: "Copy Manager -> Head", or "Copy Head -> Manager" while Shift is held down.
std::string_view JoinCaption(bool shiftDown);
// sbJoin: the head gets a copy of the manager's address and contact, or, while Shift is held down,
// the manager gets the head's. The view then reloads the details and the Country cell.
bool CopyBetweenHeadAndManager(tZOVAProject& project, int organizationId, bool shiftDown);

// ---- the list -------------------------------------------------------------------------------------

struct rAddedOrganization {
    int ID = -1;
    std::size_t Position = 0; // in the organisation list, and of its manager in the scientist list
};

// sbOrgAdd: appends an organisation whose identifier is the last one's plus one, or, when the list is
// empty or that identifier is taken, the largest identifier any organisation, collaborator, stage, bank
// or scientist uses plus one (at least 101). Its manager enters the scientist list at the
// organisation's position; FLastID rises to the identifier if it was lower.
rAddedOrganization AddOrganization(tZOVAProject& project);

// sbOrgDelete, first step: the refusal to show when the organisation has scientists besides its manager,
// else "" (then ask kAreYouSure and call RemoveOrganization on Yes).
std::string_view RemoveOrganizationRefusal(const tZOVAProject& project, int organizationId);
// Removes the organisation and every scientist of it (its manager included); the others keep their
// order. Refuses as RemoveOrganizationRefusal does. The window then re-evaluates the language buttons.
bool RemoveOrganization(tZOVAProject& project, int organizationId);

// sbOrgClear: kClearOrganizationsQuestion with two or more organisations, else "" (nothing to do).
std::string_view ClearOrganizationsQuestion(const tZOVAProject& project);
// After Yes: removes the scientists of every organisation and all organisations. Does nothing with
// fewer than two organisations.
bool ClearOrganizations(tZOVAProject& project);

// The Lead check box (guarded). Checking it clears every other lead flag, moves the organisation to the
// top and renumbers the organisations 1001, 1002, ... with every reference following; unchecking only
// clears it. The grid is filled again afterwards.
bool SetLead(tZOVAProject& project, const tContext& ctx, int organizationId, bool lead);

} // namespace zova
