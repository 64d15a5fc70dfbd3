/*
 * Parses line-oriented template source into a Document of paragraphs, tables and section breaks,
 * plus headers, footers and document settings. Parser reads one trimmed line at a time and keeps
 * the paragraph being gathered, its raw text and an open table. ParseInline turns a paragraph's
 * text into runs only when the paragraph is flushed, so its errors point at the line where it
 * started. Blank lines and block markers flush first, while pending tab stops and the
 * numbered-list counter carry state to the next pushed paragraph. Every problem is thrown as a
 * MarkupError with a line number.
 */
#include "markup.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>

namespace zova::tplc {

namespace {

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// Strips spaces, tabs and carriage returns at both ends, so CRLF sources read the same as LF ones.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The cast is needed because ispunct is undefined for negative values, which bytes above 127
// become where char is signed.
bool IsPunct(char c) {
    return std::ispunct(static_cast<unsigned char>(c)) != 0;
}

void CheckBookmarkName(std::string_view name, int line) {
    // Word drops bookmarks whose names break these rules, and the program finds its anchors by name.
    bool ok = !name.empty() && name.size() <= 40 && std::isalpha(static_cast<unsigned char>(name[0]));
    // A valid name has 1 to 40 characters: a letter, then letters, digits or underscores. For
    // example, "Price_2" passes, while "2Price" and "Price-2" fail.
    for (char c : name)
        ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    if (!ok)
        throw MarkupError(line, "invalid bookmark name \"" + std::string(name) + "\"");
}

// Collects runs while ParseInline toggles bold, italic and underline. Each run takes the flags
// that are current when it is added.
struct InlineState {
    std::vector<Run> runs;
    bool bold = false, italic = false, underline = false;

    // Text formatted like the previous text run is appended to it, so "a\*b" yields one run "a*b"
    // rather than three.
    void Text(std::string_view s) {
        if (!runs.empty() && runs.back().kind == Run::Kind::Text && runs.back().bold == bold &&
            runs.back().italic == italic && runs.back().underline == underline) {
            runs.back().text += s;
            return;
        }
        runs.push_back({Run::Kind::Text, std::string(s), bold, italic, underline});
    }
    void Special(Run::Kind kind, std::string text = {}) {
        runs.push_back({kind, std::move(text), bold, italic, underline});
    }
};

// Splits a table row on the bars that are not escaped.
std::vector<std::string> SplitRow(std::string_view row) {
    std::vector<std::string> cells;
    std::string current;
    for (std::size_t i = 0; i < row.size(); ++i) {
        // An escaped character is kept together with its backslash, so "\|" does not split the
        // row. ParseInline later unescapes it to a literal bar in the cell.
        if (row[i] == '\\' && i + 1 < row.size()) {
            current += row[i];
            current += row[++i];
        } else if (row[i] == '|') {
            cells.push_back(current);
            current.clear();
        } else {
            current += row[i];
        }
    }
    // Text after the last bar counts as a cell only if it is not blank. Since the leading bar is
    // already removed, "| a | b |" and "| a | b" both give two cells.
    if (!Trim(current).empty())
        cells.push_back(current);
    return cells;
}

// Removes a leading alignment marker and returns its alignment, leaving the text untouched when
// there is none. ">>> " is tried before ">> " because it begins with it.
std::optional<Align> AlignPrefix(std::string_view& text) {
    for (auto [prefix, align] : {std::pair{std::string_view(">>> "), Align::Right},
                                 std::pair{std::string_view(">|< "), Align::Justify},
                                 std::pair{std::string_view(">> "), Align::Center}}) {
        if (StartsWith(text, prefix)) {
            text.remove_prefix(prefix.size());
            return align;
        }
    }
    return std::nullopt;
}

class Parser {
public:
    // The source is split on LF only; Trim then drops any CR. At the end, a pending continuation
    // is an error, and the open paragraph is closed before the open table.
    Document Parse(std::string_view source) {
        if (StartsWith(source, "\xEF\xBB\xBF"))
            source.remove_prefix(3);
        while (!source.empty()) {
            ++line_;
            auto end = source.find('\n');
            Line(source.substr(0, end));
            source = end == std::string_view::npos ? std::string_view() : source.substr(end + 1);
        }
        if (continueNext_)
            throw MarkupError(line_, "the last line ends in a line-continuing backslash");
        Flush();
        EndTable();
        return std::move(doc_);
    }

private:
    Document doc_;
    int line_ = 0;
    // open_ is the paragraph being gathered. Its text stays in openText_ until Flush parses it,
    // and openLine_ records where it began, for error messages.
    std::optional<Paragraph> open_;
    std::string openText_;
    int openLine_ = 0;
    // Set when a line ends in an odd number of backslashes, so the next line joins the open
    // paragraph with a line break.
    bool continueNext_ = false;
    // Tab stops from [[tab:...]] lines, waiting to be handed to the next paragraph Push adds.
    std::vector<TabStop> pendingTabs_;
    std::optional<Table> openTable_;
    std::map<std::string, int> bookmarks_; // name, line
    // The number of numbered lists seen so far; a new list gets listCount_ + 1.
    int listCount_ = 0;
    int numberedList_ = 0; // the numbered list in progress, 0 after a non-list paragraph

