#pragma once
// The financial summaries of a proposal: per organisation and in total, per quarter and per year,
// the partners' lump-sum budget, and the rows that the Budget page and zovaps-cli show.

#include "model/context.h"
#include "model/project.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zova {

// Row indexes of tFinSummaryQ/tFinSummaryY::FValues.
namespace SummaryRow {
inline constexpr int GrantsFWS = 0;
inline constexpr int GrantsNFWS = 1;
inline constexpr int GrantsTotal = 2;
inline constexpr int Equipment = 3;
inline constexpr int Materials = 4;
inline constexpr int Subcontracts = 5; // never shown, never part of TotalExpenses
inline constexpr int OtherDirectCosts = 6;
inline constexpr int TravelUnknown = 7;
inline constexpr int TravelInternational = 8;
inline constexpr int TravelDomestic = 9;
inline constexpr int TravelTotal = 10;
inline constexpr int TotalExpenses = 11;
inline constexpr int Overhead = 12;
inline constexpr int TotalProjectCost = 13;
} // namespace SummaryRow

inline constexpr std::array<std::string_view, kSummaryRows> SummaryRowCaptions{
    "Grants - FWS",     "Grants - NFWS",     "Grants total:",
    "Equipment",        "Materials",         "Subcontracts",
    "OtherDirectCosts", "Travel Unknown",    "Travel International",
    "Travel Domestic",  "Travel Total:",     "Total Expenses",
    "Overhead",         "Total project cost"};

// Rebuilds project.FQuarterSummaries, one per organisation in list order. Side effects: the days,
// costs and item amounts of quarters beyond ctx.ProjectQuarters are set to 0, and organisations with
// a non-zero overhead rate get their FOverheadQuarters computed.
void CalcQuarterSummaries(tZOVAProject& project, const tContext& ctx);

// T = rate / 100 x total expenses, rounded to cents (a half cent to even).
double OverheadTotal(double ratePercent, double totalExpenses);
// T spread over the project's quarters as an even whole amount: 2 x round(T / quarters / 2).
double QuarterOverhead(double overheadTotal, int projectQuarters);

// Recomputes the summaries, then returns the organisation's quarterly summary (the last one when
// several share the FID; all zeros with FOrganizationID -1 when none has it), or for key -1 the
// proposal total, which also sets the proposal's overall overhead rate FOverhead.
tFinSummaryQ GetQuarterSummary(tZOVAProject& project, const tContext& ctx, int key);

// Rebuilds project.FYearSummaries from the quarterly costs and overheads and the items' stored
// FYearAmounts; sets the organisations' FOverheadYears.
void CalcYearSummaries(tZOVAProject& project, const tContext& ctx);
// Recomputes both kinds of summaries and returns the yearly one of key (or -1 for the total), with
// column 0 holding the sum of the years.
tFinSummaryY GetYearSummary(tZOVAProject& project, const tContext& ctx, int key);

// Personnel payments of a quarterly summary: Grants FWS + NFWS of the quarters within the duration.
double PartnerPayments(const tFinSummaryQ& summary, const tContext& ctx);
// Estimated costs of a five-pages budget: payments, equipment, materials, other direct costs, travel
// and overhead.
double PartnerEstimatedCosts(const TPPBudget& budget);
// Estimated costs with the fee: (rate / 100 + 1) x estimated costs.
double PartnerTotalCost(double feeRate, double estimatedCosts);
// The five-pages budgets: each organisation's payments and estimated costs, then the proposal-wide
// sums and the total cost with the fee. The fee rate is kept.
void RecalcPartnerBudget(tZOVAProject& project, const tContext& ctx);

// One shown row of a summary.
struct rSummaryRow {
    int Row = -1; // 0..13; -1 for the two fee rows
    std::string Caption;
    std::vector<double> Values; // columns 1..n; empty for the fee rows
    double Total = 0;           // sum of Values; for the fee rows the fee and the total with fee
};

// The rows as the Budget page lists them from the top: 0 to 4 and 6 to 13 (Subcontracts only with
// withSubcontracts, in its place), each with the values of the first `columns` quarters or years
// and their sum; a non-empty filter keeps only the row of that caption. For the proposal total of a
// PA proposal two more rows follow: "ZOVA Fee - <rate>%" and "Total Cost With Fee".
std::vector<rSummaryRow> SummaryRows(const tZOVAProject& project, const tFinSummaryQ& summary, int columns,
                                     std::string_view filter = {}, bool withSubcontracts = false);
std::vector<rSummaryRow> SummaryRows(const tZOVAProject& project, const tFinSummaryY& summary, int columns,
                                     std::string_view filter = {}, bool withSubcontracts = false);

} // namespace zova
