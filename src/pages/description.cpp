/*
 * Maps the three description pages to their widget names, container names and proposal kinds, and
 * moves description documents between the proposal and a word processor. The proposal keeps each
 * language's document as structured-storage bytes. New documents come from templates wrapped by
 * MakeCompoundWithPackage, DocumentForEditing unwraps them for editing, ReadEditedDocument wraps
 * the edited file again, and DescriptionDisplayText turns them into text to show. A file's type is
 * judged by its leading bytes and by whether libgsf can open it.
 */
#include "pages/description.h"

#include "documents/description/description_text.h"
#include "documents/templates/template_store.h"
#include "model/compound_file.h"
#include "model/empty_docx.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <exception>

namespace zova {

namespace {

constexpr std::string_view kZipSignature = "PK\x03\x04";
constexpr std::string_view kRtfSignature = "{\\rtf";
constexpr std::string_view kCompoundSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

struct rPageNames {
    std::string_view Page, Notebook, Button, ContainerStem;
};

// Indexed by the DescriptionPage value, so the rows must stay in the enum's order.
constexpr std::array<rPageNames, 3> kPageNames{{
    {"Description", "nbRegularDescription", "Button2", "oleRPDescription"},
    {"DescriptionCA", "nbRegularDescriptionCA", "Button1", "oleRPDescriptionCA"},
    {"DescriptionPA", "nbRegularDescriptionPA", "Button3", "oleRPDescriptionPA"},
}};

const rPageNames& NamesOf(DescriptionPage page) {
    return kPageNames[static_cast<std::size_t>(page)];
}

// Whether libgsf opens the bytes as a structured-storage file and, with `stream`, whether that
// stream is in it.
bool OpensAsCompound(std::string_view bytes, const char* stream = nullptr) {
    // The signature is checked first, so other bytes never reach libgsf.
    if (!bytes.starts_with(kCompoundSignature))
        return false;
    InitCompoundFiles();
    // FALSE leaves the bytes owned by the caller; they stay valid because every object is released
    // before the function returns.
    GsfInput* input = gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.data()),
                                           static_cast<gsf_off_t>(bytes.size()), FALSE);
    if (!input)
        return false;
    GError* error = nullptr;
    GsfInfile* storage = gsf_infile_msole_new(input, &error);
    // A failed open shows up as a null storage; the error is only freed.
    if (error)
        g_error_free(error);
    bool found = storage != nullptr;
    if (storage && stream) {
        GsfInput* child = gsf_infile_child_by_name(storage, stream);
        found = child != nullptr;
        if (child)
            g_object_unref(child);
    }
    if (storage)
        g_object_unref(storage);
    g_object_unref(input);
    return found;
}

// A structured-storage file that libgsf can open: a binary Word document, or one of ours.
bool IsCompoundFile(std::string_view bytes) {
    return OpensAsCompound(bytes);
}

// What older versions of the program stored: a binary Word document.
bool IsBinaryWordDocument(std::string_view bytes) {
    return OpensAsCompound(bytes, "WordDocument");
}

} // namespace

std::string_view DescriptionPageName(DescriptionPage page) {
    return NamesOf(page).Page;
}
std::string_view DescriptionNotebookName(DescriptionPage page) {
    return NamesOf(page).Notebook;
}
std::string_view DescriptionEditButtonName(DescriptionPage page) {
    return NamesOf(page).Button;
}

std::string DescriptionContainerName(DescriptionPage page, ProposalLanguages slot) {
    // The page's stem followed by LanguageName(slot); InitialDescriptionDocs loads templates under
    // this name.
    return std::string(NamesOf(page).ContainerStem) + std::string(LanguageName(slot));
}

ProposalStages DescriptionKind(DescriptionPage page) {
    switch (page) {
    case DescriptionPage::Description:
        return ProposalStages::FF;
    case DescriptionPage::DescriptionCA:
        return ProposalStages::CA;
    case DescriptionPage::DescriptionPA:
        return ProposalStages::PA;
    }
    // Reached only for a value outside the three enumerators.
    return ProposalStages::FF;
}

std::optional<DescriptionPage> DescriptionPageOf(ProposalStages kind) {
    switch (kind) {
    case ProposalStages::FF:
        return DescriptionPage::Description;
    case ProposalStages::CA:
        return DescriptionPage::DescriptionCA;
    case ProposalStages::PA:
        return DescriptionPage::DescriptionPA;
    case ProposalStages::SF:
    case ProposalStages::PP:
        break;
    }
    return std::nullopt;
}

