/*
 * Builds a proposal's two letters and its blank questionnaire from Word templates. ExportLetters
 * first recalculates the partner budget. It then opens each template and fills its placeholders
 * through FillPartnerLetter and FillConcurrenceLetter. Only after both documents are filled in
 * memory does it save them through WriteBoth, which restores the first file when the second fails.
 * Both letters take their partner text from PartnersText, which keeps only collaborators of type
 * kPartnerRole, so they list the same partners in the same order. ExportQuestionnaire saves its
 * template unchanged beside the proposal file.
 */
#include "documents/letters/letters.h"

#include "documents/common/open_template.h"
#include "documents/common/people.h"
#include "documents/common/texts.h"
#include "model/durable_file.h"
#include "model/numbers.h"
#include "model/summaries.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

namespace zova {
namespace {

constexpr ProposalLanguages EN = ProposalLanguages::EN;
// Weapon code that WeaponScientistShare leaves out of its count; a scientist with any other code
// is counted.
constexpr int kNonWeaponScientist = 12;
// FPartnerType value that marks a partner collaborator for PartnersText; collaborators of any
// other type are skipped.
constexpr int kPartnerRole = 0;

// Country of the first organization OrganizationCountries returns, or an empty string when it
// returns none; the partner letter writes it into PCountry and OCountry.
std::string LeadCountry(const tZOVAProject& project) {
    const auto countries = OrganizationCountries(project);
    return countries.empty() ? std::string() : countries.front();
}

// The partner collaborators, each as `describe` writes it, joined by `separator`.
template <typename Describe>
std::string PartnersText(const tZOVAProject& project, std::string_view separator, Describe describe) {
    std::string text;
    for (const auto& collaborator : project.FCollaborators) {
        if (collaborator.FPartnerType != kPartnerRole)
            continue;
        // The separator goes only between entries, so one partner gives its text alone and no
        // partner gives an empty string, which FillPartnerLetter tests for.
        if (!text.empty())
            text += separator;
        text += describe(collaborator);
    }
    return text;
}

// The bytes of `path` when it is a file that can be read; nothing when there is none.
std::optional<std::string> ExistingBytes(const std::filesystem::path& path) {
    std::error_code ec;
    // The error_code overload keeps a missing or inaccessible path from throwing; any such case
    // counts as no earlier file.
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // A failed read is reported the same way as a missing file.
    if (!in)
        return std::nullopt;
    return bytes.str();
}

// Writes both files or neither: when the second cannot be written, the first is put back as it
// was (removed when it is new) and the error says so.
void WriteBoth(const std::filesystem::path& first, const std::string& firstBytes,
               const std::filesystem::path& second, const std::string& secondBytes) {
    // Read before the first write so the rollback can restore the file's earlier bytes; nullopt
    // makes the rollback remove the file instead.
    const std::optional<std::string> previous = ExistingBytes(first);
    // A failure here throws straight out with nothing to undo, since the second file has not been
    // touched yet.
    WriteFileDurably(first, firstBytes);
    try {
        WriteFileDurably(second, secondBytes);
    } catch (const WriteError& error) {
        // On a SyncFolder error the first file is kept and the error is rethrown unchanged.
        if (error.kind() == WriteErrorKind::SyncFolder)
            throw; // both are in place
        const std::string name = first.filename().string();
        std::string undone;
        try {
            if (previous) {
                WriteFileDurably(first, *previous);
                undone = "the earlier " + name + " was put back, so neither letter was written";
            } else {
                std::filesystem::remove(first);
                undone = name + ", written first, was removed again, so neither letter was written";
            }
        } catch (const std::exception& undo) {
            // If the undo itself fails, the message says the first file stayed, and the error
            // thrown still carries the second write's kind.
            undone = name + " was written but could not be taken back (" + undo.what() + ")";
        }
        // The rethrown error keeps the second write's kind and appends what happened to the first
        // file, e.g. "<cause>; the earlier TF_X.docx was put back, so neither letter was written".
        throw WriteError(error.kind(), std::string(error.what()) + "; " + undone);
    }
}

} // namespace

bool HasLetters(const tZOVAProject& project) {
    return project.FKind == ProposalStages::PA || project.FKind == ProposalStages::PP;
}

int WeaponScientistShare(const tZOVAProject& project) {
    // An empty list returns 0 before the division, so size() is never zero below.
    if (project.FScientists.empty())
        return 0;
    int weapon = 0;
    for (const auto& scientist : project.FScientists)
        weapon += scientist->FWeaponCode != kNonWeaponScientist ? 1 : 0;
    // Example: 3 of 8 scientists with a code other than 12 give 3 * 100 / 8 = 37.5, which
    // RoundToInt turns into a whole number.
    return RoundToInt(static_cast<double>(weapon) * 100 / static_cast<double>(project.FScientists.size()));
}

void FillPartnerLetter(office::WordDocument& doc, const tZOVAProject& project,
                       const rLetterDetails& details) {
    // The letter names the partner twice; with several partners each place names them all.
    const std::string partners = PartnersText(project, "; ", [](const tCollaborator& partner) {
        return partner.FOrganization + ", " + partner.FCountry;
    });
    // Without a partner, every placeholder of the letter is blanked through ReplaceAll and nothing
    // is filled.
    if (partners.empty()) {
        for (std::string_view placeholder :
             {"Partner1", "PCountry", "Pnumber", "Pname", "OCountry", "PBudget", "Pduration", "Pweapon"})
            doc.ReplaceAll(placeholder, "");
        return;
    }
    office::ReplaceOptions bold;
    bold.Bold = true;
    const std::string country = LeadCountry(project);
    // Replace is called twice for Partner1, while ReplaceAll is used where every place is meant.
    // So each call fills one of the two places: the first in bold, the second plain.
    doc.Replace("Partner1", partners, bold);
    doc.Replace("Partner1", partners);
    doc.Replace("PCountry", country);
    doc.Replace("Pnumber", details.BaseName);
    doc.Replace("Pname", LanguageText(project.FFFGeneral.FTitle, EN));
    doc.ReplaceAll("OCountry", country, {}, 2);
    // The total cost is current here because ExportLetters recalculates the partner budget before
    // filling; it is rounded with RoundHalfEven before it is formatted.
    doc.Replace("PBudget", FormatNumber(RoundHalfEven(project.FPPGeneral.FBudget.FTotalCost)));
    doc.Replace("Pduration", std::to_string(project.FFFGeneral.FDuration));
    doc.Replace("Pweapon", std::to_string(WeaponScientistShare(project)));
}

void FillConcurrenceLetter(office::WordDocument& doc, const tZOVAProject& project,
                           const rLetterDetails& details) {
    doc.Replace("Numcurr", details.Number);
    doc.Replace("NumberTitlel",
                details.BaseName + " \"" + LanguageText(project.FFFGeneral.FTitle, EN) + "\"");
    // The template names the partner's country once: every partner's country goes there.
    const std::string countries =
        PartnersText(project, ", ", [](const tCollaborator& partner) { return partner.FCountry; });
    office::ReplaceOptions bold;
    bold.Bold = true;
    doc.Replace("PCountry", countries, bold);
    doc.Replace("DD.MM.YYYY", details.Date);
}

std::vector<std::filesystem::path> ExportLetters(tZOVAProject& project, const tContext& context,
                                                 const std::filesystem::path& folder,
                                                 const rLetterDetails& details,
                                                 const tDocumentOptions& options) {
    // Nothing is opened or written when the proposal kind has no letters or no folder was chosen;
    // the empty vector tells the caller that no file was written.
    if (!HasLetters(project) || folder.empty())
        return {};
    // Must run before FillPartnerLetter, which reads FPPGeneral.FBudget.FTotalCost; it updates the
    // proposal itself, which is why project is not const.
    RecalcPartnerBudget(project, context);
    auto letter = OpenTemplate("olPartnerUS", options);
    FillPartnerLetter(letter, project, details);
    auto concurrence = OpenTemplate("olConsurr", options);
    FillConcurrenceLetter(concurrence, project, details);
    const auto letterPath = folder / ("TF_" + details.BaseName + ".docx");
    const auto concurrencePath = folder / ("Concurr_" + details.BaseName + ".docx");
    // Both documents are converted to bytes before WriteBoth runs, so a template or fill error
    // leaves the folder unchanged.
    WriteBoth(letterPath, letter.SaveToBytes(), concurrencePath, concurrence.SaveToBytes());
    return {letterPath, concurrencePath};
}

std::optional<std::filesystem::path> ExportQuestionnaire(const std::filesystem::path& proposalFile,
                                                         const tDocumentOptions& options) {
    // A proposal without a file name has no folder to write beside, so nothing is written.
    if (proposalFile.empty())
        return std::nullopt;
    auto questionnaire = OpenTemplate("OleQuest", options);
    const auto path = proposalFile.parent_path() / kQuestionnaireFileName;
    // Saved directly from the template with no placeholders filled, without the rollback that the
    // letters get.
    questionnaire.SaveToFile(path);
    return path;
}

} // namespace zova
