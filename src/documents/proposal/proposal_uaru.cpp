/*
 * Produces the Ukrainian or Russian proposal. FillProposalUARU first replaces the frame's
 * placeholders and bookmark, then inserts the shared front text at "FrontText", fills and binds
 * the total cost table, adds the description and the organisation pages, drops the anchors left
 * empty and applies the watermark and protection last. ExportProposalUARU picks the 72 variants
 * when the context has more than three years, loads them and the description, and saves the filled
 * frame.
 */
#include "documents/proposal/proposal_uaru.h"
#include "documents/common/titles.h"

#include "documents/common/cost_rows.h"
#include "documents/common/document_source.h"
#include "documents/common/texts.h"
#include "documents/proposal/proposal_labels.h"
#include "documents/proposal/proposal_parts.h"

namespace zova {

void FillProposalUARU(office::WordDocument& frame, const tDocumentSource& source, ProposalLanguages lang,
                      const std::string& organizationTemplate, const std::string& description,
                      bool incomplete) {
    const tZOVAProject& project = source.Project();
    const rProposalLabels& labels = ProposalLabels(lang);
    office::ReplaceOptions bold;
    bold.Bold = true;
    // The frame's placeholders before any text of the proposal is in.
    frame.Replace("#", "");
    const LangTexts& title = project.FFFGeneral.FTitle;
    // A missing title becomes MissingTitle; any other title is folded.
    frame.Replace("<titll2>", IsMissingText(title, lang) ? std::string(labels.MissingTitle)
                                                         : FoldLetters(at(title, lang)));
    // The suffix comes from the countries of all the organisations.
    frame.Replace("<title3>", CountrySuffix(OrganizationCountries(project)));
    frame.SetBookmarkText("ProjectNumber", project.FFFGeneral.FProjectNumber, bold);

    if (auto anchor = frame.FindAnchor("FrontText"))
        for (const office::ParagraphSpec& paragraph : FrontText(source, lang))
            anchor->AddParagraph(paragraph);
    // The frame's "Cost" table takes the project's total over the context's YearCount years, and
    // the table at bookmark "CostTable" is then kept on one page.
    FillCostTable(frame, "Cost", source.YearTotal(), source.Context().YearCount);
    KeepTableTogether(frame, "CostTable");
    AddDescriptionAndOrganizations(frame, source, lang, description, organizationTemplate);
    // Only these two anchors are checked; "OrgPages" is not in the list.
    RemoveEmptyAnchors(frame, {"FrontText", "Description"});
    FinishProposal(frame, source, lang, incomplete);
}

void ExportProposalUARU(const tDocumentSource& source, const std::filesystem::path& file,
                        ProposalLanguages lang, bool incomplete) {
    // YearCount 3 gives the normal templates; any count above 3 gives the 72 variants.
    const bool sixYears = source.Context().YearCount > 3;
    office::WordDocument frame =
        office::WordDocument::FromBytes(source.Template(ProposalTemplateName(lang, sixYears)));
    FillProposalUARU(frame, source, lang, source.Template(OrganizationTemplateName(lang, sixYears)),
                     DescriptionDocument(source, lang), incomplete);
    frame.SaveToFile(file);
}

} // namespace zova
