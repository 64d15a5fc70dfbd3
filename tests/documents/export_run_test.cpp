// The export run making several documents at once: the same files as one after the other, results
// in the plan's order, Cancel between documents, a failing document among the others.

#include "documents/export/export_plan.h"
#include "documents/export/export_run.h"
#include "documents/office/package.h"
#include "export_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <tuple>

namespace zova {
namespace {

namespace fs = std::filesystem;

using test::LoadExample;
using test::ReadBytes;
using test::tTempFolder;

// The parts that carry a document's content; the others hold a fresh salt, list identifier or
// creation time on every export.
bool IsContentPart(const std::string& name) {
    // Exact names and prefixes are both checked. "word/header2.xml" and "xl/worksheets/sheet1.xml"
    // match by prefix, while a part such as "docProps/core.xml" is not compared.
    return name == "word/document.xml" || name.starts_with("word/header") ||
           name.starts_with("word/footer") || name == "word/styles.xml" ||
           name.starts_with("xl/worksheets/") || name == "xl/sharedStrings.xml" || name == "xl/styles.xml" ||
           name == "xl/workbook.xml";
}

// One example file to export. A variant of 2 picks the GP agreement form and the IPP programme in
// the test below, and any other value leaves the choices at their defaults.
struct rExample {
    const char* file;
    int variant; // project agreements: the agreement form
};

class ParallelExport : public ::testing::TestWithParam<rExample> {};

// The same plan is exported once with one thread and once with four, each into its own folder. The
// test then compares the file lists as reported by Finished and the bytes of every content part.
TEST_P(ParallelExport, WritesTheSameFilesAsOneDocumentAtATime) {
    tZOVAProject project = LoadExample(GetParam().file);
    tContext ctx = ContextFor(project);
    PrepareExport(project, ctx);
    rExportChoices choices;
    // All three languages are chosen, so that the plan has at least four steps, one for each of
    // the four threads.
    choices.Languages = {true, true, true};
    choices.ProposalFile = GetParam().file;
    if (GetParam().variant == 2) {
        choices.Agreement = PartnerAgreementForm::GP;
        choices.Programme = PartnerProgramme::IPP;
    }
    const rExportPlan plan = PlanExport(project, ctx, choices);
    ASSERT_GT(plan.Steps.size(), 3u);
    // One source serves both runs, so only the thread count differs between them.
    const tDocumentSource source(project, ctx);

    tTempFolder one;
    tTempFolder four;
    // written[0] collects the single-thread run's files, and written[1] the four-thread run's.
    std::vector<std::string> written[2];
    for (const auto& [folder, threads, files] :
         {std::tuple{&one, 1u, &written[0]}, std::tuple{&four, 4u, &written[1]}}) {
        tExportRun run(source, plan, folder->Path(), threads);
        rExportProgress progress;
        // Finished reports in the plan's order, as the next suite checks, so equal vectors mean
        // the same files in the same order.
        progress.Finished = [files](const rExportStep&, const rStepResult& result) {
            for (const fs::path& file : result.Written)
                files->push_back(file.filename().string());
        };
        // RunExport returns false when the run was cancelled, as the cancel test shows. An ASSERT
        // here leaves the whole test.
        ASSERT_TRUE(RunExport(run, progress));
        ASSERT_FALSE(run.AnyFailed());
    }
    ASSERT_EQ(written[0], written[1]);
    for (const std::string& name : written[0]) {
        SCOPED_TRACE(name);
        auto a = office::Package::FromBytes(ReadBytes(one.Path() / name));
        auto b = office::Package::FromBytes(ReadBytes(four.Path() / name));
        // Both files must hold the same parts. Only the content parts are compared byte for byte,
        // since the rest change on every export.
        ASSERT_EQ(a.PartNames(), b.PartNames());
        for (const std::string& part : a.PartNames()) {
            if (IsContentPart(part)) {
                EXPECT_TRUE(a.PartBytes(part) == b.PartBytes(part)) << part;
            }
        }
    }
}

// Each instance is named after its example file without the eight characters of "example.", so
// "example.pa" gives the instance "pa".
INSTANTIATE_TEST_SUITE_P(EachKind, ParallelExport,
                         ::testing::Values(rExample{"example.ff", 0}, rExample{"example.ca", 0},
                                           rExample{"example.pa", 2}, rExample{"example.pp", 0}),
                         [](const auto& example) { return std::string(example.param.file).substr(8); });

// Each test starts from a generated FF project with one organisation. The source is emplaced only
// in SetUp, after the context is made and PrepareExport has run.
class ParallelRun : public ::testing::Test {
protected:
    void SetUp() override {
        project_ = test::Generated(ProposalStages::FF, {test::kUkraine});
        ctx_ = ContextFor(project_);
        PrepareExport(project_, ctx_);
        source_.emplace(project_, ctx_);
    }
    // Template copies named 0.docx, 1.docx, ...; those in `failing` ask for a template that does
    // not exist.
    static rExportPlan Plan(int steps, std::set<int> failing = {}) {
        rExportPlan plan;
        for (int i = 0; i < steps; ++i) {
            rExportStep step;
            step.TemplateName = failing.contains(i) ? "noSuchTemplate" : "olER";
            step.FileName = std::to_string(i) + ".docx";
            plan.Steps.push_back(step);
        }
        return plan;
    }
    tZOVAProject project_;
    tContext ctx_;
    std::optional<tDocumentSource> source_;
    tTempFolder folder_;
};

// Step 2 fails and step 0 is held back for 100 ms, while four threads make the other steps.
// Results must still arrive as 0 to 5, each started before it is reported finished.
TEST_F(ParallelRun, ReportsInThePlansOrderWhileALaterDocumentFinishesFirst) {
    const rExportPlan plan = Plan(6, {2});
    tExportRun run(*source_, plan, folder_.Path(), 4);
    // Making runs off the calling thread, as checked below, so only its set is updated under the
    // mutex.
    std::mutex guard;
    std::set<std::thread::id> makers;
    std::vector<std::string> started;
    std::vector<std::string> finished;
    std::vector<rStepResult> results;
    rExportProgress progress;
    progress.Making = [&](const rExportStep& step) {
        {
            const std::lock_guard lock(guard);
            makers.insert(std::this_thread::get_id());
        }
        // The first document is the slowest: the others are made meanwhile on other threads.
        if (step.FileName == "0.docx")
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    };
    progress.Started = [&](const rExportStep& step, std::size_t index, std::size_t count) {
        EXPECT_EQ(count, 6u);
        EXPECT_EQ(step.FileName, std::to_string(index) + ".docx");
        started.push_back(step.FileName);
    };
    progress.Finished = [&](const rExportStep& step, const rStepResult& result) {
        finished.push_back(step.FileName);
        results.push_back(result);
    };
    EXPECT_TRUE(RunExport(run, progress));

    const std::vector<std::string> all{"0.docx", "1.docx", "2.docx", "3.docx", "4.docx", "5.docx"};
    EXPECT_EQ(started, all);
    EXPECT_EQ(finished, all);
    // More than one worker made documents, and the calling thread made none itself.
    EXPECT_GT(makers.size(), 1u);
    EXPECT_EQ(makers.count(std::this_thread::get_id()), 0u);
    ASSERT_EQ(results.size(), 6u);
    for (std::size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(i);
        // Only index 2 fails: it has Ok false, no written file and nothing left in the folder.
        // Every other step wrote exactly one file.
        EXPECT_EQ(results[i].Ok, i != 2);
        EXPECT_EQ(results[i].Written.size(), i == 2 ? 0u : 1u);
        EXPECT_EQ(fs::exists(folder_.Path() / all[i]), i != 2);
    }
    // The detail of the failure starts from the document's file name followed by ": ".
    EXPECT_NE(results[2].Detail.find("2.docx: "), std::string::npos) << results[2].Detail;
    EXPECT_FALSE(results[2].Message.empty());
    EXPECT_TRUE(run.AnyFailed());
    // A failed document makes AnyFailed true without being reported as a flush failure.
    EXPECT_TRUE(run.FlushFailure().empty());
}

// Cancelled starts returning true once three documents have started. Even with four threads no
// fourth one starts, and RunExport reports the cancel by returning false.
TEST_F(ParallelRun, NoDocumentStartsAfterCancelAndThoseStartedFinish) {
    const rExportPlan plan = Plan(8);
    tExportRun run(*source_, plan, folder_.Path(), 4);
    int started = 0;
    std::vector<std::string> finished;
    rExportProgress progress;
    progress.Started = [&](const rExportStep&, std::size_t, std::size_t) {
        ++started;
    };
    progress.Cancelled = [&] {
        return started == 3;
    };
    progress.Finished = [&](const rExportStep& step, const rStepResult& result) {
        EXPECT_TRUE(result.Ok);
        finished.push_back(step.FileName);
    };
    EXPECT_FALSE(RunExport(run, progress));

    EXPECT_EQ(started, 3);
    // NextIndex shows that only the plan's indices 0 to 2 were taken.
    EXPECT_EQ(run.NextIndex(), 3u);
    EXPECT_EQ(finished, (std::vector<std::string>{"0.docx", "1.docx", "2.docx"}));
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder_.Path()))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    // Sorting is needed because directory order is unspecified. finished is already in plan order,
    // and for names 0 to 2 that order is also the sorted one.
    EXPECT_EQ(files, finished); // no temporary or partial file either
}

} // namespace
} // namespace zova
