#pragma once
// Content that the program inserts into a document: paragraphs with their settings, tables and
// page breaks, described as plain values. Lengths are in twips (1/1440 inch, 1/20 point).

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <vector>

namespace zova::office {

enum class Alignment { Left, Center, Right, Justify };
enum class TabAlignment { Left, Center, Right, Decimal, Clear };
enum class TabLeader { None, Dot, Hyphen, Underscore };

struct TabStop {
    int PositionTwips = 0;
    TabAlignment Align = TabAlignment::Left;
    TabLeader Leader = TabLeader::None;
};

struct ParagraphFormat {
    std::string Style; // a style id of the document; empty for none
    std::optional<Alignment> Align;
    std::vector<TabStop> Tabs;
    std::optional<int> LeftIndentTwips;
    std::optional<int> HangingTwips; // lines after the first start this much left of the indent
    bool NoAutoSpacing = false;      // turn automatic spacing before and after off
    bool KeepWithNext = false;       // on the same page as the next paragraph
    std::optional<int> SpaceBeforeTwips;
    std::optional<int> SpaceAfterTwips;
};

struct TextRun {
    std::string Text; // "\n" is a line break, "\t" a tab
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    std::string Color;             // "RRGGBB"
    std::optional<int> HalfPoints; // font size
};

struct ParagraphSpec {
    std::vector<TextRun> Runs;
    ParagraphFormat Format;
    bool PageBreakBefore = false;
    // Start from the anchor paragraph's own settings (its tab stops, indents) when added at an anchor.
    bool LikeAnchor = false;
};

// A paragraph of one run.
ParagraphSpec Paragraph(std::string text, bool bold = false);

enum class VerticalMerge { None, Restart, Continue };

struct TableCell {
    std::vector<ParagraphSpec> Paragraphs; // an empty cell still gets one paragraph
    std::string Fill;                      // background colour "RRGGBB"
    std::string Pattern;                   // texture, e.g. "pct15", drawn in PatternColor over Fill
    std::string PatternColor = "auto";
    int GridSpan = 1; // columns this cell covers
    VerticalMerge Merge = VerticalMerge::None;
};

// A cell of one paragraph.
TableCell Cell(std::string text, bool bold = false, std::optional<Alignment> align = std::nullopt);

struct TableSpec {
    std::vector<int> ColumnWidthsTwips;
    std::vector<std::vector<TableCell>> Rows;
    int HeaderRows = 0;            // repeated on each page; their text is bold
    std::string HeaderFill;        // shading of the header rows unless a cell has its own
    std::string Border = "single"; // border style of all cell edges; "none" or "" for none
    int BorderEighths = 4;         // border width in eighths of a point
    std::string Style;             // a table style id; empty for none
};

class WordDocument;

// A place in the main text where content goes: everything added lands before the anchor's
// paragraph, in the order added, so the anchor keeps marking the end of what was inserted.
class Anchor {
public:
    Anchor(WordDocument& document, pugi::xml_node paragraph) : document_(&document), paragraph_(paragraph) {}

    void AddParagraph(const ParagraphSpec& paragraph);
    void AddTable(const TableSpec& table);
    void AddPageBreak();
    // Inserts the body of `source` with its own formatting: its missing styles (renamed on a clash),
    // its lists (with new numbering ids), images and other related parts come along.
    void AddDocumentBody(WordDocument& source);
    // Removes the anchor's paragraph when it holds no text and ends no section.
    void RemoveIfEmpty();

    pugi::xml_node AnchorParagraph() const { return paragraph_; }

private:
    pugi::xml_node Insert(const char* name);
    WordDocument* document_;
    pugi::xml_node paragraph_;
};

// Writes the paragraph settings into a w:pPr.
void ApplyParagraphFormat(pugi::xml_node pPr, const ParagraphFormat& format);
// Fills an empty w:p from the layout.
void BuildParagraph(pugi::xml_node paragraph, const ParagraphSpec& layout);
// Fills an empty w:tbl from the layout.
void BuildTable(pugi::xml_node table, const TableSpec& layout);

} // namespace zova::office
