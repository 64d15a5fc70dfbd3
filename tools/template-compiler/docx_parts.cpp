/*
 * Turns a parsed template Document into the XML text of each .docx part and returns them as (part
 * name, content) pairs in package order. BuildDocxParts calls one builder per part, and each
 * builder fills a pugixml tree and hands it to Serialize so every part begins with the same
 * declaration. BodyWriter renders paragraphs, runs, tables and section properties for the main
 * document and for the header and footer parts. One bookmark counter is threaded through those
 * three calls, so bookmark ids are never reused across parts. Several values are fixed contracts
 * between builders: the header and footer relationship ids, the style ids from StylesXml and the
 * numbering ids from NumberingXml.
 */
#include "docx_parts.h"

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>

namespace zova::tplc {

namespace {

// kW and kR are the namespaces Root declares on every WordprocessingML part. kRelNs is the
// namespace of relationship parts. kRelBase is the prefix that each relationship type name is
// appended to.
constexpr const char* kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* kR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kRelNs = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr const char* kRelBase = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
// Fixed so that a build reproduces its templates byte for byte.
constexpr const char* kTimestamp = "2026-01-01T00:00:00Z";

// A4 in twips; margins 2 cm, 2.5 cm on the binding side.
constexpr int kPageShort = 11906;
constexpr int kPageLong = 16838;
constexpr int kMargin = 1134;
constexpr int kMarginLeft = 1417;
// This is the hanging indent of each list level in twips. Level pairs it with left indents of 717
// and 1434, so the marker starts 360 or 1077 twips from the margin.
constexpr int kBulletIndent = 357;

// pugixml's own declaration is suppressed, and a fixed one with standalone="yes" and CRLF is
// prepended instead. The tree is then written raw, without indentation, so no whitespace text
// nodes are added between elements.
std::string Serialize(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
           "\r\n" +
           out.str();
}

pugi::xml_node Add(pugi::xml_node parent, const char* name) {
    return parent.append_child(name);
}

// Most WordprocessingML properties carry their setting in w:val. This adds such a child and
// returns it so callers can attach more attributes, as the tab stops and borders do.
pugi::xml_node AddVal(pugi::xml_node parent, const char* name, const std::string& value) {
    auto n = parent.append_child(name);
    n.append_attribute("w:val") = value.c_str();
    return n;
}

// Both prefixes are declared on the root so the prefixed names used everywhere resolve. The r
// prefix is what the r:id attributes of header and footer references need.
pugi::xml_node Root(pugi::xml_document& doc, const char* name) {
    auto root = doc.append_child(name);
    root.append_attribute("xmlns:w") = kW;
    root.append_attribute("xmlns:r") = kR;
    return root;
}

// Justify maps to "both", and Left is also the fallback. Every caller writes w:jc only for
// non-left alignment, so "left" is never emitted by them.
std::string AlignValue(Align a) {
    switch (a) {
    case Align::Center:
        return "center";
    case Align::Right:
        return "right";
    case Align::Justify:
        return "both";
    case Align::Left:
        break;
    }
    return "left";
}

// Writes body-level WordprocessingML for one part. A stack of open bookmark ids lets each
// w:bookmarkEnd take the id of the latest unclosed start. Table sets a cell font size around each
// cell's runs so that Format adds w:sz to them.
class BodyWriter {
public:
    explicit BodyWriter(const Document& doc) : doc_(doc) {}

    // This is the next bookmark id. It is public so the caller can seed it and read it back,
    // carrying the count from document to header to footer.
    int bookmarkId = 0;

