/*
 * Text helpers for the documents. FoldLetters takes no language and always folds "і"/"І";
 * DocumentText applies it only to non-English text. Missing texts are detected against fixed
 * "Enter data here" placeholders. Names are joined surname first with single blanks, and each
 * organisation's country comes from its manager's address.
 */
#include "documents/common/texts.h"

#include "model/helpers.h"

#include <array>

namespace zova {

namespace {

// Indexed by idx(lang), so the order must follow the language indices.
constexpr std::array<std::string_view, kLanguageCount> kPlaceholders{
    "Enter data here in English", "Enter data here in Ukrainian", "Enter data here in Russian"};

// Empty parts add nothing, so a missing name leaves no extra blank.
void Append(std::string& out, std::string_view part) {
    if (part.empty())
        return;
    if (!out.empty())
        out += ' ';
    out += part;
}

} // namespace

std::string FoldLetters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "і" is D1 96 and "І" is D0 86 in UTF-8.
        if (i + 1 < text.size() && text[i] == '\xD1' && text[i + 1] == '\x96') {
            out += 'i';
            ++i;
        } else if (i + 1 < text.size() && text[i] == '\xD0' && text[i + 1] == '\x86') {
            out += 'I';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string DocumentText(std::string_view text, ProposalLanguages lang) {
    return lang == ProposalLanguages::EN ? std::string(text) : FoldLetters(text);
}

bool IsMissingText(const LangTexts& texts, ProposalLanguages lang) {
    const std::string& text = at(texts, lang);
    // Only an exact match with the placeholder counts; a placeholder with extra blanks is kept as
    // text.
    return text.empty() || text == kPlaceholders[static_cast<std::size_t>(idx(lang))];
}

std::string TextOrEmpty(const LangTexts& texts, ProposalLanguages lang) {
    // The returned text is not folded; DocumentText does that.
    return IsMissingText(texts, lang) ? std::string() : at(texts, lang);
}

std::string SurnameFirstName(const tPerson& person, ProposalLanguages lang) {
    std::string out;
    Append(out, at(person.FLastName, lang));
    Append(out, at(person.FFirstName, lang));
    return out;
}

std::string FullName(const tPerson& person, ProposalLanguages lang) {
    std::string out = SurnameFirstName(person, lang);
    // The middle name is appended last, giving "surname first middle".
    Append(out, at(person.FMiddleName, lang));
    return out;
}

bool HasPhone(const tTel& tel) {
    return !tel.FCityCode.empty() || !tel.FNumber.empty();
}

std::string AddressCountry(const tAddress& address) {
    // Position 0 is the list's "-Select One-", which is no country.
    return address.FCountry > 0 ? std::string(CountryName(address.FCountry)) : std::string();
}

std::vector<std::string> OrganizationCountries(const tZOVAProject& project) {
    std::vector<std::string> countries;
    countries.reserve(project.FOrganizations.size());
    for (const tOrganization& org : project.FOrganizations)
        countries.push_back(org.FManager ? AddressCountry(org.FManager->FAddress) : std::string());
    return countries;
}

} // namespace zova
