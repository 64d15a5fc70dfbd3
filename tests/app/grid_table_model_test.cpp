// The item model over the logic's grids and the quarter table view on a small grid of our own.

#include "widgets/grid_table_model.h"
#include "widgets/quarter_table_view.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <string>
#include <vector>

using namespace zova;

namespace {

// A name column, a lead check column, then four quarter amounts; the last row sums the others.
class tSumGrid final : public tGridTable {
public:
    // A small tGridTable of its own backs tGridTableModel and tQuarterTableView in these tests, so
    // every text, sum and refusal is known exactly. tSumGrid keeps names, lead flags and four
    // quarter amounts in parallel vectors indexed by row and adds a computed total row after them.
    // The model reads it through Header and Text and writes through SetText, whose rCellEdit
    // result the model turns into an accepted or refused edit, a message and the range of rows to
    // repaint. The tests then read the model back through Qt roles and signals.
    std::vector<std::string> Names{"a", "b"};
    std::vector<std::vector<int>> Amounts{{1, 2, 3, 4}, {10, 20, 30, 40}};
    std::vector<bool> Lead{false, false};

    // One row per name plus the total row, so two names give three rows.
    int RowCount() const override { return static_cast<int>(Names.size()) + 1; }
    int ColumnCount() const override { return 6; }
    std::string Header(int column) const override {
        // Column 2 is headed Q1 and column 5 Q4.
        return column == 0 ? "Name" : column == 1 ? "Lead" : "Q" + std::to_string(column - 1);
    }
    bool IsTotal(int row) const { return row == static_cast<int>(Names.size()); }
    std::string Text(int row, int column) const override {
        if (IsTotal(row)) {
            // The total row shows "Total" in the name column and "0" in the lead column.
            if (column < 2)
                return column == 0 ? "Total" : "0";
            int sum = 0;
            for (const auto& amounts : Amounts)
                sum += amounts[static_cast<std::size_t>(column - 2)];
            return std::to_string(sum);
        }
        const auto r = static_cast<std::size_t>(row);
        if (column == 0)
            return Names[r];
        if (column == 1)
            return Lead[r] ? "1" : "0";
        return std::to_string(Amounts[r][static_cast<std::size_t>(column - 2)]);
    }
    bool IsEditable(int row, int) const override { return !IsTotal(row); }
    CellAlignment Alignment(int column) const override {
        return column >= 2 ? CellAlignment::Right : CellAlignment::Left;
    }
    // Quarter columns 2 to 5 map to quarters 1 to 4; 0 marks the name and lead columns, which the
    // view keeps visible in every case below.
    int QuarterOfColumn(int column) const override { return column >= 2 ? column - 1 : 0; }
    // The total row is reported as a group row, which the model shows in bold.
    bool IsGroupRow(int row) const override { return IsTotal(row); }
    rCellEdit SetText(int row, int column, std::string_view text) override {
        const auto r = static_cast<std::size_t>(row);
        if (column == 0) {
            // An empty name is refused with a message and nothing is stored.
            if (text.empty())
                return {false, false, "A name is needed."};
            if (text == "+") { // adds a row, as an Add button would
                // The new row is appended after the others, so the total row moves down by one.
                Names.emplace_back("new");
                Amounts.push_back({0, 0, 0, 0});
                Lead.push_back(false);
                return {true, true, {}};
            }
            Names[r] = std::string(text);
            return {true, true, {}};
        }
        if (column == 1) {
            // Any text other than "1" clears the lead flag.
            Lead[r] = text == "1";
            return {true, true, {}};
        }
        int value = 0;
        // Only digits pass: "1.5" stops at the dot, while an empty text skips the loop and stores
        // 0.
        for (char c : text) {
            if (c < '0' || c > '9')
                return {false, false, "Whole numbers only."};
            value = value * 10 + (c - '0');
        }
        Amounts[r][static_cast<std::size_t>(column - 2)] = value;
        rCellEdit edit{true, true, {}};
        // FirstRow to LastRow name the rows to repaint: the edited row through the total, since
        // the sum depends on it.
        edit.FirstRow = row;
        edit.LastRow = RowCount() - 1; // the total follows
        return edit;
    }
};

} // namespace

