/*
 * Checks the description page. Cases cover which language slot each page edits, container and
 * template names, and filling empty slots from built-in templates. They also cover the round trip
 * of a document: from the stored compound file out to a .docx or binary document for editing, then
 * back through ReadEditedDocument. Other cases check that half-written and foreign files are
 * refused, what DescriptionDisplayText shows for data it cannot read, and that edited documents
 * survive saving and reopening a proposal. DocxWith and BinaryWordCompound build the inputs: a
 * minimal .docx from the empty package, and a compound file with two document streams and no
 * package stream.
 */
#include "pages/description.h"

#include "documents/description/description_text.h"
#include "documents/office/package.h"
#include "documents/office/word_xml.h"
#include "documents/templates/template_store.h"
#include "model/compound_file.h"
#include "model/empty_docx.h"
#include "model/file_format.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <gtest/gtest.h>

#include <initializer_list>

namespace zova {
namespace {

constexpr auto EN = ProposalLanguages::EN;
constexpr auto UA = ProposalLanguages::UA;
constexpr auto RU = ProposalLanguages::RU;

// A .docx with one paragraph per text; tabs and "\n" become w:tab and w:br.
std::string DocxWith(std::initializer_list<std::string_view> paragraphs) {
    // Starts from the empty package and clears its body, so the document holds only the paragraphs
    // given.
    auto package = office::Package::FromBytes(EmptyDocx());
    pugi::xml_node body = package.Xml("word/document.xml").document_element().child("w:body");
    body.remove_children();
    for (std::string_view text : paragraphs)
        office::AppendRunContent(body.append_child("w:p").append_child("w:r"), text);
    return package.SaveToBytes();
}

std::string MakeZipWithoutDocument() {
    // A zip with no parts, so it contains no document part.
    return office::Package().SaveToBytes();
}

// A compound file as an older program version stored it: a binary Word document, no "Package".
std::string BinaryWordCompound() {
    // libgsf must be initialised before its output objects are created.
    gsf_init();
    GsfOutput* sink = gsf_output_memory_new();
    GsfOutfile* ole = gsf_outfile_msole_new(sink);
    // Two streams named as a binary word-processor document names them, so the compound file is
    // taken for one.
    for (const char* name : {"WordDocument", "1Table"}) {
        GsfOutput* stream = gsf_outfile_new_child(ole, name, FALSE);
        // The stream name followed by 600 filler bytes, so each stream has content of some size.
        const std::string content = std::string(name) + std::string(600, '\x7f');
        gsf_output_write(stream, content.size(), reinterpret_cast<const guint8*>(content.data()));
        gsf_output_close(stream);
        g_object_unref(stream);
    }
    gsf_output_close(GSF_OUTPUT(ole));
    g_object_unref(ole);
    // The memory sink owns these bytes, so they are copied into the string before the sink is
    // released.
    const auto* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink));
    std::string out(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(gsf_output_size(sink)));
    g_object_unref(sink);
    return out;
}

TEST(DescriptionEditSlot, FollowsTheDataLanguageAsEachPageDefinesIt) {
    using enum DescriptionPage;
    struct Case {
        DescriptionPage page;
        int language;
        std::optional<ProposalLanguages> slot;
    };
    // Description and DescriptionCA map 0, 1 and 2 to EN, UA and RU, and any other value to UA.
    // DescriptionPA maps other values to no slot at all.
    const Case cases[] = {
        {Description, 0, EN},   {Description, 1, UA},   {Description, 2, RU},    {Description, 3, UA},
        {Description, -1, UA},  {Description, 255, UA}, {DescriptionCA, 0, EN},  {DescriptionCA, 1, UA},
        {DescriptionCA, 2, RU}, {DescriptionCA, 7, UA}, {DescriptionPA, 0, EN},  {DescriptionPA, 1, UA},
        {DescriptionPA, 2, RU}, {DescriptionPA, 3, {}}, {DescriptionPA, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(DescriptionPageName(c.page)) + " language " + std::to_string(c.language));
        EXPECT_EQ(EditSlot(c.page, c.language), c.slot);
    }
}

