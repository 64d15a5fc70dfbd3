// Content inserted at anchors: paragraphs, tables, page breaks and another document's body.

#include "documents/office/validate.h"
#include "documents/office/word_document.h"
#include "documents/office/word_xml.h"
#include "documents/office_fixtures/docx_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace zova::office {
namespace {

using fixtures::DocxSpec;
using fixtures::MakeDocx;
using fixtures::P;

// An empty paragraph holding only the bookmark "Costs" with id 0. Tests append it after other
// content and find it again through FindAnchor("Costs").
const std::string kAnchor =
    R"(<w:p><w:bookmarkStart w:id="0" w:name="Costs"/><w:bookmarkEnd w:id="0"/></w:p>)";

// Collects every node below root whose qualified name equals name exactly, in document order. The
// predicate always returns false, so find_node never stops early and walks the whole subtree. The
// prefix is part of the match, so "w:tab" finds both tab stops in w:tabs and tab characters inside
// runs.
std::vector<pugi::xml_node> All(pugi::xml_node root, const char* name) {
    std::vector<pugi::xml_node> out;
    root.find_node([&](pugi::xml_node node) {
        if (std::strcmp(node.name(), name) == 0) {
            out.push_back(node);
        }
        return false;
    });
    return out;
}

// Serializes the document, expects the validator to report no problems, and parses the bytes
// again. Checks made after this call see what a reader of the saved file sees, not the in-memory
// tree. EXPECT rather than ASSERT lets the test go on after a validation failure.
WordDocument SaveAndReopen(WordDocument& doc) {
    const std::string bytes = doc.SaveToBytes();
    EXPECT_EQ(ValidatePackage(bytes), std::vector<std::string>{});
    return WordDocument::FromBytes(bytes);
}

// Three columns of 2800, 1000 and 1000 twips with one header row. Row two ends in a textured total
// cell. Row three spans the first two columns and holds XML special characters in its text.
TableSpec CostTable() {
    TableSpec table;
    table.ColumnWidthsTwips = {2800, 1000, 1000};
    table.HeaderRows = 1;
    table.HeaderFill = "EEEEEE";
    table.Rows.push_back({Cell("Cost Estimate (in USD)"), Cell("Year 1", false, Alignment::Center),
                          Cell("Total", false, Alignment::Center)});
    TableCell total = Cell("15", true, Alignment::Right);
    total.Fill = "DFDFDF";
    total.Pattern = "pct15";
    table.Rows.push_back({Cell("Grant Payments"), Cell("15", false, Alignment::Right), total});
    TableCell wide = Cell("Travel & <other>");
    // The spanned cell's width is the sum of the columns it covers: 2800 + 1000 = 3800, which the
    // first insert test checks.
    wide.GridSpan = 2;
    table.Rows.push_back({wide, Cell("0")});
    return table;
}

// Each Add call places its content after the previous one, so the expected text follows the call
// order: heading paragraph, table cells one per line, the page break, then "last", all before
// "after".
TEST(OfficeInsert, ContentLandsAtTheBookmarkInOrder) {
    DocxSpec layout;
    layout.Body = P("before") + kAnchor + P("after");
    WordDocument doc = WordDocument::FromBytes(MakeDocx(layout));
    auto anchor = doc.FindAnchor("Costs");
    ASSERT_TRUE(anchor);
    ParagraphSpec heading = Paragraph("Weapon Scientists\t3\t120", true);
    heading.Format.Tabs = {{3000, TabAlignment::Right, TabLeader::None},
                           {5600, TabAlignment::Right, TabLeader::Dot}};
    heading.Format.LeftIndentTwips = 360;
    heading.Format.Align = Alignment::Justify;
    anchor->AddParagraph(heading);
    anchor->AddTable(CostTable());
    anchor->AddPageBreak();
    anchor->AddParagraph(Paragraph("last"));
    // The anchor paragraph held only the bookmark, so RemoveIfEmpty deletes it and the bookmark
    // with it.
    anchor->RemoveIfEmpty();
    EXPECT_FALSE(doc.FindAnchor("Costs")); // the anchor paragraph held nothing else

    WordDocument reopened = SaveAndReopen(doc);
    EXPECT_EQ(reopened.MainText(),
              "before\nWeapon Scientists\t3\t120\nCost Estimate (in USD)\nYear 1\nTotal\n"
              "Grant Payments\n15\n15\nTravel & <other>\n0\n\n\nlast\nafter\n");
    pugi::xml_node body = reopened.Body();
    // The stops in w:pPr come before any tab character in the runs, so indices 0 and 1 are the two
    // stops.
    const auto tabs = All(body, "w:tab");
    ASSERT_GE(tabs.size(), 2u);
    EXPECT_STREQ(tabs[0].attribute("w:val").value(), "right");
    EXPECT_STREQ(tabs[0].attribute("w:pos").value(), "3000");
    EXPECT_STREQ(tabs[1].attribute("w:leader").value(), "dot");
    // tab -> tabs -> pPr.
    pugi::xml_node pPr = tabs[0].parent().parent();
    std::string order;
    for (pugi::xml_node child : pPr.children()) {
        order += std::string(child.name()) + " ";
    }
    // The pPr children must appear in the order the WordprocessingML schema fixes, where tabs
    // comes before ind and ind before jc, whatever order the format fields were set in.
    EXPECT_EQ(order, "w:tabs w:ind w:jc ");

    pugi::xml_node table = body.child("w:tbl");
    ASSERT_TRUE(table);
    std::vector<std::string> widths;
    for (pugi::xml_node column : table.child("w:tblGrid").children("w:gridCol")) {
        widths.emplace_back(column.attribute("w:w").value());
    }
    EXPECT_EQ(widths, (std::vector<std::string>{"2800", "1000", "1000"}));
    const auto rows = All(table, "w:tr");
    ASSERT_EQ(rows.size(), 3u);
    // tblHeader marks the first row as a header row that repeats on each page.
    EXPECT_TRUE(rows[0].child("w:trPr").child("w:tblHeader"));
    // Header text is bold and shaded; the textured cell keeps its own fill.
    pugi::xml_node headerCell = rows[0].child("w:tc");
    EXPECT_STREQ(headerCell.child("w:tcPr").child("w:shd").attribute("w:fill").value(), "EEEEEE");
    // Exactly one w:b shows that bold is written once for the header cell and not doubled by the
    // header row and the cell settings together.
    EXPECT_TRUE(All(headerCell, "w:b").size() == 1);
    // The last child of the second row is its total cell, which keeps its own DFDFDF fill and
    // pct15 pattern.
    pugi::xml_node textured = rows[1].last_child();
    EXPECT_STREQ(textured.child("w:tcPr").child("w:shd").attribute("w:val").value(), "pct15");
    EXPECT_STREQ(textured.child("w:tcPr").child("w:shd").attribute("w:fill").value(), "DFDFDF");
    EXPECT_STREQ(rows[2].child("w:tc").child("w:tcPr").child("w:gridSpan").attribute("w:val").value(), "2");
    EXPECT_STREQ(rows[2].child("w:tc").child("w:tcPr").child("w:tcW").attribute("w:w").value(), "3800");
    // The table's inside horizontal border must be written exactly once.
    EXPECT_EQ(All(table.child("w:tblPr").child("w:tblBorders"), "w:insideH").size(), 1u);
    const auto breaks = All(body, "w:br");
    ASSERT_EQ(breaks.size(), 1u);
    EXPECT_STREQ(breaks[0].attribute("w:type").value(), "page");
}

// A paragraph whose whole text is a placeholder can serve as an anchor. The expected text shows
// that its text is removed and the empty paragraph stays, because RemoveIfEmpty is not called
// here.
TEST(OfficeInsert, PlaceholderParagraphServesAsAnchor) {
    DocxSpec layout;
    layout.Body = P("one") + P("<cost table>") + P("two");
    WordDocument doc = WordDocument::FromBytes(MakeDocx(layout));
    // An unknown name gives an empty result rather than an error.
    EXPECT_FALSE(doc.FindAnchor("Missing"));
    auto anchor = doc.FindAnchor("<cost table>");
    ASSERT_TRUE(anchor);
    anchor->AddParagraph(Paragraph("inserted"));
    EXPECT_EQ(SaveAndReopen(doc).MainText(), "one\ninserted\n\ntwo\n");
}

// FormatParagraphs returns how many paragraphs contain the text. Running it twice on one paragraph
// must not add a second w:tabs: after saving there are two w:tabs in total and the first paragraph
// has exactly two stops.
TEST(OfficeInsert, ParagraphsFoundByTextGetTabStops) {
    DocxSpec layout;
    layout.Body = P("Weapon Scientists\t\t3") + P("Total Participants\t\t5") + P("Other");
    WordDocument doc = WordDocument::FromBytes(MakeDocx(layout));
    ParagraphFormat format;
    format.Tabs = {{3000, TabAlignment::Right, TabLeader::None},
                   {5600, TabAlignment::Right, TabLeader::None}};
    EXPECT_EQ(doc.FormatParagraphs("Weapon Scientists", format), 1);
    EXPECT_EQ(doc.FormatParagraphs("Weapon Scientists", format), 1); // again: no second set of stops
    EXPECT_EQ(doc.FormatParagraphs("Total Participants", format), 1);
    EXPECT_EQ(doc.FormatParagraphs("Nobody", format), 0);
    // AlignAllParagraphs gives each of the three paragraphs a jc, including the unformatted
    // "Other".
    doc.AlignAllParagraphs(Alignment::Left);
    WordDocument reopened = SaveAndReopen(doc);
    EXPECT_EQ(All(reopened.Body(), "w:tabs").size(), 2u);
    EXPECT_EQ(All(ReadParagraphs(reopened.Body()).at(0).paragraph.child("w:pPr"), "w:tab").size(), 2u);
    EXPECT_EQ(All(reopened.Body(), "w:jc").size(), 3u);
}

TEST(OfficeInsert, TableRowsRepeatForEachEntry) {
    // The template row: one cell per placeholder. RepeatTableRow finds the row through "{Name}".
    const std::string cell =
        R"(<w:tc><w:p><w:r><w:t>{Name}</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>{Days}</w:t></w:r></w:p></w:tc>)";
    const std::string table =
        R"(<w:tbl><w:tblGrid><w:gridCol w:w="3000"/><w:gridCol w:w="1000"/></w:tblGrid>)"
        R"(<w:tr><w:tc><w:p><w:r><w:t>Name</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>Days</w:t></w:r></w:p></w:tc></w:tr>)"
        "<w:tr>" +
        cell + "</w:tr></w:tbl>";
    struct Case {
        std::vector<std::pair<const char*, const char*>> people;
        const char* text;
    };
    // Three entries, one entry and none. With zero entries the placeholder row disappears and only
    // the header row and "end" remain.
    const Case cases[] = {
        {{{"Ivanenko Petro", "20"}, {"Shevchenko Olena", "35"}, {"Bondar Ivan", "5"}},
         "Name\nDays\nIvanenko Petro\n20\nShevchenko Olena\n35\nBondar Ivan\n5\nend\n"},
        {{{"Ivanenko Petro", "20"}}, "Name\nDays\nIvanenko Petro\n20\nend\n"},
        {{}, "Name\nDays\nend\n"},
    };
    for (const Case& c : cases) {
        // Labels each failure with the number of entries in its case.
        SCOPED_TRACE(c.people.size());
        DocxSpec layout;
        layout.Body = table + P("end");
        WordDocument doc = WordDocument::FromBytes(MakeDocx(layout));
        EXPECT_TRUE(doc.RepeatTableRow("{Name}", static_cast<int>(c.people.size())));
        // Replace changes the first occurrence in document order, so successive calls fill the
        // repeated rows from top to bottom.
        for (const auto& [name, days] : c.people) {
            EXPECT_TRUE(doc.Replace("{Name}", name));
            EXPECT_TRUE(doc.Replace("{Days}", days));
        }
        EXPECT_EQ(SaveAndReopen(doc).MainText(), c.text);
    }
    DocxSpec plain;
    plain.Body = P("{Name}");
    WordDocument doc = WordDocument::FromBytes(MakeDocx(plain));
    // The placeholder is not inside a table, so there is no row to repeat and the call reports
    // false.
    EXPECT_FALSE(doc.RepeatTableRow("{Name}", 2));
}

// The written run's look comes from where the bookmark stands: from the paragraph mark's
// properties when the paragraph is empty, from the first enclosed run when the bookmark encloses
// text, from the run before it, or from the next paragraph when the bookmark lies between
// paragraphs.
TEST(OfficeBookmarks, TextGoesWhereTheBookmarkStands) {
    struct Case {
        const char* name;
        std::string paragraph;
        const char* text; // the paragraph's text afterwards
        bool bold;        // the written run is bold
        bool italic;      // the written run is italic
    };
    const Case cases[] = {
        {"empty cell mark takes the paragraph mark's look",
         R"(<w:p><w:pPr><w:jc w:val="right"/><w:rPr><w:b/></w:rPr></w:pPr><w:bookmarkStart w:id="5" w:name="M"/><w:bookmarkEnd w:id="5"/></w:p>)",
         "1000.5", true, false},
        {"enclosed blank line is replaced",
         R"(<w:p><w:r><w:t xml:space="preserve">Amount: </w:t></w:r><w:bookmarkStart w:id="5" w:name="M"/><w:r><w:rPr><w:i/></w:rPr><w:t>____</w:t></w:r><w:r><w:t>__</w:t></w:r><w:bookmarkEnd w:id="5"/><w:r><w:t xml:space="preserve"> EUR</w:t></w:r></w:p>)",
         "Amount: 1000.5 EUR", false, true},
        {"mark after a run takes that run's look",
         R"(<w:p><w:r><w:rPr><w:b/></w:rPr><w:t xml:space="preserve">Project title: </w:t></w:r><w:bookmarkStart w:id="5" w:name="M"/><w:bookmarkEnd w:id="5"/></w:p>)",
         "Project title: 1000.5", true, false},
        {"mark between paragraphs writes into the next one",
         R"(<w:bookmarkStart w:id="5" w:name="M"/><w:p><w:r><w:t xml:space="preserve"> USD</w:t></w:r></w:p><w:bookmarkEnd w:id="5"/>)",
         "1000.5 USD", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocxSpec layout;
        layout.Body = c.paragraph;
        WordDocument doc = WordDocument::FromBytes(MakeDocx(layout));
        EXPECT_TRUE(doc.SetBookmarkText("M", "1000.5"));
        // A missing bookmark reports false.
        EXPECT_FALSE(doc.SetBookmarkText("Missing", "x"));
        WordDocument reopened = SaveAndReopen(doc);
        EXPECT_EQ(reopened.MainText(), std::string(c.text) + "\n");
        const auto paragraphs = ReadParagraphs(reopened.Body());
        // Finds the run holding the written value and compares its bold and italic marks with the
        // case.
        for (const auto& atom : paragraphs.at(0).atoms) {
            if (std::string_view(atom.node.text().get()) == "1000.5") {
                pugi::xml_node rPr = atom.node.parent().child("w:rPr");
                EXPECT_EQ(static_cast<bool>(rPr.child("w:b")), c.bold);
                EXPECT_EQ(static_cast<bool>(rPr.child("w:i")), c.italic);
            }
        }
    }
}

TEST(OfficeBookmarks, BookmarkedParagraphsAreRemovedOrRepeated) {
    const std::string entry =
        R"(<w:p><w:bookmarkStart w:id="1" w:name="Entry"/><w:r><w:t>a. Inst1</w:t></w:r></w:p>)"
        R"(<w:p><w:r><w:t>Address5</w:t></w:r><w:bookmarkEnd w:id="1"/></w:p>)";
    const std::string monitor =
        R"(<w:p><w:bookmarkStart w:id="2" w:name="Monitor"/><w:r><w:t>Monitor: name2</w:t></w:r><w:bookmarkEnd w:id="2"/></w:p>)";
    const std::string block =
        R"(<w:p><w:bookmarkStart w:id="3" w:name="Begin"/><w:bookmarkEnd w:id="3"/></w:p>)" + P("{Inst1}") +
        P("{Name1}") + R"(<w:p><w:bookmarkStart w:id="4" w:name="End"/><w:bookmarkEnd w:id="4"/></w:p>)";
    DocxSpec layout;
    layout.Body = P("top") + entry + monitor + block + P("bottom");
    WordDocument doc = WordDocument::FromBytes(MakeDocx(layout));
    // The Monitor bookmark spans one paragraph, which is removed together with the bookmark, so a
    // second removal finds nothing and returns false.
    EXPECT_TRUE(doc.RemoveBookmarkedParagraphs("Monitor"));
    EXPECT_FALSE(doc.RemoveBookmarkedParagraphs("Monitor"));
    // The Entry bookmark spans two paragraphs. A count of 2 adds two copies, giving three "a.
    // Inst1 / Address5" pairs in the expected text.
    EXPECT_TRUE(doc.RepeatBookmarkedParagraphs("Entry", 2));
    // Repeats once the paragraphs between the Begin and End markers. A missing end marker makes
    // the call fail.
    EXPECT_TRUE(doc.RepeatBlock("Begin", "End", 1));
    EXPECT_FALSE(doc.RepeatBlock("Begin", "Missing", 1));
    // "{Inst1}" also contains "Inst1", but the three entry paragraphs come first in document
    // order, so these three calls use them up before the braces are reached.
    for (const char* name : {"First", "Second", "Third"}) {
        EXPECT_TRUE(doc.Replace("Inst1", name));
    }
    EXPECT_TRUE(doc.Replace("{Inst1}", "Lead"));
    EXPECT_TRUE(doc.Replace("{Inst1}", "Partner"));
    WordDocument reopened = SaveAndReopen(doc);
    EXPECT_EQ(reopened.MainText(),
              "top\na. First\nAddress5\na. Second\nAddress5\na. Third\nAddress5\n\nLead\n{Name1}\n\n"
              "Partner\n{Name1}\nbottom\n");
    // Copies carry no bookmarks, so every name stays unique.
    std::vector<std::string> names;
    // The expected names show that Monitor left with its paragraph and that no copy added a second
    // Entry, Begin or End.
    for (pugi::xml_node mark : All(reopened.Body(), "w:bookmarkStart")) {
        names.emplace_back(mark.attribute("w:name").value());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Entry", "Begin", "End"}));
}

TEST(OfficeBookmarks, ParagraphsAddedLikeTheAnchorKeepItsTabStops) {
    DocxSpec layout;
    layout.Body =
        R"(<w:p><w:pPr><w:tabs><w:tab w:val="left" w:pos="2268"/></w:tabs></w:pPr><w:bookmarkStart w:id="0" w:name="FrontText"/><w:bookmarkEnd w:id="0"/></w:p>)";
    WordDocument doc = WordDocument::FromBytes(MakeDocx(layout));
    ParagraphSpec line = Paragraph("Name:\tIvanenko");
    // LikeAnchor makes the new paragraph start from the anchor paragraph's properties. Its own
    // 8000 stop is added after the anchor's 2268 stop instead of replacing it.
    line.LikeAnchor = true;
    line.Format.Tabs = {{8000, TabAlignment::Right, TabLeader::None}};
    doc.FindAnchor("FrontText")->AddParagraph(line);
    WordDocument reopened = SaveAndReopen(doc);
    const auto tabs = All(ReadParagraphs(reopened.Body()).at(0).paragraph.child("w:pPr"), "w:tab");
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_STREQ(tabs[0].attribute("w:pos").value(), "2268");
    EXPECT_STREQ(tabs[1].attribute("w:pos").value(), "8000");
}

// A description document as users write it: its own default style, a heading whose style id
// clashes with a different heading in the template, a numbered list and a picture.
std::string DescriptionDocument() {
    // Both Normal and Heading1 share ids with TemplateDocument's styles but look different.
    // ListParagraph exists only here.
    DocxSpec layout;
    layout.Styles =
        R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/><w:rPr><w:rFonts w:ascii="Arial"/><w:sz w:val="22"/></w:rPr></w:style>)"
        R"(<w:style w:type="paragraph" w:styleId="Heading1"><w:name w:val="heading 1"/><w:basedOn w:val="Normal"/><w:rPr><w:b/><w:color w:val="2E74B5"/></w:rPr></w:style>)"
        R"(<w:style w:type="paragraph" w:styleId="ListParagraph"><w:name w:val="List Paragraph"/><w:basedOn w:val="Normal"/><w:pPr><w:ind w:left="720"/></w:pPr></w:style>)";
    // numId 1 is also used by the template's bullet list, so the merge meets a clashing list
    // instance.
    layout.Numbering =
        R"(<w:abstractNum w:abstractNumId="0"><w:nsid w:val="11111111"/><w:multiLevelType w:val="hybridMultilevel"/>)"
        R"(<w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/><w:lvlJc w:val="left"/>)"
        R"(<w:pPr><w:ind w:left="720" w:hanging="360"/></w:pPr></w:lvl></w:abstractNum>)"
        R"(<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>)";
    const std::string item =
        R"(<w:p><w:pPr><w:pStyle w:val="ListParagraph"/><w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr></w:pPr><w:r><w:t>)";
    const std::string picture =
        R"(<w:p><w:r><w:drawing><wp:inline><wp:extent cx="914400" cy="914400"/><wp:docPr id="1" name="Picture 1"/>)"
        R"(<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:pic>)"
        R"(<pic:nvPicPr><pic:cNvPr id="0" name="image1.png"/><pic:cNvPicPr/></pic:nvPicPr>)"
        R"(<pic:blipFill><a:blip r:embed="rIdImg1"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>)"
        R"(<pic:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="914400" cy="914400"/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom></pic:spPr>)"
        R"(</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>)";
    // The last paragraph carries a section break in its pPr, which the merge must not carry into
    // the target's body.
    layout.Body =
        R"(<w:p><w:pPr><w:pStyle w:val="Heading1"/></w:pPr><w:r><w:t>Objectives</w:t></w:r></w:p>)" +
        P("Plain text.") + item + "Measure</w:t></w:r></w:p>" + item + "Report</w:t></w:r></w:p>" + picture +
        R"(<w:p><w:pPr><w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr></w:pPr></w:p>)";
    // The image is named word/media/image1.png, the same name as the template's logo.
    layout.Extras.push_back({"word/media/image1.png", "", "rIdImg1", "image", fixtures::TinyPng()});
    return MakeDocx(layout);
}

std::string TemplateDocument() {
    // The template's own Times New Roman Normal, a 16 pt Heading1 and a bullet list with numId 1.
    DocxSpec layout;
    layout.Styles =
        R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/><w:rPr><w:rFonts w:ascii="Times New Roman"/><w:sz w:val="24"/></w:rPr></w:style>)"
        R"(<w:style w:type="paragraph" w:styleId="Heading1"><w:name w:val="heading 1"/><w:basedOn w:val="Normal"/><w:rPr><w:b/><w:sz w:val="32"/></w:rPr></w:style>)";
    layout.Numbering =
        R"(<w:abstractNum w:abstractNumId="0"><w:nsid w:val="22222222"/><w:lvl w:ilvl="0"><w:numFmt w:val="bullet"/><w:lvlText w:val="-"/></w:lvl></w:abstractNum>)"
        R"(<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>)";
    layout.Body =
        P("1.11 Project Description:") +
        R"(<w:p><w:bookmarkStart w:id="0" w:name="Description"/><w:bookmarkEnd w:id="0"/></w:p>)" +
        R"(<w:p><w:pPr><w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr></w:pPr><w:r><w:t>template bullet</w:t></w:r></w:p>)";
    // The logo's bytes are a short text, so a later comparison shows whether the part was
    // overwritten.
    layout.Extras.push_back({"word/media/image1.png", "", "rIdLogo", "image", "template logo"});
    return MakeDocx(layout);
}

TEST(OfficeInsert, AnotherDocumentBringsItsStylesListsAndImages) {
    WordDocument target = WordDocument::FromBytes(TemplateDocument());
    WordDocument source = WordDocument::FromBytes(DescriptionDocument());
    auto anchor = target.FindAnchor("Description");
    ASSERT_TRUE(anchor);
    anchor->AddDocumentBody(source);
    WordDocument merged = SaveAndReopen(target);
    // Paragraph 0 is the template's heading, 1 to 4 come from the source, and the empty lines are
    // the picture paragraph and the source's final paragraphs before "template bullet".
    EXPECT_EQ(merged.MainText(),
              "1.11 Project Description:\nObjectives\nPlain text.\nMeasure\nReport\n\n\n\ntemplate bullet\n");
    Package& package = merged.GetPackage();

    // The clashing heading is renamed and keeps its own look; the template's heading is untouched.
    pugi::xml_node styles = merged.Styles().document_element();
    // A clashing style id gets the suffix _1. Its basedOn follows the source's own renamed Normal,
    // it loses w:default so the target keeps a single default paragraph style, and its display
    // name changes so it does not take the place of the template's "heading 1".
    pugi::xml_node renamed = styles.find_child_by_attribute("w:style", "w:styleId", "Heading1_1");
    ASSERT_TRUE(renamed);
    EXPECT_STREQ(renamed.child("w:rPr").child("w:color").attribute("w:val").value(), "2E74B5");
    EXPECT_STRNE(renamed.child("w:name").attribute("w:val").value(), "heading 1");
    EXPECT_STREQ(renamed.child("w:basedOn").attribute("w:val").value(), "Normal_1");
    EXPECT_FALSE(renamed.attribute("w:default"));
    // ListParagraph clashes with nothing, so it keeps its id.
    EXPECT_TRUE(styles.find_child_by_attribute("w:style", "w:styleId", "ListParagraph"));
    const auto paragraphs = ReadParagraphs(merged.Body());
    EXPECT_STREQ(paragraphs[1].paragraph.child("w:pPr").child("w:pStyle").attribute("w:val").value(),
                 "Heading1_1");
    // The source's unstyled paragraph is given the source's default style explicitly, so it keeps
    // Arial 11 pt and does not take the template's Normal.
    EXPECT_STREQ(paragraphs[2].paragraph.child("w:pPr").child("w:pStyle").attribute("w:val").value(),
                 "Normal_1");

    // The list gets a numbering instance and definition of its own.
    pugi::xml_node numbering = merged.Numbering().document_element();
    // Both list items share one new numId, different from the 1 that the template's bullets keep.
    const std::string listId =
        paragraphs[3].paragraph.child("w:pPr").child("w:numPr").child("w:numId").attribute("w:val").value();
    EXPECT_NE(listId, "1");
    EXPECT_EQ(
        listId,
        paragraphs[4].paragraph.child("w:pPr").child("w:numPr").child("w:numId").attribute("w:val").value());
    pugi::xml_node num = numbering.find_child_by_attribute("w:num", "w:numId", listId.c_str());
    ASSERT_TRUE(num);
    pugi::xml_node abstract = numbering.find_child_by_attribute(
        "w:abstractNum", "w:abstractNumId", num.child("w:abstractNumId").attribute("w:val").value());
    ASSERT_TRUE(abstract);
    EXPECT_STREQ(abstract.child("w:lvl").child("w:numFmt").attribute("w:val").value(), "decimal");
    // The copied definition gets an nsid different from the source's.
    EXPECT_STRNE(abstract.child("w:nsid").attribute("w:val").value(), "11111111");
    // Definitions stay ahead of instances.
    bool seenNum = false;
    // Once a w:num has been seen, no w:abstractNum may follow, as the numbering schema requires.
    for (pugi::xml_node child : numbering.children()) {
        seenNum = seenNum || std::strcmp(child.name(), "w:num") == 0;
        EXPECT_FALSE(seenNum && std::strcmp(child.name(), "w:abstractNum") == 0);
    }

    // The picture is copied beside the template's own image under a new name.
    const auto blips = All(merged.Body(), "a:blip");
    ASSERT_EQ(blips.size(), 1u);
    // The picture's relationship now leads to a new part name, image2.png, because image1.png
    // already belongs to the template.
    const std::string image =
        package.RelationshipTarget(merged.MainPart(), blips[0].attribute("r:embed").value());
    EXPECT_EQ(image, "word/media/image2.png");
    EXPECT_EQ(package.PartBytes(image), fixtures::TinyPng());
    EXPECT_EQ(package.PartBytes("word/media/image1.png"), "template logo");
    // The source's section break does not split the template's section.
    EXPECT_EQ(All(merged.Body(), "w:sectPr").size(), 1u);
}

// A hyperlink to an external target and a chart with its own relationship to an embedded workbook.
// The target already owns word/charts/chart1.xml, so the source's chart must be renamed.
TEST(OfficeInsert, AnotherDocumentBringsLinksAndPartsWithTheirOwnRelationships) {
    const std::string chartNs = "http://schemas.openxmlformats.org/drawingml/2006/chart";
    DocxSpec layout;
    layout.Body =
        R"(<w:p><w:hyperlink r:id="rIdLink"><w:r><w:t>site</w:t></w:r></w:hyperlink></w:p>)"
        R"(<w:p><w:r><w:drawing><wp:inline><wp:extent cx="914400" cy="914400"/><wp:docPr id="7" name="Chart 1"/>)"
        R"(<a:graphic><a:graphicData uri=")" +
        chartNs + R"("><c:chart xmlns:c=")" + chartNs +
        R"(" r:id="rIdChart"/></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>)";
    // &amp; in the relationship XML is read back as a plain & in the checked target.
    layout.ExtraRelationships =
        R"(<Relationship Id="rIdLink" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink" Target="https://example.org/a?b=1&amp;c=2" TargetMode="External"/>)";
    // The embedded workbook gets its content type from this extension default, not from an
    // override.
    layout.ExtraContentTypes =
        R"(<Default Extension="xlsx" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"/>)";
    layout.Extras.push_back(
        {"word/charts/chart1.xml", "application/vnd.openxmlformats-officedocument.drawingml.chart+xml",
         "rIdChart", "chart",
         R"(<c:chartSpace xmlns:c=")" + chartNs +
             R"(" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><c:externalData r:id="rId1"/></c:chartSpace>)"});
    layout.RawParts = {
        {"word/charts/_rels/chart1.xml.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/package" Target="../embeddings/sheet1.xlsx"/></Relationships>)"},
        {"word/embeddings/sheet1.xlsx", "sheet bytes"}};
    WordDocument source = WordDocument::FromBytes(MakeDocx(layout));
    DocxSpec targetSpec;
    targetSpec.Body = P("x") + kAnchor;
    targetSpec.Extras.push_back({"word/charts/chart1.xml",
                                 "application/vnd.openxmlformats-officedocument.drawingml.chart+xml",
                                 "rIdOwnChart", "chart", R"(<c:chartSpace xmlns:c=")" + chartNs + R"("/>)"});
    WordDocument target = WordDocument::FromBytes(MakeDocx(targetSpec));
    target.FindAnchor("Costs")->AddDocumentBody(source);
    WordDocument merged = SaveAndReopen(target);
    Package& package = merged.GetPackage();
    const auto links = All(merged.Body(), "w:hyperlink");
    ASSERT_EQ(links.size(), 1u);
    bool external = false;
    // The link's new relationship id must lead to the same external address in the merged main
    // part.
    for (const Relationship& relationship : package.Relationships(merged.MainPart())) {
        if (relationship.Id == links[0].attribute("r:id").value()) {
            external = relationship.External && relationship.Target == "https://example.org/a?b=1&c=2";
        }
    }
    EXPECT_TRUE(external);
    const auto charts = All(merged.Body(), "c:chart");
    ASSERT_EQ(charts.size(), 1u);
    const std::string chart =
        package.RelationshipTarget(merged.MainPart(), charts[0].attribute("r:id").value());
    EXPECT_EQ(chart, "word/charts/chart2.xml"); // the template's chart1 stays its own
    EXPECT_EQ(package.ContentType(chart),
              "application/vnd.openxmlformats-officedocument.drawingml.chart+xml");
    // The chart's own relationship rId1 is copied with it and still reaches the embedded sheet
    // bytes.
    const std::string sheet = package.RelationshipTarget(chart, "rId1");
    EXPECT_EQ(package.PartBytes(sheet), "sheet bytes");
    EXPECT_EQ(package.ContentType(sheet),
              "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    // The source drawing's docPr id 7 comes out as 1 in a target that has no other drawing.
    EXPECT_STREQ(All(merged.Body(), "wp:docPr").at(0).attribute("id").value(), "1");
}

