// The proposal documents: the English, Ukrainian and Russian proposals, the PMG declaration and the
// personnel file, read back from the files they are saved to.

#include "documents/common/document_source.h"
#include "documents/common/texts.h"
#include "documents/export/export_run.h"
#include "documents/office/text_index.h"
#include "documents/office/validate.h"
#include "documents/office/word_document.h"
#include "documents/proposal/personnel.h"
#include "documents/proposal/pmg.h"
#include "documents/proposal/proposal_en.h"
#include "documents/proposal/proposal_parts.h"
#include "documents/proposal/proposal_uaru.h"
#include "export_fixtures.h"
#include "model/compound_file.h"
#include "model/numbers.h"
#include "model/summaries.h"
#include "office_fixtures/libreoffice.h"

#include <gtest/gtest.h>

namespace zova {
namespace {

using office::WordDocument;
using test::Generated;
using test::kGeorgia;
using test::kUkraine;
namespace fs = std::filesystem;

// Short names for the three proposal languages used throughout the cases below.
constexpr ProposalLanguages EN = ProposalLanguages::EN;
constexpr ProposalLanguages UA = ProposalLanguages::UA;
constexpr ProposalLanguages RU = ProposalLanguages::RU;

// A project kept together with the context computed from it, since every export call below takes
// both.
struct rPrepared {
    tZOVAProject Project;
    tContext Context;
};

// The context is computed from the project after it has been moved into the result, and only then
// does PrepareExport run with both.
rPrepared Prepare(tZOVAProject project) {
    rPrepared p{std::move(project), {}};
    p.Context = ContextFor(p.Project);
    PrepareExport(p.Project, p.Context);
    return p;
}

// Counts whole-word matches, resuming each search just past the previous match: for "aa aa" and
// the word "aa" the hits are at 0 and 3, so the result is 2, and overlapping occurrences are never
// counted twice.
int CountOf(const std::string& text, std::string_view word) {
    int n = 0;
    for (std::size_t at = office::FindWholeWord(text, word); at != std::string::npos;
         at = office::FindWholeWord(text, word, at + word.size()))
        ++n;
    return n;
}

// The rows of every table whose first cell starts with `title`, as cell texts, in document order.
std::vector<std::vector<std::vector<std::string>>> Tables(WordDocument& document, std::string_view title) {
    std::vector<std::vector<std::vector<std::string>>> tables;
    for (pugi::xpath_node found : document.Body().select_nodes(".//w:tbl")) {
        std::vector<std::vector<std::string>> rows;
        for (pugi::xml_node row : found.node().children("w:tr")) {
            auto& cells = rows.emplace_back();
            for (pugi::xml_node cell : row.children("w:tc")) {
                std::string text;
                for (const office::ParagraphText& p : office::ReadParagraphs(cell))
                    text += p.text;
                cells.push_back(text);
            }
        }
        if (!rows.empty() && !rows[0].empty() && rows[0][0].starts_with(title))
            tables.push_back(rows);
    }
    return tables;
}

// The seven amount rows of a cost table hold the summary's figures, year by year and in total.
void ExpectCostTable(const std::vector<std::vector<std::string>>& table, const tFinSummaryY& summary,
                     int years) {
    ASSERT_EQ(table.size(), 8u);
    // Each row names up to two summary rows to add, -1 marking that there is no second one; only
    // the first amount row sums two, the grant rows.
    const int rows[][2] = {{SummaryRow::GrantsFWS, SummaryRow::GrantsNFWS},
                           {SummaryRow::Equipment, -1},
                           {SummaryRow::Materials, -1},
                           {SummaryRow::OtherDirectCosts, -1},
                           {SummaryRow::TravelTotal, -1},
                           {SummaryRow::Overhead, -1},
                           {SummaryRow::TotalProjectCost, -1}};
    for (int r = 0; r < 7; ++r) {
        ASSERT_EQ(table[static_cast<std::size_t>(r + 1)].size(), static_cast<std::size_t>(years + 2));
        for (int column = 1; column <= years + 1; ++column) {
            // Year columns read the same summary column and the last column reads summary column
            // 0, the total: with three years, columns 1 to 3 read columns 1 to 3 and column 4
            // reads column 0.
            const int summaryColumn = column <= years ? column : 0;
            double expected = 0;
            for (int part : rows[r])
                if (part >= 0)
                    expected +=
                        summary
                            .FValues[static_cast<std::size_t>(part)][static_cast<std::size_t>(summaryColumn)];
            // Only the totals of the overhead and total-cost rows (r of 5 and 6) are rounded half
            // to even before the comparison.
            if (summaryColumn == 0 && r >= 5)
                expected = RoundHalfEven(expected);
            const std::string& cell =
                table[static_cast<std::size_t>(r + 1)][static_cast<std::size_t>(column)];
            // The shortest decimal form of the summary's figure (15 significant digits).
            EXPECT_EQ(cell, FormatNumber(expected)) << "row " << r << " column " << column;
        }
    }
}

// The watermark text is looked for in the raw bytes of every header part, not in the main text.
bool HasWatermark(WordDocument& document) {
    for (const std::string& part : document.HeaderParts())
        if (document.GetPackage().PartBytes(part).find("Incomplete Proposal - Do Not Sign") !=
            std::string::npos)
            return true;
    return false;
}

// Protected means the settings part holds a w:documentProtection element, whatever its attributes.
bool IsProtected(WordDocument& document) {
    return static_cast<bool>(document.Settings().document_element().child("w:documentProtection"));
}

// Despite its name this only reads the file already written, requires package validation to report
// no problems, and opens it.
WordDocument SaveAndOpen(const fs::path& file) {
    const std::string bytes = test::ReadBytes(file);
    EXPECT_TRUE(office::ValidatePackage(bytes).empty()) << file;
    return WordDocument::FromBytes(bytes);
}

TEST(ProposalEN, TheExampleReadsBackWithEveryFigureOfTheSummaries) {
    test::tTempFolder folder;
    rPrepared p = Prepare(test::LoadExample("example.ff"));
    const tDocumentSource source(p.Project, p.Context);
    ExportProposalEN(source, folder.Path() / "en.docx", false);
    WordDocument doc = SaveAndOpen(folder.Path() / "en.docx");
    const std::string text = doc.MainText();

    // The front text in order, each heading once.
    std::size_t last = 0;
    for (const char* heading :
         {"1.1 Project Title:", "1.2 Project Manager:", "1.3 Participating Institutions:",
          "1.4 Current Foreign Collaborators:", "1.5 Project Duration:", "1.6 Participants:",
          "1.7 Project Summary:", "1.8 Project Facilities:", "1.9 Project Science and Technology Areas:",
          "1.10 Total Estimated Project Cost by Year:", "1.11 Project Description:"}) {
        const std::size_t at = text.find(heading);
        ASSERT_NE(at, std::string::npos) << heading;
        EXPECT_GT(at, last) << heading;
        // Searching again from one past the hit checks that the heading does not appear a second
        // time.
        EXPECT_EQ(text.find(heading, at + 1), std::string::npos) << heading;
        last = at;
    }
    EXPECT_NE(text.find("ZV-2417\nPortable detectors of radon in dwellings\n\nUkraine\nGeorgia\n"),
              std::string::npos);
    EXPECT_NE(text.find("Name:\tZhuravska Iryna (PhD)"), std::string::npos);
    EXPECT_NE(text.find("1.5 Project Duration:\t36 months"), std::string::npos);
    // Weapon scientists: every participant whose code is not 12.
    int fws = 0;
    double fwsDays = 0;
    double allDays = 0;
    for (const auto& s : p.Project.FScientists) {
        double days = 0;
        // Quarters are summed from index 1 to QuarterCount, so element 0 of FDays never counts
        // towards the days.
        for (int q = 1; q <= p.Context.QuarterCount; ++q)
            days += s->FDays[static_cast<std::size_t>(q)];
        allDays += days;
        if (s->FWeaponCode != 12) {
            ++fws;
            fwsDays += days;
        }
    }
    EXPECT_NE(text.find("Weapon Scientists\t" + std::to_string(fws) + "\t" + FormatNumber(fwsDays)),
              std::string::npos);
    EXPECT_NE(text.find("Total Participants\t" + std::to_string(p.Project.FScientists.size()) + "\t" +
                        FormatNumber(allDays)),
              std::string::npos);
    EXPECT_NE(text.find("Primary:\tEnvironmental and Non-Nuclear Energy Research"), std::string::npos);
    EXPECT_NE(text.find("Secondary:\tMaterial Sciences\n\tSensors\n"), std::string::npos);

    // The project's cost table, then one page per organisation in their order, each with its own.
    const auto projectTables = Tables(doc, "Cost Estimate (in USD)");
    ASSERT_EQ(projectTables.size(), 4u);
    ExpectCostTable(projectTables[0], GetYearSummary(p.Project, p.Context, -1), 3);
    // Each organisation's name must be found at or after the previous page, starting from the
    // description heading, so the pages follow the organisation order.
    std::size_t previous = text.find("1.11 Project Description:");
    for (std::size_t n = 0; n < p.Project.FOrganizations.size(); ++n) {
        const tOrganization& org = p.Project.FOrganizations[n];
        SCOPED_TRACE(at(org.FFullName, EN));
        ExpectCostTable(projectTables[n + 1], GetYearSummary(p.Project, p.Context, org.FID), 3);
        const std::size_t page = text.find("Name:\t" + at(org.FFullName, EN), previous);
        ASSERT_NE(page, std::string::npos);
        previous = page;
    }
    EXPECT_EQ(CountOf(text, "PARTICIPATING INSTITUTION CONCURRENCE"), 3);
    // Three page breaks in the body, counted as the w:br elements of type page.
    EXPECT_EQ(doc.Body().select_nodes(".//w:br[@w:type='page']").size(), 3u);

    // Nothing the routine fills is left, the document allows only tracked changes, and a complete
    // proposal carries no watermark.
    for (const char* placeholder : {"#", "<title>", "FristNameD", "FristNameL", "PositionD", "PositionL",
                                    "org1", "$Number", "tit1", "ProjectSummary", "Facilities1"})
        EXPECT_FALSE(doc.Contains(placeholder)) << placeholder;
    EXPECT_TRUE(IsProtected(doc));
    EXPECT_FALSE(HasWatermark(doc));
}

TEST(ProposalEN, AManagerWithoutADegreeHasNoParenthesesAndTheWatermarkFollowsTheFlag) {
    test::tTempFolder folder;
    rPrepared p = Prepare(Generated(ProposalStages::FF, {kUkraine, kGeorgia}, 48));
    // With the degree cleared, the manager line must end right after the name, as the newline in
    // the expected text shows.
    p.Project.FOrganizations[0].FManager->FDegree.clear();
    // The number holds "#", which is also a placeholder the first test requires to be gone, so it
    // must survive the filling.
    p.Project.FFFGeneral.FProjectNumber = "ZV#7";
    const tDocumentSource source(p.Project, p.Context);
    ExportProposalEN(source, folder.Path() / "en.docx", true);
    WordDocument doc = SaveAndOpen(folder.Path() / "en.docx");
    const std::string text = doc.MainText();
    const tManager& manager = *p.Project.FOrganizations[0].FManager;
    EXPECT_NE(text.find("Name:\t" + SurnameFirstName(manager, EN) + "\n"), std::string::npos);
    EXPECT_NE(text.find("ZV#7\n"), std::string::npos); // the number's "#" survives the frame's
    EXPECT_TRUE(HasWatermark(doc));
    // Six year columns, also on the organisation pages.
    const auto tables = Tables(doc, "Cost Estimate (in USD)");
    // Project plus two organisations; tables[1], the first organisation's, is not checked here.
    ASSERT_EQ(tables.size(), 3u);
    ExpectCostTable(tables[0], GetYearSummary(p.Project, p.Context, -1), 6);
    ExpectCostTable(tables[2], GetYearSummary(p.Project, p.Context, p.Project.FOrganizations[1].FID), 6);
}

TEST(ProposalUARU, LabelsFoldingMissingTextsAndTheSixYearTemplates) {
    // Each case gives the language, the duration, the year columns its template must have, the
    // cost-table title, and the texts expected for a missing value and for a missing title.
    const struct {
        const char* label;
        ProposalLanguages lang;
        int months;
        int years;
        const char* tableTitle;
        const char* missing;
        const char* missingTitle;
    } cases[] = {
        {"Ukrainian, 36 months", UA, 36, 3, "Кошторис витрат", "Не визначено", "Назва проекту не визначена"},
        {"Ukrainian, 48 months", UA, 48, 6, "Кошторис витрат", "Не визначено", "Назва проекту не визначена"},
        {"Russian, 48 months", RU, 48, 6, "Предполагаемая стоимость", "Не определено",
         "Название проекта не определено"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        test::tTempFolder folder;
        rPrepared p = Prepare(Generated(ProposalStages::FF, {kUkraine, kGeorgia}, c.months));
        // A summary never entered (the page's placeholder), facilities empty, a title with "і".
        p.Project.FFFGeneral.FSummary[static_cast<std::size_t>(idx(c.lang))] =
            c.lang == UA ? "Enter data here in Ukrainian" : "Enter data here in Russian";
        p.Project.FFFGeneral.FFacilities[static_cast<std::size_t>(idx(c.lang))].clear();
        p.Project.FFFGeneral.FTitle[static_cast<std::size_t>(idx(c.lang))] = "Сенсори для річкової води";
        const tDocumentSource source(p.Project, p.Context);
        ExportProposalUARU(source, folder.Path() / "p.docx", c.lang, false);
        WordDocument doc = SaveAndOpen(folder.Path() / "p.docx");
        const std::string text = doc.MainText();
        EXPECT_NE(text.find("Сенсори для рiчкової води"), std::string::npos); // folded, Latin "i"
        EXPECT_EQ(text.find("річкової"), std::string::npos);
        EXPECT_NE(text.find(std::string(c.missing) + "\n"), std::string::npos);
        // At least two whole-word hits, because the summary and the facilities both fall back to
        // the missing-value text.
        EXPECT_GE(CountOf(text, c.missing), 2); // summary and facilities
        EXPECT_NE(text.find("\n\nUkraine\nGeorgia\n"), std::string::npos);
        EXPECT_NE(text.find("1234\n"), std::string::npos);
        const auto tables = Tables(doc, c.tableTitle);
        ASSERT_EQ(tables.size(), 3u); // the project's and two organisations'
        ExpectCostTable(tables[0], GetYearSummary(p.Project, p.Context, -1), c.years);
        for (std::size_t n = 0; n < 2; ++n)
            ExpectCostTable(tables[n + 1],
                            GetYearSummary(p.Project, p.Context, p.Project.FOrganizations[n].FID), c.years);
        for (const char* placeholder :
             {"#", "<titll2>", "<title3>", "tit1", "ProjectSummary", "Facilities1", "$Number", "FristNameD",
              "FristNameL", "PositionD", "PositionL", "org1"})
            EXPECT_FALSE(doc.Contains(placeholder)) << placeholder;
        EXPECT_TRUE(IsProtected(doc));

        // Without a title: the heading says so, and the organisation pages name the number.
        p.Project.FFFGeneral.FTitle[static_cast<std::size_t>(idx(c.lang))].clear();
        ExportProposalUARU(source, folder.Path() / "q.docx", c.lang, true);
        WordDocument untitled = SaveAndOpen(folder.Path() / "q.docx");
        const std::string text2 = untitled.MainText();
        EXPECT_NE(text2.find(c.missingTitle), std::string::npos);
        // The number joined by " - " to the missing-value text.
        EXPECT_NE(text2.find("1234 - " + std::string(c.missing)), std::string::npos);
        EXPECT_TRUE(HasWatermark(untitled));
    }
}

TEST(ProposalDocuments, PmgAndThePersonnelFile) {
    test::tTempFolder folder;
    rPrepared p = Prepare(Generated(ProposalStages::FF, {kUkraine}, 24));
    // Codes 12 and 0 get no page; the others get one each, the last participant's first.
    ASSERT_GE(p.Project.FScientists.size(), 3u);
    // Weapon code 12 and code 0 each exclude a participant, so the pages cover everyone but these
    // two.
    p.Project.FScientists[0]->FWeaponCode = 12;
    p.Project.FScientists[1]->FWeaponCode = 0;
    p.Project.FScientists[2]->FWeaponCode = 3;
    // The surname starts with the Cyrillic "І", which the personnel file is expected to show
    // folded to the Latin "I".
    p.Project.FScientists[2]->FLastName[idx(UA)] = "Ільченко";
    const std::vector<const tScientist*> pages = PersonnelPageScientists(p.Project);
    for (const tScientist* s : pages)
        EXPECT_TRUE(s->FWeaponCode != 12 && s->FWeaponCode > 0);
    ASSERT_EQ(pages.size(), p.Project.FScientists.size() - 2);

    const tDocumentSource source(p.Project, p.Context);
    ExportPersonnelFile(source, folder.Path() / "PPER_UA.docx", UA, true);
    WordDocument file = SaveAndOpen(folder.Path() / "PPER_UA.docx");
    const std::string text = file.MainText();
    // npos marks that no earlier page was seen yet; after that, each scientist in `pages` must
    // appear before the previous one in the text.
    std::size_t previous = std::string::npos;
    for (const tScientist* s : pages) {
        const std::size_t at = text.find(SurnameFirstName(*s, EN));
        ASSERT_NE(at, std::string::npos);
        if (previous != std::string::npos) {
            EXPECT_LT(at, previous); // reverse order
        }
        previous = at;
        // The Ukrainian form of the name is expected in its folded letters.
        EXPECT_NE(text.find(FoldLetters(SurnameFirstName(*s, UA))), std::string::npos);
    }
    EXPECT_NE(text.find("Iльченко"), std::string::npos);
    EXPECT_FALSE(file.Contains("name1"));
    EXPECT_FALSE(file.Contains("name2"));
    EXPECT_TRUE(HasWatermark(file));
    // One page per scientist: no page break left after the last one.
    EXPECT_EQ(file.Body().select_nodes(".//w:br[@w:type='page']").size(), pages.size() - 1);

    ExportPMG(source, folder.Path() / "PMG.docx", false);
    WordDocument pmg = SaveAndOpen(folder.Path() / "PMG.docx");
    EXPECT_NE(pmg.MainText().find("1234"), std::string::npos);
    EXPECT_NE(pmg.MainText().find(FoldLetters(at(p.Project.FFFGeneral.FTitle, UA))), std::string::npos);
    // The PMG template's placeholders "dov" and "dov1" must both be gone.
    EXPECT_FALSE(pmg.Contains("dov") || pmg.Contains("dov1"));
    EXPECT_FALSE(HasWatermark(pmg));
    // FillPMG is then run on a fresh template with the title set to the untyped placeholder text,
    // which must count as missing, and with the flag true the watermark must appear.
    p.Project.FFFGeneral.FTitle[idx(UA)] = "Enter data here in Ukrainian";
    WordDocument untitled = WordDocument::FromBytes(source.Template("olPMG"));
    FillPMG(untitled, p.Project, true);
    EXPECT_NE(untitled.MainText().find("Не Визначено"), std::string::npos);
    EXPECT_TRUE(HasWatermark(untitled));
}

TEST(ProposalDocuments, TheWholeExportMarksOnlyTheIncompleteLanguageAndGoesOnAfterAFailure) {
    test::tTempFolder folder;
    tZOVAProject project = Generated(ProposalStages::FF, {kUkraine, kGeorgia});
    // Leaving the Ukrainian title as placeholder text makes the Ukrainian documents incomplete, so
    // PMG, PPER_UA and the UA proposal must carry the watermark and the others must not.
    project.FFFGeneral.FTitle[idx(UA)] = "Enter data here in Ukrainian";
    // A Russian description in the older binary format cannot be merged: that proposal fails alone.
    project.FDescriptionDocs[idx(RU)].FData = "not a compound file";
    rPrepared p = Prepare(std::move(project));
    rExportChoices choices;
    choices.Languages = {true, true, true};
    // The plan fixes the steps and their file names; the run then writes each step's file into the
    // folder.
    const rExportPlan plan = PlanExport(p.Project, p.Context, choices);
    const tDocumentSource source(p.Project, p.Context);
    tExportRun run(source, plan, folder.Path());
    std::vector<std::pair<std::string, rStepResult>> results;
    rExportProgress progress;
    // Records every step's file name and result in the order the steps finish.
    progress.Finished = [&](const rExportStep& step, const rStepResult& r) {
        results.emplace_back(step.FileName, r);
    };
    // RunExport still returns true with a failed step; the failure shows only in that step's
    // result and in AnyFailed.
    ASSERT_TRUE(RunExport(run, progress));
    ASSERT_EQ(results.size(), plan.Steps.size());
    for (const auto& [name, result] : results) {
        SCOPED_TRACE(name);
        // The failed Russian proposal leaves no file behind, and its message is the generic one
        // for that kind of document.
        if (name == "1234_P_RU.docx") {
            EXPECT_FALSE(result.Ok);
            EXPECT_EQ(result.Message, FailureMessage(ExportDocument::ProposalUARU));
            EXPECT_FALSE(fs::exists(folder.Path() / name));
            continue;
        }
        EXPECT_TRUE(result.Ok) << result.Detail;
        EXPECT_TRUE(fs::exists(folder.Path() / name));
    }
    for (const auto& [name, marked] : std::vector<std::pair<std::string, bool>>{{"PMG.docx", true},
                                                                                {"PPER_UA.docx", true},
                                                                                {"1234_P_UA.docx", true},
                                                                                {"PPER_RU.docx", false},
                                                                                {"1234_P_EN.docx", false}}) {
        SCOPED_TRACE(name);
        WordDocument doc = SaveAndOpen(folder.Path() / name);
        EXPECT_EQ(HasWatermark(doc), marked);
    }
    EXPECT_TRUE(run.AnyFailed());
}

TEST(ProposalDocuments, EveryGeneratedDocumentOpensInLibreOffice) {
    // Skipped, not failed, where the converter is not installed.
    if (!test::HasLibreOffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    test::tTempFolder folder;
    rPrepared p = Prepare(test::LoadExample("example.ff"));
    rExportChoices choices;
    choices.Languages = {true, true, true};
    const rExportPlan plan = PlanExport(p.Project, p.Context, choices);
    const tDocumentSource source(p.Project, p.Context);
    tExportRun run(source, plan, folder.Path());
    ASSERT_TRUE(RunExport(run));
    ASSERT_FALSE(run.AnyFailed());
    std::vector<fs::path> files;
    for (const rExportStep& step : plan.Steps)
        files.push_back(folder.Path() / step.FileName);
    // Every planned file is converted to PDF in one call, into a "pdf" subfolder.
    ASSERT_TRUE(test::ConvertWithLibreOffice(files, "pdf", folder.Path() / "pdf"));
    for (const fs::path& file : files) {
        // Each PDF is named after its input's stem, and each one must be larger than 1000 bytes.
        const fs::path pdf = folder.Path() / "pdf" / (file.stem().string() + ".pdf");
        std::error_code ec;
        EXPECT_GT(fs::file_size(pdf, ec), 1000u) << pdf;
    }
}

} // namespace
} // namespace zova
