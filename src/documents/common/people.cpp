/*
 * Builds the names, organisation lines and contact texts the documents print. For languages other
 * than English it folds the Cyrillic "і"/"І" to Latin letters. Name builders first join the
 * non-empty parts and then fold the result.
 */
#include "documents/common/people.h"

#include "model/helpers.h"

namespace zova {

std::string FoldLetters(std::string_view text, ProposalLanguages language) {
    if (language == ProposalLanguages::EN)
        return std::string(text);
    std::string out;
    // A matched two-byte letter becomes one byte, so the output is never longer than the input.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "і" is D1 96, "І" is D0 86 in UTF-8.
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

std::string LanguageText(const LangTexts& texts, ProposalLanguages language) {
    // A placeholder yields "" before any folding is done.
    if (IsPlaceholder(texts, language))
        return {};
    return FoldLetters(at(texts, language), language);
}

std::string JoinNonEmpty(std::initializer_list<std::string_view> parts, std::string_view separator) {
    std::string out;
    for (auto part : parts) {
        // Skipping empty parts avoids doubled separators: {"Ivan", "", "Petrenko"} gives "Ivan
        // Petrenko".
        if (part.empty())
            continue;
        if (!out.empty())
            out += separator;
        out += part;
    }
    return out;
}

std::string FirstAndLastName(const tPerson& person, ProposalLanguages language) {
    return FoldLetters(JoinNonEmpty({at(person.FFirstName, language), at(person.FLastName, language)}),
                       language);
}

std::string FullNameSurnameFirst(const tPerson& person, ProposalLanguages language) {
    return FoldLetters(JoinNonEmpty({at(person.FLastName, language), at(person.FFirstName, language),
                                     at(person.FMiddleName, language)}),
                       language);
}

std::string OrganisationName(const tOrganization& organisation, ProposalLanguages language) {
    return FoldLetters(at(organisation.FFullName, language), language);
}

std::string OrganisationNames(const tZOVAProject& project, ProposalLanguages language) {
    std::string names;
    for (const auto& organisation : project.FOrganizations) {
        // A newline goes in only once names holds text, so empty names before the first real one
        // vanish, while later empty names leave an empty line.
        if (!names.empty())
            names += '\n';
        names += OrganisationName(organisation, language);
    }
    return names;
}

std::string PhoneText(const tTel& tel) {
    if (tel.FCityCode.empty() && tel.FNumber.empty())
        return {};
    // FormatPhone is reached only when at least one of the city code or the number is set.
    return FormatPhone(tel);
}

std::string EmailText(const std::string& email) {
    return IsValidEmail(email) ? email : std::string();
}

} // namespace zova
