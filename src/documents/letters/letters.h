#pragma once
// The letters of a project agreement or a five-pages form (the application to the funding parties
// and the concurrence), and the blank scientist questionnaire.

#include "documents/common/document_options.h"
#include "documents/office/word_document.h"
#include "model/context.h"
#include "model/project.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zova {

// What the letters take beside the proposal: the base name of the proposal's file and the number
// and date the user typed for the concurrence.
struct rLetterDetails {
    std::string BaseName;
    std::string Number;
    std::string Date;
};

// Only project agreements and five-pages forms have letters.
bool HasLetters(const tZOVAProject& project);

// The share of participants that are not non-weapons scientists (code 12), in whole per cent,
// halves to even; 0 for a proposal without participants.
int WeaponScientistShare(const tZOVAProject& project);

// The application to the funding parties: one "Partner1" pair and the project data per partner
// collaborator; without a partner the placeholders are emptied.
void FillPartnerLetter(office::WordDocument& doc, const tZOVAProject& project, const rLetterDetails& details);
// The concurrence: its number, the project, every partner's country and the date.
void FillConcurrenceLetter(office::WordDocument& doc, const tZOVAProject& project,
                           const rLetterDetails& details);

// "TF_<base name>.docx" and "Concurr_<base name>.docx" in `folder`, after the partner budget is
// brought up to date in the proposal (the first letter states its total); returns the files
// written. Writes nothing for a proposal without letters or when no folder was chosen (`folder`
// empty). Writes both letters or neither: throws office::OfficeError when a template cannot be
// read, zova::WriteError when a letter cannot be written (after putting back the one written
// first, which its message says).
std::vector<std::filesystem::path> ExportLetters(tZOVAProject& project, const tContext& context,
                                                 const std::filesystem::path& folder,
                                                 const rLetterDetails& details,
                                                 const tDocumentOptions& options);

inline constexpr const char* kQuestionnaireFileName = "Scientist Questionnaire.docx";

// The blank questionnaire written beside the proposal's file; nothing for a proposal never saved
// (an empty file name). Returns the file written.
std::optional<std::filesystem::path> ExportQuestionnaire(const std::filesystem::path& proposalFile,
                                                         const tDocumentOptions& options);

} // namespace zova
