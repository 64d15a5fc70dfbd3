#pragma once
// The Gantt chart of the work schedule: one bar per stage and substage from its begin to its end
// quarter, coloured by the organisation that performs it, labelled with its person-days. The layout is
// computed here, so the widget that paints it and the SVG export draw the same picture.

#include "model/context.h"
#include "model/project.h"

#include <string>
#include <string_view>
#include <vector>

namespace zova {

struct rGanttBar {
    std::string Number; // "2", "2.1"
    std::string Name;   // data language
    bool IsStage = false;
    int Begin = 0; // quarters; no bar when Begin > End (a stage without substages)
    int End = -1;
    int Performer = -1; // index into rGanttChart::Performers; -1 for a stage or nobody
    std::string Label;  // person-days, grouped ("1,250")
};

struct rGanttChart {
    int Quarters = 0; // columns Q1..Quarters: ProjectQuarters
    std::vector<rGanttBar> Bars;
    std::vector<std::string> Performers; // short names in order of first appearance
};

// Geometry shared by the painted chart and the SVG, in pixels.
inline constexpr int kGanttRowHeight = 20;
inline constexpr int kGanttHeaderHeight = 24;
inline constexpr int kGanttLabelWidth = 210;
inline constexpr int kGanttQuarterWidth = 36;
inline constexpr int kGanttLegendHeight = 18;
// Room right of the last quarter for the days of a stage that runs to the end.
inline constexpr int kGanttRightMargin = 56;

// The stage list as it stands (in display order after a refill).
rGanttChart WorkScheduleGantt(const tZOVAProject& project, const tContext& ctx);

// "#rrggbb" of a performer; the colour of a stage bar for -1.
std::string_view GanttColour(int performer);

// Width and height of the whole picture, legend included.
int GanttWidth(const rGanttChart& chart);
int GanttHeight(const rGanttChart& chart);

// The chart as a standalone SVG document (UTF-8).
std::string GanttSvg(const rGanttChart& chart);

} // namespace zova