std::optional<ProposalLanguages> EditSlot(DescriptionPage page, int language) {
    // Only the project agreement page edits any language slot, and it refuses indices outside 0 to
    // kLanguageCount - 1. The other pages map English and Russian to themselves and every other
    // index, out-of-range ones included, to UA.
    if (page == DescriptionPage::DescriptionPA) {
        if (language < 0 || language >= kLanguageCount)
            return std::nullopt;
        return static_cast<ProposalLanguages>(language);
    }
    if (language == idx(ProposalLanguages::EN))
        return ProposalLanguages::EN;
    if (language == idx(ProposalLanguages::RU))
        return ProposalLanguages::RU;
    return ProposalLanguages::UA;
}

std::array<tEmbeddedDocument, kLanguageCount>
InitialDescriptionDocs(ProposalStages kind, const std::filesystem::path& templateFolder,
                       std::vector<std::string>* notices) {
    std::array<tEmbeddedDocument, kLanguageCount> docs;
    const auto page = DescriptionPageOf(kind);
    // SF and PP have no description page, so all their slots stay empty.
    if (!page)
        return docs;
    for (int slot = 0; slot < kLanguageCount; ++slot) {
        const auto name = DescriptionContainerName(*page, static_cast<ProposalLanguages>(slot));
        std::string notice;
        // A template that does not load leaves its slot empty, and its notice is still passed on.
        if (auto docx = templates::LoadTemplate(name, templateFolder, &notice))
            docs[static_cast<std::size_t>(slot)].FData = MakeCompoundWithPackage(*docx);
        if (notices && !notice.empty())
            notices->push_back(std::move(notice));
    }
    return docs;
}

bool FillEmptyDescriptionDocs(tZOVAProject& project, const std::filesystem::path& templateFolder,
                              std::vector<std::string>* notices) {
    auto& docs = project.FDescriptionDocs;
    // Templates are loaded only when some slot is empty, and only empty slots take them, so
    // existing documents are kept.
    if (!DescriptionPageOf(project.FKind) ||
        std::none_of(docs.begin(), docs.end(), [](const tEmbeddedDocument& d) { return d.FData.empty(); }))
        return false;
    bool changed = false;
    auto initial = InitialDescriptionDocs(project.FKind, templateFolder, notices);
    for (std::size_t slot = 0; slot < docs.size(); ++slot) {
        if (docs[slot].FData.empty() && !initial[slot].FData.empty()) {
            docs[slot].FData = std::move(initial[slot].FData);
            changed = true;
        }
    }
    return changed;
}

rEditableDocument DocumentForEditing(std::string_view compound) {
    // With no document yet, an empty package is offered as docx.
    if (compound.empty())
        return {EmptyDocx(), "docx"};
    if (auto docx = ExtractPackage(compound))
        return {std::move(*docx), "docx"};
    // Bytes with no package that can be extracted, such as a binary Word document, are offered for
    // editing unchanged as "doc".
    return {std::string(compound), "doc"};
}

// A file that starts with kZipSignature must pass IsReadableDocx and is then wrapped. A
// structured-storage file is kept unchanged. Anything else is refused.
std::optional<std::string> ReadEditedDocument(std::string_view fileBytes) {
    // Decided by content, not by name: a word processor may save either format under either name.
    if (fileBytes.starts_with(kZipSignature))
        return IsReadableDocx(fileBytes) ? std::optional(MakeCompoundWithPackage(fileBytes)) : std::nullopt;
    if (IsCompoundFile(fileBytes))
        return std::string(fileBytes);
    return std::nullopt;
}

bool IsForeignDocument(std::string_view fileBytes) {
    if (fileBytes.starts_with(kZipSignature))
        return IsZipPackage(fileBytes) && !IsReadableDocx(fileBytes);
    // A zip file counts as foreign only when it is a package but not a readable docx. Other bytes
    // that start with kZipSignature are neither foreign nor accepted by ReadEditedDocument.
    return fileBytes.starts_with(kRtfSignature);
}

std::string DescriptionDisplayText(std::string_view compound) {
    if (compound.empty())
        return {};
    if (auto docx = ExtractPackage(compound)) {
        try {
            return DocxPlainText(*docx);
        } catch (const std::exception&) {
            return std::string(kUnreadableDocumentNote);
        }
    }
    // Without a package, a binary Word document shows kOlderDocumentNote, and anything else shows
    // kUnreadableDocumentNote.
    return std::string(IsBinaryWordDocument(compound) ? kOlderDocumentNote : kUnreadableDocumentNote);
}

} // namespace zova
