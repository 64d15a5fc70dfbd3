/*
 * Builds each organisation's financial summary by quarter and by year from its scientists' costs
 * and budget items, derives the total rows, sums them into overall totals, and fills the partner
 * budget and the display rows. Summaries are created one per organisation in list order, so
 * summary i belongs to organisation i. The year pass reads the overhead quarters that the quarter
 * pass writes into each organisation. Several calls also write back into the project: its totals,
 * its overhead rate and quarters past the duration.
 */
#include "model/summaries.h"

#include "model/numbers.h"

#include <algorithm>
#include <unordered_map>

namespace zova {

namespace {

namespace R = SummaryRow;

// Summary positions by organisation FID (several organisations may share one). Scientists and items
// are walked once in list order and added to the summaries of their organisation: the work stays
// linear and every cell receives its additions in the same order as a plain walk per organisation.
class SummariesByID {
public:
    // Walking from the last organisation back makes each identifier's chain start at its lowest
    // index and run upward to -1. FIDs 7, 3, 7 give first_[7] = 0, next_[0] = 2, next_[2] = -1.
    explicit SummariesByID(const std::vector<tOrganization>& orgs) : next_(orgs.size(), -1) {
        first_.reserve(orgs.size());
        for (std::size_t i = orgs.size(); i-- > 0;) {
            auto [it, inserted] = first_.try_emplace(orgs[i].FID, i);
            if (!inserted) {
                next_[i] = static_cast<std::ptrdiff_t>(it->second);
                it->second = i;
            }
        }
    }

