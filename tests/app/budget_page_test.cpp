// The Budget page driven by its controls' names, filled from the bundled examples.

#include "app_test_support.h"
#include "cli/cli.h"
#include "model/file_format.h"
#include "model/numbers.h"
#include "pages/budget_item_edits.h"
#include "pages/budget_page.h"
#include "pages/budget_texts.h"
#include "pages/number_display.h"
#include "widgets/budget_chart_view.h"
#include "widgets/text.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

#include <sstream>

using namespace zova;
using namespace zova::test;

namespace {

namespace L = BudgetTreeLevel;
namespace Col = BudgetItemColumn;
namespace SumCol = BudgetSummaryColumn;

// A host over an example, with the context its duration gives.
std::unique_ptr<tTestPageHost> HostOf(tZOVAProject p) {
    auto host = std::make_unique<tTestPageHost>(std::move(p));
    // The context is computed from the host's own proposal, after the move into the host.
    host->FContext = ContextFor(host->Project());
    return host;
}

// Clicks a row of the logic's tree as the user would: the tree widget's current item moves there.
void ClickRow(tBudgetPage& page, int row) {
    // Making the logic row's tree item current triggers the same page reaction as a user's click.
    Control<QTreeWidget>(page, "cxBudgetGrid")->setCurrentItem(page.TreeItem(row));
}

// The first row of the tree at a level, optionally below row `after`.
int FirstRowAt(const tBudgetPage& page, int level, int after = -1) {
    // The search starts just after `after`, so the default of −1 starts at row 0. Passing the last
    // row found walks every row of a level, as the loops below do.
    const auto& rows = page.Tree().Rows;
    for (std::size_t i = static_cast<std::size_t>(after + 1); i < rows.size(); ++i)
        if (rows[i].Level == level)
            return static_cast<int>(i);
    return -1;
}

// The row of the grid whose first (caption) column reads `caption`.
int SummaryRowOf(QAbstractItemModel* model, const QString& caption) {
    // Returns −1 when no row has the caption, which the callers check with QVERIFY.
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, SumCol::Caption).data().toString() == caption)
            return r;
    return -1;
}

// Grouping commas are removed before parsing, so "12,500" reads as 12500.
double Figure(QAbstractItemModel* model, int row, int column) {
    return *ParseNumber(model->index(row, column).data().toString().remove(QLatin1Char(',')).toStdString());
}

// `zovaps-cli summary FILE`: the last cell (the total) of the row with this caption.
std::string CliTotal(const std::filesystem::path& file, const std::string& caption) {
    // The CLI runs in-process with the default file key, and its output is read line by line. On
    // failure, or when no row matches, a text is returned that does not parse as a number, and the
    // caller shows it in its failure message.
    std::ostringstream out, err;
    if (cli::Run({"--key", std::string(kDefaultFileKey), "summary", file.string()}, out, err) != 0)
        return "failed: " + err.str();
    std::istringstream lines(out.str());
    // rfind(caption + tab, 0) == 0 is a prefix test. The total is the text after the last tab.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(caption + "\t", 0) == 0)
            return line.substr(line.rfind('\t') + 1);
    return "no row " + caption;
}

} // namespace

