#pragma once
// The small chart beside the budget summary: one stacked bar per project year, a segment per cost
// group, drawn from the chart data the page logic computed. Painting reads only that copy.

#include "pages/budget_chart.h"

#include <QWidget>

namespace zova {

class tBudgetChartView final : public QWidget {
    Q_OBJECT
public:
    explicit tBudgetChartView(QWidget* parent = nullptr);

    // Shows this data from now on (the page passes it again after every change of the amounts).
    void SetChart(rBudgetYearChart chart);
    const rBudgetYearChart& Chart() const { return FChart; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    rBudgetYearChart FChart;
};

} // namespace zova