TEST(DescriptionNames, PagesKindsAndContainers) {
    EXPECT_EQ(DescriptionPageOf(ProposalStages::FF), DescriptionPage::Description);
    EXPECT_EQ(DescriptionPageOf(ProposalStages::CA), DescriptionPage::DescriptionCA);
    EXPECT_EQ(DescriptionPageOf(ProposalStages::PA), DescriptionPage::DescriptionPA);
    // SF and PP have no description page.
    EXPECT_EQ(DescriptionPageOf(ProposalStages::SF), std::nullopt);
    EXPECT_EQ(DescriptionPageOf(ProposalStages::PP), std::nullopt);
    // The container name is the page name prefixed with "oleRP" and followed by the language
    // suffix.
    EXPECT_EQ(DescriptionContainerName(DescriptionPage::Description, RU), "oleRPDescriptionRU");
    EXPECT_EQ(DescriptionContainerName(DescriptionPage::DescriptionCA, UA), "oleRPDescriptionCAUA");
    EXPECT_EQ(DescriptionContainerName(DescriptionPage::DescriptionPA, EN), "oleRPDescriptionPAEN");
}

TEST(InitialDescriptionDocs, EachKindStartsFromItsOwnTemplates) {
    struct Case {
        ProposalStages kind;
        ProposalLanguages slot;
        std::string_view templateName;
        std::string_view phrase; // a section number; the Russian partner description is blank
    };
    const Case cases[] = {
        {ProposalStages::FF, EN, "oleRPDescriptionEN", "1.12"},
        {ProposalStages::FF, UA, "oleRPDescriptionUA", "1.12"},
        {ProposalStages::FF, RU, "oleRPDescriptionRU", "1.12"},
        {ProposalStages::CA, EN, "oleRPDescriptionCAEN", "Detailed Description of Work Plan"},
        {ProposalStages::CA, UA, "oleRPDescriptionCAUA", "2.1"},
        {ProposalStages::CA, RU, "oleRPDescriptionCARU", "2.1"},
        {ProposalStages::PA, EN, "oleRPDescriptionPAEN", "Introduction and Overview"},
        {ProposalStages::PA, UA, "oleRPDescriptionPAUA", "3.1"},
        {ProposalStages::PA, RU, "oleRPDescriptionPARU", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateName);
        const auto docs = InitialDescriptionDocs(c.kind);
        const auto builtIn = templates::BuiltInTemplate(c.templateName);
        ASSERT_TRUE(builtIn.has_value());
        // Each slot holds a compound file whose package is byte-equal to the built-in template for
        // that kind and language.
        const auto package = ExtractPackage(docs[static_cast<std::size_t>(idx(c.slot))].FData);
        ASSERT_TRUE(package.has_value());
        EXPECT_EQ(*package, *builtIn);
        EXPECT_NE(DocxPlainText(*package).find(c.phrase), std::string::npos);
    }
    // Kinds without a description page get empty slots.
    for (ProposalStages kind : {ProposalStages::SF, ProposalStages::PP})
        for (const auto& doc : InitialDescriptionDocs(kind))
            EXPECT_TRUE(doc.FData.empty());
}

TEST(FillEmptyDescriptionDocs, GivesTemplatesOnlyToEmptySlotsOfTheKind) {
    tZOVAProject p;
    p.FKind = ProposalStages::CA;
    // The UA slot already holds an edited document, which must survive the fill.
    const std::string edited = MakeCompoundWithPackage(DocxWith({"Our own work plan"}));
    p.FDescriptionDocs[idx(UA)].FData = edited;

    // Only the empty EN and RU slots receive CA templates; the call returns true because it filled
    // something.
    EXPECT_TRUE(FillEmptyDescriptionDocs(p));
    EXPECT_EQ(p.FDescriptionDocs[idx(UA)].FData, edited);
    EXPECT_EQ(ExtractPackage(p.FDescriptionDocs[idx(EN)].FData),
              templates::BuiltInTemplate("oleRPDescriptionCAEN"));
    EXPECT_EQ(ExtractPackage(p.FDescriptionDocs[idx(RU)].FData),
              templates::BuiltInTemplate("oleRPDescriptionCARU"));
    EXPECT_FALSE(FillEmptyDescriptionDocs(p)); // nothing left to fill

    tZOVAProject shortForm; // a kind without descriptions keeps its (unused) slots empty
    EXPECT_FALSE(FillEmptyDescriptionDocs(shortForm));
    EXPECT_TRUE(shortForm.FDescriptionDocs[0].FData.empty());
}