class tBudgetPageTest : public QObject {
    Q_OBJECT
private slots:
    // The checks walk the tree from the root's summary, to a type row with read-only items and the
    // add button enabled, to an item row with editable items and the detail panel. They end back
    // at the root, with nothing stored at any step.
    void FilledFromAnExampleTheTreeLeadsFromSummaryToItems() {
        auto host = HostOf(LoadExample("ff"));
        tBudgetPage page(*host, nullptr);
        page.Enter();
        auto* tree = Control<QTreeWidget>(page, "cxBudgetGrid");
        auto* grid = Control<QTableView>(page, "cxGridBudgetView");
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Total Budget"));
        QCOMPARE(tree->topLevelItem(0)->childCount(), int(host->Project().FOrganizations.size()));
        QCOMPARE(Control<QLabel>(page, "lbBudgetHeading")->text(), QStringLiteral("Total Budget"));
        // The proposal's summary: rows 0-4 and 6-13, no Subcontracts.
        QCOMPARE(grid->model()->rowCount(), 13);
        QCOMPARE(SummaryRowOf(grid->model(), QStringLiteral("Subcontracts")), -1);
        QVERIFY(!Control<QWidget>(page, "Panel27")->isVisibleTo(&page));
        QVERIFY(!Control<QWidget>(page, "Panel25")->isVisibleTo(&page));

        // A type row: its organisation's items of that type, read-only, the buttons shown.
        const int itemRow = FirstRowAt(page, L::Item);
        QVERIFY(itemRow > 0);
        const rBudgetTreeRow item = page.Tree().Rows[static_cast<std::size_t>(itemRow)];
        const int typeRow = item.Parent;
        const int orgID = page.Tree().OrganizationOf(typeRow);
        ClickRow(page, typeRow);
        // Each budget adds 1 when both its organisation and its type match the type row, which
        // gives the number of grid rows expected.
        int expected = 0;
        for (const tBudget& b : host->Project().FBudgets)
            expected += b.FOrganizationID == orgID && b.FBudgetType == item.Type;
        QCOMPARE(grid->model()->rowCount(), expected);
        QVERIFY(!(grid->model()->flags(grid->model()->index(0, Col::Q1)) & Qt::ItemIsEditable));
        QVERIFY(Control<QWidget>(page, "Panel27")->isVisibleTo(&page));
        QVERIFY(Control<QPushButton>(page, "cxButton4")->isEnabled());
        QVERIFY(!Control<QWidget>(page, "Panel25")->isVisibleTo(&page));
        QVERIFY(!grid->isColumnHidden(Col::Description));

        // An item row: the same items, editable, and the item in the detail panel.
        ClickRow(page, itemRow);
        QVERIFY(Control<QWidget>(page, "Panel25")->isVisibleTo(&page));
        const tBudget* b = FindBudgetItem(host->Project(), item.Tag);
        QVERIFY(b);
        QCOMPARE(Control<QPlainTextEdit>(page, "mDescript")->toPlainText(), FromUtf8(DescriptionField(*b)));
        QCOMPARE(Control<QWidget>(page, "Panel40")->isVisibleTo(&page), item.Type == BudgetTypes::btTravel);
        QCOMPARE(grid->model()->index(grid->currentIndex().row(), Col::Id).data().toString(),
                 QString::number(item.Tag));
        auto* costs = Control<QTableView>(page, "cxGridBandedTableView1");
        // The quarter amounts start at index 1, so the first cell of the costs grid shows
        // FQuarterAmounts[1].
        QCOMPARE(costs->model()->index(0, 0).data().toString(), FromUtf8(AmountText(b->FQuarterAmounts[1])));

        // Back at the root the summary reads as before: captions first, no detail panel.
        ClickRow(page, 0);
        QCOMPARE(grid->model()->rowCount(), 13);
        // The caption column must be back at visual position 0 after the item columns have been
        // shown.
        QCOMPARE(grid->horizontalHeader()->logicalIndex(0), int(SumCol::Caption));
        QVERIFY(!Control<QWidget>(page, "Panel25")->isVisibleTo(&page));
        QCOMPARE(host->Changes, 0);
    }

