#pragma once
// Texts that the documents take from the proposal: the letter folding of the Ukrainian and Russian
// documents, missing texts, people's names, contact lines and the countries of the title.

#include "model/project.h"

#include <string>
#include <string_view>
#include <vector>

namespace zova {

// Ukrainian and Russian documents write the Cyrillic "і" and "І" as the Latin "i" and "I".
std::string FoldLetters(std::string_view text);
// The text as a document of `lang` writes it: folded for Ukrainian and Russian.
std::string DocumentText(std::string_view text, ProposalLanguages lang);

// Whether a three-language text counts as not entered in `lang`: empty, or still the page's
// "Enter data here in ..." placeholder.
bool IsMissingText(const LangTexts& texts, ProposalLanguages lang);
// The text in `lang`, or "" when it counts as missing.
std::string TextOrEmpty(const LangTexts& texts, ProposalLanguages lang);

// Surname, a blank and first name in `lang` (blanks only between parts that are there).
std::string SurnameFirstName(const tPerson& person, ProposalLanguages lang);
// Surname, first name and middle name in `lang`, blank-separated.
std::string FullName(const tPerson& person, ProposalLanguages lang);

// A phone or fax line is written only when its city code or number is there.
bool HasPhone(const tTel& tel);

// The countries of the organisations' managers in organisation order, for the title's country
// lines; "" where a manager has no country.
std::vector<std::string> OrganizationCountries(const tZOVAProject& project);
// The country name of an address, "" when none is chosen.
std::string AddressCountry(const tAddress& address);

} // namespace zova
