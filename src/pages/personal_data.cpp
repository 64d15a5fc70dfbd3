/*
 * Chooses the captions and input masks of the tax and passport fields from a country code, and
 * trims a stored passport number for its edit. PersonalDataLayoutOf reaches the code through the
 * scientist's organisation and that organisation's manager's address, then hands it to
 * PersonalDataLayoutFor; a code without a case, such as 4, yields nothing.
 */
#include "pages/personal_data.h"

namespace zova {

std::optional<rPersonalDataLayout> PersonalDataLayoutFor(int country) {
    switch (country) {
    case 1:
        return rPersonalDataLayout{"Individual Tax Number", "Internal Passport (Internal ID)", kTaxMaskT10,
                                   kPassportMaskP1};
    case 2:
        return rPersonalDataLayout{"Personal Number", "Internal ID", kTaxMaskT11, kPassportMaskP2};
    case 3:
        return rPersonalDataLayout{"Individual Tax Code", "Internal ID", kTaxMaskT9, kPassportMaskP3};
    case 5:
        return rPersonalDataLayout{"Personal Code", "Internal ID", kTaxMaskT13, kPassportMaskP5};
    default:
        return std::nullopt;
    }
}

std::optional<rPersonalDataLayout> PersonalDataLayoutOf(const tZOVAProject& project,
                                                        const tScientist& scientist) {
    const tOrganization* org = project.FindOrganization(scientist.FOrganizationID);
    // An organisation ID that matches no organisation, or an organisation without a manager, gives
    // no layout.
    if (!org || !org->FManager)
        return std::nullopt;
    return PersonalDataLayoutFor(org->FManager->FAddress.FCountry);
}

std::string PassportDisplay(std::string_view stored) {
    // Twenty characters, not bytes: a Cyrillic letter takes two bytes in UTF-8.
    std::size_t end = 0;
    // Each pass steps over one lead byte and then its continuation bytes (10xxxxxx), so end always
    // stops on a character boundary; a 30-character number keeps its first 20.
    for (int characters = 0; end < stored.size() && characters < 20; ++characters) {
        ++end;
        while (end < stored.size() && (static_cast<unsigned char>(stored[end]) & 0xC0) == 0x80)
            ++end;
    }
    std::string shown(stored.substr(0, end));
    // Only the first blank changes: "AB 12 34" shows as "AB-12 34".
    if (const auto blank = shown.find(' '); blank != std::string::npos)
        shown[blank] = '-';
    return shown;
}

} // namespace zova