    // An odd number of trailing backslashes continues the line; an even number is escaped
    // backslashes. Example: "abc\" continues, but "abc\\" does not.
    static bool EndsInContinuation(std::string_view s) {
        std::size_t n = 0;
        while (n < s.size() && s[s.size() - 1 - n] == '\\')
            ++n;
        return n % 2 == 1;
    }

    // A continuation line is taken into the open paragraph before any other rule, so it cannot
    // start a heading, table or directive. After that the order matters: comments, blank lines,
    // table rows while a table is open, block markers, and only then ordinary text.
    void Line(std::string_view raw) {
        std::string_view text = Trim(raw);
        if (continueNext_) {
            continueNext_ = EndsInContinuation(text);
            if (continueNext_)
                text.remove_suffix(1);
            // A leading backslash before a letter or digit is dropped here. Before punctuation it
            // is kept, so ParseInline reads it as an escape.
            if (StartsWith(text, "\\") && text.size() > 1 && !IsPunct(text[1]))
                text.remove_prefix(1);
            // Continued lines are joined with '\n', which ParseInline turns into a Break run.
            openText_ += '\n';
            openText_ += text;
            return;
        }
        if (StartsWith(text, ";;"))
            return;
        if (text.empty()) {
            Flush();
            EndTable();
            return;
        }
        // While a table is open, every line starting with a bar is a row, even a "| widths=" line.
        // A new table therefore needs some other line before it.
        if (openTable_) {
            if (text.front() == '|') {
                TableRow(text);
                return;
            }
            EndTable();
        }
        // A line holding only a backslash, or only an alignment marker whose trailing space was
        // trimmed, stands for an empty paragraph.
        if (text == "\\" || text == ">>" || text == ">>>" || text == ">|<") {
            Flush();
            Paragraph p;
            p.kind = Paragraph::Kind::Empty;
            Push(std::move(p));
            return;
        }
        if (text.front() == '@') {
            Directive(text);
            return;
        }
        if (text.front() == '|') {
            Flush();
            TableOptions(text);
            return;
        }
        if (text == "---page---") {
            Flush();
            Paragraph p;
            p.kind = Paragraph::Kind::PageBreak;
            Push(std::move(p));
            return;
        }
        if (StartsWith(text, "---section ")) {
            Flush();
            if (text == "---section landscape---")
                doc_.body.emplace_back(SectionBreak{true});
            else if (text == "---section portrait---")
                doc_.body.emplace_back(SectionBreak{false});
            else
                throw MarkupError(line_, "expected ---section landscape--- or ---section portrait---");
            // A section break ends any numbered list, so numbering restarts after it. It is added
            // without Push, so pending tab stops wait for the next paragraph.
            numberedList_ = 0;
            return;
        }
        if (StartsWith(text, "[[anchor:")) {
            Flush();
            if (text.back() != ']' || !StartsWith(text.substr(text.size() - 2), "]]"))
                throw MarkupError(line_, "an anchor line must hold only [[anchor:Name]]");
            Paragraph p;
            p.kind = Paragraph::Kind::Anchor;
            // Skips "[[anchor:" (9 characters) and the closing "]]", so "[[anchor:Intro]]" gives
            // the name "Intro".
            p.anchor = std::string(text.substr(9, text.size() - 11));
            CheckBookmarkName(p.anchor, line_);
            Claim(p.anchor, line_);
            Push(std::move(p));
            return;
        }
        if (StartsWith(text, "[[tab:")) {
            Flush();
            TabLine(text);
            return;
        }
        StartOrContinue(text);
    }