    // One edit of Q1 by +1000 must show the same +1000 in the item, the chart's first-year series,
    // the costs grid and the organisation's summary, and tell the host once.
    void AnAmountEditChangesTheItemTheSummaryAndTheChartOnce() {
        auto host = HostOf(LoadExample("ff"));
        tBudgetPage page(*host, nullptr);
        page.Enter();
        auto* grid = Control<QTableView>(page, "cxGridBudgetView");
        auto* chart = Control<tBudgetChartView>(page, "chBudgetYears");
        const int itemRow = FirstRowAt(page, L::Item);
        const rBudgetTreeRow item = page.Tree().Rows[static_cast<std::size_t>(itemRow)];
        const int orgRow = page.Tree().Rows[static_cast<std::size_t>(item.Parent)].Parent;
        // Travel items are summed under the "Travel Total:" row; other types appear under their
        // type caption.
        const QString summaryCaption = item.Type == BudgetTypes::btTravel
                                           ? QStringLiteral("Travel Total:")
                                           : FromUtf8(BudgetTypeCaption(item.Type));

        ClickRow(page, orgRow);
        const int summaryRow = SummaryRowOf(grid->model(), summaryCaption);
        QVERIFY(summaryRow >= 0);
        const double typeQ1 = Figure(grid->model(), summaryRow, SumCol::Q1);

        // The chart shows the item's organisation; the item's type is one of its series.
        ClickRow(page, itemRow);
        QCOMPARE(chart->Chart().OrganizationID, page.Tree().OrganizationOf(itemRow));
        // Types other than travel, equipment and materials are looked for in the other direct
        // costs series.
        const int chartRow = item.Type == BudgetTypes::btTravel      ? SummaryRow::TravelTotal
                             : item.Type == BudgetTypes::btEquipment ? SummaryRow::Equipment
                             : item.Type == BudgetTypes::btMaterials ? SummaryRow::Materials
                                                                     : SummaryRow::OtherDirectCosts;
        // Returns −1 when no series matches, so the check that year1 >= 0 also shows that the
        // series exists.
        const auto seriesOf = [&] {
            for (const rChartSeries& s : chart->Chart().Series)
                if (s.SummaryRow == chartRow)
                    return s.Values.at(0);
            return -1.0;
        };
        const double year1 = seriesOf();
        QVERIFY(year1 >= 0);
        const tBudget* b = FindBudgetItem(host->Project(), item.Tag);
        const double before = b->FQuarterAmounts[1];
        const QModelIndex q1 = grid->model()->index(grid->currentIndex().row(), Col::Q1);
        // The new amount is written with no decimals; for example, 2500 becomes "3500".
        QVERIFY(grid->model()->setData(q1, QStringLiteral("%1").arg(before + 1000, 0, 'f', 0)));
        QCOMPARE(b->FQuarterAmounts[1], before + 1000);
        QCOMPARE(host->Changes, 1);
        QCOMPARE(seriesOf(), year1 + 1000);
        QCOMPARE(Control<QTableView>(page, "cxGridBandedTableView1")->model()->index(0, 0).data().toString(),
                 FromUtf8(AmountText(before + 1000)));

        // Refused texts: the message, nothing stored, nobody told.
        for (const char* typed : {"1e400", "NaN", "12,5", "1234567890123"}) {
            const QByteArray context = QByteArray("typed ") + typed;
            // Errors are cleared on each pass, so the comparison demands exactly one message per
            // typed text.
            host->FDialogs.Errors.clear();
            const QModelIndex cell = grid->model()->index(grid->currentIndex().row(), Col::Q1);
            QVERIFY2(!grid->model()->setData(cell, QString::fromLatin1(typed)), context.constData());
            QVERIFY2(host->FDialogs.Errors == QStringList(FromUtf8(kAmountNotWhole)), context.constData());
            QVERIFY2(b->FQuarterAmounts[1] == before + 1000, context.constData());
            QVERIFY2(host->Changes == 1, context.constData());
        }

        // The organisation's summary shows the new figure.
        ClickRow(page, orgRow);
        QCOMPARE(Figure(grid->model(), SummaryRowOf(grid->model(), summaryCaption), SumCol::Q1),
                 typeQ1 + 1000);
    }