    // Converts runs to elements in order. Bookmark starts and ends become siblings of the runs,
    // not runs themselves, so one bookmark can span several differently formatted runs.
    // Precondition: each BookmarkEnd must follow an unmatched BookmarkStart, because back() and
    // pop_back() need a non-empty stack. ParseInline throws on paragraphs that break this.
    void Runs(pugi::xml_node p, const std::vector<Run>& runs) {
        for (const auto& run : runs) {
            switch (run.kind) {
            case Run::Kind::BookmarkStart: {
                auto b = Add(p, "w:bookmarkStart");
                b.append_attribute("w:id") = bookmarkId;
                b.append_attribute("w:name") = run.text.c_str();
                openBookmarks_.push_back(bookmarkId++);
                break;
            }
            case Run::Kind::BookmarkEnd:
                Add(p, "w:bookmarkEnd").append_attribute("w:id") = openBookmarks_.back();
                openBookmarks_.pop_back();
                break;
            case Run::Kind::PageField:
            case Run::Kind::NumPagesField: {
                // Fields use w:fldSimple with the instruction padded by spaces. The inner run
                // carries the run's formatting and holds "1" as the cached result, which is shown
                // until the field is updated.
                auto f = Add(p, "w:fldSimple");
                f.append_attribute("w:instr") = run.kind == Run::Kind::PageField ? " PAGE " : " NUMPAGES ";
                auto r = Add(f, "w:r");
                Format(r, run);
                Add(r, "w:t").text() = "1";
                break;
            }
            default: {
                auto r = Add(p, "w:r");
                Format(r, run);
                // Tab and Break runs carry no text. Text runs keep xml:space="preserve" so that
                // leading, trailing and doubled spaces survive.
                if (run.kind == Run::Kind::Tab) {
                    Add(r, "w:tab");
                } else if (run.kind == Run::Kind::Break) {
                    Add(r, "w:br");
                } else {
                    auto t = Add(r, "w:t");
                    t.append_attribute("xml:space") = "preserve";
                    t.text() = run.text.c_str();
                }
            }
            }
        }
    }

    // Headings use style HeadingN, matching the three heading styles StylesXml defines. All
    // bullets share numId 1, while numbered list k uses numId 1 + k, which NumberingXml creates.
    // Example: the second numbered list in the body gets numId 3.
    void Paragraph(pugi::xml_node body, const tplc::Paragraph& para) {
        auto p = Add(body, "w:p");
        auto ppr = Add(p, "w:pPr");
        switch (para.kind) {
        case Paragraph::Kind::Heading:
            AddVal(ppr, "w:pStyle", "Heading" + std::to_string(para.level));
            break;
        case Paragraph::Kind::Bullet:
        case Paragraph::Kind::Numbered: {
            AddVal(ppr, "w:pStyle", "ListParagraph");
            auto num = Add(ppr, "w:numPr");
            AddVal(num, "w:ilvl", std::to_string(para.level));
            AddVal(num, "w:numId",
                   std::to_string(para.kind == Paragraph::Kind::Bullet ? 1 : 1 + para.listId));
            break;
        }
        default:
            break;
        }
        // Tab stops come from [[tab:...]] lines that preceded the paragraph. The leader attribute
        // is left out when the leader is "none".
        if (!para.tabs.empty()) {
            auto tabs = Add(ppr, "w:tabs");
            for (const auto& stop : para.tabs) {
                auto tab = AddVal(tabs, "w:tab", stop.alignment);
                if (stop.leader != "none")
                    tab.append_attribute("w:leader") = stop.leader.c_str();
                tab.append_attribute("w:pos") = stop.position;
            }
        }
        if (para.align != Align::Left)
            AddVal(ppr, "w:jc", AlignValue(para.align));
        // Without this, a plain left-aligned paragraph with no style or tabs would keep an empty
        // w:pPr.
        if (!ppr.first_child())
            p.remove_child(ppr);

        // An anchor paragraph holds only a zero-length bookmark, with start and end sharing one
        // id, so it marks a position rather than a span of text.
        if (para.kind == Paragraph::Kind::Anchor) {
            auto b = Add(p, "w:bookmarkStart");
            b.append_attribute("w:id") = bookmarkId;
            b.append_attribute("w:name") = para.anchor.c_str();
            Add(p, "w:bookmarkEnd").append_attribute("w:id") = bookmarkId++;
        } else if (para.kind == Paragraph::Kind::PageBreak) {
            Add(Add(p, "w:r"), "w:br").append_attribute("w:type") = "page";
        } else {
            Runs(p, para.runs);
        }
    }

