#pragma once
// Pieces that the English and the Ukrainian or Russian proposals share: the front text (sections
// 1.1 to 1.10), the organisation pages, the description document and the finishing touches.

#include "documents/office/content.h"
#include "documents/office/word_document.h"
#include "model/project.h"

#include <string>
#include <vector>

namespace zova {

class tDocumentSource;

// A text of the proposal as a document of `lang` shows it: folded for Ukrainian and Russian, or the
// language's "not entered" text when it counts as missing (English: empty).
std::string ProposalText(const LangTexts& texts, ProposalLanguages lang);

// The paragraphs of sections 1.1 to 1.10, headings emphasised, to go in at the anchor "FrontText"
// (whose tab stops they keep).
std::vector<office::ParagraphSpec> FrontText(const tDocumentSource& source, ProposalLanguages lang);

// A heading paragraph (bold, indented by a quarter inch, no automatic spacing) with `rest` after
// the heading in plain text.
office::ParagraphSpec HeadingParagraph(std::string_view heading, std::string_view rest = {});

// Fills one organisation page (olOrgEN, olOrgUA, ... or their 72 variants): title, institution
// lines, the organisation's cost table and the signature names.
void FillOrganizationPage(office::WordDocument& page, const tDocumentSource& source, std::size_t organization,
                          ProposalLanguages lang);

// The description document of `lang` as .docx bytes: the proposal's own, or the template when the
// proposal holds none. Throws office::OfficeError for a description in the older binary format,
// which cannot be merged.
std::string DescriptionDocument(const tDocumentSource& source, ProposalLanguages lang);

// The template names of a language for the proposal's duration.
std::string ProposalTemplateName(ProposalLanguages lang, bool sixYears);
std::string OrganizationTemplateName(ProposalLanguages lang, bool sixYears);

// Heading "1.11", the description and one page per organisation (each on a new page), at the
// anchors "Description" and "OrgPages".
void AddDescriptionAndOrganizations(office::WordDocument& document, const tDocumentSource& source,
                                    ProposalLanguages lang, const std::string& description,
                                    const std::string& organizationTemplate);

// Watermark when incomplete, then protection against anything but tracked changes.
void FinishProposal(office::WordDocument& document, const tDocumentSource& source, ProposalLanguages lang,
                    bool incomplete);

// Keeps the table that holds the bookmark `name` on one page (with the paragraph before it, when
// that one keeps with the next).
void KeepTableTogether(office::WordDocument& document, std::string_view name);

// Removes the empty anchor paragraphs the filling left behind.
void RemoveEmptyAnchors(office::WordDocument& document, const std::vector<std::string>& anchors);

} // namespace zova
