// The documents that are signed, made from the bundled examples, open in a second word processor:
// where LibreOffice is installed each one is rendered to PDF. ZOVAPS_KEEP_PDF names a folder that
// keeps the documents and their PDF pages for looking at them.

#include "documents/export/export_plan.h"
#include "documents/export/export_plan_steps.h"
#include "documents/export/export_run.h"
#include "documents/letters/letters.h"
#include "export_fixtures.h"
#include "office_fixtures/libreoffice.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zova {
namespace {

namespace fs = std::filesystem;

// One export to run: the bundled example to load, and the agreement form and programme chosen for
// it.
struct rExampleExport {
    const char* Example;
    PartnerAgreementForm Form;
    PartnerProgramme Programme;
};

TEST(AgreementDocuments, EveryDocumentOfTheExamplesConvertsWithLibreOffice) {
    if (!test::HasLibreOffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    test::tTempFolder temporary;
    const char* keep = std::getenv("ZOVAPS_KEEP_PDF");
    // A non-empty ZOVAPS_KEEP_PDF replaces the temporary folder so the output outlives the test;
    // an empty value counts as unset.
    const fs::path root = keep != nullptr && *keep != '\0' ? fs::path(keep) : temporary.Path();
    const rExampleExport exports[] = {
        {"example.ca", PartnerAgreementForm::None, PartnerProgramme::None},
        {"example.pa", PartnerAgreementForm::NGP, PartnerProgramme::None},
        {"example.pa", PartnerAgreementForm::GP, PartnerProgramme::IPP},
        {"example.pa", PartnerAgreementForm::GP, PartnerProgramme::ARS},
        {"example.pa", PartnerAgreementForm::GP, PartnerProgramme::EPA},
        {"example.pa", PartnerAgreementForm::GP, PartnerProgramme::Energy},
        {"example.pa", PartnerAgreementForm::GP, PartnerProgramme::Basic},
        {"example.pp", PartnerAgreementForm::None, PartnerProgramme::None},
    };
    std::vector<fs::path> files;
    int number = 0;
    for (const auto& e : exports) {
        // Each export gets its own numbered folder, emptied first so files from an earlier kept
        // run do not mix in.
        const fs::path folder = root / std::to_string(++number);
        fs::remove_all(folder);
        fs::create_directories(folder);
        tZOVAProject project = test::LoadExample(e.Example);
        tContext context = ContextFor(project);
        PrepareExport(project, context);
        rExportChoices choices;
        // The third language is asked for only for CA proposals.
        choices.Languages = {true, true, project.FKind == ProposalStages::CA};
        choices.Agreement = e.Form;
        choices.Programme = e.Programme;
        choices.ProposalFile = std::string("/proposals/") + e.Example;
        const rExportPlan plan = PlanExport(project, context, choices);
        const tDocumentSource source(project, context);
        std::vector<fs::path> written;
        // Only the agreement steps of the plan are run; the other export steps play no part here.
        for (const rExportStep& step : plan.Steps)
            if (IsAgreementStep(step))
                for (const auto& file : RunAgreementStep(source, step, folder))
                    written.push_back(file);
        // Letters are added only for the exports without a programme: the CA example, the NGP form
        // and the PP example.
        if (e.Programme == PartnerProgramme::None)
            for (const auto& file :
                 ExportLetters(project, context, folder, {"example", "1/2027", "01.02.2027"}, {}))
                written.push_back(file);
        // One conversion for all: names made unique across the exports.
        for (const auto& file : written) {
            // The export number prefixes each name, so the same file name from two exports cannot
            // collide in the shared root.
            files.push_back(root / (std::to_string(number) + "-" + file.filename().string()));
            fs::rename(file, files.back());
        }
    }
    // The terms add up to 36 files across the eight exports, letters included; a change in what
    // any export writes changes this total.
    ASSERT_EQ(files.size(), 6U + 4U + 5 * 4U + 2U + 2U + 2U);
    ASSERT_TRUE(test::ConvertWithLibreOffice(files, "pdf", root / "pdf"));
    for (const fs::path& file : files) {
        const fs::path pdf = root / "pdf" / (file.stem().string() + ".pdf");
        std::error_code ec;
        // Each document must give a PDF of more than 1000 bytes.
        EXPECT_GT(fs::file_size(pdf, ec), 1000U) << pdf;
    }
}

} // namespace
} // namespace zova
