#pragma once
// The description pages: one word-processor document per document language, edited outside the
// program. A stored document is a compound file; one made here holds a .docx in its "Package"
// stream, one from an older file may be a binary Word document, which is kept as it is.

#include "model/project.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zova {

enum class DescriptionPage { Description, DescriptionCA, DescriptionPA };

// "Description", "DescriptionCA", "DescriptionPA".
std::string_view DescriptionPageName(DescriptionPage page);
// The inner notebook: "nbRegularDescription", "nbRegularDescriptionCA", "nbRegularDescriptionPA".
std::string_view DescriptionNotebookName(DescriptionPage page);
// The Edit button: "Button2", "Button1", "Button3".
std::string_view DescriptionEditButtonName(DescriptionPage page);
// The container of a slot, which is also the name of its template: "oleRPDescriptionCAUA".
std::string DescriptionContainerName(DescriptionPage page, ProposalLanguages slot);

// The kind whose documents a page holds, and the page of a kind (none for SF and PP).
ProposalStages DescriptionKind(DescriptionPage page);
std::optional<DescriptionPage> DescriptionPageOf(ProposalStages kind);

// The slot that Edit opens for the data language `language` (a ProposalLanguages value):
// Description and DescriptionCA take 0 as EN, 2 as RU and anything else as UA; DescriptionPA takes
// 0, 1, 2 as EN, UA, RU and nothing for any other value.
std::optional<ProposalLanguages> EditSlot(DescriptionPage page, int language);

// The documents a new proposal of `kind` starts with: its description templates (EN, UA, RU), each
// wrapped in a compound file. Kinds without descriptions, and templates that cannot be found, give
// empty data ("not made yet"). A replacement in the templates folder that is not used adds its
// reason to *notices when given.
std::array<tEmbeddedDocument, kLanguageCount>
InitialDescriptionDocs(ProposalStages kind, const std::filesystem::path& templateFolder = {},
                       std::vector<std::string>* notices = nullptr);

// Gives every empty document of the proposal's kind its template document. Returns whether any
// document changed; notices as for InitialDescriptionDocs.
bool FillEmptyDescriptionDocs(tZOVAProject& project, const std::filesystem::path& templateFolder = {},
                              std::vector<std::string>* notices = nullptr);

// A document as a file for the word processor.
struct rEditableDocument {
    std::string Bytes;
    std::string Extension; // "docx", or "doc" for a compound file without a "Package" stream
};

// What to write for editing: the .docx inside the compound file, or, when it holds none (a binary
// Word document is itself a compound file), the compound bytes unchanged. Empty data gives an
// empty .docx.
rEditableDocument DocumentForEditing(std::string_view compound);

// The compound file to store for a file saved by the word processor: a .docx is wrapped in a new
// compound file, a compound file (a binary Word document) is kept byte for byte. Nothing when the
// bytes are neither, or are incomplete, as while the word processor is still writing them.
std::optional<std::string> ReadEditedDocument(std::string_view fileBytes);

// True for a finished file of a format that cannot be kept: a zip package holding no Word document
// (an OpenDocument text, for example) or rich text. Such a save is refused, not just awaited.
bool IsForeignDocument(std::string_view fileBytes);

// Shown instead of the text of a binary Word document (older versions of the program stored those).
inline constexpr std::string_view kOlderDocumentNote =
    "This description was made with an older version of the program and cannot be shown here. "
    "Press Edit to open it in the word processor.";
// Shown instead of the text of anything else that is no readable .docx: it is damaged.
inline constexpr std::string_view kUnreadableDocumentNote =
    "This description is damaged and cannot be shown here. Press Edit to open it in the word processor.";

// The text a page shows for a stored document: the .docx text, a note for anything else, and
// nothing for empty data.
std::string DescriptionDisplayText(std::string_view compound);

} // namespace zova
