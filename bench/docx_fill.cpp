// Filling a template: open a realistic two-to-three page document, replace twenty placeholders,
// save to bytes.

#include "documents/common/titles.h"
#include "documents/office/package.h"
#include "documents/office/word_document.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using zova::office::Package;
using zova::office::ReplaceOptions;
using zova::office::WordDocument;

// Builds one run in Times New Roman at w:sz 24, which is half-points and so 12 pt.
// xml:space="preserve" keeps the filler's trailing space, and bold adds w:b.
std::string Run(const std::string& text, bool bold = false) {
    return std::string("<w:r><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/>") +
           (bold ? "<w:b/>" : "") +
           "<w:sz w:val=\"24\"/><w:lang w:val=\"uk-UA\"/></w:rPr><w:t xml:space=\"preserve\">" + text +
           "</w:t></w:r>";
}

// Wraps runs in a justified paragraph with spacing after of 120, given in twentieths of a point (6
// pt).
std::string Paragraph(const std::string& runs) {
    return "<w:p w:rsidR=\"00A1B2C3\" w:rsidRDefault=\"00A1B2C3\"><w:pPr><w:spacing w:after=\"120\"/><w:jc "
           "w:val=\"both\"/></w:pPr>" +
           runs + "</w:p>";
}

// About three pages: headings, long paragraphs, a cost table, and twenty placeholders (some split
// over runs as a word processor leaves them).
std::string MakeTemplate() {
    // Three copies of this sentence make up each body paragraph, giving the template its length.
    const std::string filler =
        "The participating institutions shall carry out the work described in the work plan and report on "
        "its progress each quarter, keeping records of all costs in accordance with the agreement. ";
    std::string body;
    // Escaped here so that the document's text reads "<title>", which is the string the fill
    // passes to Replace.
    body += Paragraph(Run("&lt;title&gt;", true));
    body += Paragraph(Run("Project number: ") + Run("dov"));
    // Splits the placeholder "dov1" over two runs with proofing markers between them, as a word
    // processor leaves a flagged word.
    body += Paragraph(Run("Title: ") + Run("do") + "<w:proofErr w:type=\"spellStart\"/>" + Run("v1") +
                      "<w:proofErr w:type=\"spellEnd\"/>");
    // Ten sections, each with a bold heading and three paragraphs. Only the middle paragraph ends
    // with {FieldN}, which gives ten placeholders.
    for (int section = 1; section <= 10; ++section) {
        body += Paragraph(Run("1." + std::to_string(section) + " Section heading:", true));
        for (int p = 0; p < 3; ++p) {
            std::string runs;
            for (int r = 0; r < 3; ++r) {
                runs += Run(filler);
            }
            if (p == 1) {
                runs += Run("{Field" + std::to_string(section) + "}");
            }
            body += Paragraph(runs);
        }
        // After section 5, a table of 8 rows by 5 columns is added. The columns are 1,800 wide,
        // and 5 × 1,800 matches the table width of 9,000. Only the cell at row 2, column 4 holds
        // {Total}; the other 39 cells hold "0".
        if (section == 5) {
            body += "<w:tbl><w:tblPr><w:tblW w:w=\"9000\" w:type=\"dxa\"/></w:tblPr><w:tblGrid>";
            for (int c = 0; c < 5; ++c) {
                body += "<w:gridCol w:w=\"1800\"/>";
            }
            body += "</w:tblGrid>";
            for (int row = 0; row < 8; ++row) {
                body += "<w:tr>";
                for (int c = 0; c < 5; ++c) {
                    body += "<w:tc><w:tcPr><w:tcW w:w=\"1800\" w:type=\"dxa\"/></w:tcPr>" +
                            Paragraph(Run(row == 2 && c == 4 ? "{Total}" : "0")) + "</w:tc>";
                }
                body += "</w:tr>";
            }
            body += "</w:tbl>";
        }
    }
    // Six signature placeholders, one per paragraph. The last is escaped like the title.
    for (const char* tail :
         {"org1", "FristNameD", "FristNameL", "PositionD", "PositionL", "&lt;enter name1&gt;"}) {
        body += Paragraph(Run("Signature: ") + Run(tail));
    }
    // Declares the w and r prefixes that every part below uses.
    const std::string ns = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    Package package;
    package.EnsureDefaultContentType("png", "image/png");
    const std::string wordMl = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    package.SetPartBytes(
        "word/document.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:document " + ns + "><w:body>" +
            body +
            "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/><w:footerReference "
            "w:type=\"default\" r:id=\"rIdF\"/><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr>"
            "</w:body></w:document>");
    package.SetContentTypeOverride("word/document.xml", wordMl + "document.main+xml");
    package.SetPartBytes("word/header1.xml",
                         "<w:hdr " + ns + ">" + Paragraph(Run("ZOVA project #")) + "</w:hdr>");
    package.SetContentTypeOverride("word/header1.xml", wordMl + "header+xml");
    package.SetPartBytes("word/footer1.xml", "<w:ftr " + ns + ">" + Paragraph(Run("Page")) + "</w:ftr>");
    package.SetContentTypeOverride("word/footer1.xml", wordMl + "footer+xml");
    // Forty paragraph styles give the styles part a realistic size to unzip and zip again.
    std::string styles = "<w:styles " + ns + ">";
    for (int s = 0; s < 40; ++s) {
        styles += "<w:style w:type=\"paragraph\" w:styleId=\"S" + std::to_string(s) +
                  "\"><w:name w:val=\"Style " + std::to_string(s) +
                  "\"/><w:rPr><w:sz w:val=\"24\"/></w:rPr></w:style>";
    }
    package.SetPartBytes("word/styles.xml", styles + "</w:styles>");
    package.SetContentTypeOverride("word/styles.xml", wordMl + "styles+xml");
    package.SetPartBytes("word/media/image1.png", std::string(20000, 'x'));
    package.AddRelationship("", rel + "officeDocument", "word/document.xml");
    // The ids the section properties refer to.
    const std::string rels = "word/_rels/document.xml.rels";
    package.CreateXml(rels, "", "Relationships",
                      {{"xmlns", "http://schemas.openxmlformats.org/package/2006/relationships"}});
    // rIdH and rIdF are the ids that the section properties of document.xml refer to. rIdS and
    // rIdI link the styles and image parts.
    for (auto [id, type, target] :
         {std::tuple{"rIdH", "header", "header1.xml"}, std::tuple{"rIdF", "footer", "footer1.xml"},
          std::tuple{"rIdS", "styles", "styles.xml"}, std::tuple{"rIdI", "image", "media/image1.png"}}) {
        // Appended under the Relationships root element that CreateXml made just above.
        pugi::xml_node node = package.Xml(rels).document_element().append_child("Relationship");
        node.append_attribute("Id") = id;
        node.append_attribute("Type") = (rel + type).c_str();
        node.append_attribute("Target") = target;
    }
    return package.SaveToBytes();
}

