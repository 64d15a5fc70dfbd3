#pragma once
// The Gantt chart of the work schedule, painted from the layout the page logic computes
// (pages/work_schedule_gantt.h); it reads nothing of the proposal itself.

#include "pages/work_schedule_gantt.h"

#include <QByteArray>
#include <QWidget>

class QPainter;

namespace zova {

class tGanttChart final : public QWidget {
    Q_OBJECT
public:
    explicit tGanttChart(QWidget* parent = nullptr);

    void SetChart(rGanttChart chart);
    const rGanttChart& Chart() const { return FChart; }

    // The picture as PNG bytes, as an SVG document, and as a PDF page ready to print (A4, landscape,
    // scaled to fit).
    QByteArray Png() const;
    QByteArray Svg() const;
    QByteArray Pdf() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Paint(QPainter& painter) const;

    rGanttChart FChart;
};

} // namespace zova
