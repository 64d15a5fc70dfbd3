#pragma once
// The rate editors of the budget tree: an organisation's overhead rate (0 to 50 per cent) and, for
// PA, the proposal's fee rate (0 to 15 per cent).

#include "model/context.h"
#include "model/project.h"
#include "pages/budget.h"

#include <string>
#include <string_view>

namespace zova {

struct rRateEdit {
    bool Changed = false;
    double Value = 0; // the rate stored
    std::string Text; // what the editor shows now ("0" for an emptied rate, "50" above 50)
    rBudgetView View; // the summary the edit shows: the organisation's, or the proposal's for the fee
};

// The overhead editor of organisation row `row` (guarded; not for PP): an empty text, a text that
// cannot be read and a negative rate become 0, a rate above 50 becomes 50. Nothing for another row.
rRateEdit SetOverheadRate(tZOVAProject& project, const tContext& ctx, rBudgetTree& tree, int row,
                          std::string_view text);

// The fee editor of the root row (PA): empty or negative becomes 0, above 15 becomes 15; a text that
// cannot be read is refused and the stored rate stays. The proposal's summary is shown.
rRateEdit SetFeeRate(tZOVAProject& project, const tContext& ctx, rBudgetTree& tree, std::string_view text);

} // namespace zova