    // Starts a new paragraph when the line has a heading, alignment, bullet or number prefix, or
    // when no paragraph is open. Otherwise the line joins the open paragraph after a space. A
    // leading backslash turns off prefix detection for that line.
    void StartOrContinue(std::string_view text) {
        bool cont = EndsInContinuation(text);
        if (cont)
            text.remove_suffix(1);

        Paragraph p;
        bool starts = true;
        if (StartsWith(text, "=== ") || StartsWith(text, "== ") || StartsWith(text, "= ")) {
            p.kind = Paragraph::Kind::Heading;
            // The level is the number of '=' signs, read as the position of the first space, so
            // "== Terms" gives level 2.
            p.level = static_cast<int>(text.find(' '));
            text.remove_prefix(static_cast<std::size_t>(p.level) + 1);
        } else if (auto align = AlignPrefix(text)) {
            p.align = *align;
            // ">> = Title": a heading with that alignment.
            if (StartsWith(text, "=== ") || StartsWith(text, "== ") || StartsWith(text, "= ")) {
                p.kind = Paragraph::Kind::Heading;
                p.level = static_cast<int>(text.find(' '));
                text.remove_prefix(static_cast<std::size_t>(p.level) + 1);
            }
        } else if (StartsWith(text, "-- ") || StartsWith(text, "- ")) {
            p.kind = Paragraph::Kind::Bullet;
            // "-- " makes a second-level bullet (level 1) and "- " a first-level one (level 0).
            p.level = text[1] == '-' ? 1 : 0;
            text.remove_prefix(static_cast<std::size_t>(p.level) + 2);
        } else if (auto digits = text.find_first_not_of("0123456789");
                   digits != 0 && digits != std::string_view::npos && StartsWith(text.substr(digits), ". ")) {
            // One or more digits followed by ". " make a numbered item. The digits are dropped
            // because numbering comes from the list, so "3. x" and "1. x" both give item text "x".
            p.kind = Paragraph::Kind::Numbered;
            text.remove_prefix(digits + 2);
        } else if (StartsWith(text, "\\")) {
            text.remove_prefix(1);
            starts = !open_;
        } else {
            starts = !open_;
        }

        if (starts) {
            Flush();
            open_ = std::move(p);
            // Lines come trimmed; a blank kept before a continuing backslash is meant.
            openText_ = std::string(text);
            openLine_ = line_;
        } else {
            openText_ += ' ';
            openText_ += text;
        }
        // This is set after the prefix handling, so a heading whose line ends in a backslash stays
        // open and takes the next line.
        continueNext_ = cont;
        // A heading is one line; whatever follows starts a new paragraph.
        if (!cont && open_ && open_->kind == Paragraph::Kind::Heading)
            Flush();
    }

    // The program finds anchors by name; a second one of the same name would be unreachable.
    void Claim(const std::string& name, int line) {
        auto [it, fresh] = bookmarks_.emplace(name, line);
        if (!fresh)
            throw MarkupError(line, "bookmark \"" + name + "\" already defined on line " +
                                        std::to_string(it->second));
    }

    std::vector<Run> Inline(std::string_view text, int line) {
        auto runs = ParseInline(text, line);
        for (const auto& run : runs)
            if (run.kind == Run::Kind::BookmarkStart)
                Claim(run.text, line);
        return runs;
    }

    // Parses the gathered text into runs, claims its bookmarks and pushes the paragraph. Nothing
    // happens when no paragraph is open.
    void Flush() {
        if (!open_)
            return;
        Paragraph p = std::move(*open_);
        open_.reset();
        p.runs = Inline(openText_, openLine_);
        openText_.clear();
        Push(std::move(p));
    }