class tGridTableModelTest : public QObject {
    Q_OBJECT
private slots:
    void ModelFollowsTheRulesOfQtModels() {
        tSumGrid grid;
        tGridTableModel model(grid);
        model.SetCheckColumn(1);
        // The tester checks the model's consistency after every change for as long as it lives,
        // including the row insertion below.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 3);
        QVERIFY(model.setData(model.index(0, 2), QStringLiteral("7"), Qt::EditRole));
        // A check on column 1 goes through CheckStateRole because SetCheckColumn(1) made it the
        // check column.
        QVERIFY(model.setData(model.index(1, 1), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(model.setData(model.index(0, 0), QStringLiteral("+"), Qt::EditRole)); // a row more
        QCOMPARE(model.rowCount(), 4);
        // Reset is also run under the tester's watch.
        model.Reset();
    }

    void ShowsTextsAlignmentCheckAndGroupRows() {
        tSumGrid grid;
        grid.Lead[1] = true;
        tGridTableModel model(grid);
        model.SetCheckColumn(1);
        QCOMPARE(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Q1"));
        // Row 1, column 3 is the second amount of "b"; the total row below it holds 2 + 20.
        QCOMPARE(model.index(1, 3).data().toString(), QStringLiteral("20"));
        QCOMPARE(model.index(2, 3).data().toString(), QStringLiteral("22"));
        QVERIFY(model.index(0, 3).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
        QVERIFY(model.index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignLeft);
        QCOMPARE(model.index(1, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // The check column shows only a check box, with no display text.
        QVERIFY(!model.index(1, 1).data(Qt::DisplayRole).isValid());
        // The total row is bold and read-only.
        QVERIFY(model.index(2, 0).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!(model.flags(model.index(2, 3)) & Qt::ItemIsEditable));
        QVERIFY(model.flags(model.index(0, 1)) & Qt::ItemIsUserCheckable);
    }

    void AnEditGoesThroughTheLogicAndNamesTheRowsThatFollow() {
        tSumGrid grid;
        tGridTableModel model(grid);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy edited(&model, &tGridTableModel::ProposalEdited);
        // Column 4 is amount index 2, so Amounts[0][2] goes from 3 to 5 and that column's total
        // becomes 5 + 30 = 35.
        QVERIFY(model.setData(model.index(0, 4), QStringLiteral("5"), Qt::EditRole));
        QCOMPARE(grid.Amounts[0][2], 5);
        QCOMPARE(model.index(2, 4).data().toString(), QStringLiteral("35"));
        QCOMPARE(edited.count(), 1);
        // A single dataChanged spans rows 0 to 2, the range set by FirstRow and LastRow.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed[0][0].value<QModelIndex>().row(), 0);
        QCOMPARE(changed[0][1].value<QModelIndex>().row(), 2); // the total row too
    }

    void ARefusalIsReportedAndChangesNothing() {
        tSumGrid grid;
        tGridTableModel model(grid);
        QSignalSpy messages(&model, &tGridTableModel::Message);
        QSignalSpy edited(&model, &tGridTableModel::ProposalEdited);
        QVERIFY(!model.setData(model.index(0, 2), QStringLiteral("1.5"), Qt::EditRole));
        QVERIFY(!model.setData(model.index(0, 0), QString(), Qt::EditRole));
        QCOMPARE(grid.Amounts[0][0], 1);
        QCOMPARE(grid.Names[0], std::string("a"));
        QCOMPARE(edited.count(), 0);
        QCOMPARE(messages.count(), 2);
        QCOMPARE(messages[0][0].toString(), QStringLiteral("Whole numbers only."));
        QCOMPARE(messages[0][1].toBool(), false);
        // the total row is not editable: the logic is not even asked
        QVERIFY(!model.setData(model.index(2, 2), QStringLiteral("9"), Qt::EditRole));
        QCOMPARE(messages.count(), 2);
    }

    void TheViewHidesQuartersBeyondTheProject() {
        tSumGrid grid;
        tGridTableModel model(grid);
        tQuarterTableView view;
        view.SetGridModel(&model);
        struct rCase {
            int Quarters;
            std::vector<bool> Hidden; // columns 0..5
        };
        // With 1 quarter, columns 3 to 5 (Q2 to Q4) are hidden; with 3 quarters, only column 5;
        // with 24, none, since the grid has only four quarters.
        const rCase cases[] = {
            {1, {false, false, false, true, true, true}},
            {3, {false, false, false, false, false, true}},
            {24, {false, false, false, false, false, false}},
        };
        for (const rCase& c : cases) {
            view.SetProjectQuarters(c.Quarters);
            for (int column = 0; column < 6; ++column)
                QCOMPARE(view.isColumnHidden(column), bool(c.Hidden[static_cast<std::size_t>(column)]));
        }
        view.SetProjectQuarters(2);
        model.Reset(); // a refill keeps the quarters hidden
        // With the count of 2 set before the reset, column 4 (Q3) is still hidden and column 3
        // (Q2) still shown.
        QVERIFY(view.isColumnHidden(4));
        QVERIFY(!view.isColumnHidden(3));
    }
};

// QTEST_MAIN creates the application object that the model and view need and runs every private
// slot.
QTEST_MAIN(tGridTableModelTest)
#include "grid_table_model_test.moc"
