#pragma once
// The paragraphs of an Annex I work plan: headings bold and indented, labels bold, values plain;
// then the description document. Shared by the contract-agreement and project-agreement plans.

#include "documents/office/content.h"
#include "documents/office/word_document.h"
#include "model/project.h"

#include <string>
#include <string_view>
#include <vector>

namespace zova {

class tWorkPlanText {
public:
    // A heading: bold (unless `plain`) with the heading indent.
    void Heading(std::string_view text, bool bold = true);
    // A bold label followed by a plain value, on a line of its own.
    void Labelled(std::string_view label, std::string_view value);
    // A heading followed on the same line by a plain value.
    void HeadingWith(std::string_view heading, std::string_view value);
    void Plain(std::string_view text);
    void Empty() { Plain(""); }

    // Writes the paragraphs and then the description's body into the blank document `doc`, all
    // left-aligned.
    void WriteInto(office::WordDocument& doc, office::WordDocument* description) const;

private:
    std::vector<office::ParagraphSpec> FParagraphs;
};

// "postal code, street, city, country"; an address without a country gets the list's first entry.
std::string WorkPlanAddress(const tAddress& address);

// The description document to append: the proposal's own of `language` when it holds one, else
// the built-in template `fallback` (with the options' replacement folder). Empty when neither reads.
std::string DescriptionBytes(const tZOVAProject& project, ProposalLanguages language,
                             std::string_view fallback, const std::filesystem::path& templatesFolder);

} // namespace zova
