// The Work Schedule page driven by its controls' names, over the example full form.

#include "app_test_support.h"
#include "model/context.h"
#include "pages/work_schedule_page.h"
#include "pages/work_schedule_table.h"
#include "widgets/gantt_chart.h"
#include "widgets/grid_table_model.h"

#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>

using namespace zova;
using namespace zova::test;

namespace {

using W = tWorkScheduleTable;

// The first substage row of the grid, -1 when none.
int FirstSubstageRow(const tZOVAProject& p) {
    // Stages are kept in grid order, so the index of the first substage is its row.
    for (std::size_t i = 0; i < p.FStages.size(); ++i)
        if (p.FStages[i].IsSubstage())
            return static_cast<int>(i);
    return -1;
}

// A page over the example full form, entered as the window enters it.
struct rFixture {
    tTestPageHost Host;
    tWorkSchedulePage Page;
    explicit rFixture(tZOVAProject p) : Host(std::move(p)), Page(Host, nullptr) {
        Host.FContext = ContextFor(Host.Project());
        Page.resize(1200, 800);
        Page.show();
        Page.Enter();
        Host.Changes = 0; // the first refill may bring stored figures in line
    }
    QTableView* Grid() { return Control<QTableView>(Page, "GridWorkBandedTableView1"); }
    // Sets the current cell on the name column first, so the click lands on that cell's centre.
    void Click(int row) {
        QTableView* grid = Grid();
        grid->setCurrentIndex(grid->model()->index(row, W::ColName));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->currentIndex()).center());
    }
};

} // namespace

class tWorkSchedulePageTest : public QObject {
    Q_OBJECT
private slots:
    void TheExampleFillsTheGridAndTheChart() {
        rFixture f(LoadExample("ff"));
        const tZOVAProject& p = f.Host.Project();
        QVERIFY(!p.FStages.empty());
        QAbstractItemModel* model = f.Grid()->model();
        // One grid row per stage or substage, numbered from 1.
        QCOMPARE(model->rowCount(), int(p.FStages.size()));
        QCOMPARE(model->index(0, W::ColNumber).data().toString(), QStringLiteral("1"));
        // Quarters beyond the project are hidden, the others shown.
        const int quarters = f.Host.Context().ProjectQuarters;
        // Quarter q is column ColQ1 + q - 1: with 8 quarters, ColQ1 + 7 is shown and ColQ1 + 8 is
        // hidden.
        QVERIFY(!f.Grid()->isColumnHidden(W::ColQ1 + quarters - 1));
        QVERIFY(f.Grid()->isColumnHidden(W::ColQ1 + quarters));
        // The detail panel waits for a click.
        QVERIFY(!Control<QWidget>(f.Page, "edWorkName")->isEnabled());
        const auto* chart = Control<tGanttChart>(f.Page, "chartWorkSchedule");
        // The chart has one bar per grid row and spans the project's quarters.
        QCOMPARE(chart->Chart().Bars.size(), p.FStages.size());
        QCOMPARE(chart->Chart().Quarters, quarters);
    }

    void AQuarterCellStoresOnceAndTheStageAndChartFollow() {
        rFixture f(LoadExample("ff"));
        tZOVAProject& p = f.Host.Project();
        const int row = FirstSubstageRow(p);
        // Greater than 0, because a substage always has its stage on an earlier row.
        QVERIFY(row > 0);
        tStage& sub = p.FStages[static_cast<std::size_t>(row)];
        const int quarter = sub.FBeginQuarter;
        const int stageRow = row - 1; // the first substage follows its stage
        // FDays is indexed by the quarter number itself, while the grid column for that quarter is
        // ColQ1 + quarter - 1.
        const int before =
            p.FStages[static_cast<std::size_t>(stageRow)].FDays[static_cast<std::size_t>(quarter)];
        const int old = sub.FDays[static_cast<std::size_t>(quarter)];
        QAbstractItemModel* model = f.Grid()->model();
        QVERIFY(
            model->setData(model->index(row, W::ColQ1 + quarter - 1), QStringLiteral("1234"), Qt::EditRole));
        QCOMPARE(f.Host.Changes, 1);
        QCOMPARE(sub.FDays[static_cast<std::size_t>(quarter)], 1234);
        // The stage holds the sum of its substages: with 300 before and 100 old, it becomes 300 -
        // 100 + 1234 = 1434.
        QCOMPARE(p.FStages[static_cast<std::size_t>(stageRow)].FDays[static_cast<std::size_t>(quarter)],
                 before - old + 1234);
        // The display adds a thousands separator.
        QCOMPARE(model->index(row, W::ColQ1 + quarter - 1).data().toString(), QStringLiteral("1,234"));
        // The editor gets the number without its separator.
        QCOMPARE(model->index(row, W::ColQ1 + quarter - 1).data(Qt::EditRole).toString(),
                 QStringLiteral("1234"));
        const auto* chart = Control<tGanttChart>(f.Page, "chartWorkSchedule");
        // The bar's label is the row's total as the grid shows it.
        QCOMPARE(chart->Chart().Bars[static_cast<std::size_t>(row)].Label,
                 model->index(row, W::ColTotal).data().toString().toStdString());

        // Refusals: a message, nothing stored, no change reported.
        const StageDays kept = sub.FDays;
        // Days must be whole and not negative: "2.5" and "-3" are refused along with overflow, NaN
        // and a comma.
        for (const char* text : {"1e400", "NaN", "12,5", "2.5", "-3"}) {
            const int errors = int(f.Host.FDialogs.Errors.size());
            QVERIFY2(!model->setData(model->index(row, W::ColQ1 + quarter - 1), QString::fromLatin1(text),
                                     Qt::EditRole),
                     text);
            QCOMPARE(f.Host.FDialogs.Errors.size(), errors + 1);
            QVERIFY(sub.FDays == kept);
        }
        // Five refusals leave the single change counted for 1234.
        QCOMPARE(f.Host.Changes, 1);
    }