    // A duration of 24 gives the eight quarters checked later. The equipment items are Lamp
    // (Non_Capital, 1000 in Q1) and Scope (1000 in Q2, otherwise left at the defaults that list as
    // Capital), and there is one travel item, Trip.
    void EquipmentRegroupsUnderTheFocusAndTravelFieldsAreStored() {
        tZOVAProject p;
        SetKind(p, ProposalStages::FF);
        p.FFFGeneral.FDuration = 24;
        const int org = p.FOrganizations[0].FID;
        tBudget& lamp = p.FBudgets.emplace_back(p.NextID());
        lamp.FOrganizationID = org;
        lamp.FDescription = "Lamp";
        lamp.FEquipmentType = EquipmentTypes::Non_Capital;
        lamp.FQuarterAmounts[1] = 1000;
        // IDs are kept because every later lookup of these items goes through FindBudgetItem after
        // the proposal has moved into the host.
        const int lampID = lamp.FID;
        tBudget& scope = p.FBudgets.emplace_back(p.NextID());
        scope.FOrganizationID = org;
        scope.FDescription = "Scope";
        scope.FQuarterAmounts[2] = 3000;
        const int scopeID = scope.FID;
        tBudget& trip = p.FBudgets.emplace_back(p.NextID());
        trip.FOrganizationID = org;
        trip.FBudgetType = BudgetTypes::btTravel;
        trip.FTravelOrganization = "Trip";
        const int tripID = trip.FID;
        auto host = HostOf(std::move(p));
        tBudgetPage page(*host, nullptr);
        page.Enter();
        auto* grid = Control<QTableView>(page, "cxGridBudgetView");
        auto* costs = Control<QTableView>(page, "cxGridBandedTableView1");
        // Both lambdas read the grid's current row, so they show where the focus goes after the
        // grid regroups.
        const auto currentItem = [grid] {
            return grid->model()->index(grid->currentIndex().row(), Col::Id).data().toInt();
        };
        const auto typeOfCurrent = [grid] {
            return grid->model()->index(grid->currentIndex().row(), Col::Type).data().toString();
        };

        // Scope (Capital) lists above Lamp (Non_Capital); 1000 + 1500 typed into Lamp's costs grid
        // makes it Capital, first in the list, and the grid's focus stays on it.
        ClickRow(page, page.Tree().RowOfItem(lampID));
        // Lamp is on row 1 because Scope, a Capital item, lists first.
        QCOMPARE(grid->currentIndex().row(), 1);
        QCOMPARE(typeOfCurrent(), QStringLiteral("2. Non_Capital"));
        // Column 1 of the costs grid is the second quarter. 1000 + 1500 = 2500 turns Lamp into
        // Capital, moves it to row 0 and must keep the focus on it.
        QVERIFY(costs->model()->setData(costs->model()->index(0, 1), QStringLiteral("1500")));
        const tBudget* item = FindBudgetItem(host->Project(), lampID);
        QCOMPARE(item->FEquipmentType, EquipmentTypes::Capital);
        QCOMPARE(currentItem(), lampID);
        QCOMPARE(grid->currentIndex().row(), 0);
        QCOMPARE(typeOfCurrent(), QStringLiteral("1. Capital"));
        QCOMPARE(grid->model()->index(0, Col::Total).data().toString(), QStringLiteral("2500"));
        QCOMPARE(host->Changes, 1);

        // Leased chosen in the type cell: Lamp moves below Scope, the focus with it.
        QVERIFY(grid->model()->setData(grid->currentIndex().siblingAtColumn(Col::Type),
                                       QStringLiteral("3. Leased")));
        QCOMPARE(item->FEquipmentType, EquipmentTypes::Leased);
        QCOMPARE(currentItem(), lampID);
        QCOMPARE(typeOfCurrent(), QStringLiteral("3. Leased"));
        QCOMPARE(grid->model()->index(0, Col::Id).data().toInt(), scopeID);
        QCOMPARE(host->Changes, 2);

        // Beyond the project's eight quarters nothing is editable.
        QVERIFY(!(costs->model()->flags(costs->model()->index(0, 8)) & Qt::ItemIsEditable));

        // The travel item: its panel instead of the budget type, each field stored as typed.
        ClickRow(page, page.Tree().RowOfItem(tripID));
        QVERIFY(Control<QWidget>(page, "Panel40")->isVisibleTo(&page));
        QVERIFY(!Control<QWidget>(page, "Panel46")->isVisibleTo(&page));
        QCOMPARE(Control<QLabel>(page, "cxLabel110")->text(), QStringLiteral("Organization"));
        QCOMPARE(Control<QLabel>(page, "cxLabel111")->text(), QStringLiteral("Purpose Of Travel"));
        QCOMPARE(grid->model()->headerData(Col::AnticipatedUse, Qt::Horizontal).toString(),
                 QStringLiteral("Purpose Of Travel"));
        auto* persons = Control<QLineEdit>(page, "edNumber");
        persons->clear();
        QTest::keyClicks(persons, QStringLiteral("3"));
        QTest::keyClicks(Control<QLineEdit>(page, "edCity"), QStringLiteral("Lviv"));
        const tBudget* travel = FindBudgetItem(host->Project(), tripID);
        QCOMPARE(travel->FPersons, 3);
        QCOMPARE(travel->FTravelCity, std::string("Lviv"));
        // The count is the two earlier edits, one for the persons field and four for the four
        // letters of Lviv, each keystroke storing on its own.
        QCOMPARE(host->Changes, 2 + 1 + 4);
    }