    // Calls f with every summary index whose organisation has this ID, lowest first; an ID no
    // organisation has calls nothing.
    template <typename F> void ForEach(int orgID, F&& f) const {
        auto it = first_.find(orgID);
        if (it == first_.end())
            return;
        for (auto i = static_cast<std::ptrdiff_t>(it->second); i >= 0; i = next_[static_cast<std::size_t>(i)])
            f(static_cast<std::size_t>(i));
    }

private:
    std::unordered_map<int, std::size_t> first_;
    std::vector<std::ptrdiff_t> next_;
};

// Summary row of an item's type; -1 for a type the program does not know. A travel kind outside
// the list (from a damaged file) counts as Travel Unknown, so that its amount stays in the totals.
int RowOfItem(const tBudget& item) {
    // Travel kinds up to 2 are added to the TravelUnknown row, so the travel rows must lie in that
    // order after it.
    switch (item.FBudgetType) {
    case BudgetTypes::btEquipment:
        return R::Equipment;
    case BudgetTypes::btMaterials:
        return R::Materials;
    case BudgetTypes::btSubcontracts:
        return R::Subcontracts;
    case BudgetTypes::btOtherDirectCosts:
        return R::OtherDirectCosts;
    case BudgetTypes::btTravel:
        return R::TravelUnknown + (item.FTravelType <= 2 ? item.FTravelType : 0);
    }
    return -1;
}

int RowOfScientist(const tScientist& s) {
    // Code 12 is kNonWeaponScientistCode; every other code, including damaged ones, counts as a
    // former weapon scientist grant.
    return s.FWeaponCode == 12 ? R::GrantsNFWS : R::GrantsFWS;
}

template <typename Summary> auto& Cell(Summary& s, int row, int col) {
    return s.FValues[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

template <typename Values> auto& Elem(Values& v, int i) {
    return v[static_cast<std::size_t>(i)];
}

// Rows 10, 11 and 13 of one column from the rows they are made of.
template <typename Summary> void DeriveTotals(Summary& s, int col) {
    // TravelTotal is set first because TotalExpenses reads it, and GrantsTotal must already hold
    // this column's value.
    Cell(s, R::TravelTotal, col) = Cell(s, R::TravelUnknown, col) + Cell(s, R::TravelInternational, col) +
                                   Cell(s, R::TravelDomestic, col);
    Cell(s, R::TotalExpenses, col) = Cell(s, R::GrantsTotal, col) + Cell(s, R::Equipment, col) +
                                     Cell(s, R::Materials, col) + Cell(s, R::OtherDirectCosts, col) +
                                     Cell(s, R::TravelTotal, col);
}

void ApplyOverhead(tOrganization& org, tFinSummaryQ& s, int projectQuarters) {
    // Column 0 of TotalExpenses holds the sum of quarters 1..lastQuarter, added by FinishQuarters
    // before this call.
    const double total = OverheadTotal(org.FOverhead, Cell(s, R::TotalExpenses, 0));
    for (int q = 1; q <= kMaxQuarters; ++q) {
        if (q <= projectQuarters) {
            // Every project quarter gets the same share, so their sum may differ from the total by
            // the rounding.
            const double amount = QuarterOverhead(total, projectQuarters);
            Elem(org.FOverheadQuarters, q) = amount;
            Cell(s, R::Overhead, q) = amount;
            Cell(s, R::TotalProjectCost, q) = Cell(s, R::TotalExpenses, q) + amount;
        } else {
            // Quarters after the duration lose any stored overhead, so the year pass adds zero for
            // them.
            Elem(org.FOverheadQuarters, q) = 0;
        }
    }
}

void AddMembersQuarters(tZOVAProject& project, std::vector<tFinSummaryQ>& summaries, int lastQuarter) {
    const SummariesByID byID(project.FOrganizations);
    for (const auto& sc : project.FScientists) {
        const int row = RowOfScientist(*sc);
        byID.ForEach(sc->FOrganizationID, [&](std::size_t i) {
            for (int q = 1; q <= lastQuarter; ++q)
                Cell(summaries[i], row, q) += Elem(sc->FCosts, q);
        });
    }
    for (const auto& item : project.FBudgets) {
        const int row = RowOfItem(item);
        if (row < 0)
            continue;
        byID.ForEach(item.FOrganizationID, [&](std::size_t i) {
            for (int q = 1; q <= lastQuarter; ++q)
                Cell(summaries[i], row, q) += Elem(item.FQuarterAmounts, q);
        });
    }
}

void FinishQuarters(tOrganization& org, tFinSummaryQ& s, int lastQuarter, int projectQuarters) {
    // A rate of 0 means the overhead per quarter is taken as stored in FOverheadQuarters; any
    // other rate recomputes and overwrites it.
    const bool storedOverhead = org.FOverhead == 0;
    for (int q = 1; q <= lastQuarter; ++q) {
        // GrantsTotal is filled before DeriveTotals, whose TotalExpenses adds it.
        Cell(s, R::GrantsTotal, q) = Cell(s, R::GrantsFWS, q) + Cell(s, R::GrantsNFWS, q);
        DeriveTotals(s, q);
        Cell(s, R::TotalExpenses, 0) += Cell(s, R::TotalExpenses, q);
        if (storedOverhead) {
            Cell(s, R::Overhead, q) = Elem(org.FOverheadQuarters, q);
            Cell(s, R::TotalProjectCost, q) = Cell(s, R::TotalExpenses, q) + Cell(s, R::Overhead, q);
        }
    }
    // ApplyOverhead runs after the loop because it needs column 0 of TotalExpenses complete.
    if (!storedOverhead)
        ApplyOverhead(org, s, projectQuarters);
}

// Quarters beyond the duration lose their stored days, costs and amounts.
void DiscardQuartersBeyond(tZOVAProject& project, int projectQuarters, int quarterCount) {
    // With 8 project quarters and 12 counted, quarters 9..12 are zeroed; a non-positive duration
    // clears from quarter 1.
    const int first = std::max(projectQuarters + 1, 1);
    if (first > quarterCount)
        return;
    for (auto& s : project.FScientists) {
        for (int q = first; q <= quarterCount; ++q) {
            Elem(s->FDays, q) = 0;
            Elem(s->FCosts, q) = 0;
        }
    }
    for (auto& item : project.FBudgets)
        for (int q = first; q <= quarterCount; ++q)
            Elem(item.FQuarterAmounts, q) = 0;
}

int ClampedCount(int count, int max) {
    return std::clamp(count, 0, max);
}

// The last summary with the ID wins, matching the map RecalcPartnerBudget builds; nullptr when
// none has it.
template <typename Summary> const Summary* LastWithID(const std::vector<Summary>& list, int key) {
    const Summary* found = nullptr;
    for (const auto& s : list)
        if (s.FOrganizationID == key)
            found = &s;
    return found;
}

template <int Columns>
std::vector<rSummaryRow> RowsOf(const tZOVAProject& project, const tFinSummary<Columns>& summary, int columns,
                                std::string_view filter, bool withSubcontracts) {
    // At most Columns - 1 columns fit after column 0; a negative count shows no values.
    columns = ClampedCount(columns, Columns - 1);
    std::vector<rSummaryRow> rows;
    for (int r = 0; r < kSummaryRows; ++r) {
        if (r == R::Subcontracts && !withSubcontracts)
            continue;
        const std::string_view caption = SummaryRowCaptions[static_cast<std::size_t>(r)];
        // A non-empty filter keeps only the row whose caption equals it.
        if (!filter.empty() && filter != caption)
            continue;
        rSummaryRow row{r, std::string(caption), {}, 0};
        row.Values.reserve(static_cast<std::size_t>(columns));
        for (int c = 1; c <= columns; ++c) {
            const double v = summary.FValues[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            row.Values.push_back(v);
            row.Total += v;
        }
        rows.push_back(std::move(row));
    }
    // Only the overall summary of a PA proposal gets the fee rows, computed on column 0 of
    // TotalProjectCost: rate 5 on 113854 gives 5692.7 before RoundHalfEven.
    if (summary.FOrganizationID == -1 && project.FKind == ProposalStages::PA) {
        const double rate = project.FPPGeneral.FBudget.FFeeRate;
        const double cost = summary.FValues[R::TotalProjectCost][0];
        const double fee = RoundHalfEven(rate * cost / 100);
        rows.push_back(rSummaryRow{-1, "ZOVA Fee - " + FormatNumber(rate) + "%", {}, fee});
        rows.push_back(rSummaryRow{-1, "Total Cost With Fee", {}, cost + fee});
    }
    return rows;
}

} // namespace

double OverheadTotal(double ratePercent, double totalExpenses) {
    // A rate of 15 on 10000 gives 1500, rounded to cents.
    return RoundToCents(ratePercent / 100 * totalExpenses);
}

double QuarterOverhead(double overheadTotal, int projectQuarters) {
    // No project quarters means no share and no division by zero.
    if (projectQuarters <= 0)
        return 0;
    return 2 * RoundHalfEven(overheadTotal / projectQuarters / 2);
}

void CalcQuarterSummaries(tZOVAProject& project, const tContext& ctx) {
    auto& summaries = project.FQuarterSummaries;
    // Earlier summaries are dropped, so each call rebuilds them from the current lists.
    summaries.clear();
    if (project.FOrganizations.empty())
        return;
    const int quarterCount = ClampedCount(ctx.QuarterCount, kMaxQuarters);
    const int projectQuarters = ctx.ProjectQuarters;
    // Quarters past the duration or past the counted ones are not summed.
    const int lastQuarter = std::min(quarterCount, projectQuarters);
    summaries.reserve(project.FOrganizations.size());
    for (const auto& org : project.FOrganizations)
        summaries.emplace_back(org.FID);
    AddMembersQuarters(project, summaries, lastQuarter);
    for (std::size_t i = 0; i < summaries.size(); ++i)
        FinishQuarters(project.FOrganizations[i], summaries[i], lastQuarter, projectQuarters);
    // Discarding comes after the summing, which never read those quarters, and changes the
    // project's stored days, costs and amounts.
    DiscardQuartersBeyond(project, projectQuarters, quarterCount);
}

tFinSummaryQ GetQuarterSummary(tZOVAProject& project, const tContext& ctx, int key) {
    CalcQuarterSummaries(project, ctx);
    // For one organisation a copy of its last summary is returned, or an empty one with ID -1; the
    // project's total and rate are left alone.
    if (key != -1) {
        const tFinSummaryQ* found = LastWithID(project.FQuarterSummaries, key);
        return found ? *found : tFinSummaryQ(-1);
    }
    const int quarterCount = ClampedCount(ctx.QuarterCount, kMaxQuarters);
    tFinSummaryQ& total = project.FQuarterTotal;
    total = tFinSummaryQ(-1);
    for (const auto& s : project.FQuarterSummaries) {
        for (int r = 0; r < kSummaryRows; ++r) {
            // Column 0 is summed only for TotalExpenses and the rows after it.
            const bool withColumn0 = r >= R::TotalExpenses;
            for (int q = 1; q <= quarterCount; ++q) {
                Cell(total, r, q) += s.FValues[static_cast<std::size_t>(r)][static_cast<std::size_t>(q)];
                if (withColumn0)
                    Cell(total, r, 0) += s.FValues[static_cast<std::size_t>(r)][static_cast<std::size_t>(q)];
            }
        }
    }
    // Overall rate: the first organisation's, or with several the overhead's share of the expenses.
    if (project.FOrganizations.empty()) {
        project.FOverhead = 0;
    } else {
        project.FOverhead = project.FOrganizations.front().FOverhead;
        const double expenses = Cell(total, R::TotalExpenses, 0);
        // With two organisations, overhead 1500 on expenses 10000 gives a rate of 15.
        if (project.FOrganizations.size() >= 2 && expenses != 0)
            project.FOverhead = RoundToCents(Cell(total, R::Overhead, 0) / expenses * 100);
    }
    return total;
}

void CalcYearSummaries(tZOVAProject& project, const tContext& ctx) {
    auto& summaries = project.FYearSummaries;
    summaries.clear();
    if (project.FOrganizations.empty())
        return;
    const int yearCount = ClampedCount(ctx.YearCount, kMaxYears);
    summaries.reserve(project.FOrganizations.size());
    // The overhead per quarter comes from FOverheadQuarters as the quarter pass left it, and is
    // stored back per year into the organisation.
    for (auto& org : project.FOrganizations) {
        tFinSummaryY& s = summaries.emplace_back(org.FID);
        for (int y = 1; y <= yearCount; ++y) {
            double overhead = 0;
            // Year y covers quarters 4y-3..4y, so year 2 sums quarters 5 to 8.
            for (int q = 4 * y - 3; q <= 4 * y; ++q)
                overhead += Elem(org.FOverheadQuarters, q);
            Elem(org.FOverheadYears, y) = overhead;
            Cell(s, R::Overhead, y) = overhead;
        }
    }
    const SummariesByID byID(project.FOrganizations);
    for (const auto& sc : project.FScientists) {
        const int row = RowOfScientist(*sc);
        byID.ForEach(sc->FOrganizationID, [&](std::size_t i) {
            for (int y = 1; y <= yearCount; ++y) {
                double amount = 0;
                for (int q = 4 * y - 3; q <= 4 * y; ++q)
                    amount += Elem(sc->FCosts, q);
                // Grants are added to GrantsTotal here directly, since DeriveTotals does not
                // compute it.
                Cell(summaries[i], R::GrantsTotal, y) += amount;
                Cell(summaries[i], row, y) += amount;
            }
        });
    }
    // Items carry their own year amounts, unlike scientists, whose quarter costs are summed into
    // years.
    for (const auto& item : project.FBudgets) {
        const int row = RowOfItem(item);
        if (row < 0)
            continue;
        byID.ForEach(item.FOrganizationID, [&](std::size_t i) {
            for (int y = 1; y <= yearCount; ++y)
                Cell(summaries[i], row, y) += Elem(item.FYearAmounts, y);
        });
    }
    for (auto& s : summaries) {
        for (int y = 1; y <= yearCount; ++y) {
            DeriveTotals(s, y);
            Cell(s, R::TotalProjectCost, y) = Cell(s, R::TotalExpenses, y) + Cell(s, R::Overhead, y);
        }
    }
}

tFinSummaryY GetYearSummary(tZOVAProject& project, const tContext& ctx, int key) {
    // The quarter pass comes first so the overhead per quarter it writes is current for the year
    // pass.
    CalcQuarterSummaries(project, ctx);
    CalcYearSummaries(project, ctx);
    tFinSummaryY result(-1);
    // The overall total adds every column of every organisation, column 0 included, and becomes
    // the project's stored FYearTotal.
    if (key == -1) {
        tFinSummaryY& total = project.FYearTotal;
        total = tFinSummaryY(-1);
        for (const auto& s : project.FYearSummaries)
            for (int r = 0; r < kSummaryRows; ++r)
                for (int c = 0; c <= kMaxYears; ++c)
                    Cell(total, r, c) += s.FValues[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        result = total;
    } else if (const tFinSummaryY* found = LastWithID(project.FYearSummaries, key)) {
        result = *found;
    }
    const int yearCount = ClampedCount(ctx.YearCount, kMaxYears);
    // Column 0 then gets the sum of years 1..YearCount for each row, on the total and on one
    // organisation's copy alike.
    for (int r = 0; r < kSummaryRows; ++r)
        for (int y = 1; y <= yearCount; ++y)
            Cell(result, r, 0) += Cell(result, r, y);
    // The stored total is replaced again so it includes column 0.
    if (key == -1)
        project.FYearTotal = result;
    return result;
}

double PartnerPayments(const tFinSummaryQ& summary, const tContext& ctx) {
    // Only quarters within both the counted range and the duration hold payments: 12 counted and 8
    // project quarters give quarters 1..8.
    const int last = std::min(ClampedCount(ctx.QuarterCount, kMaxQuarters), ctx.ProjectQuarters);
    double payments = 0;
    for (int q = 1; q <= last; ++q) {
        payments += summary.FValues[R::GrantsFWS][static_cast<std::size_t>(q)];
        payments += summary.FValues[R::GrantsNFWS][static_cast<std::size_t>(q)];
    }
    return payments;
}

double PartnerEstimatedCosts(const TPPBudget& budget) {
    return budget.FPayments + budget.FEquipment + budget.FMaterials + budget.FOtherDirectCosts +
           budget.FTravel + budget.FOverheadAmount;
}

double PartnerTotalCost(double feeRate, double estimatedCosts) {
    // To the cent: 113854 with 5 % is 119546.7, not the 119546.70000000001 of the plain product.
    return RoundToCents((feeRate / 100 + 1) * estimatedCosts);
}

void RecalcPartnerBudget(tZOVAProject& project, const tContext& ctx) {
    TPPBudget& all = project.FPPGeneral.FBudget;
    // The overall budget is zeroed before the organisations are added into it, so repeated calls
    // do not accumulate.
    all.FPayments = all.FEquipment = all.FMaterials = all.FOtherDirectCosts = all.FTravel = 0;
    all.FOverheadAmount = all.FEstimatedCosts = all.FTotalCost = 0;
    // Every organisation's summary comes from one recomputation: a second one would give the same.
    CalcQuarterSummaries(project, ctx);
    // Later summaries overwrite earlier ones, so an ID shared by organisations maps to its last
    // summary, as LastWithID does.
    std::unordered_map<int, const tFinSummaryQ*> lastSummary;
    for (const auto& s : project.FQuarterSummaries)
        lastSummary[s.FOrganizationID] = &s;
    for (auto& org : project.FOrganizations) {
        TPPBudget& b = org.FPPBudget;
        auto it = lastSummary.find(org.FID);
        // An organisation's payments come from its grants; equipment, materials, other costs,
        // travel and overhead are taken as stored.
        b.FPayments = it == lastSummary.end() ? 0 : PartnerPayments(*it->second, ctx);
        all.FPayments += b.FPayments;
        all.FEquipment += b.FEquipment;
        all.FMaterials += b.FMaterials;
        all.FOtherDirectCosts += b.FOtherDirectCosts;
        all.FTravel += b.FTravel;
        all.FOverheadAmount += b.FOverheadAmount;
        b.FEstimatedCosts = PartnerEstimatedCosts(b);
        all.FEstimatedCosts += b.FEstimatedCosts;
    }
    // The fee applies once to the sum of all organisations' estimated costs.
    all.FTotalCost = PartnerTotalCost(all.FFeeRate, all.FEstimatedCosts);
}

std::vector<rSummaryRow> SummaryRows(const tZOVAProject& project, const tFinSummaryQ& summary, int columns,
                                     std::string_view filter, bool withSubcontracts) {
    return RowsOf(project, summary, columns, filter, withSubcontracts);
}

std::vector<rSummaryRow> SummaryRows(const tZOVAProject& project, const tFinSummaryY& summary, int columns,
                                     std::string_view filter, bool withSubcontracts) {
    return RowsOf(project, summary, columns, filter, withSubcontracts);
}

} // namespace zova
