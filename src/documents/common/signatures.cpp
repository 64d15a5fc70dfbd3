/*
 * Adds signature paragraphs flagged to stay together on one page, and re-colours the signing-date
 * lines in red.
 */
#include "documents/common/signatures.h"

#include <string>

namespace zova {

void AddSignatureBlock(office::Anchor& anchor, std::string_view text) {
    anchor.AddParagraph(office::Paragraph(std::string(text)));
    // The new paragraph is taken to be the anchor paragraph's previous w:p sibling; if there is
    // none, no keep flags are set.
    auto paragraph = anchor.AnchorParagraph().previous_sibling("w:p");
    if (!paragraph)
        return;
    auto pPr = paragraph.child("w:pPr");
    // A paragraph without properties gets a w:pPr, so the keep flags have a place to go.
    if (!pPr)
        pPr = paragraph.prepend_child("w:pPr");
    // keepNext and keepLines follow the style in a paragraph's properties.
    auto style = pPr.child("w:pStyle");
    auto keepNext = style ? pPr.insert_child_after("w:keepNext", style) : pPr.prepend_child("w:keepNext");
    // keepLines goes right after keepNext, keeping both after any style.
    pPr.insert_child_after("w:keepLines", keepNext);
}

int MarkRequiredDates(office::WordDocument& document, std::string_view dateLine,
                      std::string_view requiredLine) {
    office::ReplaceOptions red;
    red.Color = std::string(kRequiredRed);
    // Every match of dateLine is replaced with the red colour applied; the count of replacements
    // is returned.
    return document.ReplaceAll(dateLine, requiredLine, red);
}

} // namespace zova