    // The page's totals must read the same as the CLI summary of the same file for both examples.
    // They are compared as AmountText of the CLI figure, so the formatting matches too.
    void TheProposalsTotalsEqualTheCommandLineSummary() {
        for (const char* kind : {"ff", "pa"}) {
            auto host = HostOf(LoadExample(kind));
            tBudgetPage page(*host, nullptr);
            page.Enter();
            QAbstractItemModel* model = Control<QTableView>(page, "cxGridBudgetView")->model();
            for (const char* caption :
                 {"Grants total:", "Total Expenses", "Overhead", "Total project cost"}) {
                const QByteArray context = QByteArray(kind) + ": " + caption;
                const int row = SummaryRowOf(model, QString::fromLatin1(caption));
                QVERIFY2(row >= 0, context.constData());
                const std::string cli = CliTotal(ExamplePath(kind), caption);
                const std::optional<double> figure = ParseNumber(cli);
                // A failed run or a missing row leaves text that does not parse, and that text
                // goes into the failure message.
                QVERIFY2(figure, (context + " " + QByteArray::fromStdString(cli)).constData());
                QCOMPARE(model->index(row, SumCol::Total).data().toString(), FromUtf8(AmountText(*figure)));
            }
        }
    }

    void AddDeleteAndClearAskAndRebuildTheTree() {
        auto host = HostOf(LoadExample("ff"));
        tBudgetPage page(*host, nullptr);
        page.Enter();
        auto* grid = Control<QTableView>(page, "cxGridBudgetView");
        tZOVAProject& p = host->Project();
        const std::size_t items = p.FBudgets.size();

        // Add under the first organisation's Travel row: New Travel, listed and in the tree.
        int travelRow = -1;
        // The type rows are walked in order until the first Travel row.
        for (int r = FirstRowAt(page, L::Type); r >= 0; r = FirstRowAt(page, L::Type, r))
            if (page.Tree().Rows[static_cast<std::size_t>(r)].Type == BudgetTypes::btTravel) {
                travelRow = r;
                break;
            }
        QVERIFY(travelRow > 0);
        ClickRow(page, travelRow);
        const int listed = grid->model()->rowCount();
        QTest::mouseClick(Control<QPushButton>(page, "cxButton4"), Qt::LeftButton);
        QCOMPARE(p.FBudgets.size(), items + 1);
        QCOMPARE(p.FBudgets.back().FTravelOrganization, std::string("New Travel"));
        QCOMPARE(host->Changes, 1);
        QCOMPARE(grid->model()->rowCount(), listed + 1);
        // The new item's tree row must come after the Travel row it was added under and carry the
        // default caption.
        const int newRow = page.Tree().RowOfItem(p.FBudgets.back().FID);
        QVERIFY(newRow > travelRow);
        QCOMPARE(page.TreeItem(newRow)->text(0), QStringLiteral("New Travel"));

        // Its description typed in the detail panel renames its tree row.
        ClickRow(page, newRow);
        Control<QPlainTextEdit>(page, "mDescript")->setPlainText(QStringLiteral("Kyiv institute"));
        QCOMPARE(p.FBudgets.back().FTravelOrganization, std::string("Kyiv institute"));
        QCOMPARE(page.TreeItem(newRow)->text(0), QStringLiteral("Kyiv institute"));
        QCOMPARE(host->Changes, 2);

        // Delete asks; No keeps it, Yes removes it.
        host->FDialogs.Answers = {tDialogs::Answer::No, tDialogs::Answer::Yes};
        auto* remove = Control<QPushButton>(page, "cxButton5");
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(p.FBudgets.size(), items + 1);
        QCOMPARE(host->Changes, 2);
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(p.FBudgets.size(), items);
        QCOMPARE(host->Changes, 3);
        QCOMPARE(host->FDialogs.Questions,
                 QStringList({QStringLiteral("Are you sure?"), QStringLiteral("Are you sure?")}));

        // While the program fills controls nothing is stored.
        host->Context().EditingEnabled = false;
        QTest::mouseClick(Control<QPushButton>(page, "cxButton4"), Qt::LeftButton);
        QCOMPARE(p.FBudgets.size(), items);
        host->Context().EditingEnabled = true;

        // Clear: every item of every organisation goes, the proposal's summary shows.
        host->FDialogs.Answers = {tDialogs::Answer::Yes};
        // After the clear, the focus returns to the root row, the proposal's 13-row summary shows,
        // and no item rows remain in the tree.
        QTest::mouseClick(Control<QPushButton>(page, "cxButton6"), Qt::LeftButton);
        QCOMPARE(host->FDialogs.Questions.last(), FromUtf8(kClearBudgetQuestion));
        QVERIFY(p.FBudgets.empty());
        QCOMPARE(host->Changes, 4);
        QCOMPARE(page.FocusedRow(), 0);
        QCOMPARE(grid->model()->rowCount(), 13);
        QCOMPARE(FirstRowAt(page, L::Item), -1);
    }

