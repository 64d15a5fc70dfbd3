#pragma once
// Names, organisations and contact lines as the documents write them.

#include "model/project.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace zova {

// Ukrainian and Russian texts from the proposal reach the documents with the Cyrillic "і"/"І"
// written as the Latin "i"/"I"; English texts pass unchanged.
std::string FoldLetters(std::string_view text, ProposalLanguages language);

// The text of the language, folded; empty when it is still the page's "Enter data here" default.
std::string LanguageText(const LangTexts& texts, ProposalLanguages language);

// First name and surname ("Ivan Petrenko"), folded; blanks only between the parts given.
std::string FirstAndLastName(const tPerson& person, ProposalLanguages language);
// Surname, first and middle name ("Petrenko Ivan Ivanovych"), folded.
std::string FullNameSurnameFirst(const tPerson& person, ProposalLanguages language);

// The organisation's full name in the language, folded.
std::string OrganisationName(const tOrganization& organisation, ProposalLanguages language);
// Every organisation's name, one per line (the recipients of an agreement).
std::string OrganisationNames(const tZOVAProject& project, ProposalLanguages language);

// The parts that are not empty, joined by `separator`.
std::string JoinNonEmpty(std::initializer_list<std::string_view> parts, std::string_view separator = " ");

// "(+380.44) 1234567" when the city code or the number is given, else "".
std::string PhoneText(const tTel& tel);
// The address when it passes the e-mail test, else "".
std::string EmailText(const std::string& email);

} // namespace zova
