/*
 * Fills the project manager's declaration template olPMG from the proposal and saves it. FillPMG
 * adds the watermark when asked, puts the Ukrainian title in place of "dov1", then puts the
 * project number in place of "dov". ExportPMG loads the template, fills it and writes the file.
 */
#include "documents/proposal/pmg.h"

#include "documents/common/document_source.h"
#include "documents/common/texts.h"

namespace zova {

void FillPMG(office::WordDocument& document, const tZOVAProject& project, bool incomplete) {
    if (incomplete)
        document.AddWatermark("Incomplete Proposal - Do Not Sign", 1);
    // The title's place comes after the number's: filled first, so that the number's search never
    // meets the title.
    const LangTexts& title = project.FFFGeneral.FTitle;
    // Only the fallback for a missing title is set in bold; an entered title goes in with default
    // options.
    if (IsMissingText(title, ProposalLanguages::UA)) {
        office::ReplaceOptions bold;
        bold.Bold = true;
        document.Replace("dov1", "Не Визначено", bold);
    } else {
        document.Replace("dov1", FoldLetters(at(title, ProposalLanguages::UA)));
    }
    document.Replace("dov", project.FFFGeneral.FProjectNumber);
}

void ExportPMG(const tDocumentSource& source, const std::filesystem::path& file, bool incomplete) {
    office::WordDocument document = office::WordDocument::FromBytes(source.Template("olPMG"));
    FillPMG(document, source.Project(), incomplete);
    document.SaveToFile(file);
}

} // namespace zova
