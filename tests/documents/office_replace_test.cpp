// Placeholder search and replacement in Word documents.

#include "documents/office/validate.h"
#include "documents/office/word_document.h"
#include "documents/office/xml_text.h"
#include "documents/office_fixtures/docx_builder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zova::office {
namespace {

using fixtures::DocxSpec;
using fixtures::MakeDocx;
using fixtures::P;

WordDocument Open(const DocxSpec& layout) {
    return WordDocument::FromBytes(MakeDocx(layout));
}

WordDocument Open(const std::string& body) {
    DocxSpec layout;
    layout.Body = body;
    return Open(layout);
}

// Joins every paragraph's text with a trailing newline, so a one-paragraph part "x" gives "x\n".
std::string PartText(WordDocument& doc, const std::string& part) {
    std::string out;
    for (const auto& paragraph : ReadParagraphs(doc.GetPackage().ReadXml(part).document_element())) {
        out += paragraph.text + "\n";
    }
    return out;
}

// Saves, checks the package and reopens it, so every assertion sees what a reader would see.
WordDocument SaveAndReopen(WordDocument& doc) {
    const std::string bytes = doc.SaveToBytes();
    EXPECT_EQ(ValidatePackage(bytes), std::vector<std::string>{});
    return WordDocument::FromBytes(bytes);
}

TEST(OfficeReplace, MatchesWholeWordsWithMatchingCase) {
    struct Case {
        const char* text;
        const char* placeholder;
        const char* replacement;
        const char* expected;
    };
    // Each case is a single paragraph; a case whose expected text equals its input expects no
    // match.
    const Case cases[] = {
        {"dov dov1", "dov", "X", "X dov1"},
        {"dov1 dov", "dov", "X", "dov1 X"},
        {"dov1", "dov", "X", "dov1"}, // never inside a longer word
        {"_dov", "dov", "X", "_dov"}, // "_" is a word character
        {"\xD0\x9F"
         "dov",
         "dov", "X",
         "\xD0\x9F"
         "dov"},                          // so is a Cyrillic letter
        {"Dov dov", "dov", "X", "Dov X"}, // case matters
        {"(dov).", "dov", "X", "(X)."},
        {"dov1 dov", "dov1", "Y", "Y dov"},
        {"x<title>y", "<title>", "T", "xTy"}, // punctuation ends need no boundary
        {"#12", "#", "", "12"},               // "#" next to digits
        {"12#34 #", "#", "", "1234 #"},
        {"{Payments}{Equipment}", "{Payments}", "5", "5{Equipment}"},
        {"<enter name11> <enter name1>", "<enter name1>", "N", "<enter name11> N"},
        {"enter project", "enter ", "42", "42project"},
        {"reenter x", "enter ", "42", "reenter x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.placeholder);
        WordDocument doc = Open(P(c.text));
        // Replace must return true exactly when the text changes, for example false for "dov1"
        // with placeholder "dov".
        const bool changed = std::strcmp(c.text, c.expected) != 0;
        EXPECT_EQ(doc.Replace(c.placeholder, c.replacement), changed);
        WordDocument reopened = SaveAndReopen(doc);
        EXPECT_EQ(reopened.MainText(), std::string(c.expected) + "\n");
    }
}

TEST(OfficeReplace, SearchesBodyThenHeadersThenFooters) {
    DocxSpec layout;
    layout.Body = P("body #");
    layout.Headers = {P("header #"), P("first page header #")};
    layout.Footers = {P("footer #")};
    WordDocument doc = Open(layout);
    // Count sees all four occurrences, while each Replace changes only the first remaining one,
    // taking the body, then header1, header2 and the footer.
    EXPECT_EQ(doc.Count("#"), 4);
    for (const char* value : {"1", "2", "3", "4"}) {
        EXPECT_TRUE(doc.Replace("#", value));
    }
    // Nothing is left after four replacements, so Replace reports false and changes nothing.
    EXPECT_FALSE(doc.Replace("#", "5"));
    WordDocument reopened = SaveAndReopen(doc);
    EXPECT_EQ(reopened.MainText(), "body 1\n");
    EXPECT_EQ(PartText(reopened, "word/header1.xml"), "header 2\n");
    EXPECT_EQ(PartText(reopened, "word/header2.xml"), "first page header 3\n");
    EXPECT_EQ(PartText(reopened, "word/footer1.xml"), "footer 4\n");
}

TEST(OfficeReplace, FindsPlaceholdersSplitAcrossRuns) {
    // As the word processor leaves them after spell checking and editing.
    const std::string body =
        R"(<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>do</w:t></w:r><w:proofErr w:type="spellStart"/>)"
        R"(<w:r><w:t>v1</w:t></w:r><w:proofErr w:type="spellEnd"/></w:p>)"
        R"(<w:p><w:r><w:rPr><w:i/></w:rPr><w:t xml:space="preserve">Dear do</w:t></w:r><w:bookmarkStart w:id="3" w:name="x"/>)"
        R"(<w:r><w:t xml:space="preserve">v1, see</w:t></w:r><w:bookmarkEnd w:id="3"/><w:r><w:t xml:space="preserve"> you</w:t></w:r></w:p>)";
    WordDocument doc = Open(body);
    EXPECT_EQ(doc.Count("dov"), 0); // "dov" is followed by "1" in both
    // ReplaceAll returns the number of replacements: one match in each paragraph, each split over
    // two runs.
    EXPECT_EQ(doc.ReplaceAll("dov1", "Title"), 2);
    WordDocument reopened = SaveAndReopen(doc);
    EXPECT_EQ(reopened.MainText(), "Title\nDear Title, see you\n");
    // The new text takes the formatting of the run where the match started.
    const auto paragraphs = ReadParagraphs(reopened.Body());
    ASSERT_EQ(paragraphs.size(), 2u);
    // The first atom's parent is its run, so this checks that "Title" kept the bold of the run
    // holding "do".
    pugi::xml_node first = paragraphs[0].atoms.at(0).node.parent();
    EXPECT_TRUE(first.child("w:rPr").child("w:b"));
    // In the second paragraph only "Dear " and the new "Title" stay in the italic run; ", see" and
    // " you" keep their own unformatted runs.
    for (const auto& atom : paragraphs[1].atoms) {
        const std::string_view text = atom.node.text().get();
        const bool italic = atom.node.parent().child("w:rPr").child("w:i");
        SCOPED_TRACE(std::string(text));
        EXPECT_EQ(italic, text == "Dear " || text == "Title");
    }
    // The bookmark between the two halves of the match is kept, not removed with the matched text.
    EXPECT_TRUE(reopened.Body().find_node(
        [](pugi::xml_node n) { return std::strcmp(n.name(), "w:bookmarkStart") == 0; }));
}

// A search reads a part only as far as it needs; one placeholder after another still meets the
// paragraphs in document order: a paragraph's own text, then the text boxes inside it, then what
// follows. A fallback repeats its choice and is not searched.
TEST(OfficeReplace, SearchesNestedParagraphsInDocumentOrder) {
    WordDocument doc =
        Open("<w:p><w:r><w:t>X</w:t></w:r><w:r><mc:AlternateContent><mc:Choice><w:drawing><w:txbxContent>"
             "<w:p><w:r><w:t>X</w:t></w:r></w:p></w:txbxContent></w:drawing></mc:Choice><mc:Fallback><w:pict>"
             "<w:txbxContent><w:p><w:r><w:t>X</w:t></w:r></w:p></w:txbxContent></w:pict></mc:Fallback>"
             "</mc:AlternateContent></w:r><w:r><w:t xml:space=\"preserve\"> X</w:t></w:r></w:p>"
             "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>X</w:t></w:r></w:p></w:tc></w:tr></w:tbl>" +
             P("X"));
    // The replacements go to the paragraph's "X", its " X", the text box in the Choice, the table
    // cell and the last paragraph; the copy in the Fallback is skipped.
    for (const char* number : {"1", "2", "3", "4", "5"}) {
        SCOPED_TRACE(number);
        EXPECT_TRUE(doc.Replace("X", number));
    }
    EXPECT_FALSE(doc.Replace("X", "6"));
    EXPECT_EQ(doc.MainText(), "1 2\n3\n4\n5\n");
    EXPECT_EQ(doc.Count("X"), 0);
    // The fallback keeps its own copy of the text box.
    EXPECT_EQ(PartText(doc, doc.MainPart()), "1 2\n3\n4\n5\n");
    pugi::xml_node fallback = doc.Body().find_node(
        [](pugi::xml_node node) { return std::string_view(node.name()) == "mc:Fallback"; });
    ASSERT_TRUE(fallback);
    EXPECT_STREQ(
        fallback.find_node([](pugi::xml_node node) { return std::string_view(node.name()) == "w:t"; })
            .text()
            .get(),
        "X");
}

TEST(OfficeReplace, ExclamationMarkKeepsTheTextAndAppliesTheFormatting) {
    WordDocument doc = Open(R"(<w:p><w:r><w:rPr><w:rFonts w:ascii="Arial"/><w:i/><w:sz w:val="20"/></w:rPr>)"
                            R"(<w:t>1.1 Project Title: more</w:t></w:r></w:p>)");
    // kKeepPlaceholderText keeps the matched text and applies only the formatting options to it.
    ReplaceOptions options;
    options.Bold = true;
    options.KeepItalic = false;
    options.LeftIndentTwips = kHeadingIndentTwips;
    EXPECT_TRUE(doc.Replace("1.1 Project Title:", kKeepPlaceholderText, options));
    WordDocument reopened = SaveAndReopen(doc);
    EXPECT_EQ(reopened.MainText(), "1.1 Project Title: more\n");
    const auto paragraph = ReadParagraphs(reopened.Body()).at(0);
    // The match is split off into its own run, so the heading and " more" become two atoms.
    ASSERT_EQ(paragraph.atoms.size(), 2u);
    pugi::xml_node heading = paragraph.atoms[0].node.parent().child("w:rPr");
    pugi::xml_node rest = paragraph.atoms[1].node.parent().child("w:rPr");
    // Properties stay in schema order: rFonts, b, i, sz.
    std::string order;
    for (pugi::xml_node child : heading.children()) {
        order += std::string(child.name()) + " ";
    }
    EXPECT_EQ(order, "w:rFonts w:b w:i w:sz ");
    // Turning italic off writes w:val="0", because the run's original w:i would otherwise keep the
    // heading italic.
    EXPECT_STREQ(heading.child("w:i").attribute("w:val").value(), "0");
    EXPECT_FALSE(rest.child("w:b"));
    // The remaining text keeps the original unformatted w:i, so it stays italic.
    EXPECT_FALSE(rest.child("w:i").attribute("w:val"));
    pugi::xml_node pPr = paragraph.paragraph.child("w:pPr");
    // kHeadingIndentTwips is written as the paragraph's left indent, 360 twips.
    EXPECT_STREQ(pPr.child("w:ind").attribute("w:left").value(), "360");
    EXPECT_STREQ(pPr.child("w:spacing").attribute("w:beforeAutospacing").value(), "0");
    EXPECT_STREQ(pPr.child("w:spacing").attribute("w:afterAutospacing").value(), "0");
}

// "\n" and "\r\n" each become one w:br and "\t" becomes one w:tab, giving 2 breaks and 1 tab;
// MainText turns them back into "\n" and "\t".
TEST(OfficeReplace, LineBreaksAndTabsBecomeWordElements) {
    WordDocument doc = Open(P("Address: addr1."));
    EXPECT_TRUE(doc.Replace("addr1", "Kyiv\nstreet 1\r\nUkraine\tUA"));
    WordDocument reopened = SaveAndReopen(doc);
    EXPECT_EQ(reopened.MainText(), "Address: Kyiv\nstreet 1\nUkraine\tUA.\n");
    int breaks = 0;
    int tabs = 0;
    reopened.Body().find_node([&](pugi::xml_node n) {
        breaks += std::strcmp(n.name(), "w:br") == 0;
        tabs += std::strcmp(n.name(), "w:tab") == 0;
        return false;
    });
    EXPECT_EQ(breaks, 2);
    EXPECT_EQ(tabs, 1);
}

TEST(OfficeReplace, ReplaceAllStopsAtItsBoundAndNeverRescansItsOwnText) {
    WordDocument doc = Open(P("Name:: a") + P("Name:: b") + P("Name:: c"));
    // With a bound of 2, the third paragraph keeps "Name::".
    EXPECT_EQ(doc.ReplaceAll("Name::", "Name:", {}, 2), 2);
    EXPECT_EQ(doc.MainText(), "Name: a\nName: b\nName:: c\n");

    WordDocument growing = Open(P("x x"));
    // Each "x" becomes "x x" once, and the inserted text is not searched again, so there are 2
    // replacements and the call ends instead of growing without end.
    EXPECT_EQ(growing.ReplaceAll("x", "x x"), 2);
    EXPECT_EQ(SaveAndReopen(growing).MainText(), "x x x x\n");
}

TEST(OfficeReplace, MissingPlaceholderLeavesTheDocumentAsItWas) {
    DocxSpec layout;
    layout.Body = P("nothing here");
    layout.Headers = {P("head")};
    const std::string original = MakeDocx(layout);
    WordDocument doc = WordDocument::FromBytes(original);
    EXPECT_FALSE(doc.Replace("<title>", "T"));
    // With no match, the saved package must not differ from the input package.
    EXPECT_EQ(ComparePackages(original, doc.SaveToBytes()), std::vector<std::string>{});
}

TEST(OfficeReplace, AnyTextYieldsAValidDocument) {
    // The text mixes XML special characters, control characters, invalid UTF-8, a surrogate, an
    // overlong form, U+FFFE and a NUL.
    const std::string nasty = std::string("a<b>&\"'c]]>") + '\x01' + '\x0B' + "\xFF" + "\xED\xA0\x80" +
                              "\xC0\xAF" + " \xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80 \xEF\xBF\xBE" +
                              std::string(1, '\0') + "end";
    WordDocument doc = Open(P("[x]"));
    EXPECT_TRUE(doc.Replace("[x]", nasty));
    // The same text goes into the watermark, so the header's VML attribute must also be saved as
    // valid XML.
    doc.AddWatermark(nasty, 1);
    WordDocument reopened = SaveAndReopen(doc);
    // The controls, the NUL and U+FFFE are dropped, while each of the three invalid byte sequences
    // becomes one U+FFFD.
    EXPECT_EQ(reopened.MainText(), std::string("a<b>&\"'c]]>") +
                                       "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" + // one per bad sequence
                                       " \xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80 end\n");
}

TEST(OfficeReplace, SanitizingKeepsValidTextAndRepairsTheRest) {
    struct Case {
        std::string in;
        std::string out;
    };
    // U+FFFD encoded as UTF-8.
    const std::string fffd = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"plain \t\r\n text", "plain \t\r\n text"},
        {std::string("nul") + '\0' + "\x08\x0C\x1F" + "!", "nul!"}, // forbidden controls are dropped
        {"\xEF\xBF\xBE\xEF\xBF\xBF", ""},                           // U+FFFE, U+FFFF
        {"\xC3", fffd},                                             // truncated sequence
        {"\xC3x", fffd + "x"},
        {"\xE0\x80\xAF", fffd},     // overlong
        {"\xED\xB0\x80", fffd},     // lone surrogate
        {"\xF4\x90\x80\x80", fffd}, // above U+10FFFF
        {"\x80\x80", fffd + fffd},
        {"\xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2", "\xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2"}, // Cyrillic kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        // Tab, carriage return and newline are kept, while other control characters below 0x20 are
        // dropped.
        EXPECT_EQ(SanitizeXmlText(c.in), c.out);
    }
}

} // namespace
} // namespace zova::office
