// Every document the export makes of each bundled example is rendered to PDF by LibreOffice: each
// converts and has pages. Slow next to the other tests, so it carries the CTest label "libreoffice".

#include "documents/common/document_source.h"
#include "documents/export/export_run.h"
#include "export_fixtures.h"
#include "office_fixtures/libreoffice.h"

#include <gtest/gtest.h>

#include <string>

namespace zova::test {
namespace {

namespace fs = std::filesystem;

// The pages of a PDF as LibreOffice writes it: one "/Type/Page" dictionary per page ("/Type/Pages"
// is the tree above them).
int PdfPages(const fs::path& pdf) {
    const std::string bytes = ReadBytes(pdf);
    int pages = 0;
    for (std::size_t at = bytes.find("/Type"); at != std::string::npos; at = bytes.find("/Type", at + 1)) {
        std::size_t name = at + 5;
        while (name < bytes.size() && (bytes[name] == ' ' || bytes[name] == '\n' || bytes[name] == '\r'))
            ++name;
        if (bytes.compare(name, 5, "/Page") == 0 && (name + 5 >= bytes.size() || bytes[name + 5] != 's'))
            ++pages;
    }
    return pages;
}

struct rExample {
    const char* file;
    const char* label; // prefix of the copies, so equal names of two kinds do not meet
    PartnerAgreementForm agreement = PartnerAgreementForm::None;
    PartnerProgramme programme = PartnerProgramme::None;
};

// Exports the example in every language it offers into folder; returns the documents written.
std::vector<fs::path> ExportExample(const rExample& example, const fs::path& folder) {
    tZOVAProject project = LoadExample(example.file);
    tContext ctx = ContextFor(project);
    PrepareExport(project, ctx);
    rExportChoices choices;
    choices.ProposalFile = example.file;
    choices.Languages = LanguagesAfterDialog(OfferLanguages(project, true), {true, true, true}, true);
    choices.Agreement = example.agreement;
    choices.Programme = example.programme;
    const rExportPlan plan = PlanExport(project, ctx, choices);
    const tDocumentSource source(project, ctx);
    fs::create_directories(folder);
    tExportRun run(source, plan, folder);
    std::vector<fs::path> written;
    rExportProgress progress;
    progress.Finished = [&](const rExportStep& step, const rStepResult& result) {
        EXPECT_TRUE(result.Ok) << step.FileName << ": " << result.Detail;
        written.insert(written.end(), result.Written.begin(), result.Written.end());
    };
    RunExport(run, progress);
    return written;
}

TEST(ExportPdf, EveryDocumentOfEveryKindRenders) {
    if (!HasLibreOffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const tTempFolder temp;
    const rExample examples[] = {
        {"example.sf", "sf"},
        {"example.ff", "ff"},
        {"example.ca", "ca"},
        {"example.pp", "pp"},
        {"example.pa", "pa-ngp", PartnerAgreementForm::NGP},
        {"example.pa", "pa-gp", PartnerAgreementForm::GP, PartnerProgramme::IPP},
    };
    std::vector<fs::path> copies;
    for (const rExample& example : examples) {
        SCOPED_TRACE(example.label);
        const std::vector<fs::path> written = ExportExample(example, temp.Path() / example.label);
        if (std::string_view(example.file) == "example.sf")
            EXPECT_TRUE(written.empty()); // a short form has no documents
        else
            EXPECT_FALSE(written.empty());
        for (const fs::path& file : written) {
            const fs::path copy =
                temp.Path() / "all" / (std::string(example.label) + "_" + file.filename().string());
            fs::create_directories(copy.parent_path());
            fs::copy_file(file, copy);
            copies.push_back(copy);
        }
    }
    ASSERT_FALSE(copies.empty());
    // One LibreOffice start for all of them: starting it costs more than a document.
    EXPECT_TRUE(ConvertWithLibreOffice(copies, "pdf", temp.Path() / "pdf"));
    for (const fs::path& copy : copies) {
        const fs::path pdf = temp.Path() / "pdf" / copy.filename().replace_extension(".pdf");
        SCOPED_TRACE(copy.filename().string());
        ASSERT_TRUE(fs::exists(pdf)) << "did not convert";
        EXPECT_GT(PdfPages(pdf), 0);
    }
}

} // namespace
} // namespace zova::test