    // Builds a fixed-layout table whose total width is the sum of the column widths in twips.
    // Example: widths 2268 and 4535 give a w:tblW of 6803. Cell widths are looked up by column
    // index, so each row must have exactly one cell per width, which TableRow enforces.
    void Table(pugi::xml_node body, const tplc::Table& table) {
        auto tbl = Add(body, "w:tbl");
        auto pr = Add(tbl, "w:tblPr");
        // border=none picks the borderless default table style; any other value picks the bordered
        // grid style from StylesXml.
        AddVal(pr, "w:tblStyle", table.border == "none" ? "TableNormal" : "TableGrid");
        int total = 0;
        for (int w : table.widths)
            total += w;
        auto tw = Add(pr, "w:tblW");
        tw.append_attribute("w:w") = total;
        tw.append_attribute("w:type") = "dxa";
        Add(pr, "w:tblLayout").append_attribute("w:type") = "fixed";
        auto look = AddVal(pr, "w:tblLook", "04A0");
        look.append_attribute("w:firstRow") = "1";
        look.append_attribute("w:lastRow") = "0";
        look.append_attribute("w:firstColumn") = "1";
        look.append_attribute("w:lastColumn") = "0";
        look.append_attribute("w:noHBand") = "0";
        look.append_attribute("w:noVBand") = "1";

        auto grid = Add(tbl, "w:tblGrid");
        for (int w : table.widths)
            Add(grid, "w:gridCol").append_attribute("w:w") = w;

        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            auto tr = Add(tbl, "w:tr");
            // Every row is kept on one page. When a shade is set, the first row is a header row:
            // it repeats on each page, is shaded, and does not get rowheight. For other rows,
            // rowheight is a minimum height.
            auto trpr = Add(tr, "w:trPr");
            Add(trpr, "w:cantSplit");
            if (r == 0 && !table.shade.empty()) {
                Add(trpr, "w:tblHeader");
            } else if (table.rowHeight != 0) {
                auto height = AddVal(trpr, "w:trHeight", std::to_string(table.rowHeight));
                height.append_attribute("w:hRule") = "atLeast";
            }
            for (std::size_t c = 0; c < table.rows[r].size(); ++c) {
                const auto& cell = table.rows[r][c];
                auto tc = Add(tr, "w:tc");
                auto tcpr = Add(tc, "w:tcPr");
                auto w = Add(tcpr, "w:tcW");
                w.append_attribute("w:w") = table.widths[c];
                w.append_attribute("w:type") = "dxa";
                if (r == 0 && !table.shade.empty()) {
                    auto shd = AddVal(tcpr, "w:shd", "clear");
                    shd.append_attribute("w:color") = "auto";
                    shd.append_attribute("w:fill") = table.shade.c_str();
                }
                AddVal(tcpr, "w:vAlign", "center");
                // Each cell holds one paragraph in the TableText style, which gets its tight
                // 20-twip spacing from StylesXml.
                auto p = Add(tc, "w:p");
                auto ppr = Add(p, "w:pPr");
                AddVal(ppr, "w:pStyle", "TableText");
                if (cell.align != Align::Left)
                    AddVal(ppr, "w:jc", AlignValue(cell.align));
                if (table.halfPoints != 0) {
                    // The paragraph mark too, or an empty cell keeps the body's line height.
                    auto mark = Add(ppr, "w:rPr");
                    AddVal(mark, "w:sz", std::to_string(table.halfPoints));
                    AddVal(mark, "w:szCs", std::to_string(table.halfPoints));
                }
                // The size is set only while this cell's runs are written, so Format adds a size
                // only to runs inside tables.
                cellHalfPoints_ = table.halfPoints;
                Runs(p, cell.runs);
                cellHalfPoints_ = 0;
            }
        }
    }

