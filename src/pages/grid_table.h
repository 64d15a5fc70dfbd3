#pragma once
// A grid as the page logic sees it: rows and columns of texts with an edit rule per cell. Every data
// page exposes its grids through this interface; one Qt item model in src/widgets shows any of them,
// so the widgets hold no data and every typed value goes through a named page operation.

#include <string>
#include <string_view>

namespace zova {

enum class CellAlignment { Left, Right, Center };

// The outcome of storing a typed text in a cell.
struct rCellEdit {
    bool Accepted = true; // false: the text was refused and nothing changed
    bool Changed = false; // the proposal changed (the widget then tells the host once)
    std::string Message;  // shown to the user when not empty (refusal or warning)
    // Rows whose texts may have changed besides the edited one (recomputed totals, other rows of the
    // same stage...); -1/-1 means only the edited row, FirstRow 0 and LastRow RowCount()-1 the whole grid.
    int FirstRow = -1;
    int LastRow = -1;
};

class tGridTable {
public:
    virtual ~tGridTable() = default;

    virtual int RowCount() const = 0;
    virtual int ColumnCount() const = 0;
    virtual std::string Header(int column) const = 0;
    virtual std::string Text(int row, int column) const = 0;
    virtual bool IsEditable(int /*row*/, int /*column*/) const { return false; }
    virtual CellAlignment Alignment(int /*column*/) const { return CellAlignment::Left; }
    // 1..24 when the column shows that quarter (hidden beyond the project's quarters), else 0.
    virtual int QuarterOfColumn(int /*column*/) const { return 0; }
    // Validates and stores what the user typed into an editable cell.
    virtual rCellEdit SetText(int /*row*/, int /*column*/, std::string_view /*text*/) {
        return {false, false, {}};
    }
    // Rows that start a group (an organisation's scientists, a stage's substages) show bold.
    virtual bool IsGroupRow(int /*row*/) const { return false; }
};

} // namespace zova
