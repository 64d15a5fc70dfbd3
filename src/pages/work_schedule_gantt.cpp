/*
 * Builds a Gantt chart of the work schedule and renders it as an SVG document. WorkScheduleGantt
 * turns each FStages entry into a bar holding its number, name, quarter span and day total, and
 * collects the substages' performers into a legend with one colour index each. GanttWidth and
 * GanttHeight size the picture from the number of quarters, bars and legend rows. GanttSvg writes
 * the quarter header, the bar rows and then the legend, using the same layout constants. Stage
 * bars are drawn thin in one fixed colour with the total beside them, and substage bars taller in
 * their performer's colour with the total inside.
 */
#include "pages/work_schedule_gantt.h"

#include "pages/number_display.h"
#include "pages/quarter_limits.h"
#include "pages/work_schedule.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace zova {

namespace {

// Distinct, print-friendly colours; performers beyond them take the colours again.
constexpr std::array<std::string_view, 10> kPerformerColours{"#4e79a7", "#f28e2b", "#59a14f", "#e15759",
                                                             "#76b7b2", "#edc948", "#b07aa1", "#ff9da7",
                                                             "#9c755f", "#bab0ac"};
// Used for every performer index below 0: stage bars, and substage bars with no performer or an
// unnamed one.
constexpr std::string_view kStageColour = "#3b3b3b";

// Text for an XML attribute or element.
std::string Escaped(std::string_view text) {
    // Attributes are written in double quotes, so the double quote is escaped along with the
    // markup characters.
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // Control characters are not allowed in XML 1.0; a name typed with a tab keeps a blank.
            out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
    }
    return out;
}

std::string Num(int v) {
    return std::to_string(v);
}

} // namespace

rGanttChart WorkScheduleGantt(const tZOVAProject& project, const tContext& ctx) {
    rGanttChart chart;
    chart.Quarters = VisibleQuarters(ctx);
    // Days are summed over the same shown quarters as a row's total in the work schedule.
    const int processed = std::min(ProcessedQuarters(ctx), chart.Quarters);
    std::unordered_map<int, int> performerOf; // organisation or collaborator FID -> performer index
    chart.Bars.reserve(project.FStages.size());
    for (const tStage& stage : project.FStages) {
        rGanttBar bar;
        bar.Number = stage.FNumber;
        bar.Name = at(stage.FName, project.FLanguage);
        bar.IsStage = !stage.IsSubstage();
        bar.Begin = stage.FBeginQuarter;
        // Only the end is clamped to the visible quarters. A begin beyond them leaves Begin above
        // End, and GanttSvg then draws no bar.
        bar.End = std::min<int>(stage.FEndQuarter, chart.Quarters);
        double days = 0;
        for (int k = 1; k <= processed; ++k)
            days += stage.FDays[static_cast<std::size_t>(k)];
        bar.Label = FormatGrouped(days, 0);
        if (!bar.IsStage && stage.FOrganizationID != -1) {
            // Inserting -1 first means each performer identifier is looked up only once. Indexes
            // follow the order of first appearance, and an identifier whose text is empty keeps
            // -1, so its bars take the stage colour and get no legend row.
            auto [it, added] = performerOf.try_emplace(stage.FOrganizationID, -1);
            if (added) {
                std::string name = InstitutionText(project, stage.FOrganizationID);
                if (!name.empty()) {
                    it->second = static_cast<int>(chart.Performers.size());
                    chart.Performers.push_back(std::move(name));
                }
            }
            bar.Performer = it->second;
        }
        chart.Bars.push_back(std::move(bar));
    }
    return chart;
}

std::string_view GanttColour(int performer) {
    if (performer < 0)
        return kStageColour;
    // Indexes wrap around the colour list. For example, performer 12 takes colour 2 of the 10.
    return kPerformerColours[static_cast<std::size_t>(performer) % kPerformerColours.size()];
}

int GanttWidth(const rGanttChart& chart) {
    // Keeps room for at least one quarter column when no quarter is visible.
    return kGanttLabelWidth + std::max(1, chart.Quarters) * kGanttQuarterWidth + kGanttRightMargin;
}

int GanttHeight(const rGanttChart& chart) {
    const int legendRows = static_cast<int>(chart.Performers.size());
    return kGanttHeaderHeight + static_cast<int>(chart.Bars.size()) * kGanttRowHeight +
           (legendRows > 0 ? 8 + legendRows * kGanttLegendHeight : 0) + 1;
}