TEST(DescriptionEditing, DocxDocumentsAreEditedAsDocx) {
    const std::string docx = DocxWith({"Work plan"});
    // A .docx inside the compound file comes out unchanged for editing. Empty stored data gives a
    // blank but readable .docx.
    const auto editable = DocumentForEditing(MakeCompoundWithPackage(docx));
    EXPECT_EQ(editable.Extension, "docx");
    EXPECT_EQ(editable.Bytes, docx);

    const auto blank = DocumentForEditing("");
    EXPECT_EQ(blank.Extension, "docx");
    EXPECT_TRUE(IsReadableDocx(blank.Bytes));
}

TEST(DescriptionEditing, BinaryWordDocumentIsWrittenAndReadBackByteForByte) {
    const std::string compound = BinaryWordCompound();
    ASSERT_FALSE(ExtractPackage(compound).has_value());

    // With no package to extract, the whole compound file is handed out as a "doc" and taken back
    // unchanged. The display shows only the note for older documents.
    const auto editable = DocumentForEditing(compound);
    EXPECT_EQ(editable.Extension, "doc");
    EXPECT_EQ(editable.Bytes, compound);
    EXPECT_EQ(ReadEditedDocument(editable.Bytes), compound);
    EXPECT_EQ(DescriptionDisplayText(compound), kOlderDocumentNote);
}

TEST(DescriptionEditing, SavedDocxIsWrappedAndShowsItsText) {
    // Paragraphs are joined with newlines, a tab stays a tab, and a line break becomes a newline.
    // The final empty paragraph leaves a trailing newline.
    const std::string docx = DocxWith({"1. Introduction", "Aim\tMethod", "first line\nsecond line", ""});
    const auto compound = ReadEditedDocument(docx);
    ASSERT_TRUE(compound.has_value());
    EXPECT_EQ(ExtractPackage(*compound), docx);
    EXPECT_EQ(DescriptionDisplayText(*compound), "1. Introduction\nAim\tMethod\nfirst line\nsecond line\n");
}

TEST(DescriptionEditing, FilesThatAreNoDocumentYetAreNotTaken) {
    // What a watcher can see while a word processor is still writing, or a file of another kind.
    const std::string docx = DocxWith({"Work plan"});
    const std::string compound = BinaryWordCompound();
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"first half of a .docx", docx.substr(0, docx.size() / 2)},
        {".docx without its last byte", docx.substr(0, docx.size() - 1)},
        {"zip signature only", "PK\x03\x04"},
        {"compound header only", compound.substr(0, 8)},
        {"a zip that is no word document", MakeZipWithoutDocument()},
        {"rich text", "{\\rtf1 Work plan}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(ReadEditedDocument(c.bytes).has_value());
    }
}

