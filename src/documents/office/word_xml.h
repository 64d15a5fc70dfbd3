#pragma once
// Small building blocks for WordprocessingML elements, written in the element order that the
// schema requires (the word processor rejects properties out of order).

#include <pugixml.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

namespace zova::office {

// Whether the element's qualified name is `name`. Walks over whole parts ask this of every element
// and most names differ from the wanted one within a few bytes, so it is compared here, inline.
inline bool NameIs(pugi::xml_node node, const char* name) {
    for (const char* own = node.name();; ++own, ++name) {
        if (*own != *name) {
            return false;
        }
        if (*own == 0) {
            return true;
        }
    }
}

// Sets the text of a w:t, keeping leading and trailing blanks.
void SetText(pugi::xml_node text, std::string_view value);

// Appends run content for `text`: w:t pieces, w:tab for tabs, w:br for "\n", "\r\n" and "\r".
// The text is sanitised for XML first.
void AppendRunContent(pugi::xml_node run, std::string_view text);

// The child `name` of `parent`, created in its place by `order` (the parent's schema sequence)
// when missing.
pugi::xml_node OrderedChild(pugi::xml_node parent, const char* name,
                            std::initializer_list<const char*> order);

// The w:rPr of a run or the w:pPr of a paragraph, created when missing.
pugi::xml_node RunProperties(pugi::xml_node run);
pugi::xml_node ParagraphProperties(pugi::xml_node paragraph);

// Run properties in schema order.
pugi::xml_node RunProperty(pugi::xml_node rPr, const char* name);
// Paragraph properties in schema order.
pugi::xml_node ParagraphProperty(pugi::xml_node pPr, const char* name);

// Sets attribute `name` to `value`, adding it when missing.
void SetAttribute(pugi::xml_node node, const char* name, std::string_view value);

// Declares xmlns:<prefix> on the root of `doc` when it is not declared there yet.
void EnsureNamespace(pugi::xml_document& doc, std::string_view prefix, std::string_view uri);

} // namespace zova::office
