/*
 * Builds the shared sample proposal. SampleTemplate and SampleDescription assemble docx packages
 * through the fixture builder, and FilledSample runs them through WordDocument in the way a
 * proposal is filled. FilledSample replaces placeholders, inserts a cost table at the CostTable
 * bookmark, merges the description's body at the Description bookmark and sets tab stops on two
 * lines of text. The watermark and change protection are added only on request. The resulting
 * bytes are what the reference-output and conversion tests compare.
 */
#include "documents/office_fixtures/sample_documents.h"

#include "documents/common/titles.h"
#include "documents/office/word_document.h"
#include "documents/office_fixtures/docx_builder.h"

namespace zova::office::fixtures {
namespace {

// One paragraph holding a single run, with the given paragraph style id. The text is escaped, and
// xml:space keeps its leading and trailing spaces.
std::string StyledP(const std::string& style, const std::string& text) {
    return R"(<w:p><w:pPr><w:pStyle w:val=")" + style + R"("/></w:pPr><w:r><w:t xml:space="preserve">)" +
           Escape(text) + "</w:t></w:r></w:p>";
}

} // namespace

std::string SampleTemplate() {
    DocxSpec layout;
    // Font sizes are in half-points: 24 is 12 pt body text, 28 is Heading1 and 32 is Title.
    // Heading1 and Title are based on Normal.
    layout.Styles =
        R"(<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman" w:cs="Times New Roman"/><w:sz w:val="24"/></w:rPr></w:rPrDefault></w:docDefaults>)"
        R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/><w:pPr><w:spacing w:after="120"/></w:pPr></w:style>)"
        R"(<w:style w:type="paragraph" w:styleId="Heading1"><w:name w:val="heading 1"/><w:basedOn w:val="Normal"/><w:pPr><w:spacing w:before="240"/></w:pPr><w:rPr><w:b/><w:sz w:val="28"/></w:rPr></w:style>)"
        R"(<w:style w:type="paragraph" w:styleId="Title"><w:name w:val="Title"/><w:basedOn w:val="Normal"/><w:pPr><w:jc w:val="center"/></w:pPr><w:rPr><w:b/><w:sz w:val="32"/></w:rPr></w:style>)";
    // The only "#" in the package is in this header, and "dov" also appears in the footer as well
    // as in the body.
    layout.Headers = {P("ZOVA Project #")};
    layout.Footers = {P("Project dov")};
    // The "dov1" placeholder is split over two italic runs with spelling proof marks between them,
    // as a word processor stores a flagged word. The two bookmark paragraphs are empty anchors,
    // and the page break puts the description section on the second page.
    layout.Body =
        StyledP("Title", "<title>") + P("Project number: dov") +
        R"(<w:p><w:r><w:t xml:space="preserve">Ukrainian title: </w:t></w:r><w:r><w:rPr><w:i/></w:rPr><w:t>do</w:t></w:r>)"
        R"(<w:proofErr w:type="spellStart"/><w:r><w:rPr><w:i/></w:rPr><w:t>v1</w:t></w:r><w:proofErr w:type="spellEnd"/></w:p>)" +
        StyledP("Heading1", "1.1 Project Title:") + P("tit1") +
        StyledP("Heading1", "1.10 Total Estimated Project Cost by Year:") +
        R"(<w:p><w:bookmarkStart w:id="0" w:name="CostTable"/><w:bookmarkEnd w:id="0"/></w:p>)" +
        R"(<w:p><w:r><w:br w:type="page"/></w:r></w:p>)" + StyledP("Heading1", "1.11 Project Description:") +
        R"(<w:p><w:bookmarkStart w:id="1" w:name="Description"/><w:bookmarkEnd w:id="1"/></w:p>)" +
        P("Weapon Scientists\t3\t120") + P("Total Participants\t5\t200");
    return MakeDocx(layout);
}