    // Writes w:sectPr either inside a paragraph's w:pPr, for a section ending at a break, or
    // directly in the body for the last section. The header and footer ids are the fixed ones that
    // RelationshipsXml gives header1.xml and footer1.xml. They are written only when those parts
    // are built. Landscape swaps the A4 sides to 16838 by 11906 twips.
    void SectionProperties(pugi::xml_node parent, bool landscape) {
        auto sect = Add(parent, "w:sectPr");
        if (!doc_.headers.empty()) {
            auto h = Add(sect, "w:headerReference");
            h.append_attribute("w:type") = "default";
            h.append_attribute("r:id") = "rIdHeader1";
        }
        if (!doc_.footers.empty()) {
            auto f = Add(sect, "w:footerReference");
            f.append_attribute("w:type") = "default";
            f.append_attribute("r:id") = "rIdFooter1";
        }
        auto size = Add(sect, "w:pgSz");
        size.append_attribute("w:w") = landscape ? kPageLong : kPageShort;
        size.append_attribute("w:h") = landscape ? kPageShort : kPageLong;
        if (landscape)
            size.append_attribute("w:orient") = "landscape";
        auto mar = Add(sect, "w:pgMar");
        mar.append_attribute("w:top") = kMargin;
        mar.append_attribute("w:right") = kMargin;
        mar.append_attribute("w:bottom") = kMargin;
        mar.append_attribute("w:left") = kMarginLeft;
        // Header and footer distance from the page edge: 567 twips, about 1 cm.
        mar.append_attribute("w:header") = 567;
        mar.append_attribute("w:footer") = 567;
        mar.append_attribute("w:gutter") = 0;
        Add(sect, "w:cols").append_attribute("w:space") = 708;
        Add(sect, "w:docGrid").append_attribute("w:linePitch") = 360;
    }

private:
    const Document& doc_;
    std::vector<int> openBookmarks_;
    int cellHalfPoints_ = 0;