TEST(DescriptionEditing, FinishedFilesOfAnotherFormatAreRefused) {
    auto openDocument = office::Package();
    openDocument.SetPartBytes("mimetype", "application/vnd.oasis.opendocument.text");
    const std::string docx = DocxWith({"Work plan"});
    const struct {
        const char* what;
        std::string bytes;
        bool foreign;
    } cases[] = {
        {"OpenDocument text", openDocument.SaveToBytes(), true},
        {"rich text", "{\\rtf1 Work plan}", true},
        {".docx", docx, false},
        {"half a .docx: still being written", docx.substr(0, docx.size() / 2), false},
        {"empty file: still being written", "", false},
        {"binary Word document", BinaryWordCompound(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsForeignDocument(c.bytes), c.foreign);
    }
}

TEST(DescriptionDisplayText, NotesForWhatCannotBeShown) {
    // Empty data shows nothing; data that is not a compound file, or holds a broken package, shows
    // the unreadable note.
    EXPECT_EQ(DescriptionDisplayText(""), "");
    EXPECT_EQ(DescriptionDisplayText("not a compound file"), kUnreadableDocumentNote);
    EXPECT_EQ(DescriptionDisplayText(MakeCompoundWithPackage("PK\x03\x04 broken")), kUnreadableDocumentNote);
    // A compound file that libgsf opens but holds neither a package nor a binary Word document is
    // damaged, not old.
    std::string renamed = MakeCompoundWithPackage("PK\x03\x04 broken");
    // The 14-byte name of the package stream as the compound directory stores it: each character
    // followed by a zero byte.
    const std::string package("P\0a\0c\0k\0a\0g\0e\0", 14);
    const std::size_t at = renamed.find(package);
    ASSERT_NE(at, std::string::npos);
    // Changing the first letter hides the package stream while leaving the compound file readable
    // by libgsf.
    renamed[at] = 'Q';
    EXPECT_EQ(DescriptionDisplayText(renamed), kUnreadableDocumentNote);
}

TEST(DescriptionDocuments, EditedDocumentsSurviveSaveAndOpen) {
    const std::string binary = BinaryWordCompound();
    for (ProposalStages kind : {ProposalStages::FF, ProposalStages::CA, ProposalStages::PA}) {
        SCOPED_TRACE(std::string(KindName(kind)));
        tZOVAProject p;
        p.FKind = kind;
        ASSERT_TRUE(FillEmptyDescriptionDocs(p));
        // For each kind the UA slot gets an edited .docx and the RU slot a binary document, while
        // EN keeps its template.
        const auto edited = ReadEditedDocument(DocxWith({"Ukrainian description", "as edited"}));
        ASSERT_TRUE(edited.has_value());
        p.FDescriptionDocs[idx(UA)].FData = *edited;
        p.FDescriptionDocs[idx(RU)].FData = *ReadEditedDocument(binary);
        const std::string english = p.FDescriptionDocs[idx(EN)].FData;

        tZOVAProject back;
        LoadProposalFromBytes(SaveProposalToBytes(p, kDefaultFileKey, false), kDefaultFileKey, back);

        // All three slots come back byte for byte after saving and loading with the default key.
        EXPECT_EQ(back.FDescriptionDocs[idx(EN)].FData, english);
        EXPECT_EQ(back.FDescriptionDocs[idx(UA)].FData, *edited);
        EXPECT_EQ(DescriptionDisplayText(back.FDescriptionDocs[idx(UA)].FData),
                  "Ukrainian description\nas edited");
        EXPECT_EQ(back.FDescriptionDocs[idx(RU)].FData, binary);
    }
}

TEST(DescriptionDocuments, UnreadableContractDescriptionsStartFromTheTemplates) {
    tZOVAProject p;
    p.FKind = ProposalStages::CA;
    p.FDescriptionDocs[idx(EN)].FData = *ReadEditedDocument(DocxWith({"Kept"}));
    p.FDescriptionDocs[idx(UA)].FData = *ReadEditedDocument(DocxWith({"Also kept"}));
    p.FDescriptionDocs[idx(RU)].FData = *ReadEditedDocument(DocxWith({"Cut off"}));
    std::string bytes = SaveProposalToBytes(p, kDefaultFileKey, false);
    bytes.resize(bytes.size() - 100); // the Russian document ends early

    tZOVAProject back;
    LoadProposalFromBytes(bytes, kDefaultFileKey, back);
    // Loading empties only the damaged RU slot; EN and UA keep their documents, and the fill then
    // gives RU its CA template.
    ASSERT_TRUE(back.FDescriptionDocs[idx(RU)].FData.empty());
    EXPECT_TRUE(FillEmptyDescriptionDocs(back));
    EXPECT_EQ(DescriptionDisplayText(back.FDescriptionDocs[idx(EN)].FData), "Kept");
    EXPECT_EQ(DescriptionDisplayText(back.FDescriptionDocs[idx(UA)].FData), "Also kept");
    EXPECT_EQ(ExtractPackage(back.FDescriptionDocs[idx(RU)].FData),
              templates::BuiltInTemplate("oleRPDescriptionCARU"));
}

} // namespace
} // namespace zova