// Wraps notes in a footnotes part that also holds the separator (-1) and continuation separator
// (0) entries.
std::string Footnotes(const std::string& notes) {
    return std::string("<w:footnotes ") + fixtures::kMainNamespaces + ">" +
           R"(<w:footnote w:type="separator" w:id="-1"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>)"
           R"(<w:footnote w:type="continuationSeparator" w:id="0"><w:p><w:r><w:continuationSeparator/></w:r></w:p></w:footnote>)" +
           notes + "</w:footnotes>";
}

TEST(OfficeInsert, FootnotesComeAlongWithNewIds) {
    const std::string footnotesType =
        "application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml";
    DocxSpec source;
    // The endnote reference id 5 has no endnotes part behind it in the source.
    source.Body = R"(<w:p><w:r><w:t>Claim</w:t></w:r><w:r><w:footnoteReference w:id="1"/></w:r>)"
                  R"(<w:r><w:endnoteReference w:id="5"/></w:r></w:p>)";
    source.Extras.push_back(
        {"word/footnotes.xml", footnotesType, "rIdNotes", "footnotes",
         Footnotes(
             R"(<w:footnote w:id="1"><w:p><w:r><w:footnoteRef/></w:r><w:hyperlink r:id="rId1"><w:r><w:t>Source paper</w:t></w:r></w:hyperlink></w:p></w:footnote>)")});
    // The footnote's hyperlink lives in the relationships of the footnotes part, not of the main
    // part.
    source.RawParts = {
        {"word/_rels/footnotes.xml.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink" Target="https://example.org/paper" TargetMode="External"/></Relationships>)"}};
    const std::string sourceBytes = MakeDocx(source);

    DocxSpec withNotes;
    withNotes.Body =
        R"(<w:p><w:r><w:t>Own</w:t></w:r><w:r><w:footnoteReference w:id="1"/></w:r></w:p>)" + kAnchor;
    withNotes.Extras.push_back(
        {"word/footnotes.xml", footnotesType, "rIdNotes", "footnotes",
         Footnotes(R"(<w:footnote w:id="1"><w:p><w:r><w:t>Own note</w:t></w:r></w:p></w:footnote>)")});
    DocxSpec withoutNotes;
    withoutNotes.Body = kAnchor;
    struct Case {
        const char* name;
        DocxSpec target;
        const char* newId;
    };
    // Without notes the target gets a footnotes part and the copied note keeps id 1. With its own
    // note 1 the copied note becomes 2.
    const Case cases[] = {{"target without notes", withoutNotes, "1"},
                          {"target with a note", withNotes, "2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WordDocument target = WordDocument::FromBytes(MakeDocx(c.target));
        // The source bytes are parsed again for each case, so no case sees changes made by an
        // earlier merge.
        WordDocument sourceDoc = WordDocument::FromBytes(sourceBytes);
        target.FindAnchor("Costs")->AddDocumentBody(sourceDoc);
        WordDocument merged = SaveAndReopen(target);
        EXPECT_TRUE(All(merged.Body(), "w:endnoteReference").empty()); // no such note: the mark goes
        const auto references = All(merged.Body(), "w:footnoteReference");
        ASSERT_FALSE(references.empty());
        // The target's own reference comes first in the body, so the last reference is the copied
        // one.
        EXPECT_STREQ(references.back().attribute("w:id").value(), c.newId);
        Package& package = merged.GetPackage();
        const std::string notesPart = package.RelatedPart(
            merged.MainPart(),
            "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footnotes");
        pugi::xml_node notes = package.ReadXml(notesPart).document_element();
        pugi::xml_node note = notes.find_child_by_attribute("w:footnote", "w:id", c.newId);
        ASSERT_TRUE(note);
        EXPECT_EQ(ReadParagraphs(note).at(0).text, "Source paper");
        EXPECT_TRUE(notes.find_child_by_attribute("w:footnote", "w:type", "separator"));
        const auto links = All(note, "w:hyperlink");
        ASSERT_EQ(links.size(), 1u);
        bool linked = false;
        // The footnote's link must be carried into the relationships of the target's footnotes
        // part, still external and with the same address.
        for (const Relationship& relationship : package.Relationships(notesPart)) {
            linked = linked || (relationship.Id == links[0].attribute("r:id").value() &&
                                relationship.Target == "https://example.org/paper" && relationship.External);
        }
        EXPECT_TRUE(linked);
    }
}

// Three merges of the same source reuse the styles mapped on the first merge: five style ids in
// total instead of a new pair for each page.
TEST(OfficeInsert, MergingThePageAgainReusesItsStyles) {
    WordDocument target = WordDocument::FromBytes(TemplateDocument());
    auto anchor = target.FindAnchor("Description");
    for (int page = 0; page < 3; ++page) {
        WordDocument source = WordDocument::FromBytes(DescriptionDocument());
        // The page break is added before each body, so each page starts on a new page after the
        // anchor.
        anchor->AddPageBreak();
        anchor->AddDocumentBody(source);
    }
    WordDocument merged = SaveAndReopen(target);
    std::vector<std::string> ids;
    for (pugi::xml_node style : merged.Styles().document_element().children("w:style")) {
        ids.emplace_back(style.attribute("w:styleId").value());
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids,
              (std::vector<std::string>{"Heading1", "Heading1_1", "ListParagraph", "Normal", "Normal_1"}));
    // Each page's list counts from one on its own.
    std::set<std::string> lists;
    for (pugi::xml_node numId : All(merged.Body(), "w:numId")) {
        lists.insert(numId.attribute("w:val").value());
    }
    // Each merge creates its own list instance, so each page's numbering starts again from one.
    EXPECT_EQ(lists.size(), 4u); // the template's bullets and three page lists
    EXPECT_EQ(All(merged.Body(), "a:blip").size(), 3u);
}

// Pages filled in copies of one template: the copies are independent of each other and of the
// template, and the styles mapped again from memory come out as a fresh merge of each page makes them.
TEST(OfficeInsert, CopiesOfOneTemplateMergeAsFreshReadsDo) {
    WordDocument fresh = WordDocument::FromBytes(TemplateDocument());
    WordDocument copied = WordDocument::FromBytes(TemplateDocument());
    WordDocument blank = WordDocument::FromBytes(DescriptionDocument());
    auto freshAnchor = fresh.FindAnchor("Description");
    auto copiedAnchor = copied.FindAnchor("Description");
    ASSERT_TRUE(freshAnchor && copiedAnchor);
    for (int page = 0; page < 3; ++page) {
        const std::string title = "Page " + std::to_string(page);
        WordDocument read = WordDocument::FromBytes(DescriptionDocument());
        // Copy makes an independent document. Replacing in the copy leaves blank unchanged, as the
        // two counts below show.
        WordDocument copy = blank.Copy();
        EXPECT_TRUE(read.Replace("Objectives", title));
        EXPECT_TRUE(copy.Replace("Objectives", title));
        freshAnchor->AddPageBreak();
        freshAnchor->AddDocumentBody(read);
        copiedAnchor->AddPageBreak();
        copiedAnchor->AddDocumentBody(copy);
    }
    EXPECT_EQ(blank.Count("Objectives"), 1);
    EXPECT_EQ(blank.Count("Page"), 0);
    const std::string expected = fresh.SaveToBytes();
    const std::string actual = copied.SaveToBytes();
    EXPECT_EQ(ValidatePackage(actual), std::vector<std::string>{});
    // The copied path must produce exactly the package that parsing each page afresh produces.
    EXPECT_EQ(ComparePackages(expected, actual), std::vector<std::string>{});
    const std::string text = WordDocument::FromBytes(actual).MainText();
    const auto first = text.find("Page 0");
    const auto second = text.find("Page 1");
    const auto third = text.find("Page 2");
    // The pages must appear in the order they were added.
    EXPECT_TRUE(first != std::string::npos && first < second && second < third && third != std::string::npos)
        << text;
}

// A copied page that names a style its earlier copies did not: that style still comes along.
TEST(OfficeInsert, CopyNamingANewStyleStillBringsIt) {
    DocxSpec layout;
    // The target's Normal and Quote. The blank's versions below differ (bold, red), so both clash
    // by id.
    layout.Styles =
        R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)"
        R"(<w:style w:type="paragraph" w:styleId="Quote"><w:name w:val="Quote"/><w:basedOn w:val="Normal"/>)"
        R"(<w:rPr><w:i/></w:rPr></w:style>)";
    layout.Body = P("text") + kAnchor;
    WordDocument target = WordDocument::FromBytes(MakeDocx(layout));
    // The same layout is reused with new styles and body for the blank page.
    layout.Styles =
        R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/>)"
        R"(<w:rPr><w:b/></w:rPr></w:style>)"
        R"(<w:style w:type="paragraph" w:styleId="Quote"><w:name w:val="Quote"/><w:basedOn w:val="Normal"/>)"
        R"(<w:rPr><w:color w:val="FF0000"/></w:rPr></w:style>)";
    layout.Body = P("plain");
    WordDocument blank = WordDocument::FromBytes(MakeDocx(layout));
    auto anchor = target.FindAnchor("Costs");
    ASSERT_TRUE(anchor);
    WordDocument first = blank.Copy();
    // The first copy uses only the default style, so only Normal is mapped by this merge.
    anchor->AddDocumentBody(first);
    WordDocument second = blank.Copy();
    pugi::xml_node paragraph = second.Body().child("w:p");
    // The second copy switches its paragraph to Quote, a style the earlier merge never needed.
    // Quote must still be brought along as Quote_1.
    SetAttribute(ParagraphProperty(ParagraphProperties(paragraph), "w:pStyle"), "w:val", "Quote");
    anchor->AddDocumentBody(second);

    WordDocument merged = SaveAndReopen(target);
    const auto paragraphs = ReadParagraphs(merged.Body());
    ASSERT_GE(paragraphs.size(), 3u);
    // Empty when the paragraph has no pStyle.
    const auto styleOf = [](pugi::xml_node p) {
        return std::string(p.child("w:pPr").child("w:pStyle").attribute("w:val").value());
    };
    EXPECT_EQ(styleOf(paragraphs[1].paragraph), "Normal_1"); // the source's bold default
    EXPECT_EQ(styleOf(paragraphs[2].paragraph), "Quote_1");
    pugi::xml_node styles = merged.Styles().document_element();
    pugi::xml_node quote = styles.find_child_by_attribute("w:style", "w:styleId", "Quote_1");
    ASSERT_TRUE(quote);
    // The new style is based on the blank's renamed default, not on the target's Normal.
    EXPECT_STREQ(quote.child("w:basedOn").attribute("w:val").value(), "Normal_1");
    EXPECT_STREQ(quote.child("w:rPr").child("w:color").attribute("w:val").value(), "FF0000");
}

} // namespace
} // namespace zova::office