void BM_FillTwentyPlaceholders(benchmark::State& state) {
    // The template is built and zipped once. Each iteration starts again from these bytes, so
    // every fill meets unfilled placeholders.
    const std::string bytes = MakeTemplate();
    // Bold applies to the section fields, the total and the signatures, but not to the title, the
    // project numbers or the header.
    ReplaceOptions bold;
    bold.Bold = true;
    for (auto _ : state) {
        WordDocument doc = WordDocument::FromBytes(bytes);
        doc.Replace("<title>", zova::TitleWithCountries("Thin-film solar cells", {"Ukraine", "Georgia"}));
        doc.ReplaceAll("dov", "1234");
        doc.Replace("dov1", "\xD0\xA1\xD0\xBE\xD0\xBD\xD1\x8F\xD1\x87\xD0\xBD\xD1\x96 "
                            "\xD0\xB5\xD0\xBB\xD0\xB5\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD0\xB8");
        // In the template, "#" appears only in the header part.
        doc.Replace("#", "1234");
        for (int section = 1; section <= 10; ++section) {
            doc.Replace("{Field" + std::to_string(section) + "}", "A line of filled text\nand a second line",
                        bold);
        }
        doc.Replace("{Total}", "3000.5", bold);
        for (const char* tail :
             {"org1", "FristNameD", "FristNameL", "PositionD", "PositionL", "<enter name1>"}) {
            doc.Replace(tail, "Name Surname", bold);
        }
        std::string out = doc.SaveToBytes();
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_FillTwentyPlaceholders)->Unit(benchmark::kMicrosecond);

// The fixed part of the cost: unzip, parse the main part, serialise and zip it again.
void BM_OpenTouchSave(benchmark::State& state) {
    const std::string bytes = MakeTemplate();
    for (auto _ : state) {
        WordDocument doc = WordDocument::FromBytes(bytes);
        // Touches the main part without changing it, so the save still has to serialise and zip
        // it.
        doc.MainXml();
        std::string out = doc.SaveToBytes();
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_OpenTouchSave)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