    void BudgetTypeChoiceMovesTheItem() {
        auto host = HostOf(LoadExample("ff"));
        tBudgetPage page(*host, nullptr);
        page.Enter();
        int row = -1;
        for (int r = FirstRowAt(page, L::Item); r >= 0; r = FirstRowAt(page, L::Item, r))
            if (page.Tree().Rows[static_cast<std::size_t>(r)].Type == BudgetTypes::btEquipment) {
                row = r;
                break;
            }
        // Skipped rather than failed, since the check needs an equipment item in the example.
        if (row < 0)
            QSKIP("the example has no equipment item");
        const int id = page.Tree().Rows[static_cast<std::size_t>(row)].Tag;
        ClickRow(page, row);
        auto* type = Control<QComboBox>(page, "ComboBox1");
        QCOMPARE(type->currentText(), QStringLiteral("Equipment"));
        // Entry 1 of the type box is Materials. The store comes from the activated signal alone,
        // without setCurrentIndex.
        emit type->activated(1);
        QCOMPARE(FindBudgetItem(host->Project(), id)->FBudgetType, BudgetTypes::btMaterials);
        // The item moves under a Materials row, and the focus goes back to the root.
        const int moved = page.Tree().RowOfItem(id);
        QCOMPARE(page.Tree().Rows[static_cast<std::size_t>(moved)].Type, BudgetTypes::btMaterials);
        QCOMPARE(page.FocusedRow(), 0);
        QCOMPARE(host->Changes, 1);
    }

