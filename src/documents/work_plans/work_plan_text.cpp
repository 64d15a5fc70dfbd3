/*
 * Collects the work-plan paragraphs as specifications in call order and writes them in one pass
 * into a document at its first paragraph, followed by the description's body; the helpers supply
 * the address line and the description bytes that both plans use.
 */
#include "documents/work_plans/work_plan_text.h"

#include "documents/templates/template_store.h"
#include "model/compound_file.h"
#include "model/helpers.h"

namespace zova {
namespace {

office::TextRun Run(std::string_view text, bool bold) {
    office::TextRun run;
    run.Text = std::string(text);
    run.Bold = bold;
    return run;
}

} // namespace

// Heading and HeadingWith share the heading indent and turn off automatic spacing; Labelled and
// Plain keep the default format.
void tWorkPlanText::Heading(std::string_view text, bool bold) {
    office::ParagraphSpec paragraph = office::Paragraph(std::string(text), bold);
    paragraph.Format.LeftIndentTwips = office::kHeadingIndentTwips;
    paragraph.Format.NoAutoSpacing = true;
    FParagraphs.push_back(std::move(paragraph));
}

void tWorkPlanText::Labelled(std::string_view label, std::string_view value) {
    office::ParagraphSpec paragraph;
    paragraph.Runs.push_back(Run(label, true));
    paragraph.Runs.push_back(Run(value, false));
    FParagraphs.push_back(std::move(paragraph));
}

void tWorkPlanText::HeadingWith(std::string_view heading, std::string_view value) {
    office::ParagraphSpec paragraph;
    paragraph.Runs.push_back(Run(heading, true));
    paragraph.Runs.push_back(Run(value, false));
    paragraph.Format.LeftIndentTwips = office::kHeadingIndentTwips;
    paragraph.Format.NoAutoSpacing = true;
    FParagraphs.push_back(std::move(paragraph));
}

void tWorkPlanText::Plain(std::string_view text) {
    FParagraphs.push_back(office::Paragraph(std::string(text)));
}

void tWorkPlanText::WriteInto(office::WordDocument& doc, office::WordDocument* description) const {
    auto body = doc.Body();
    // The anchor needs an existing paragraph; when the body has none, one is made before the
    // section properties so that those stay the body's last element.
    auto last = body.child("w:p");
    if (!last)
        last = body.child("w:sectPr") ? body.insert_child_before("w:p", body.child("w:sectPr"))
                                      : body.append_child("w:p");
    office::Anchor anchor(doc, last);
    for (const auto& paragraph : FParagraphs)
        anchor.AddParagraph(paragraph);
    if (description)
        anchor.AddDocumentBody(*description);
    // Runs after all content is added, so only an anchor paragraph left with nothing in it is
    // dropped.
    anchor.RemoveIfEmpty();
    doc.InvalidateText();
    // Alignment covers the whole document, so paragraphs already in the blank document are
    // left-aligned too.
    doc.AlignAllParagraphs(office::Alignment::Left);
}

std::string WorkPlanAddress(const tAddress& address) {
    const std::string_view country = CountryName(address.FCountry);
    // A country that CountryName returns empty for falls back to the first entry of CountryNames.
    return address.FZipCode + ", " + address.FStreet + ", " + address.FCity + ", " +
           std::string(country.empty() ? CountryNames[0] : country);
}

std::string DescriptionBytes(const tZOVAProject& project, ProposalLanguages language,
                             std::string_view fallback, const std::filesystem::path& templatesFolder) {
    // The description slot is chosen by the language's index.
    const auto& embedded = project.FDescriptionDocs[static_cast<std::size_t>(idx(language))].FData;
    if (!embedded.empty()) {
        // Embedded data that yields no package falls through to the template, as if nothing were
        // embedded; if the template cannot be read either, the result is empty.
        if (auto package = ExtractPackage(embedded))
            return *package;
    }
    return templates::LoadTemplate(fallback, templatesFolder).value_or(std::string());
}

} // namespace zova