    // Adds w:rPr only when the run differs from its style. Children are appended in the order the
    // rPr schema sequence requires: bold, italic, size, underline. The complex-script twins bCs,
    // iCs and szCs mirror each setting.
    void Format(pugi::xml_node r, const Run& run) {
        if (!run.bold && !run.italic && !run.underline && cellHalfPoints_ == 0)
            return;
        auto rpr = Add(r, "w:rPr");
        if (run.bold) {
            Add(rpr, "w:b");
            Add(rpr, "w:bCs");
        }
        if (run.italic) {
            Add(rpr, "w:i");
            Add(rpr, "w:iCs");
        }
        if (cellHalfPoints_ != 0) {
            AddVal(rpr, "w:sz", std::to_string(cellHalfPoints_));
            AddVal(rpr, "w:szCs", std::to_string(cellHalfPoints_));
        }
        if (run.underline)
            AddVal(rpr, "w:u", "single");
    }
};

// Walks the body blocks in order. A SectionBreak closes the current section by putting its
// properties, with the orientation in force before the break, into an empty paragraph; the break's
// own orientation then applies to the blocks that follow. Example: with @orientation landscape and
// a later portrait break, the closing paragraph gets landscape and the final body sectPr gets
// portrait.
std::string DocumentXml(const Document& doc, int& bookmarkId) {
    pugi::xml_document xml;
    auto body = Add(Root(xml, "w:document"), "w:body");
    BodyWriter writer(doc);
    writer.bookmarkId = bookmarkId;
    bool landscape = doc.landscape;
    bool endsInTable = false;
    for (const auto& block : doc.body) {
        // The flag is reset for every block, so only a table that is the very last block adds the
        // trailing paragraph below.
        endsInTable = false;
        if (const auto* p = std::get_if<Paragraph>(&block)) {
            writer.Paragraph(body, *p);
        } else if (const auto* t = std::get_if<Table>(&block)) {
            writer.Table(body, *t);
            endsInTable = true;
        } else {
            // The closing section's properties live in an empty paragraph of its own.
            auto breakParagraph = Add(body, "w:p");
            writer.SectionProperties(Add(breakParagraph, "w:pPr"), landscape);
            landscape = std::get<SectionBreak>(block).landscape;
        }
    }
    // Word expects a paragraph after a table and at least one in the body.
    if (doc.body.empty() || endsInTable)
        Add(body, "w:p");
    writer.SectionProperties(body, landscape);
    // Hands the next free id back so that header and footer bookmarks continue the numbering.
    bookmarkId = writer.bookmarkId;
    return Serialize(xml);
}

// Builds a header or footer part with one paragraph per @header or @footer line. Each paragraph is
// in the Header or Footer style, which carries center and right tab stops. Only each paragraph's
// alignment and runs are read, not its kind or tabs.
std::string HeaderFooterXml(const Document& doc, const std::vector<Paragraph>& paras, bool header,
                            int& bookmarkId) {
    pugi::xml_document xml;
    auto root = Root(xml, header ? "w:hdr" : "w:ftr");
    BodyWriter writer(doc);
    writer.bookmarkId = bookmarkId;
    for (const auto& para : paras) {
        auto p = Add(root, "w:p");
        auto ppr = Add(p, "w:pPr");
        AddVal(ppr, "w:pStyle", header ? "Header" : "Footer");
        if (para.align != Align::Left)
            AddVal(ppr, "w:jc", AlignValue(para.align));
        writer.Runs(p, para.runs);
    }
    bookmarkId = writer.bookmarkId;
    return Serialize(xml);
}

// w:name is written before w:basedOn, the order the schema expects, and callers append further
// children after both.
pugi::xml_node Style(pugi::xml_node styles, const char* type, const char* id, const char* name,
                     const char* basedOn = nullptr) {
    auto s = Add(styles, "w:style");
    s.append_attribute("w:type") = type;
    s.append_attribute("w:styleId") = id;
    AddVal(s, "w:name", name);
    if (basedOn)
        AddVal(s, "w:basedOn", basedOn);
    return s;
}

// Values are twips; for example, 360 before is 18 pt.
void Spacing(pugi::xml_node ppr, int before, int after) {
    auto sp = Add(ppr, "w:spacing");
    sp.append_attribute("w:before") = before;
    sp.append_attribute("w:after") = after;
}

std::string StylesXml(const Document& doc) {
    pugi::xml_document xml;
    auto styles = Root(xml, "w:styles");
    auto defaults = Add(styles, "w:docDefaults");
    auto rpr = Add(Add(defaults, "w:rPrDefault"), "w:rPr");
    auto fonts = Add(rpr, "w:rFonts");
    for (const char* a : {"w:ascii", "w:eastAsia", "w:hAnsi", "w:cs"})
        fonts.append_attribute(a) = doc.font.c_str();
    AddVal(rpr, "w:sz", std::to_string(doc.halfPoints));
    AddVal(rpr, "w:szCs", std::to_string(doc.halfPoints));
    auto lang = AddVal(rpr, "w:lang", doc.lang);
    lang.append_attribute("w:eastAsia") = "en-US";
    lang.append_attribute("w:bidi") = "ar-SA";
    auto ppr = Add(Add(defaults, "w:pPrDefault"), "w:pPr");
    auto sp = Add(ppr, "w:spacing");
    sp.append_attribute("w:after") = 120;
    sp.append_attribute("w:line") = 252;
    sp.append_attribute("w:lineRule") = "auto";

    auto normal = Style(styles, "paragraph", "Normal", "Normal");
    normal.append_attribute("w:default") = "1";
    Add(normal, "w:qFormat");

    // Half-points per heading level: 16, 14 and 12 pt. Level 1 also gets 360 twips of space before
    // instead of 240.
    static constexpr int kHeadingSizes[] = {32, 28, 24};
    for (int level = 1; level <= 3; ++level) {
        std::string id = "Heading" + std::to_string(level);
        std::string name = "heading " + std::to_string(level);
        auto h = Style(styles, "paragraph", id.c_str(), name.c_str(), "Normal");
        AddVal(h, "w:next", "Normal");
        Add(h, "w:qFormat");
        auto hp = Add(h, "w:pPr");
        // keepNext and keepLines stop a heading from being left alone at the foot of a page or
        // split across pages.
        Add(hp, "w:keepNext");
        Add(hp, "w:keepLines");
        Spacing(hp, level == 1 ? 360 : 240, 120);
        // Outline levels are zero-based, so Heading1 is outline level 0.
        AddVal(hp, "w:outlineLvl", std::to_string(level - 1));
        auto hr = Add(h, "w:rPr");
        Add(hr, "w:b");
        Add(hr, "w:bCs");
        AddVal(hr, "w:sz", std::to_string(kHeadingSizes[level - 1]));
        AddVal(hr, "w:szCs", std::to_string(kHeadingSizes[level - 1]));
    }

    auto list = Style(styles, "paragraph", "ListParagraph", "List Paragraph", "Normal");
    Add(list, "w:qFormat");
    auto lp = Add(list, "w:pPr");
    Spacing(lp, 0, 60);
    Add(lp, "w:ind").append_attribute("w:left") = 720;

    auto tableText = Style(styles, "paragraph", "TableText", "Table Text", "Normal");
    Add(tableText, "w:qFormat");
    Spacing(Add(tableText, "w:pPr"), 20, 20);

    for (const char* id : {"Header", "Footer"}) {
        auto s = Style(styles, "paragraph", id, id[0] == 'H' ? "header" : "footer", "Normal");
        auto sp2 = Add(s, "w:pPr");
        auto tabs = Add(sp2, "w:tabs");
        // The stops come from the portrait text width: 11906 − 1134 − 1417 = 9355 twips for the
        // right stop, and half of that, 4677, for the center stop.
        for (auto [align, pos] : {std::pair{"center", 4677}, std::pair{"right", 9355}}) {
            auto t = AddVal(tabs, "w:tab", align);
            t.append_attribute("w:pos") = pos;
        }
        Spacing(sp2, 0, 0);
        auto sr = Add(s, "w:rPr");
        // Header and footer text is 10 pt.
        AddVal(sr, "w:sz", "20");
        AddVal(sr, "w:szCs", "20");
    }

    // A default character, table and numbering style are each declared. TableNormal's 108-twip
    // left and right cell margins are inherited by TableGrid through basedOn.
    auto dpf = Style(styles, "character", "DefaultParagraphFont", "Default Paragraph Font");
    dpf.append_attribute("w:default") = "1";
    Add(dpf, "w:uiPriority").append_attribute("w:val") = 1;
    Add(dpf, "w:semiHidden");

    auto tn = Style(styles, "table", "TableNormal", "Normal Table");
    tn.append_attribute("w:default") = "1";
    Add(tn, "w:semiHidden");
    auto tnp = Add(tn, "w:tblPr");
    auto ind = Add(tnp, "w:tblInd");
    ind.append_attribute("w:w") = 0;
    ind.append_attribute("w:type") = "dxa";
    auto mar = Add(tnp, "w:tblCellMar");
    for (auto [side, w] : {std::pair{"w:top", 0}, std::pair{"w:left", 108}, std::pair{"w:bottom", 0},
                           std::pair{"w:right", 108}}) {
        auto m = Add(mar, side);
        m.append_attribute("w:w") = w;
        m.append_attribute("w:type") = "dxa";
    }

    auto grid = Style(styles, "table", "TableGrid", "Table Grid", "TableNormal");
    auto borders = Add(Add(grid, "w:tblPr"), "w:tblBorders");
    // Border size is in eighths of a point, so 4 gives half-point lines on all outer and inner
    // edges.
    for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
        auto b = AddVal(borders, side, "single");
        b.append_attribute("w:sz") = 4;
        b.append_attribute("w:space") = 0;
        b.append_attribute("w:color") = "auto";
    }

