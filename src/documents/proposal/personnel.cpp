#include "documents/proposal/personnel.h"

#include "documents/common/document_source.h"
#include "documents/common/texts.h"

#include <optional>

namespace zova {

namespace {

constexpr int kNonWeaponScientist = 12;

pugi::xml_node NextElement(pugi::xml_node node) {
    node = node.next_sibling();
    while (node && node.type() != pugi::node_element)
        node = node.next_sibling();
    return node;
}

pugi::xml_node PreviousElement(pugi::xml_node node) {
    node = node.previous_sibling();
    while (node && node.type() != pugi::node_element)
        node = node.previous_sibling();
    return node;
}

// A paragraph that holds a page break and no text.
bool IsPageBreakOnly(pugi::xml_node paragraph) {
    if (std::string_view(paragraph.name()) != "w:p" ||
        paragraph.find_node([](pugi::xml_node n) { return std::string_view(n.name()) == "w:t"; }))
        return false;
    return static_cast<bool>(paragraph.find_node([](pugi::xml_node n) {
        return std::string_view(n.name()) == "w:br" &&
               std::string_view(n.attribute("w:type").value()) == "page";
    }));
}

} // namespace

std::vector<const tScientist*> PersonnelPageScientists(const tZOVAProject& project) {
    std::vector<const tScientist*> scientists;
    for (const auto& s : project.FScientists)
        if (s && s->FWeaponCode > 0 && s->FWeaponCode != kNonWeaponScientist)
            scientists.push_back(s.get());
    return scientists;
}

void ExportPersonnelPage(office::WordDocument& page, const tScientist& scientist, ProposalLanguages lang) {
    office::ReplaceOptions bold;
    bold.Bold = true;
    // The later placeholder first, so that a name never stands where the next search looks.
    page.Replace("name2", SurnameFirstName(scientist, ProposalLanguages::EN), bold);
    page.Replace("name1", DocumentText(SurnameFirstName(scientist, lang), lang), bold);
}

void FillPersonnelFile(office::WordDocument& frame, const tZOVAProject& project, ProposalLanguages lang,
                       const std::string& pageTemplate, bool incomplete) {
    const std::vector<const tScientist*> scientists = PersonnelPageScientists(project);
    pugi::xml_node first = frame.Body().first_child();
    if (first && std::string_view(first.name()) != "w:p") {
        // Pages go in before a paragraph: give the frame one at its start.
        first = frame.Body().insert_child_before("w:p", first);
    } else if (!first) {
        first = frame.Body().append_child("w:p");
    }
    office::Anchor start(frame, first);
    std::optional<office::WordDocument> blank;
    for (auto it = scientists.rbegin(); it != scientists.rend(); ++it) {
        if (!blank)
            blank.emplace(office::WordDocument::FromBytes(pageTemplate));
        office::WordDocument page = blank->Copy();
        ExportPersonnelPage(page, **it, lang);
        start.AddDocumentBody(page);
    }
    // Each page ends in a page break for the page after it; when the frame has nothing of its own
    // to follow the last page, that break would leave an empty page at the end.
    const pugi::xml_node after = NextElement(first);
    const bool frameEmpty = !first.find_node([](pugi::xml_node n) {
        return std::string_view(n.name()) == "w:t";
    }) && (!after || std::string_view(after.name()) == "w:sectPr");
    if (const pugi::xml_node last = PreviousElement(first); frameEmpty && last && IsPageBreakOnly(last))
        frame.Body().remove_child(last);
    frame.InvalidateText();
    if (incomplete)
        frame.AddWatermark("Incomplete Proposal - Do Not Sign", lang == ProposalLanguages::UA ? 2 : 5);
}

void ExportPersonnelFile(const tDocumentSource& source, const std::filesystem::path& file,
                         ProposalLanguages lang, bool incomplete) {
    office::WordDocument frame = office::WordDocument::FromBytes(source.Template("doc2"));
    FillPersonnelFile(frame, source.Project(), lang,
                      source.Template(lang == ProposalLanguages::UA ? "olPrepUA" : "olPrepRU"), incomplete);
    frame.SaveToFile(file);
}

} // namespace zova
