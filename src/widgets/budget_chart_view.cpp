/*
 * Paints a stacked bar chart of budget amounts per year from a copy of chart data that SetChart
 * stores and then repaints. paintEvent works top-down on each repaint: the legend on the right,
 * the title, then a value axis scaled by AxisStep, then one bar per year. Series colours come from
 * SeriesColor by series index, so a legend swatch and its bar segments share a colour. Nothing
 * else keeps state between paints.
 */
#include "widgets/budget_chart_view.h"

#include "pages/number_display.h"
#include "widgets/text.h"

#include <QPainter>
#include <cmath>

#include <algorithm>
#include <array>

namespace zova {

namespace {

// Grants, equipment, materials, other direct costs, travel, overhead: distinct at a glance and in print.
constexpr std::array<QRgb, 6> kSeriesColors{0x4e79a7, 0xf28e2b, 0x59a14f, 0xb07aa1, 0xedc948, 0x9c755f};

// Series beyond the sixth reuse colours from the start, e.g. series 7 gets the colour of series 1.
QColor SeriesColor(std::size_t series) {
    return QColor::fromRgb(kSeriesColors[series % kSeriesColors.size()]);
}

// A round step for the value axis: 1, 2 or 5 times a power of ten, about four steps to the top.
double AxisStep(double top) {
    // Empty or all-zero data still gets a unit step, so the axis loops below always end.
    if (top <= 0)
        return 1;
    const double raw = top / 4;
    // The first loop raises power to the largest power of ten not above raw. The second loop
    // lowers it only while it exceeds raw, and never below 1, so the step is at least 1. Example:
    // top 1800 gives raw 450 and power 100, and the first multiple of 100 reaching 450 gives a
    // step of 500.
    double power = 1;
    while (power * 10 <= raw)
        power *= 10;
    while (power > raw && power > 1)
        power /= 10;
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw)
            return m * power;
    // Not reached for raw above zero, since 10 * power always exceeds raw after the loops above.
    return 10 * power;
}

} // namespace

tBudgetChartView::tBudgetChartView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void tBudgetChartView::SetChart(rBudgetYearChart chart) {
    FChart = std::move(chart);
    update();
}

QSize tBudgetChartView::sizeHint() const {
    return {520, 190};
}

QSize tBudgetChartView::minimumSizeHint() const {
    return {240, 140};
}

void tBudgetChartView::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm = fontMetrics();
    const int line = fm.height();
    const QRect area = rect().adjusted(6, 4, -6, -4);
    p.fillRect(rect(), palette().base());

    // Legend on the right, one line per series from the top of the stack down.
    int legendWidth = 0;
    // The legend width is the widest caption plus a swatch of one line height and 12 pixels of
    // spacing.
    for (const rChartSeries& s : FChart.Series)
        legendWidth = std::max(legendWidth, fm.horizontalAdvance(FromUtf8(s.Caption)));
    legendWidth += line + 12;
    const int series = static_cast<int>(FChart.Series.size());
    for (int i = 0; i < series; ++i) {
        const std::size_t s = static_cast<std::size_t>(series - 1 - i);
        const int y = area.top() + line + i * (line + 2);
        const QRect swatch(area.right() - legendWidth + 4, y + 2, line - 4, line - 4);
        p.fillRect(swatch, SeriesColor(s));
        p.setPen(palette().text().color());
        p.drawText(QPoint(swatch.right() + 6, y + fm.ascent()), FromUtf8(FChart.Series[s].Caption));
    }

    p.setPen(palette().text().color());
    p.drawText(QRect(area.left(), area.top(), area.width() - legendWidth, line), Qt::AlignLeft,
               QStringLiteral("Budget by year"));

    const int years = static_cast<int>(FChart.Years.size());
    double top = 0;
    for (double total : FChart.Totals)
        top = std::max(top, total);
    const double step = AxisStep(top);
    // The axis top is a whole number of steps at or above the largest total. With top 1800 and
    // step 500 it is 2000, and with no data it is one step.
    const double axisTop = std::max(step, step * std::ceil(top / step));
    int axisWidth = 0;
    // A half-step tolerance keeps floating-point sums from dropping the top tick; this loop must
    // use the same ticks as the drawing loop so the widest label fits.
    for (double v = 0; v <= axisTop + step / 2; v += step)
        axisWidth = std::max(axisWidth, fm.horizontalAdvance(FromUtf8(FormatGrouped(v, 0))));
    const QRect plot(area.left() + axisWidth + 6, area.top() + 2 * line,
                     area.width() - legendWidth - axisWidth - 12, area.height() - 3 * line - 4);
    // In a widget too small for a plot, only the legend and title are drawn.
    if (plot.width() < 20 || plot.height() < 20)
        return;

    // Value axis with its grid lines.
    const auto yOf = [&](double v) {
        // Maps 0 to the plot's bottom edge and axisTop to its top edge.
        return plot.bottom() - v / axisTop * plot.height();
    };
    for (double v = 0; v <= axisTop + step / 2; v += step) {
        const double y = yOf(v);
        p.setPen(QPen(palette().mid().color(), 0, v == 0 ? Qt::SolidLine : Qt::DotLine));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(palette().text().color());
        p.drawText(QRectF(area.left(), y - line / 2.0, axisWidth, line), Qt::AlignRight | Qt::AlignVCenter,
                   FromUtf8(FormatGrouped(v, 0)));
    }
    // With no years the empty axis and grid still show.
    if (years == 0)
        return;

    // One stacked bar per year; negative amounts (never typed, but possible in a file) are not stacked.
    const double slot = static_cast<double>(plot.width()) / years;
    // Each year gets an equal slot and a bar 60% of the slot, capped at 70 pixels and centred.
    // Example: a 400-pixel plot over 4 years gives 100-pixel slots, 60-pixel bars and a 20-pixel
    // inset.
    const double barWidth = std::min(slot * 0.6, 70.0);
    for (int y = 0; y < years; ++y) {
        const double x = plot.left() + slot * y + (slot - barWidth) / 2;
        double base = 0;
        for (std::size_t s = 0; s < FChart.Series.size(); ++s) {
            const auto& values = FChart.Series[s].Values;
            // A series with fewer values than years counts as 0 in the missing years.
            const double v =
                static_cast<std::size_t>(y) < values.size() ? values[static_cast<std::size_t>(y)] : 0;
            if (v <= 0)
                continue;
            // Each segment starts where the previous positive one ended, so segments stack upward
            // in series order.
            const QRectF segment(QPointF(x, yOf(base + v)), QPointF(x + barWidth, yOf(base)));
            p.fillRect(segment, SeriesColor(s));
            base += v;
        }
        p.setPen(palette().text().color());
        const double total = static_cast<std::size_t>(y) < FChart.Totals.size()
                                 ? FChart.Totals[static_cast<std::size_t>(y)]
                                 : 0;
        // The label shows the given total rather than the sum of the drawn segments. It sits just
        // above the stack, in a box one slot wider than the bar and centred on it.
        p.drawText(QRectF(x - slot / 2, yOf(std::max(base, 0.0)) - line - 1, barWidth + slot, line),
                   Qt::AlignHCenter | Qt::AlignBottom, FromUtf8(FormatGrouped(total, 0)));
        p.drawText(QRectF(plot.left() + slot * y, plot.bottom() + 2, slot, line),
                   Qt::AlignHCenter | Qt::AlignTop, FromUtf8(FChart.Years[static_cast<std::size_t>(y)]));
    }
}

} // namespace zova
