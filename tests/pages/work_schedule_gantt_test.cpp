/*
 * Checks the Gantt chart built from a filled work schedule and the SVG drawn from it. The fixture
 * builds a 24-month FF project with two organisations, a collaborator, a stage with three
 * substages and a stage with none. It runs FillWorkSchedule so that numbers and stage sums exist
 * before WorkScheduleGantt reads them. One test checks each bar's quarters, performer index and
 * grouped day label. The other checks that the SVG stops at the project's quarters, escapes markup
 * characters in names and draws one rectangle per drawn bar and legend entry.
 */
#include "pages/work_schedule_gantt.h"

#include "pages/work_schedule.h"

#include <gtest/gtest.h>

namespace zova {
namespace {

// Two organisations and a collaborator; stage 1 with three substages, stage 2 without any.
struct tPlan {
    tZOVAProject p;
    tContext ctx;

    tPlan() {
        p.FKind = ProposalStages::FF;
        p.FFFGeneral.FDuration = 24;
        // The context is taken once the duration is set; 24 months gives 8 project quarters, which
        // the chart's Quarters reflects.
        ctx = ContextFor(p);
        p.FOrganizations.clear();
        for (int id : {101, 102}) {
            tOrganization& org = p.FOrganizations.emplace_back(id);
            org.FShortName = {"Org" + std::to_string(id), "", ""};
        }
        tCollaborator& c = p.FCollaborators.emplace_back(300);
        // The name carries an ampersand and angle brackets so that the SVG test can check
        // escaping.
        c.FOrganization = "Partner & <Co>";
        Add(1, -1, -1);
        // Each entry of days fills one quarter from Q1 upward, so substage 1.1 has 10, 20 and 30
        // days in Q1..Q3, which totals 60.
        Add(2, 1, 101, 1, 3, {10, 20, 30});
        Add(3, 1, 102, 2, 2, {0, 5});
        // Substage 1.3 runs from Q4 to Q8 with 1000 days in Q4 only, so its label needs a
        // thousands separator.
        Add(4, 1, 300, 4, 8, {0, 0, 0, 1000});
        Add(5, -1, -1);
        FillWorkSchedule(p, ctx);
    }
    void Add(int id, int parent, int org, int begin = 1, int end = 1, std::vector<int> days = {}) {
        tStage& s = p.FStages.emplace_back(id);
        s.FParentID = parent;
        s.FOrganizationID = org;
        s.FBeginQuarter = static_cast<std::uint8_t>(begin);
        s.FEndQuarter = static_cast<std::uint8_t>(end);
        s.FName = {"S" + std::to_string(id), "", ""};
        // FDays index 0 is kept for the total, so the q-th entry of days lands in quarter q+1.
        for (std::size_t q = 0; q < days.size(); ++q)
            s.FDays[q + 1] = days[q];
    }
};

// Stage 1's label of 1,065 is 60 + 5 + 1000. The performer indices 0, 1 and 2 follow the order of
// the Performers list: both organisations, then the collaborator.
TEST(WorkScheduleGantt, BarsSpanTheQuartersWithDaysAndPerformers) {
    tPlan plan;
    const rGanttChart chart = WorkScheduleGantt(plan.p, plan.ctx);
    EXPECT_EQ(chart.Quarters, 8);
    ASSERT_EQ(chart.Bars.size(), 5u);
    struct rCase {
        const char* Number;
        bool IsStage;
        int Begin, End, Performer;
        const char* Label;
    };
    const rCase cases[] = {
        {"1", true, 1, 8, -1, "1,065"},   // the stage spans its substages and sums their days
        {"1.1", false, 1, 3, 0, "60"},    // Org101
        {"1.2", false, 2, 2, 1, "5"},     // Org102
        {"1.3", false, 4, 8, 2, "1,000"}, // the collaborator's organisation
        {"2", true, 12, 1, -1, "0"},      // no substages: begin QuarterCount, end 1, no bar
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].Number);
        const rGanttBar& bar = chart.Bars[i];
        EXPECT_EQ(bar.Number, cases[i].Number);
        EXPECT_EQ(bar.IsStage, cases[i].IsStage);
        EXPECT_EQ(bar.Begin, cases[i].Begin);
        EXPECT_EQ(bar.End, std::min(cases[i].End, chart.Quarters));
        EXPECT_EQ(bar.Performer, cases[i].Performer);
        EXPECT_EQ(bar.Label, cases[i].Label);
    }
    EXPECT_EQ(chart.Performers, (std::vector<std::string>{"Org101", "Org102", "Partner & <Co>"}));
    // A stage's colour differs from every performer's.
    for (int p = 0; p < 3; ++p)
        EXPECT_NE(GanttColour(p), GanttColour(-1));
}

// The escaped name must appear and the raw <Co> must not, so no unescaped copy is left anywhere.
// The quarter labels stop at Q8, the project's quarters, even though stages can hold up to
// QuarterCount quarters.
TEST(WorkScheduleGantt, TheSvgIsWellFormedAndEscaped) {
    tPlan plan;
    const rGanttChart chart = WorkScheduleGantt(plan.p, plan.ctx);
    const std::string svg = GanttSvg(chart);
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("Partner &amp; &lt;Co&gt;"), std::string::npos);
    EXPECT_EQ(svg.find("<Co>"), std::string::npos);
    EXPECT_NE(svg.find(">Q8</text>"), std::string::npos);
    EXPECT_EQ(svg.find(">Q9</text>"), std::string::npos);
    EXPECT_NE(svg.find("width=\"" + std::to_string(GanttWidth(chart)) + "\""), std::string::npos);
    // Four bars (the empty stage has none) and three legend boxes, besides the background.
    std::size_t rects = 0;
    for (std::size_t at = svg.find("<rect"); at != std::string::npos; at = svg.find("<rect", at + 1))
        ++rects;
    // One background, four bars and three legend boxes make 8. Stage 2, with Begin 12 and End 1,
    // gets no rectangle.
    EXPECT_EQ(rects, 1u + 4u + 3u);
}

} // namespace
} // namespace zova
