#pragma once
// The template source markup (.zdt) as a document model. See templates/README.md for the syntax.

#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zova::tplc {

struct Run {
    enum class Kind { Text, Tab, Break, PageField, NumPagesField, BookmarkStart, BookmarkEnd };
    Kind kind = Kind::Text;
    std::string text; // the text, or the bookmark name of a BookmarkStart
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

enum class Align { Left, Center, Right, Justify };

struct TabStop {
    int position = 0;      // twips from the left margin
    std::string alignment; // left, center, right, decimal, clear
    std::string leader;    // none, dot, hyphen
};

struct Paragraph {
    enum class Kind { Body, Heading, Bullet, Numbered, Anchor, PageBreak, Empty };
    Kind kind = Kind::Body;
    int level = 0;  // heading 1..3, list 0..1
    int listId = 0; // numbered lists: one id per list, so each restarts at 1
    Align align = Align::Left;
    std::vector<TabStop> tabs;
    std::vector<Run> runs;
    std::string anchor; // Anchor: the bookmark name
};

struct Cell {
    Align align = Align::Left;
    std::vector<Run> runs;
};

struct Table {
    std::vector<int> widths; // twips
    std::string shade;       // fill of the first row, RRGGBB, or empty
    std::string border = "single";
    int halfPoints = 0; // text size of the cells, 0 for the body size
    int rowHeight = 0;  // least height of the rows below the header, twips: room to write in
    std::vector<std::vector<Cell>> rows;
};

struct SectionBreak {
    bool landscape = false;
};

using Block = std::variant<Paragraph, Table, SectionBreak>;

struct Document {
    std::string title;
    std::string lang = "en-US";
    bool landscape = false;
    std::string font = "Times New Roman";
    int halfPoints = 24;
    std::vector<Paragraph> headers;
    std::vector<Paragraph> footers;
    std::vector<Block> body;
};

// A fault in a template source, with its 1-based line.
class MarkupError : public std::runtime_error {
public:
    MarkupError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// Parses a whole .zdt source; throws MarkupError on the first fault.
Document ParseMarkup(std::string_view source);

// Parses inline markup (emphasis, fields, bookmarks, escapes) of one paragraph's text.
std::vector<Run> ParseInline(std::string_view text, int line);

// Parses a length such as "4cm", "12.5mm", "10pt" into twips.
int ParseLength(std::string_view text, int line);

} // namespace zova::tplc
