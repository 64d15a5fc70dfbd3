// zovaps-template-compiler run as the build runs it: faults in a source stop the build with the
// file and line, and what it writes is a deterministic, sound package.

#include "documents/office/text_index.h"
#include "documents/office/validate.h"
#include "documents/office/word_document.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace zova::templates {
namespace {

namespace fs = std::filesystem;

class TemplateCompiler : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("zovaps_tplc_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the compiler on `source`; returns its exit status and leaves its messages in `errors`.
    int Compile(const std::string& source, const std::string& out = "out.docx") {
        std::ofstream(dir / "in.zdt", std::ios::binary) << source;
        std::string command = std::string("\"") + ZOVAPS_BINARY_DIR +
                              "/tools/template-compiler/zovaps-template-compiler\" \"" +
                              (dir / "in.zdt").string() + "\" \"" + (dir / out).string() + "\" 2>\"" +
                              (dir / "err.txt").string() + "\"";
        int status = std::system(command.c_str());
        errors = Read("err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Read(const std::string& file) {
        std::ifstream in(dir / file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string errors;
};

TEST_F(TemplateCompiler, FaultsNameTheirLine) {
    struct Case {
        const char* source;
        int line;
    } cases[] = {
        {"@lang en\n", 1},
        {"@nonsense x\n", 1},
        {"text\n\n**bold without end\n", 3},
        {"a [[bm:Open]] never closed\n", 1},
        {"[[anchor:1bad]]\n", 1},
        {"| widths=4cm,4cm\n| one | two |\n| only one |\n", 3},
        {"| shade=D9D9D9\n| a |\n", 1},
        {"[[tab:3cm:middle]]\n", 1},
        {"| widths=4 parsecs\n| a |\n", 1},
        {"---section sideways---\n", 1},
        {"text \\\n", 1},
        // Anchors are found by name, so each may exist once, inline bookmarks included.
        {"[[anchor:Twice]]\n\nx [[bm:Twice]]y[[/bm]]\n", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(Compile(c.source), 1);
        EXPECT_NE(errors.find("in.zdt:" + std::to_string(c.line) + ": error:"), std::string::npos) << errors;
    }
}

TEST_F(TemplateCompiler, SameSourceGivesSameBytes) {
    const std::string source = "@title T\n@header x {PAGE}\n= Heading\ntext\n";
    ASSERT_EQ(Compile(source, "a.docx"), 0) << errors;
    ASSERT_EQ(Compile(source, "b.docx"), 0) << errors;
    EXPECT_EQ(Read("a.docx"), Read("b.docx"));
}

TEST_F(TemplateCompiler, TextAndPlaceholdersComeThroughIntact) {
    ASSERT_EQ(Compile("A **<title>** & *dov1* __under__ \\*star\\* {Payments}\n"
                      "joined line\n"
                      "\n"
                      "Name: ______ \\\n"
                      "second line{TAB}end\n"
                      "\n"
                      "\\= not a heading\n"
                      "| widths=3cm,3cm\n"
                      "| >>> [[bm:Cell]][[/bm]] | a \\| b |\n"),
              0)
        << errors;
    std::string bytes = Read("out.docx");
    EXPECT_EQ(office::ValidatePackage(bytes), std::vector<std::string>{});
    auto doc = office::WordDocument::FromBytes(bytes);
    std::vector<std::string> texts;
    for (const auto& paragraph : office::ReadParagraphs(doc.MainXml()))
        texts.push_back(paragraph.text);
    ASSERT_GE(texts.size(), 5u);
    EXPECT_EQ(texts[0], "A <title> & dov1 under *star* {Payments} joined line");
    EXPECT_EQ(texts[1], "Name: ______ \nsecond line\tend");
    EXPECT_EQ(texts[2], "= not a heading");
    EXPECT_EQ(texts[4], "a | b");
    EXPECT_TRUE(doc.FindAnchor("Cell"));
    // A placeholder stays in one run, so the routines find it without merging runs.
    const std::string& xml = doc.GetPackage().PartBytes(doc.MainPart());
    EXPECT_NE(xml.find("<w:t xml:space=\"preserve\">&lt;title&gt;</w:t>"), std::string::npos);
}

TEST_F(TemplateCompiler, ListsRestartAndSectionsKeepTheirOrientation) {
    ASSERT_EQ(Compile("1. a\n2. b\n- bullet\n3. c\n\nbody\n\n1. d\n---section landscape---\nwide\n"), 0)
        << errors;
    auto doc = office::WordDocument::FromBytes(Read("out.docx"));
    std::vector<std::string> numIds;
    for (auto p : doc.Body().children("w:p"))
        if (auto id = p.child("w:pPr").child("w:numPr").child("w:numId"))
            numIds.push_back(id.attribute("w:val").value());
    ASSERT_EQ(numIds.size(), 5u);
    // A bullet inside a numbered list continues it; a body paragraph ends it.
    EXPECT_EQ(numIds[0], numIds[1]);
    EXPECT_EQ(numIds[1], numIds[3]);
    EXPECT_NE(numIds[2], numIds[0]);
    EXPECT_NE(numIds[4], numIds[0]);
    // The first section closes in a paragraph of its own; the last one is the body's.
    auto inner = doc.Body().find_node(
        [](pugi::xml_node n) { return std::string_view(n.name()) == "w:pPr" && n.child("w:sectPr"); });
    ASSERT_TRUE(inner);
    EXPECT_FALSE(inner.child("w:sectPr").child("w:pgSz").attribute("w:orient"));
    EXPECT_STREQ(doc.Body().child("w:sectPr").child("w:pgSz").attribute("w:orient").value(), "landscape");
}

} // namespace
} // namespace zova::templates