std::string GanttSvg(const rGanttChart& chart) {
    const int width = GanttWidth(chart), height = GanttHeight(chart);
    std::string svg;
    svg.reserve(512 + chart.Bars.size() * 400);
    svg += R"(<?xml version="1.0" encoding="UTF-8"?>)"
           "\n";
    svg += R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + Num(width) + R"(" height=")" + Num(height) +
           R"(" viewBox="0 0 )" + Num(width) + " " + Num(height) +
           R"(" font-family="sans-serif" font-size="11">)"
           "\n";
    svg += R"(<rect width="100%" height="100%" fill="#ffffff"/>)"
           "\n";
    // The quarter lines run from the top of the picture to the bottom of the last bar row, and the
    // legend starts 8 pixels below that line.
    const int gridBottom = kGanttHeaderHeight + static_cast<int>(chart.Bars.size()) * kGanttRowHeight;
    for (int q = 1; q <= chart.Quarters; ++q) {
        // Quarter q's column starts after the label area plus q-1 columns, and its "Q" label is
        // centred in that column.
        const int x = kGanttLabelWidth + (q - 1) * kGanttQuarterWidth;
        svg += R"(<line x1=")" + Num(x) + R"(" y1="0" x2=")" + Num(x) + R"(" y2=")" + Num(gridBottom) +
               R"(" stroke="#d0d0d0"/>)";
        svg += R"(<text x=")" + Num(x + kGanttQuarterWidth / 2) + R"(" y="16" text-anchor="middle">Q)" +
               Num(q) + "</text>\n";
    }
    for (std::size_t i = 0; i < chart.Bars.size(); ++i) {
        const rGanttBar& bar = chart.Bars[i];
        const int y = kGanttHeaderHeight + static_cast<int>(i) * kGanttRowHeight;
        const std::string weight = bar.IsStage ? R"( font-weight="bold")" : "";
        // Substage labels are indented to 16 pixels against 4 for a stage.
        svg += R"(<text x=")" + Num(bar.IsStage ? 4 : 16) + R"(" y=")" + Num(y + 15) + "\"" + weight + ">" +
               Escaped(bar.Number + "  " + bar.Name) + "</text>";
        // Nothing is drawn when Begin is above End or Begin is below 1, which also keeps the width
        // positive.
        if (bar.Begin <= bar.End && bar.Begin >= 1) {
            const int x = kGanttLabelWidth + (bar.Begin - 1) * kGanttQuarterWidth + 2;
            // The bar is inset 2 pixels on each side. For example, Begin 2 and End 4 span three
            // columns minus 4 pixels.
            const int w = (bar.End - bar.Begin + 1) * kGanttQuarterWidth - 4;
            // A stage bar is an 8-pixel strip 7 pixels below the row's top, while a substage bar
            // fills the row less 4 pixels above and below.
            const int top = y + (bar.IsStage ? 7 : 4), h = bar.IsStage ? 8 : kGanttRowHeight - 8;
            svg += R"(<rect x=")" + Num(x) + R"(" y=")" + Num(top) + R"(" width=")" + Num(w) +
                   R"(" height=")" + Num(h) + R"(" rx="2" fill=")" + std::string(GanttColour(bar.Performer)) +
                   R"("/>)";
            // A substage's total is centred in white on its bar, and a stage's total sits 6 pixels
            // right of its strip.
            if (!bar.IsStage)
                svg += R"(<text x=")" + Num(x + w / 2) + R"(" y=")" + Num(y + 15) +
                       R"(" text-anchor="middle" fill="#ffffff">)" + Escaped(bar.Label) + "</text>";
            else
                svg += R"(<text x=")" + Num(x + w + 6) + R"(" y=")" + Num(y + 15) + R"(">)" +
                       Escaped(bar.Label) + "</text>";
        }
        svg += "\n";
    }
    int y = gridBottom + 8;
    // Legend entry p uses GanttColour(p), the same colour as the bars whose Performer is p.
    for (std::size_t p = 0; p < chart.Performers.size(); ++p, y += kGanttLegendHeight) {
        svg += R"(<rect x="4" y=")" + Num(y + 4) + R"(" width="14" height="14" fill=")" +
               std::string(GanttColour(static_cast<int>(p))) + R"("/>)";
        svg += R"(<text x="24" y=")" + Num(y + 15) + R"(">)" + Escaped(chart.Performers[p]) + "</text>\n";
    }
    svg += "</svg>\n";
    return svg;
}

} // namespace zova