    void TheDayGridAndTheSpinEditsFollowTheFocusedSubstage() {
        rFixture f(LoadExample("ff"));
        tZOVAProject& p = f.Host.Project();
        const int row = FirstSubstageRow(p);
        // The row before the first substage is its stage: the detail panel is enabled, but the
        // substage-only controls stay hidden.
        f.Click(row - 1); // the stage: no day grid, no spin edits
        QVERIFY(Control<QWidget>(f.Page, "edWorkName")->isEnabled());
        QVERIFY(!Control<QWidget>(f.Page, "seBegin")->isVisible());
        QVERIFY(!Control<QWidget>(f.Page, "cxWorkDays")->isVisible());
        f.Click(row);
        auto* days = Control<QTableView>(f.Page, "cxWorkDays");
        QVERIFY(days->isVisible());
        // The day grid has one row, with quarter q in column q - 1.
        QCOMPARE(days->model()->rowCount(), 1);

        tStage& sub = p.FStages[static_cast<std::size_t>(row)];
        const int q = sub.FBeginQuarter;
        QVERIFY(days->model()->setData(days->model()->index(0, q - 1), QStringLiteral("77"), Qt::EditRole));
        QCOMPARE(f.Host.Changes, 1);
        QCOMPARE(sub.FDays[static_cast<std::size_t>(q)], 77);
        // An edit in the day grid shows at once in the main grid.
        QCOMPARE(f.Grid()->model()->index(row, W::ColQ1 + q - 1).data().toString(), QStringLiteral("77"));

        // A begin above the end pulls the end up; the days before the begin become 0.
        auto* begin = Control<QSpinBox>(f.Page, "seBegin");
        auto* end = Control<QSpinBox>(f.Page, "seEnd");
        QCOMPARE(begin->maximum(), f.Host.Context().ProjectQuarters);
        const int last = f.Host.Context().ProjectQuarters;
        // Moving the begin to the last quarter pulls the end up to it and zeroes every day before
        // it, so quarter q keeps 77 only when it is the last.
        begin->setValue(last);
        QCOMPARE(int(sub.FBeginQuarter), last);
        QCOMPARE(int(sub.FEndQuarter), last);
        QCOMPARE(end->value(), last);
        QCOMPARE(sub.FDays[static_cast<std::size_t>(q)], q == last ? 77 : 0);
        QCOMPARE(f.Grid()->model()->index(row, W::ColBegin).data().toString(), QString::number(last));
        QCOMPARE(f.Host.Changes, 2);

        // Filling stores nothing.
        f.Host.Context().EditingEnabled = false;
        begin->setValue(1);
        QTest::mouseClick(Control<QPushButton>(f.Page, "sbAdd"), Qt::LeftButton);
        QCOMPARE(int(sub.FBeginQuarter), last);
        QCOMPARE(f.Host.Changes, 2);
    }

