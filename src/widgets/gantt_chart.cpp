/*
 * Draws a work-schedule Gantt chart from a stored rGanttChart layout. Sizes come from GanttWidth
 * and GanttHeight and the fixed kGantt constants. A single Paint routine serves the widget, the
 * PNG image and the PDF page, so all three look alike. The SVG export instead comes from GanttSvg
 * on the same data. SetChart must run before any export, since everything reads only FChart.
 */
#include "widgets/gantt_chart.h"

#include "widgets/text.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace zova {

namespace {

QColor Colour(int performer) {
    // Performer colours are named colour strings from GanttColour that QColor parses, so the bars
    // and the legend share one mapping by performer index.
    return QColor(FromUtf8(GanttColour(performer)));
}

} // namespace

tGanttChart::tGanttChart(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void tGanttChart::SetChart(rGanttChart chart) {
    FChart = std::move(chart);
    // The minimum size matches the full chart, so an enclosing scroll area scrolls rather than
    // squeezing the rows.
    setMinimumSize(GanttWidth(FChart), GanttHeight(FChart));
    updateGeometry();
    update();
}

QSize tGanttChart::sizeHint() const {
    return {GanttWidth(FChart), GanttHeight(FChart)};
}

void tGanttChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter);
}

void tGanttChart::Paint(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    // A fixed pixel size keeps text matching the fixed row and column sizes on screen, in the
    // image and in the PDF.
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    const int bars = static_cast<int>(FChart.Bars.size());
    const int gridBottom = kGanttHeaderHeight + bars * kGanttRowHeight;
    painter.setPen(QColor(0xd0, 0xd0, 0xd0));
    // Each quarter gets a light vertical line at its left edge, down to the last row, and a "Qn"
    // caption in the header band.
    for (int q = 1; q <= FChart.Quarters; ++q) {
        const int x = kGanttLabelWidth + (q - 1) * kGanttQuarterWidth;
        painter.setPen(QColor(0xd0, 0xd0, 0xd0));
        painter.drawLine(x, 0, x, gridBottom);
        painter.setPen(Qt::black);
        painter.drawText(QRect(x, 0, kGanttQuarterWidth, kGanttHeaderHeight), Qt::AlignCenter,
                         QStringLiteral("Q%1").arg(q));
    }
    for (int i = 0; i < bars; ++i) {
        const rGanttBar& bar = FChart.Bars[static_cast<std::size_t>(i)];
        const int y = kGanttHeaderHeight + i * kGanttRowHeight;
        QFont rowFont = font;
        // Stage rows are bold and less indented than their tasks.
        rowFont.setBold(bar.IsStage);
        painter.setFont(rowFont);
        painter.setPen(Qt::black);
        const int indent = bar.IsStage ? 4 : 16;
        const QRect labelRect(indent, y, kGanttLabelWidth - indent - 4, kGanttRowHeight);
        const QString label = FromUtf8(bar.Number) + QStringLiteral("  ") + FromUtf8(bar.Name).simplified();
        painter.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(label, Qt::ElideRight, labelRect.width()));
        // A row with no valid quarter range keeps its label but gets no bar.
        if (bar.Begin < 1 || bar.Begin > bar.End)
            continue;
        // A bar covers quarters Begin to End inclusive, with 2 pixels clear on each side. Example:
        // Begin 2 and End 3 start 2 pixels into quarter 2 and span two quarter widths less 4.
        const int x = kGanttLabelWidth + (bar.Begin - 1) * kGanttQuarterWidth + 2;
        const int w = (bar.End - bar.Begin + 1) * kGanttQuarterWidth - 4;
        const QRect box(x, y + (bar.IsStage ? 7 : 4), w, bar.IsStage ? 8 : kGanttRowHeight - 8);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Colour(bar.Performer));
        painter.drawRoundedRect(box, 2, 2);
        // A thin stage bar carries its label to its right; a task bar is tall enough to hold its
        // label in white.
        if (bar.IsStage) {
            painter.setPen(Qt::black);
            painter.drawText(QRect(x + w + 6, y, 200, kGanttRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                             FromUtf8(bar.Label));
        } else {
            painter.setPen(Qt::white);
            painter.drawText(QRect(x, y, w, kGanttRowHeight), Qt::AlignCenter, FromUtf8(bar.Label));
        }
    }
    // Restores the regular font, since the last row may have left it bold.
    painter.setFont(font);
    int y = gridBottom + 8;
    // The legend lists performers below the grid in index order, with the same colours that Colour
    // gives the bars.
    for (std::size_t p = 0; p < FChart.Performers.size(); ++p, y += kGanttLegendHeight) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Colour(static_cast<int>(p)));
        painter.drawRect(4, y + 4, 14, 14);
        painter.setPen(Qt::black);
        painter.drawText(QRect(24, y, GanttWidth(FChart) - 28, kGanttLegendHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, FromUtf8(FChart.Performers[p]));
    }
}

QByteArray tGanttChart::Png() const {
    QImage image(GanttWidth(FChart), GanttHeight(FChart), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        Paint(painter);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray tGanttChart::Pdf() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                      QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
        // At 96 dots per inch one painter unit is about one screen pixel.
        pdf.setResolution(96);
        pdf.setTitle(QStringLiteral("Work schedule"));
        QPainter painter(&pdf);
        const QRect page = painter.viewport();
        // The chart only shrinks to fit the page and is never enlarged.
        const double scale = std::min(
            {1.0, double(page.width()) / GanttWidth(FChart), double(page.height()) / GanttHeight(FChart)});
        painter.scale(scale, scale);
        Paint(painter);
    }
    return bytes;
}

QByteArray tGanttChart::Svg() const {
    return QByteArray::fromStdString(GanttSvg(FChart));
}

} // namespace zova
