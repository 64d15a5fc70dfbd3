/*
 * Builds the English proposal from the frame template. FillProposalEN first replaces the frame's
 * own placeholders and the project-number bookmark. It then fills the FrontText and CostTable
 * anchors, adds the description and organisation pages, removes anchors left empty and finishes
 * the document. ExportProposalEN picks the frame and organisation templates by year count, loads
 * the description and saves the result.
 */
#include "documents/proposal/proposal_en.h"
#include "documents/common/titles.h"

#include "documents/common/cost_rows.h"
#include "documents/common/document_source.h"
#include "documents/common/texts.h"
#include "documents/proposal/proposal_parts.h"

namespace zova {

namespace {

constexpr ProposalLanguages EN = ProposalLanguages::EN;
constexpr int kTextWidthTwips = 9355; // A4 less the template's margins
constexpr std::string_view kLightGrey = "EEEEEE";
constexpr std::string_view kDarkGrey = "DFDFDF";

// One body row of the cost table: the sum it shows, its label, and whether it is bold, which also
// gives it the darker fill.
struct rCostRowLabel {
    CostRow Row;
    const char* Label;
    bool Bold;
};

constexpr rCostRowLabel kRows[] = {
    {CostRow::Grants, "Grant Payments", false},
    {CostRow::Equipment, "Equipment", false},
    {CostRow::Materials, "Materials", false},
    {CostRow::Other, "Other Direct Costs", false},
    {CostRow::Travel, "Travel", false},
    {CostRow::Overhead, "Overhead", false},
    {CostRow::Requested, "Total ZOVA Financing Requested", true},
};

// Makes a cell with office::Cell, then sets the first run's size in half-points (nullopt keeps the
// template's size) and its shading. It relies on office::Cell giving at least one paragraph with
// one run.
office::TableCell Cell(std::string text, bool bold, office::Alignment align, std::optional<int> halfPoints,
                       std::string_view fill) {
    office::TableCell cell = office::Cell(std::move(text), bold, align);
    cell.Paragraphs.front().Runs.front().HalfPoints = halfPoints;
    cell.Fill = fill;
    return cell;
}

// Eight rows: the years' titles, then grants, equipment, materials, other direct costs, travel,
// overhead and the total requested; a column per year and the total. Six years take a smaller
// font, so that every amount up to 9,999,999.99 stays on one line.
office::TableSpec CostTable(const tFinSummaryY& summary, int years) {
    office::TableSpec table;
    const bool six = years > 3;
    const int labelWidth = six ? 2000 : 2800;
    // The value columns share what the label column leaves. Three years give (9355 − 2800) / 4 =
    // 1638 twips each, and six years give (9355 − 2000) / 7 = 1050, with the remainder lost to
    // integer division.
    const int valueWidth = (kTextWidthTwips - labelWidth) / (years + 1);
    table.ColumnWidthsTwips.push_back(labelWidth);
    table.ColumnWidthsTwips.insert(table.ColumnWidthsTwips.end(), static_cast<std::size_t>(years + 1),
                                   valueWidth);
    // 16 half-points is 8 pt; any year count above three takes it, together with the narrower
    // label column.
    const std::optional<int> size = six ? std::optional<int>(16) : std::nullopt;
    const auto Left = office::Alignment::Left;
    const auto Center = office::Alignment::Center;
    const auto Right = office::Alignment::Right;

    auto& head = table.Rows.emplace_back();
    head.push_back(Cell("Cost Estimate (in USD)", true, Left, size, ""));
    for (int y = 1; y <= years; ++y)
        head.push_back(Cell("Year " + std::to_string(y), true, Center, size, ""));
    head.push_back(Cell("Total", true, Center, size, ""));
    for (const rCostRowLabel& row : kRows) {
        auto& cells = table.Rows.emplace_back();
        const std::string_view fill = row.Bold ? kDarkGrey : kLightGrey;
        cells.push_back(Cell(row.Label, row.Bold, Left, size, fill));
        for (int y = 1; y <= years; ++y)
            cells.push_back(Cell(CostCellText(summary, row.Row, y), row.Bold, Right, size, fill));
        // The total column passes year 0 to CostCellText and is always bold on the darker grey,
        // whatever the row.
        cells.push_back(Cell(CostCellText(summary, row.Row, 0), true, Right, size, kDarkGrey));
    }
    // The table stays on one page.
    for (std::size_t r = 0; r + 1 < table.Rows.size(); ++r)
        for (office::TableCell& cell : table.Rows[r])
            cell.Paragraphs.front().Format.KeepWithNext = true;
    return table;
}

} // namespace

void FillProposalEN(office::WordDocument& frame, const tDocumentSource& source,
                    const std::string& organizationTemplate, const std::string& description,
                    bool incomplete) {
    const tZOVAProject& project = source.Project();
    office::ReplaceOptions bold;
    bold.Bold = true;
    // The frame's placeholders before any text of the proposal is in: the number may hold a "#".
    frame.Replace("#", "");
    frame.Replace("<title>", TitleWithCountries(ProposalText(project.FFFGeneral.FTitle, EN),
                                                OrganizationCountries(project)));
    frame.SetBookmarkText("ProjectNumber", project.FFFGeneral.FProjectNumber, bold);

    // A frame without one of these anchors skips that part; RemoveEmptyAnchors then drops any
    // named anchor that got nothing.
    if (auto anchor = frame.FindAnchor("FrontText"))
        for (const office::ParagraphSpec& paragraph : FrontText(source, EN))
            anchor->AddParagraph(paragraph);
    if (auto anchor = frame.FindAnchor("CostTable"))
        anchor->AddTable(CostTable(source.YearTotal(), source.Context().YearCount));
    AddDescriptionAndOrganizations(frame, source, EN, description, organizationTemplate);
    RemoveEmptyAnchors(frame, {"FrontText", "CostTable", "Description"});
    FinishProposal(frame, source, EN, incomplete);
}

void ExportProposalEN(const tDocumentSource& source, const std::filesystem::path& file, bool incomplete) {
    // The same test as CostTable's, so the frame and organisation page chosen fit the table's
    // narrow or wide layout.
    const bool sixYears = source.Context().YearCount > 3;
    office::WordDocument frame =
        office::WordDocument::FromBytes(source.Template(ProposalTemplateName(EN, sixYears)));
    FillProposalEN(frame, source, source.Template(OrganizationTemplateName(EN, sixYears)),
                   DescriptionDocument(source, EN), incomplete);
    frame.SaveToFile(file);
}

} // namespace zova
