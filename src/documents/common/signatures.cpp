#include "documents/common/signatures.h"

#include <string>
#include <vector>

namespace zova {

void AddSignatureBlock(office::Anchor& anchor, std::string_view text) {
    anchor.AddParagraph(office::Paragraph(std::string(text)));
    auto paragraph = anchor.AnchorParagraph().previous_sibling("w:p");
    if (!paragraph)
        return;
    auto pPr = paragraph.child("w:pPr");
    if (!pPr)
        pPr = paragraph.prepend_child("w:pPr");
    // keepNext and keepLines follow the style in a paragraph's properties.
    auto style = pPr.child("w:pStyle");
    auto keepNext = style ? pPr.insert_child_after("w:keepNext", style) : pPr.prepend_child("w:keepNext");
    pPr.insert_child_after("w:keepLines", keepNext);
}

namespace {

std::string ParagraphPlainText(pugi::xml_node paragraph) {
    std::string text;
    for (auto t : paragraph.select_nodes(".//w:t"))
        text += t.node().text().get();
    return text;
}

bool StartsWithAny(std::string_view text, std::initializer_list<std::string_view> starts) {
    for (auto start : starts)
        if (text.substr(0, start.size()) == start)
            return true;
    return false;
}

} // namespace

int KeepSignatureBlocksTogether(office::WordDocument& document, std::string_view sectionHeading,
                                std::initializer_list<std::string_view> blockStarts) {
    std::vector<pugi::xml_node> paragraphs;
    std::vector<bool> starts;
    bool inSection = false;
    for (auto node : document.Body().children("w:p")) {
        const std::string text = ParagraphPlainText(node);
        if (!inSection) {
            inSection = text == sectionHeading;
            continue;
        }
        paragraphs.push_back(node);
        starts.push_back(StartsWithAny(text, blockStarts));
    }
    int tied = 0;
    bool inBlock = false;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        inBlock = inBlock || starts[i];
        const bool lastOfBlock = i + 1 == paragraphs.size() || starts[i + 1];
        if (!inBlock)
            continue;
        auto pPr = paragraphs[i].child("w:pPr");
        if (!pPr)
            pPr = paragraphs[i].prepend_child("w:pPr");
        office::ParagraphFormat keep;
        keep.KeepWithNext = !lastOfBlock;
        office::ApplyParagraphFormat(pPr, keep);
        if (!pPr.child("w:keepLines")) {
            auto after = pPr.child("w:keepNext") ? pPr.child("w:keepNext") : pPr.child("w:pStyle");
            if (after)
                pPr.insert_child_after("w:keepLines", after);
            else
                pPr.prepend_child("w:keepLines");
        }
        tied += keep.KeepWithNext ? 1 : 0;
    }
    return tied;
}

int MarkRequiredDates(office::WordDocument& document, std::string_view dateLine,
                      std::string_view requiredLine) {
    office::ReplaceOptions red;
    red.Color = std::string(kRequiredRed);
    return document.ReplaceAll(dateLine, requiredLine, red);
}

} // namespace zova