    auto noList = Style(styles, "numbering", "NoList", "No List");
    noList.append_attribute("w:default") = "1";
    Add(noList, "w:semiHidden");
    return Serialize(xml);
}

// Returns the highest list id among numbered body paragraphs, or zero if there are none. The
// parser numbers lists 1, 2, 3 in order, so this equals their count.
int CountNumberedLists(const Document& doc) {
    int count = 0;
    for (const auto& block : doc.body)
        if (const auto* p = std::get_if<Paragraph>(&block); p && p->kind == Paragraph::Kind::Numbered)
            count = std::max(count, p->listId);
    return count;
}

// Each level starts counting at 1, with its marker hung kBulletIndent to the left of the text
// indent.
void Level(pugi::xml_node abs, int ilvl, const char* format, const char* text, int indent) {
    auto lvl = Add(abs, "w:lvl");
    lvl.append_attribute("w:ilvl") = ilvl;
    AddVal(lvl, "w:start", "1");
    AddVal(lvl, "w:numFmt", format);
    AddVal(lvl, "w:lvlText", text);
    AddVal(lvl, "w:lvlJc", "left");
    auto ind = Add(Add(lvl, "w:pPr"), "w:ind");
    ind.append_attribute("w:left") = indent;
    ind.append_attribute("w:hanging") = kBulletIndent;
}