std::string SampleDescription() {
    DocxSpec layout;
    // Arial 11 pt in a Normal of its own and a blue Heading1. Both style ids are the same as the
    // template's, so merging meets clashing ids.
    layout.Styles =
        R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/><w:rPr><w:rFonts w:ascii="Arial" w:hAnsi="Arial"/><w:sz w:val="22"/></w:rPr></w:style>)"
        R"(<w:style w:type="paragraph" w:styleId="Heading1"><w:name w:val="heading 1"/><w:basedOn w:val="Normal"/><w:rPr><w:b/><w:color w:val="2E74B5"/><w:sz w:val="26"/></w:rPr></w:style>)";
    // One decimal level printed as "1.", indented 720 twips (half an inch), with the number
    // hanging 360 twips to the left of the text. numId 1 is the instance the list items refer to.
    layout.Numbering =
        R"(<w:abstractNum w:abstractNumId="0"><w:nsid w:val="1A2B3C4D"/><w:multiLevelType w:val="hybridMultilevel"/>)"
        R"(<w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/><w:lvlJc w:val="left"/>)"
        R"(<w:pPr><w:ind w:left="720" w:hanging="360"/></w:pPr></w:lvl></w:abstractNum><w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>)";
    const std::string item =
        R"(<w:p><w:pPr><w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr></w:pPr><w:r><w:t>)";
    // Footnote reference id 1 matches the note added to the footnotes part below. The picture's
    // r:embed names rIdImg1, the relationship of the PNG extra. 914400 EMU is one inch, so the
    // picture is 1 by 1 inch.
    layout.Body =
        StyledP("Heading1", "Objectives") +
        R"(<w:p><w:r><w:t>The project measures the efficiency of thin-film solar cells.</w:t></w:r>)"
        R"(<w:r><w:rPr><w:vertAlign w:val="superscript"/></w:rPr><w:footnoteReference w:id="1"/></w:r></w:p>)" +
        item + "Build the test bench.</w:t></w:r></w:p>" + item + "Measure forty samples.</w:t></w:r></w:p>" +
        item + "Publish the results.</w:t></w:r></w:p>" +
        R"(<w:p><w:r><w:drawing><wp:inline distT="0" distB="0" distL="0" distR="0"><wp:extent cx="914400" cy="914400"/>)"
        R"(<wp:docPr id="1" name="Picture 1"/><a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture">)"
        R"(<pic:pic><pic:nvPicPr><pic:cNvPr id="0" name="image1.png"/><pic:cNvPicPr/></pic:nvPicPr>)"
        R"(<pic:blipFill><a:blip r:embed="rIdImg1"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>)"
        R"(<pic:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="914400" cy="914400"/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom></pic:spPr>)"
        R"(</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>)";
    // The relationship id rIdImg1 and the type suffix "image" tie this part to the blip in the
    // body.
    layout.Extras.push_back({"word/media/image1.png", "", "rIdImg1", "image", TinyPng()});
    // Ids -1 and 0 are the separator and continuation separator entries; id 1 is the note the body
    // refers to.
    layout.Extras.push_back(
        {"word/footnotes.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml",
         "rIdNotes", "footnotes",
         std::string("<w:footnotes ") + kMainNamespaces + ">" +
             R"(<w:footnote w:type="separator" w:id="-1"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>)"
             R"(<w:footnote w:type="continuationSeparator" w:id="0"><w:p><w:r><w:continuationSeparator/></w:r></w:p></w:footnote>)"
             R"(<w:footnote w:id="1"><w:p><w:r><w:rPr><w:vertAlign w:val="superscript"/></w:rPr><w:footnoteRef/></w:r>)"
             R"(<w:r><w:t xml:space="preserve"> Measured under standard test conditions.</w:t></w:r></w:p></w:footnote></w:footnotes>)"});
    return MakeDocx(layout);
}