    // Bullets leave a numbered list open; any other kind of paragraph ends it. Example: "1. a", "-
    // b", "2. c" share one list id, but a normal paragraph between them would make "2. c" start
    // list 2.
    void Push(Paragraph p) {
        bool isList = p.kind == Paragraph::Kind::Bullet || p.kind == Paragraph::Kind::Numbered;
        if (!isList)
            numberedList_ = 0;
        if (p.kind == Paragraph::Kind::Numbered) {
            if (numberedList_ == 0)
                numberedList_ = ++listCount_;
            p.listId = numberedList_;
        }
        // Tab stops attach to the next paragraph of any kind, including empty, anchor and
        // page-break paragraphs.
        p.tabs = std::move(pendingTabs_);
        pendingTabs_.clear();
        doc_.body.emplace_back(std::move(p));
    }

    // The value is everything after the first space, trimmed. Directives do not flush the open
    // paragraph. A repeated @title, @lang, @orientation or @font keeps the last value, while each
    // @header or @footer adds another paragraph.
    void Directive(std::string_view text) {
        auto space = text.find(' ');
        std::string_view name = text.substr(0, space);
        std::string_view value =
            space == std::string_view::npos ? std::string_view() : Trim(text.substr(space));
        if (name == "@title") {
            doc_.title = std::string(value);
        } else if (name == "@lang") {
            // Only the shape is checked: five characters with a hyphen in the middle.
            if (value.size() != 5 || value[2] != '-')
                throw MarkupError(line_, "@lang expects a tag such as en-US, uk-UA or ru-RU");
            doc_.lang = std::string(value);
        } else if (name == "@orientation") {
            if (value != "portrait" && value != "landscape")
                throw MarkupError(line_, "@orientation expects portrait or landscape");
            doc_.landscape = value == "landscape";
        } else if (name == "@header" || name == "@footer") {
            Paragraph p;
            if (auto align = AlignPrefix(value))
                p.align = *align;
            p.runs = Inline(value, line_);
            (name == "@header" ? doc_.headers : doc_.footers).push_back(std::move(p));
        } else if (name == "@font") {
            // The size follows the last space, so font names may contain spaces: "@font Times New
            // Roman 11" gives font "Times New Roman" and halfPoints 22.
            auto last = value.rfind(' ');
            int size = 0;
            std::string_view number = last == std::string_view::npos ? value : value.substr(last + 1);
            auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), size);
            if (ec != std::errc() || ptr != number.data() + number.size() || size < 6 || size > 72 ||
                last == std::string_view::npos)
                throw MarkupError(line_, "@font expects a name and a whole size in points");
            doc_.font = std::string(Trim(value.substr(0, last)));
            doc_.halfPoints = size * 2;
        } else {
            throw MarkupError(line_, "unknown directive " + std::string(name));
        }
    }

    // Reads one or more [[tab:POS:ALIGN(:LEADER)]] items on a line, separated only by blanks, into
    // pendingTabs_. Example: "[[tab:8cm:right:dot]]" gives position 4535 twips, alignment right
    // and leader dot.
    void TabLine(std::string_view text) {
        while (!text.empty()) {
            if (!StartsWith(text, "[[tab:"))
                throw MarkupError(line_, "a tab line holds only [[tab:POS:ALIGN(:LEADER)]] items");
            auto close = text.find("]]");
            if (close == std::string_view::npos)
                throw MarkupError(line_, "unclosed [[tab:");
            std::string_view layout = text.substr(6, close - 6);
            text = Trim(text.substr(close + 2));
            std::vector<std::string_view> parts;
            // Splits on every colon; the last piece is pushed when find returns npos.
            for (auto colon = layout.find(':');; colon = layout.find(':')) {
                parts.push_back(layout.substr(0, colon));
                if (colon == std::string_view::npos)
                    break;
                layout.remove_prefix(colon + 1);
            }
            if (parts.size() < 2 || parts.size() > 3)
                throw MarkupError(line_, "a tab stop is [[tab:POS:ALIGN]] or [[tab:POS:ALIGN:LEADER]]");
            TabStop tab;
            tab.position = ParseLength(parts[0], line_);
            tab.alignment = std::string(parts[1]);
            tab.leader = parts.size() == 3 ? std::string(parts[2]) : "none";
            static constexpr std::string_view kAligns[] = {"left", "center", "right", "decimal", "clear"};
            static constexpr std::string_view kLeaders[] = {"none", "dot", "hyphen"};
            if (std::find(std::begin(kAligns), std::end(kAligns), tab.alignment) == std::end(kAligns))
                throw MarkupError(line_, "tab alignment must be left, center, right, decimal or clear");
            if (std::find(std::begin(kLeaders), std::end(kLeaders), tab.leader) == std::end(kLeaders))
                throw MarkupError(line_, "tab leader must be none, dot or hyphen");
            pendingTabs_.push_back(std::move(tab));
        }
    }