// Abstract definition 0 is the bullet list and 1 the numbered list, each with two levels. Instance
// numId 1 is shared by all bullets. Numbered lists get numIds 2 to n+1, matching 1 + listId in
// BodyWriter::Paragraph. Example: three numbered lists give numIds 2, 3 and 4.
std::string NumberingXml(const Document& doc) {
    pugi::xml_document xml;
    auto root = Root(xml, "w:numbering");
    auto bullets = Add(root, "w:abstractNum");
    bullets.append_attribute("w:abstractNumId") = 0;
    AddVal(bullets, "w:multiLevelType", "hybridMultilevel");
    Level(bullets, 0, "bullet", "\xE2\x80\xA2", 717);
    Level(bullets, 1, "bullet", "\xE2\x80\x93", 1434);
    auto numbers = Add(root, "w:abstractNum");
    numbers.append_attribute("w:abstractNumId") = 1;
    AddVal(numbers, "w:multiLevelType", "hybridMultilevel");
    // %1 and %2 stand for the level counters, so items read "1." at level 0 and "a)" at level 1.
    Level(numbers, 0, "decimal", "%1.", 717);
    Level(numbers, 1, "lowerLetter", "%2)", 1434);

    auto bulletNum = Add(root, "w:num");
    bulletNum.append_attribute("w:numId") = 1;
    AddVal(bulletNum, "w:abstractNumId", "0");
    // One instance per numbered list; the override makes each restart at 1.
    for (int list = 1, n = CountNumberedLists(doc); list <= n; ++list) {
        auto num = Add(root, "w:num");
        num.append_attribute("w:numId") = 1 + list;
        AddVal(num, "w:abstractNumId", "1");
        auto over = Add(num, "w:lvlOverride");
        over.append_attribute("w:ilvl") = 0;
        AddVal(over, "w:startOverride", "1");
    }
    return Serialize(xml);
}

// Every setting is fixed except the theme font language, which follows @lang.
std::string SettingsXml(const Document& doc) {
    pugi::xml_document xml;
    auto root = Root(xml, "w:settings");
    Add(root, "w:zoom").append_attribute("w:percent") = 100;
    AddVal(root, "w:defaultTabStop", "708");
    AddVal(root, "w:characterSpacingControl", "doNotCompress");
    auto compat = Add(root, "w:compat");
    auto mode = Add(compat, "w:compatSetting");
    mode.append_attribute("w:name") = "compatibilityMode";
    mode.append_attribute("w:uri") = "http://schemas.microsoft.com/office/word";
    mode.append_attribute("w:val") = "15";
    AddVal(root, "w:themeFontLang", doc.lang);
    return Serialize(xml);
}

// Declares a content type for each part BuildDocxParts writes: defaults for .rels and .xml, plus
// one override per part. The header and footer overrides are added under the same conditions as
// the parts themselves, so the two places must change together.
std::string ContentTypesXml(const Document& doc) {
    pugi::xml_document xml;
    auto root = xml.append_child("Types");
    root.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/content-types";
    for (auto [ext, type] : {std::pair{"rels", "application/vnd.openxmlformats-package.relationships+xml"},
                             std::pair{"xml", "application/xml"}}) {
        auto d = Add(root, "Default");
        d.append_attribute("Extension") = ext;
        d.append_attribute("ContentType") = type;
    }
    const std::string wml = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
    std::vector<std::pair<std::string, std::string>> overrides = {
        {"/word/document.xml", wml + "document.main+xml"},
        {"/word/styles.xml", wml + "styles+xml"},
        {"/word/settings.xml", wml + "settings+xml"},
        {"/word/numbering.xml", wml + "numbering+xml"},
        {"/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml"},
        {"/docProps/app.xml", "application/vnd.openxmlformats-officedocument.extended-properties+xml"}};
    if (!doc.headers.empty())
        overrides.emplace_back("/word/header1.xml", wml + "header+xml");
    if (!doc.footers.empty())
        overrides.emplace_back("/word/footer1.xml", wml + "footer+xml");
    for (const auto& [part, type] : overrides) {
        auto o = Add(root, "Override");
        o.append_attribute("PartName") = part.c_str();
        o.append_attribute("ContentType") = type.c_str();
    }
    return Serialize(xml);
}