std::string FilledSample(bool watermark, bool protect) {
    WordDocument doc = WordDocument::FromBytes(SampleTemplate());
    // The country list holds a repeated name, so every build of the sample passes duplicate input
    // to the title helper.
    doc.Replace("<title>", TitleWithCountries("Thin-film solar cells", {"Ukraine", "Georgia", "Ukraine"}));
    doc.ReplaceAll("dov", "1234");
    ReplaceOptions bold;
    bold.Bold = true;
    // The replacement text ends in XML special characters, so escaping is exercised along with the
    // bold run option.
    doc.Replace("dov1",
                "\xD0\xA1\xD0\xBE\xD0\xBD\xD1\x8F\xD1\x87\xD0\xBD\xD1\x96 "
                "\xD0\xB5\xD0\xBB\xD0\xB5\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD0\xB8 <&>",
                bold);
    doc.Replace("#", "1234");
    ReplaceOptions heading;
    heading.Bold = true;
    heading.LeftIndentTwips = kHeadingIndentTwips;
    doc.Replace("1.1 Project Title:", kKeepPlaceholderText, heading);
    doc.Replace("tit1", "Thin-film solar cells\nfor rural schools");
    TableSpec table;
    // The widths are in twips and add up to 6900, about 4.8 inches at 1440 twips per inch.
    table.ColumnWidthsTwips = {2800, 1000, 1000, 1000, 1100};
    table.HeaderRows = 1;
    table.HeaderFill = "EEEEEE";
    table.Rows.push_back({Cell("Cost Estimate (in USD)"), Cell("Year 1", false, Alignment::Center),
                          Cell("Year 2", false, Alignment::Center), Cell("Year 3", false, Alignment::Center),
                          Cell("Total", false, Alignment::Center)});
    // Only the last label starts with "Total", so only that row becomes the totals row.
    const char* labels[] = {"Grant Payments", "Equipment", "Travel", "Total ZOVA Financing Requested"};
    for (const char* label : labels) {
        // rfind from position 0 tests only for a prefix: "Total ZOVA Financing Requested" matches,
        // and "Travel" does not.
        const bool last = std::string(label).rfind("Total", 0) == 0;
        std::vector<TableCell> row{Cell(label, last)};
        // Three yearly values per row. Cells in the totals row get fill DFDFDF with pattern pct15;
        // the others get a plain EEEEEE fill.
        for (const char* value : {"1000.5", "2000", "0"}) {
            TableCell cell = Cell(value, last, Alignment::Right);
            cell.Fill = last ? "DFDFDF" : "EEEEEE";
            cell.Pattern = last ? "pct15" : "";
            row.push_back(cell);
        }
        // The Total column is shaded and textured in every row. Its value 3000.5 is 1000.5 + 2000
        // + 0.
        TableCell total = Cell("3000.5", true, Alignment::Right);
        total.Fill = "DFDFDF";
        total.Pattern = "pct15";
        row.push_back(total);
        table.Rows.push_back(row);
    }
    doc.FindAnchor("CostTable")->AddTable(table);
    WordDocument description = WordDocument::FromBytes(SampleDescription());
    auto anchor = doc.FindAnchor("Description");
    // The description's body goes in at the bookmark. RemoveIfEmpty then drops the anchor
    // paragraph when it holds nothing else.
    anchor->AddDocumentBody(description);
    anchor->RemoveIfEmpty();
    ParagraphFormat tabs;
    // Right-aligned stops at 3000 and 5600 twips, the second with a dot leader, line up the two
    // numbers in "Weapon Scientists\t3\t120" and "Total Participants\t5\t200".
    tabs.Tabs = {{3000, TabAlignment::Right, TabLeader::None}, {5600, TabAlignment::Right, TabLeader::Dot}};
    doc.FormatParagraphs("Weapon Scientists", tabs);
    doc.FormatParagraphs("Total Participants", tabs);
    // The watermark and the protection are optional, so callers can build the sample with or
    // without them.
    if (watermark) {
        doc.AddWatermark("Incomplete Proposal - Do Not Sign", 3);
    }
    if (protect) {
        doc.ProtectTrackedChanges("zova");
    }
    return doc.SaveToBytes();
}

} // namespace zova::office::fixtures
