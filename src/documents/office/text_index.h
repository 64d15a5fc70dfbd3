#pragma once
// The visible text of each paragraph of a part, with the nodes it comes from, so that a
// placeholder split by the word processor over several runs is still found as one piece of text.

#include <pugixml.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zova::office {

// One piece of paragraph text: a w:t (its text), or a w:tab / w:br / w:cr (one character).
struct TextAtom {
    pugi::xml_node node;
    std::size_t begin = 0;
    std::size_t length = 0;
};

struct ParagraphText {
    pugi::xml_node paragraph;
    std::string text;
    std::vector<TextAtom> atoms;
};

// Reads the text of one paragraph; nested paragraphs (text boxes) are left to their own entry.
ParagraphText ReadParagraph(pugi::xml_node paragraph);

// Every paragraph of the part in document order, nested ones after their container.
std::vector<ParagraphText> ReadParagraphs(pugi::xml_node root);

// Offset of the first occurrence of `needle` in `text` at or after `from` that is a whole word
// (see IsWordByte); npos when there is none.
std::size_t FindWholeWord(std::string_view text, std::string_view needle, std::size_t from = 0);

// Splits runs so that the text [begin, end) of the paragraph is made of whole runs, and returns
// those runs in order. The paragraph's entry is refreshed. Empty when the range is not in runs.
std::vector<pugi::xml_node> IsolateRuns(ParagraphText& paragraph, std::size_t begin, std::size_t end);

} // namespace zova::office