    // Parses the line that opens a table. Options are split on spaces; later ones overwrite
    // earlier ones, except widths, which append. Example: "| widths=4cm,8cm shade=D9D9D9 size=9"
    // gives widths 2268 and 4535, a header-row shade and halfPoints 18.
    void TableOptions(std::string_view text) {
        Table table;
        text.remove_prefix(1);
        while (!(text = Trim(text)).empty()) {
            auto space = text.find(' ');
            std::string_view option = text.substr(0, space);
            text = space == std::string_view::npos ? std::string_view() : text.substr(space);
            auto eq = option.find('=');
            std::string_view key = option.substr(0, eq);
            std::string_view value =
                eq == std::string_view::npos ? std::string_view() : option.substr(eq + 1);
            if (key == "widths") {
                while (!value.empty()) {
                    auto comma = value.find(',');
                    table.widths.push_back(ParseLength(value.substr(0, comma), line_));
                    value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
                }
            } else if (key == "shade") {
                bool hex = value.size() == 6;
                for (char c : value)
                    hex = hex && std::isxdigit(static_cast<unsigned char>(c));
                if (!hex)
                    throw MarkupError(line_, "shade expects a colour RRGGBB");
                table.shade = std::string(value);
            } else if (key == "size") {
                int size = 0;
                auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
                if (ec != std::errc() || ptr != value.data() + value.size() || size < 6 || size > 72)
                    throw MarkupError(line_, "size expects a whole size in points");
                table.halfPoints = size * 2;
            } else if (key == "rowheight") {
                table.rowHeight = ParseLength(value, line_);
            } else if (key == "border") {
                if (value != "single" && value != "none")
                    throw MarkupError(line_, "border expects single or none");
                table.border = std::string(value);
            } else {
                throw MarkupError(line_, "unknown table option \"" + std::string(option) + "\"");
            }
        }
        if (table.widths.empty())
            throw MarkupError(line_, "a table starts with a line \"| widths=...\"");
        openTable_ = std::move(table);
        // Opening a table ends any numbered list in progress.
        numberedList_ = 0;
    }

    void TableRow(std::string_view text) {
        // The leading bar is dropped before splitting, and each row must have one cell per column
        // width.
        auto cells = SplitRow(text.substr(1));
        if (cells.size() != openTable_->widths.size())
            throw MarkupError(line_, "the row has " + std::to_string(cells.size()) + " cells, the table " +
                                         std::to_string(openTable_->widths.size()) + " columns");
        std::vector<Cell> row;
        for (const auto& raw : cells) {
            std::string_view content = Trim(raw);
            Cell cell;
            // A cell holding only ">>" or ">>>", whose trailing space was trimmed, becomes empty
            // instead of literal text.
            if (auto align = AlignPrefix(content))
                cell.align = *align;
            else if (content == ">>" || content == ">>>")
                content = {};
            cell.runs = Inline(content, line_);
            row.push_back(std::move(cell));
        }
        openTable_->rows.push_back(std::move(row));
    }

    // Moves the open table into the body. An options line with no rows after it is rejected.
    void EndTable() {
        if (!openTable_)
            return;
        if (openTable_->rows.empty())
            throw MarkupError(line_, "a table without rows");
        doc_.body.emplace_back(std::move(*openTable_));
        openTable_.reset();
    }
};

} // namespace

