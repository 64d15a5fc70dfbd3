// Generated documents compared with reference outputs, and converted where LibreOffice is present.
// Set ZOVAPS_UPDATE_REFERENCES=1 to rewrite the references after an intended change (and look at
// them in a word processor before committing).

#include "documents/office/validate.h"
#include "documents/office_fixtures/sample_documents.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace zova::office {
namespace {

// ZOVAPS_SOURCE_DIR is supplied at build time, so references are read from, and rewritten into,
// the source tree rather than the build folder.
const std::filesystem::path kReferenceFolder =
    std::filesystem::path(ZOVAPS_SOURCE_DIR) / "tests" / "documents" / "office_fixtures";

// Reads the whole file as bytes; if the file cannot be opened, the stream fails and the result is
// empty.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Checks the package, rewrites the reference only when the variable is exactly "1", and then
// compares. Rewriting comes before the existence check, so a first run with updates turned on
// creates a missing reference instead of failing.
void CheckAgainstReference(const std::string& name, const std::string& bytes) {
    EXPECT_EQ(ValidatePackage(bytes), std::vector<std::string>{});
    const std::filesystem::path reference = kReferenceFolder / name;
    if (const char* update = std::getenv("ZOVAPS_UPDATE_REFERENCES");
        update != nullptr && std::string(update) == "1") {
        std::ofstream(reference, std::ios::binary) << bytes;
    }
    ASSERT_TRUE(std::filesystem::exists(reference)) << reference;
    EXPECT_EQ(ComparePackages(ReadFile(reference), bytes), std::vector<std::string>{});
}

TEST(OfficeReference, FilledTemplate) {
    CheckAgainstReference("reference_filled.docx", fixtures::FilledSample(false, false));
}

TEST(OfficeReference, WatermarkedAndProtected) {
    CheckAgainstReference("reference_watermark_protected.docx", fixtures::FilledSample(true, true));
}

// Builds the sample with different flags from the reference, so this fails if ComparePackages
// reports no differences for documents that differ.
TEST(OfficeReference, ComparerNoticesAChangedFilling) {
    const std::string reference = ReadFile(kReferenceFolder / "reference_filled.docx");
    EXPECT_FALSE(ComparePackages(reference, fixtures::FilledSample(true, false)).empty());
}

TEST(OfficeConversion, LibreOfficeConvertsAGeneratedDocument) {
    // Skips the test instead of failing it on machines without soffice.
    if (std::system("command -v soffice > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "LibreOffice is not installed";
    }
    // Using the process id as a suffix keeps concurrent runs apart, and remove_all clears anything
    // left over from an earlier run with the same id.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zovaps_office_pdf_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "filled.docx", std::ios::binary) << fixtures::FilledSample(true, true);
    // A user profile inside the temporary folder keeps the conversion from using or locking the
    // default profile; the log is shown in the failure messages below.
    const std::string command = "cd '" + folder.string() + "' && soffice -env:UserInstallation=file://" +
                                (folder / "profile").string() +
                                " --headless --convert-to pdf filled.docx > convert.log 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(folder / "convert.log");
    ASSERT_TRUE(std::filesystem::exists(folder / "filled.pdf")) << ReadFile(folder / "convert.log");
    // A PDF over 1000 bytes is taken as evidence that real content was converted, not just an
    // empty shell.
    EXPECT_GT(std::filesystem::file_size(folder / "filled.pdf"), 1000u);
    // The text check runs only when pdftotext is present; otherwise only the PDF's existence and
    // size are checked.
    if (std::system("command -v pdftotext > /dev/null 2>&1") == 0) {
        const std::string extract = "cd '" + folder.string() + "' && pdftotext filled.pdf filled.txt";
        ASSERT_EQ(std::system(extract.c_str()), 0);
        const std::string text = ReadFile(folder / "filled.txt");
        for (const char* expected :
             {"Thin-film solar cells", "Georgia", "Project number: 1234", "Grant Payments",
              "Measure forty samples.", "Measured under standard test conditions."}) {
            EXPECT_NE(text.find(expected), std::string::npos) << expected;
        }
        // The text "dov", which the replace tests use as a placeholder, must not appear anywhere
        // in the converted output.
        EXPECT_EQ(text.find("dov"), std::string::npos);
    }
    // A failed ASSERT returns before this line and leaves the folder behind, which the next run
    // with the same process id clears.
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace zova::office