    void RatesAreClampedAsTheyAreTyped() {
        auto host = HostOf(LoadExample("pa"));
        tBudgetPage page(*host, nullptr);
        // The page is shown and exposed before Enter and the typing.
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.Enter();
        auto* grid = Control<QTableView>(page, "cxGridBudgetView");
        auto* fee = Control<QLineEdit>(page, "cxFee");
        fee->selectAll();
        // "2" is kept and then "20" is clamped, so the field reads 15, the rate stored is 15 and
        // the summary caption carries "15%".
        QTest::keyClicks(fee, QStringLiteral("20"));
        QCOMPARE(fee->text(), QStringLiteral("15"));
        QCOMPARE(host->Project().FPPGeneral.FBudget.FFeeRate, 15.0);
        QVERIFY(SummaryRowOf(grid->model(), QStringLiteral("ZOVA Fee - 15%")) >= 0);
        const int changes = host->Changes;
        QVERIFY(changes >= 1);

        // This takes the first control of that name, or null when there is none, which the
        // following QVERIFY catches.
        auto* overhead = page.findChildren<QLineEdit*>(QStringLiteral("cxCurrencyOver")).value(0);
        QVERIFY(overhead);
        overhead->selectAll();
        // 60 is clamped to 50, which is stored as the first organisation's overhead.
        QTest::keyClicks(overhead, QStringLiteral("60"));
        QCOMPARE(overhead->text(), QStringLiteral("50"));
        QCOMPARE(host->Project().FOrganizations[0].FOverhead, 50.0);
        QCOMPARE(Control<QLabel>(page, "lbBudgetHeading")->text().left(9), QStringLiteral("Budget of"));
        QVERIFY(host->Changes > changes);
    }

    // In the proposal of this kind the tree has only two levels, and a panel of amounts takes the
    // place of the item grid.
    void FivePagesPanelSumsTheOrganisationAndRefusesNegativeFees() {
        auto host = HostOf(LoadExample("pp"));
        tBudgetPage page(*host, nullptr);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.Enter();
        QVERIFY(Control<QWidget>(page, "Panel37")->isVisible());
        QVERIFY(!Control<QWidget>(page, "cxGrid2")->isVisible());
        QCOMPARE(FirstRowAt(page, L::Type), -1); // two levels only
        auto* equipment = Control<QLineEdit>(page, "edEquipment");
        // The amount fields are disabled at the root and enabled on an organisation, while the fee
        // field shows only at the root.
        QVERIFY(!equipment->isEnabled());
        QVERIFY(Control<QLineEdit>(page, "edZOVAFee")->isVisible());

        // An organisation: its amounts editable, the estimated costs their sum, no fee.
        ClickRow(page, FirstRowAt(page, L::Organization));
        QVERIFY(equipment->isEnabled());
        QVERIFY(!Control<QLineEdit>(page, "edZOVAFee")->isVisible());
        const int changes = host->Changes;
        equipment->selectAll();
        QTest::keyClicks(equipment, QStringLiteral("30000"));
        const TPPBudget& b = host->Project().FOrganizations[0].FPPBudget;
        QCOMPARE(b.FEquipment, 30000.0);
        // The estimated costs must equal the sum of all six amounts, overhead included, right
        // after the keystrokes.
        QCOMPARE(b.FEstimatedCosts, b.FPayments + b.FEquipment + b.FMaterials + b.FOtherDirectCosts +
                                        b.FTravel + b.FOverheadAmount);
        QCOMPARE(Control<QLineEdit>(page, "edEstimated")->text(), FromUtf8(FormatNumber(b.FEstimatedCosts)));
        QVERIFY(host->Changes > changes);

        // The root: the fee drops "-" and turns 20 into 15; the total follows.
        ClickRow(page, 0);
        auto* fee = Control<QLineEdit>(page, "edZOVAFee");
        fee->selectAll();
        // The minus sign is dropped and 20 is clamped to 15. The total is then estimated costs ×
        // 1.15; for example, 100000 gives 115000, shown grouped with two decimals.
        QTest::keyClicks(fee, QStringLiteral("-20"));
        QCOMPARE(fee->text(), QStringLiteral("15"));
        const TPPBudget& all = host->Project().FPPGeneral.FBudget;
        QCOMPARE(all.FFeeRate, 15.0);
        QCOMPARE(all.FTotalCost, 1.15 * all.FEstimatedCosts);
        QCOMPARE(Control<QLineEdit>(page, "edTotal")->text(), FromUtf8(FormatGrouped(all.FTotalCost, 2)));
    }
};

// Settings and data folders go to a temporary folder for the run.
int main(int argc, char** argv) {
    return RunIsolated<tBudgetPageTest>(argc, argv);
}
#include "budget_page_test.moc"
