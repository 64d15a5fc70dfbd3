/*
 * Edits the proposal's collaborator list by position and builds the cards that the page shows.
 * FillCollaboratorCards first fills missing phone country codes from the country and reports this
 * through Changed. It then orders the cards by partner type, while each card keeps its list
 * position for the setters. CardOfPosition maps a position back to its card. The setters return
 * whether stored data changed, decided by StoreText. Phone texts are parsed from the mask form
 * "(cc) (city)number" and are shown again without the blank.
 */
#include "pages/collaborators.h"

#include "model/calling_codes.h"
#include "pages/field_edit.h"

#include <algorithm>

namespace zova {

namespace {

constexpr ProposalLanguages EN = ProposalLanguages::EN;

// Positions are indices into FCollaborators. Out of range gives nullptr, which makes every setter
// report no change.
tCollaborator* At(tZOVAProject& project, int position) {
    if (position < 0 || position >= static_cast<int>(project.FCollaborators.size()))
        return nullptr;
    return &project.FCollaborators[static_cast<std::size_t>(position)];
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A run of min..max digits at text[pos]; returns its end, or npos.
std::size_t Digits(std::string_view text, std::size_t pos, std::size_t min, std::size_t max) {
    std::size_t end = pos;
    while (end < text.size() && IsDigit(text[end]) && end - pos < max)
        ++end;
    return end - pos >= min ? end : std::string_view::npos;
}

rCollaboratorCard CardOf(const tCollaborator& c, int position) {
    rCollaboratorCard card;
    card.Position = position;
    card.FirstName = at(c.FFirstName, EN);
    card.MiddleName = at(c.FMiddleName, EN);
    card.LastName = at(c.FLastName, EN);
    card.Degree = c.FPosition;
    card.Organization = c.FOrganization;
    card.Street = c.FAddress.FStreet;
    card.City = c.FAddress.FCity;
    card.State = c.FAddress.FProvince;
    card.Country = c.FCountry;
    card.Postal = c.FAddress.FZipCode;
    card.Phone = PhoneCellText(c.FContact.FPhone.FCountryCode, c.FContact.FPhone);
    card.Fax = PhoneCellText(c.FContact.FPhone.FCountryCode, c.FContact.FFax);
    card.Email = c.FContact.FEmail;
    card.PartnerType = c.FPartnerType;
    // A partner type beyond the table leaves PartnerTypeName empty.
    if (c.FPartnerType < PartnerTypes.size())
        card.PartnerTypeName = PartnerTypes[c.FPartnerType];
    return card;
}

} // namespace

bool PartnerTypeAndDegreeShown(ProposalStages kind) {
    return kind == ProposalStages::PP || kind == ProposalStages::PA;
}

rCollaboratorCards FillCollaboratorCards(tZOVAProject& project) {
    rCollaboratorCards cards;
    cards.TypeAndDegreeShown = PartnerTypeAndDegreeShown(project.FKind);
    auto& list = project.FCollaborators;
    for (auto& c : list) {
        auto& code = c.FContact.FPhone.FCountryCode;
        // This writes into the project, using "0" when the country has no calling code, so Changed
        // tells the caller the proposal was modified.
        if (code.empty() && !c.FCountry.empty()) {
            code = FindCallingCode(c.FCountry).value_or("0");
            cards.Changed = true;
        }
    }
    cards.Cards.reserve(list.size());
    // Every known type in its turn, then whatever a damaged file holds, so that no one is hidden.
    for (std::size_t type = 0; type <= PartnerTypes.size(); ++type)
        for (std::size_t i = 0; i < list.size(); ++i)
            if (std::min<std::size_t>(list[i].FPartnerType, PartnerTypes.size()) == type)
                cards.Cards.push_back(CardOf(list[i], static_cast<int>(i)));
    cards.RemoveEnabled = !list.empty();
    return cards;
}

int CardOfPosition(const rCollaboratorCards& cards, int position) {
    for (std::size_t i = 0; i < cards.Cards.size(); ++i)
        if (cards.Cards[i].Position == position)
            return static_cast<int>(i);
    return -1;
}

// Returns StoreText's result for the chosen field. A field value outside the switch gives false.
bool SetCollaboratorField(tZOVAProject& project, int position, CollaboratorField field,
                          std::string_view text) {
    tCollaborator* c = At(project, position);
    if (!c)
        return false;
    switch (field) {
    case CollaboratorField::FirstName:
        return StoreText(at(c->FFirstName, EN), text);
    case CollaboratorField::MiddleName:
        return StoreText(at(c->FMiddleName, EN), text);
    case CollaboratorField::LastName:
        return StoreText(at(c->FLastName, EN), text);
    case CollaboratorField::Degree:
        return StoreText(c->FPosition, text);
    case CollaboratorField::Organization:
        return StoreText(c->FOrganization, text);
    case CollaboratorField::Street:
        return StoreText(c->FAddress.FStreet, text);
    case CollaboratorField::City:
        return StoreText(c->FAddress.FCity, text);
    case CollaboratorField::State:
        return StoreText(c->FAddress.FProvince, text);
    case CollaboratorField::Postal:
        return StoreText(c->FAddress.FZipCode, text);
    case CollaboratorField::Email:
        return StoreText(c->FContact.FEmail, text);
    }
    return false;
}

// Out-of-range or unchanged values return false, so true always means a stored change.
bool SetPartnerType(tZOVAProject& project, int position, int partnerType) {
    tCollaborator* c = At(project, position);
    if (!c || partnerType < 0 || partnerType >= static_cast<int>(PartnerTypes.size()) ||
        c->FPartnerType == partnerType)
        return false;
    c->FPartnerType = static_cast<std::uint8_t>(partnerType);
    return true;
}

// A country is accepted only if it has a calling code. It then sets the country and both the phone
// and fax country codes, and returns the rebuilt cell texts. An unknown position or country
// changes nothing.
rCollaboratorCountry SetCollaboratorCountry(tZOVAProject& project, int position, std::string_view country) {
    tCollaborator* c = At(project, position);
    const auto code = FindCallingCode(country);
    if (!c || !code)
        return {{false, false, {}}, {}, {}};
    rCollaboratorCountry result;
    result.Edit.Changed = StoreText(c->FCountry, country);
    result.Edit.Changed |= StoreText(c->FContact.FPhone.FCountryCode, *code);
    result.Edit.Changed |= StoreText(c->FContact.FFax.FCountryCode, *code);
    result.Phone = PhoneCellText(*code, c->FContact.FPhone);
    result.Fax = PhoneCellText(*code, c->FContact.FFax);
    return result;
}

std::optional<tTel> ParsePhone(std::string_view text) {
    // Trailing blanks are stripped, so an all-blank text is an empty phone.
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty())
        return tTel{};
    // The mask's form: country code of 1 to 3 digits in parentheses, a blank, city code of 1 to 3
    // digits in parentheses, local number of 1 to 9 digits.
    std::size_t pos = 0;
    // Trace for "(49) (30)1234567": the country digits end at index 3, giving "49". The blank at
    // index 4 is skipped. The city digits "30" run from index 6 to the ')' at index 8. The seven
    // local digits then reach the end of the text.
    if (text[pos++] != '(')
        return std::nullopt;
    const std::size_t countryEnd = Digits(text, pos, 1, 3);
    if (countryEnd == std::string_view::npos || countryEnd >= text.size() || text[countryEnd] != ')')
        return std::nullopt;
    tTel tel;
    tel.FCountryCode = text.substr(pos, countryEnd - pos);
    pos = countryEnd + 1;
    // The blank between the groups is optional, so the form written by PhoneCellText is accepted
    // back.
    if (pos < text.size() && text[pos] == ' ')
        ++pos;
    if (pos >= text.size() || text[pos++] != '(')
        return std::nullopt;
    const std::size_t cityEnd = Digits(text, pos, 1, 3);
    if (cityEnd == std::string_view::npos || cityEnd >= text.size() || text[cityEnd] != ')')
        return std::nullopt;
    tel.FCityCode = text.substr(pos, cityEnd - pos);
    pos = cityEnd + 1;
    // The local number must run to the end of the text. A tenth digit stops the scan early, so the
    // result differs from size and the text is rejected.
    if (Digits(text, pos, 1, 9) != text.size())
        return std::nullopt;
    tel.FNumber = text.substr(pos);
    return tel;
}

// The country code is passed in separately, so the caller can show a code other than the stored
// one. For example, "49", "30" and "1234567" give "(49)(30)1234567".
std::string PhoneCellText(std::string_view countryCode, const tTel& tel) {
    std::string text;
    text.reserve(countryCode.size() + tel.FCityCode.size() + tel.FNumber.size() + 4);
    text += '(';
    text += countryCode;
    text += ")(";
    text += tel.FCityCode;
    text += ')';
    text += tel.FNumber;
    return text;
}

rCellEdit SetCollaboratorPhone(tZOVAProject& project, int position, bool fax, std::string_view text) {
    tCollaborator* c = At(project, position);
    if (!c)
        return {false, false, {}};
    const auto tel = ParsePhone(text);
    // An unparsable text changes nothing and returns the format message for the cell.
    if (!tel)
        return {false, false, std::string(kPhoneFormatMessage)};
    tTel& stored = fax ? c->FContact.FFax : c->FContact.FPhone;
    bool changed = StoreText(stored.FCountryCode, tel->FCountryCode);
    changed |= StoreText(stored.FCityCode, tel->FCityCode);
    changed |= StoreText(stored.FNumber, tel->FNumber);
    return {true, changed, {}};
}

int AddCollaborator(tZOVAProject& project) {
    // The new collaborator takes the next project ID and partner type 0. It goes at the end, so
    // the returned position is the last index.
    project.FCollaborators.emplace_back(project.NextID()).FPartnerType = 0;
    return static_cast<int>(project.FCollaborators.size()) - 1;
}

bool RemoveCollaborator(tZOVAProject& project, int position) {
    if (!At(project, position))
        return false;
    // Erasing shifts every later position down by one, so cards built earlier hold stale positions
    // until they are filled again.
    project.FCollaborators.erase(project.FCollaborators.begin() + position);
    return true;
}

std::string_view ClearCollaboratorsQuestion(const tZOVAProject& project) {
    // An empty view means no confirmation is needed: the list has fewer than two collaborators.
    return project.FCollaborators.size() >= 2 ? kClearCollaboratorsQuestion : std::string_view();
}

bool ClearCollaborators(tZOVAProject& project) {
    // Returns false when the list is already empty, so the caller sees no change.
    if (project.FCollaborators.empty())
        return false;
    project.FCollaborators.clear();
    return true;
}

} // namespace zova
