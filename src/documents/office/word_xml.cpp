/*
 * Builds and edits WordprocessingML elements with pugixml: run text split into text, tab and break
 * elements, property containers, single properties placed in their schema position, attributes and
 * namespace declarations. AppendRunContent writes each text piece through SetText. RunProperty and
 * ParagraphProperty both hand their schema sequence to OrderedChild; they are meant for the
 * container that RunProperties or ParagraphProperties found or prepended. Each getter returns an
 * existing child before it creates one, so calling it again adds no duplicate.
 */
#include "documents/office/word_xml.h"

#include "documents/office/xml_text.h"

#include <algorithm>
#include <cstring>

namespace zova::office {

// The value goes through a std::string because pugixml needs a null-terminated string and a
// string_view need not end in one. An xml:space attribute that is already there keeps its value.
void SetText(pugi::xml_node text, std::string_view value) {
    text.text().set(std::string(value).c_str());
    if (!text.attribute("xml:space")) {
        text.append_attribute("xml:space") = "preserve";
    }
}

// Example: "a\tb\r\nc" becomes w:t "a", w:tab, w:t "b", w:br, w:t "c". A lone "\r" is one break,
// while "\n\r" is two. Empty text appends nothing. Splitting happens on the sanitised copy, not on
// the input.
void AppendRunContent(pugi::xml_node run, std::string_view text) {
    const std::string clean = SanitizeXmlText(text);
    std::string piece;
    // Writes the collected characters only when there are some, so adjacent tabs or breaks leave
    // no empty w:t between them.
    auto flush = [&] {
        if (!piece.empty()) {
            SetText(run.append_child("w:t"), piece);
            piece.clear();
        }
    };
    for (std::size_t i = 0; i < clean.size(); ++i) {
        const char c = clean[i];
        if (c == '\t') {
            flush();
            run.append_child("w:tab");
        } else if (c == '\n' || c == '\r') {
            flush();
            run.append_child("w:br");
            // Consumes the "\n" of a "\r\n" pair, so the pair gives one break instead of two.
            if (c == '\r' && i + 1 < clean.size() && clean[i + 1] == '\n') {
                ++i;
            }
        } else {
            piece += c;
        }
    }
    flush();
}

// A child that already exists is returned wherever it stands, even out of order. Otherwise the new
// child goes before the first element sibling whose rank is higher than its own. Example: a w:rPr
// holding w:b (rank 2) and w:sz (rank 23), asked for w:color (rank 18), gets it inserted before
// w:sz.
pugi::xml_node OrderedChild(pugi::xml_node parent, const char* name,
                            std::initializer_list<const char*> order) {
    if (pugi::xml_node existing = parent.child(name)) {
        return existing;
    }
    const auto rank = [&](const char* element) -> std::ptrdiff_t {
        const auto it = std::find_if(order.begin(), order.end(),
                                     [&](const char* entry) { return std::strcmp(entry, element) == 0; });
        // Names not in the list rank -1. Such siblings never make the new child go before them. A
        // wanted name that is itself unlisted ranks -1, so it lands before the first listed
        // element.
        return it == order.end() ? -1 : it - order.begin();
    };
    const std::ptrdiff_t wanted = rank(name);
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        const std::ptrdiff_t position = rank(child.name());
        // The type test keeps the insertion from going before text or comment nodes.
        if (child.type() == pugi::node_element && position > wanted) {
            return parent.insert_child_before(name, child);
        }
    }
    return parent.append_child(name);
}

pugi::xml_node RunProperties(pugi::xml_node run) {
    if (pugi::xml_node properties = run.child("w:rPr")) {
        return properties;
    }
    // Prepended because w:rPr must be the first child of a run.
    return run.prepend_child("w:rPr");
}

pugi::xml_node ParagraphProperties(pugi::xml_node paragraph) {
    if (pugi::xml_node properties = paragraph.child("w:pPr")) {
        return properties;
    }
    // Prepended because w:pPr must be the first child of a paragraph.
    return paragraph.prepend_child("w:pPr");
}

pugi::xml_node RunProperty(pugi::xml_node rPr, const char* name) {
    return OrderedChild(rPr, name,
                        {"w:rStyle",
                         "w:rFonts",
                         "w:b",
                         "w:bCs",
                         "w:i",
                         "w:iCs",
                         "w:caps",
                         "w:smallCaps",
                         "w:strike",
                         "w:dstrike",
                         "w:outline",
                         "w:shadow",
                         "w:emboss",
                         "w:imprint",
                         "w:noProof",
                         "w:snapToGrid",
                         "w:vanish",
                         "w:webHidden",
                         "w:color",
                         "w:spacing",
                         "w:w",
                         "w:kern",
                         "w:position",
                         "w:sz",
                         "w:szCs",
                         "w:highlight",
                         "w:u",
                         "w:effect",
                         "w:bdr",
                         "w:shd",
                         "w:fitText",
                         "w:vertAlign",
                         "w:rtl",
                         "w:cs",
                         "w:em",
                         "w:lang",
                         "w:eastAsianLayout",
                         "w:specVanish",
                         "w:oMath",
                         "w:rPrChange"});
}

pugi::xml_node ParagraphProperty(pugi::xml_node pPr, const char* name) {
    return OrderedChild(pPr, name,
                        {"w:pStyle",
                         "w:keepNext",
                         "w:keepLines",
                         "w:pageBreakBefore",
                         "w:framePr",
                         "w:widowControl",
                         "w:numPr",
                         "w:suppressLineNumbers",
                         "w:pBdr",
                         "w:shd",
                         "w:tabs",
                         "w:suppressAutoHyphens",
                         "w:kinsoku",
                         "w:wordWrap",
                         "w:overflowPunct",
                         "w:topLinePunct",
                         "w:autoSpaceDE",
                         "w:autoSpaceDN",
                         "w:bidi",
                         "w:adjustRightInd",
                         "w:snapToGrid",
                         "w:spacing",
                         "w:ind",
                         "w:contextualSpacing",
                         "w:mirrorIndents",
                         "w:suppressOverlap",
                         "w:jc",
                         "w:textDirection",
                         "w:textAlignment",
                         "w:textboxTightWrap",
                         "w:outlineLvl",
                         "w:divId",
                         "w:cnfStyle",
                         "w:rPr",
                         "w:sectPr",
                         "w:pPrChange"});
}

// An existing attribute is overwritten, not duplicated.
void SetAttribute(pugi::xml_node node, const char* name, std::string_view value) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        attribute = node.append_attribute(name);
    }
    attribute.set_value(std::string(value).c_str());
}

// Checks only the root element. A prefix that is already declared there keeps its old URI, even
// when `uri` differs.
void EnsureNamespace(pugi::xml_document& doc, std::string_view prefix, std::string_view uri) {
    pugi::xml_node root = doc.document_element();
    const std::string name = "xmlns:" + std::string(prefix);
    if (!root.attribute(name.c_str())) {
        root.append_attribute(name.c_str()) = std::string(uri).c_str();
    }
}

} // namespace zova::office