// Builds a relationships part from (type, target) pairs. header1.xml and footer1.xml get the fixed
// ids that SectionProperties writes, and all other targets are numbered in order. Example: styles,
// settings, numbering and header give rId1, rId2, rId3 and rIdHeader1.
std::string RelationshipsXml(const std::vector<std::pair<std::string, std::string>>& rels) {
    pugi::xml_document xml;
    auto root = xml.append_child("Relationships");
    root.append_attribute("xmlns") = kRelNs;
    int n = 0;
    for (const auto& [type, target] : rels) {
        auto r = Add(root, "Relationship");
        std::string id = target == "header1.xml"   ? "rIdHeader1"
                         : target == "footer1.xml" ? "rIdFooter1"
                                                   : "rId" + std::to_string(++n);
        r.append_attribute("Id") = id.c_str();
        r.append_attribute("Type") = type.c_str();
        r.append_attribute("Target") = target.c_str();
    }
    return Serialize(xml);
}

// Title and language come from @title and @lang. Both dates are typed as W3C date-time, as the
// dcterms schema expects.
std::string CoreXml(const Document& doc) {
    pugi::xml_document xml;
    auto root = xml.append_child("cp:coreProperties");
    root.append_attribute("xmlns:cp") =
        "http://schemas.openxmlformats.org/package/2006/metadata/core-properties";
    root.append_attribute("xmlns:dc") = "http://purl.org/dc/elements/1.1/";
    root.append_attribute("xmlns:dcterms") = "http://purl.org/dc/terms/";
    root.append_attribute("xmlns:dcmitype") = "http://purl.org/dc/dcmitype/";
    root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    Add(root, "dc:title").text() = doc.title.c_str();
    Add(root, "dc:creator").text() = "ZOVA";
    Add(root, "cp:lastModifiedBy").text() = "ZOVA";
    Add(root, "dc:language").text() = doc.lang.c_str();
    for (const char* name : {"dcterms:created", "dcterms:modified"}) {
        auto d = Add(root, name);
        d.append_attribute("xsi:type") = "dcterms:W3CDTF";
        d.text() = kTimestamp;
    }
    return Serialize(xml);
}

std::string AppXml() {
    pugi::xml_document xml;
    auto root = xml.append_child("Properties");
    root.append_attribute("xmlns") =
        "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties";
    Add(root, "Application").text() = "ZOVA Proposal Software";
    Add(root, "DocSecurity").text() = "0";
    return Serialize(xml);
}

} // namespace

// Builds the parts in package order. The document part is built before the header and footer so
// the shared bookmarkId continues from its last id. The document's relationship list gains header
// and footer entries only when those parts exist.
std::vector<std::pair<std::string, std::string>> BuildDocxParts(const Document& doc) {
    std::vector<std::pair<std::string, std::string>> parts;
    parts.emplace_back("[Content_Types].xml", ContentTypesXml(doc));
    parts.emplace_back(
        "_rels/.rels",
        RelationshipsXml({{std::string(kRelBase) + "officeDocument", "word/document.xml"},
                          {"http://schemas.openxmlformats.org/package/2006/relationships/"
                           "metadata/core-properties",
                           "docProps/core.xml"},
                          {std::string(kRelBase) + "extended-properties", "docProps/app.xml"}}));
    parts.emplace_back("docProps/core.xml", CoreXml(doc));
    parts.emplace_back("docProps/app.xml", AppXml());
    int bookmarkId = 0;
    parts.emplace_back("word/document.xml", DocumentXml(doc, bookmarkId));
    std::vector<std::pair<std::string, std::string>> rels = {
        {std::string(kRelBase) + "styles", "styles.xml"},
        {std::string(kRelBase) + "settings", "settings.xml"},
        {std::string(kRelBase) + "numbering", "numbering.xml"}};
    if (!doc.headers.empty()) {
        parts.emplace_back("word/header1.xml", HeaderFooterXml(doc, doc.headers, true, bookmarkId));
        rels.emplace_back(std::string(kRelBase) + "header", "header1.xml");
    }
    if (!doc.footers.empty()) {
        parts.emplace_back("word/footer1.xml", HeaderFooterXml(doc, doc.footers, false, bookmarkId));
        rels.emplace_back(std::string(kRelBase) + "footer", "footer1.xml");
    }
    parts.emplace_back("word/_rels/document.xml.rels", RelationshipsXml(rels));
    parts.emplace_back("word/styles.xml", StylesXml(doc));
    parts.emplace_back("word/settings.xml", SettingsXml(doc));
    parts.emplace_back("word/numbering.xml", NumberingXml(doc));
    return parts;
}

} // namespace zova::tplc