// Scans left to right and emits runs for escapes, line breaks, tabs, page fields, bookmark markers
// and the **, * and __ toggles. At the end, all toggles must be off and every bookmark closed.
// line is only used in error messages.
std::vector<Run> ParseInline(std::string_view text, int line) {
    InlineState st;
    int openBookmarks = 0;
    std::size_t i = 0;
    auto starts = [&](std::string_view token) {
        return StartsWith(text.substr(i), token);
    };
    while (i < text.size()) {
        char c = text[i];
        // A backslash escapes punctuation only; before anything else it stays ordinary text.
        if (c == '\\' && i + 1 < text.size() && IsPunct(text[i + 1])) {
            st.Text(text.substr(i + 1, 1));
            i += 2;
        } else if (c == '\n') {
            st.Special(Run::Kind::Break);
            ++i;
        } else if (c == '\t' || starts("{TAB}")) {
            st.Special(Run::Kind::Tab);
            i += c == '\t' ? 1 : 5;
        } else if (starts("{PAGE}")) {
            st.Special(Run::Kind::PageField);
            i += 6;
        } else if (starts("{NUMPAGES}")) {
            st.Special(Run::Kind::NumPagesField);
            i += 10;
        } else if (starts("[[bm:")) {
            auto close = text.find("]]", i);
            if (close == std::string_view::npos)
                throw MarkupError(line, "unclosed [[bm:");
            std::string name(text.substr(i + 5, close - i - 5));
            CheckBookmarkName(name, line);
            st.Special(Run::Kind::BookmarkStart, name);
            ++openBookmarks;
            i = close + 2;
        } else if (starts("[[/bm]]")) {
            if (openBookmarks == 0)
                throw MarkupError(line, "[[/bm]] without [[bm:...]]");
            st.Special(Run::Kind::BookmarkEnd);
            --openBookmarks;
            i += 7;
        } else if (starts("**")) {
            st.bold = !st.bold;
            i += 2;
        } else if (c == '*') {
            st.italic = !st.italic;
            ++i;
        } else if (c == '_') {
            // Exactly two underscores switch underlining; longer runs are form lines to write on.
            std::size_t n = text.find_first_not_of('_', i);
            n = (n == std::string_view::npos ? text.size() : n) - i;
            if (n == 2)
                st.underline = !st.underline;
            else
                st.Text(text.substr(i, n));
            i += n;
        } else {
            // Plain text runs up to the next character that may start markup. Because the search
            // starts at i + 1, a '{' or '[' that begins no token is taken as text. Example: "a{b}"
            // first gives "a", then "{b}", and the two merge into one run.
            std::size_t next = text.find_first_of("\\\n\t{[*_", i + 1);
            if (next == std::string_view::npos)
                next = text.size();
            st.Text(text.substr(i, next - i));
            i = next;
        }
    }
    if (st.bold || st.italic || st.underline)
        throw MarkupError(line, "unclosed ** , * or __ in the paragraph");
    if (openBookmarks != 0)
        throw MarkupError(line, "[[bm:...]] without [[/bm]]");
    return std::move(st.runs);
}

// Converts a length with a unit suffix to twips, rounding half up: 1 in is 1440, 1 pt is 20 and 1
// cm is 1440/2.54. Example: 12mm gives 12 × 56.69 + 0.5 = 680.8, so 680. The number must be 0 to
// 100000, and anything else throws.
int ParseLength(std::string_view text, int line) {
    static constexpr std::pair<std::string_view, double> kUnits[] = {
        {"cm", 1440.0 / 2.54}, {"mm", 144.0 / 2.54}, {"pt", 20.0}, {"in", 1440.0}};
    for (auto [unit, factor] : kUnits) {
        if (text.size() > unit.size() && text.substr(text.size() - unit.size()) == unit) {
            std::string_view number = text.substr(0, text.size() - unit.size());
            double value = 0;
            auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
            if (ec != std::errc() || ptr != number.data() + number.size() || value < 0 || value > 100000)
                break;
            return static_cast<int>(value * factor + 0.5);
        }
    }
    throw MarkupError(line, "expected a length such as 4cm, 12mm or 10pt, not \"" + std::string(text) + "\"");
}

// Each call uses a fresh Parser, so no state carries over from one source to the next.
Document ParseMarkup(std::string_view source) {
    return Parser().Parse(source);
}

} // namespace zova::tplc