    void ListCommandsAskAndReportOnce() {
        rFixture f(LoadExample("ff"));
        tZOVAProject& p = f.Host.Project();
        const std::size_t count = p.FStages.size();
        // Add appends a stage at the end and focuses it, so sbSubAdd below attaches to it.
        QTest::mouseClick(Control<QPushButton>(f.Page, "sbAdd"), Qt::LeftButton);
        QCOMPARE(f.Host.Changes, 1);
        QCOMPARE(p.FStages.size(), count + 1);
        QCOMPARE(f.Grid()->currentIndex().row(), int(count)); // the new stage is focused
        QTest::mouseClick(Control<QPushButton>(f.Page, "sbSubAdd"), Qt::LeftButton);
        QCOMPARE(f.Host.Changes, 2);
        // The new substage's parent is the new stage, and it is numbered after it with ".1".
        QCOMPARE(p.FStages.back().FParentID, p.FStages[count].FID);
        QCOMPARE(f.Grid()->model()->index(int(count) + 1, W::ColNumber).data().toString(),
                 QString::fromStdString(p.FStages[count].FNumber + ".1"));

        // Remove: No keeps, Yes removes the substage alone.
        f.Host.FDialogs.Answers = {tDialogs::Answer::No, tDialogs::Answer::Yes};
        auto* remove = Control<QPushButton>(f.Page, "sbStDelete");
        // The first answer, No, keeps both rows; the second, Yes, removes only the focused
        // substage.
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(p.FStages.size(), count + 2);
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(p.FStages.size(), count + 1);
        QCOMPARE(f.Host.Changes, 3);

        // Clear asks its own question.
        f.Host.FDialogs.Answers = {tDialogs::Answer::Yes};
        // Clear asks its own question and then empties the list, after which the substage and
        // clear commands are disabled.
        QTest::mouseClick(Control<QPushButton>(f.Page, "sbStClear"), Qt::LeftButton);
        QCOMPARE(f.Host.FDialogs.Questions.back(),
                 QStringLiteral("You are going to delete all the stages and substages. Are you sure?"));
        QVERIFY(p.FStages.empty());
        QCOMPARE(f.Host.Changes, 4);
        QVERIFY(!Control<QPushButton>(f.Page, "sbSubAdd")->isEnabled());
        QVERIFY(!Control<QPushButton>(f.Page, "sbStClear")->isEnabled());
    }

    void AnotherProposalReplacingThisOneWhileShownReadsNothingOfTheOld() {
        rFixture f(LoadExample("ff"));
        f.Click(FirstSubstageRow(f.Host.Project()));
        // The window replaces the proposal and switches pages before it tells this page; once
        // told, the page holds nothing of the old one.
        auto old = f.Host.ReplaceProposal(tZOVAProject());
        f.Page.hide();
        f.Page.Fill();
        old.reset();
        f.Page.show();
        f.Page.Enter();
        // The grid ends with as many rows as the new project has stages.
        QCOMPARE(f.Grid()->model()->rowCount(), int(f.Host.Project().FStages.size()));
    }

    void TheChartExportsAsPngSvgAndPdf() {
        rFixture f(LoadExample("ff"));
        QTemporaryDir dir;
        auto* exportButton = Control<QPushButton>(f.Page, "sbChartExport");
        // The file name's extension chooses the format; each file is checked by how its content
        // starts, and the SVG also by its quarter labels.
        for (const char* name : {"plan.png", "plan.svg", "plan.pdf"}) {
            f.Host.FDialogs.SaveAnswer = dir.filePath(QString::fromLatin1(name));
            QTest::mouseClick(exportButton, Qt::LeftButton);
            QFile file(f.Host.FDialogs.SaveAnswer);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            if (QByteArray(name).endsWith("png"))
                QVERIFY(bytes.startsWith("\x89PNG"));
            else if (QByteArray(name).endsWith("pdf"))
                QVERIFY(bytes.startsWith("%PDF"));
            else
                QVERIFY(bytes.contains("<svg") && bytes.contains(">Q1</text>"));
        }
        // Exporting never counts as a change, and no error is raised for writable paths.
        QCOMPARE(f.Host.Changes, 0);
        QVERIFY(f.Host.FDialogs.Errors.isEmpty());
        // A folder that does not exist: the reason is shown.
        f.Host.FDialogs.SaveAnswer = dir.filePath(QStringLiteral("missing/plan.svg"));
        QTest::mouseClick(exportButton, Qt::LeftButton);
        QCOMPARE(f.Host.FDialogs.Errors.size(), 1);
    }
};

int main(int argc, char** argv) {
    return RunIsolated<tWorkSchedulePageTest>(argc, argv);
}
#include "work_schedule_page_test.moc"
