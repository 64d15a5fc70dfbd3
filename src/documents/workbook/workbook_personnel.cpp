// The sheets "Personnel Commitment" and "List of Personnel".

#include "documents/common/code_texts.h"
#include "documents/common/texts.h"
#include "documents/workbook/workbook_builder.h"
#include "model/helpers.h"
#include "model/numbers.h"

namespace zova {

namespace {

// Both sheets in this file put their first participant in this row.
constexpr int kFirstRow = 6;
// The FWeaponCode value that marks a participant as not a former weapon scientist. Every other
// value counts as former, both in the group totals and in the "FWS 1 / other 2" column.
constexpr int kNonWeaponScientist = 12;
// The weapon-code text of a scientist who is no former weapon scientist, as column 6 shows it.
constexpr const char* kNonWeaponText = "0  ";
// Rows 12 to 21 hold ten organisations before the totals' titles in row 22.
constexpr int kOrganizationRows = 10;

// An empty date gives an empty cell instead of a formatted placeholder date.
std::string BirthDate(const Date& date) {
    return date == EmptyDate ? std::string() : FormatDate(date);
}

// Used in the bank blocks so that a missing name, address part or code reads "None given" instead
// of leaving a blank cell.
std::string NoneGiven(const std::string& text) {
    return text.empty() ? "None given" : text;
}

} // namespace

// Builds three blocks stacked down the sheet: participants, then organisations, then the
// former/other weapon-scientist totals. Each block is moved down by the rows of the blocks above
// it. Column positions depend on q and on whether the V-code column is kept.
void tWorkbookBuilder::PersonnelCommitment() {
    office::Sheet& sheet = FBook.AddSheet("Personnel Commitment");
    sheet.SetLandscape();
    Header(sheet, "Personnel Commitment");
    const int q = FQuarters;
    const int n = static_cast<int>(FParticipants.size());
    // The V-code column 9 is kept in project agreements only; the columns after it move left.
    const int gone = FPartnerAgreement ? 0 : 1;
    // Columns 1 to 8 never move. With q 12 and the V-code column, rate is 10, days are 11 to 22,
    // total days 23, costs 25 to 36 and total cost 37. Without it, each of these is one column
    // further left.
    const auto col = [gone](int column) {
        return column <= 8 ? column : column - gone;
    };
    const int rate = col(10);
    const int firstDay = col(11);
    const int lastDay = col(q + 10);
    const int totalDays = col(q + 11);
    // Costs start two columns after the day columns, so one column stays empty between total days
    // and the first cost quarter.
    const int firstCost = col(q + 13);
    const int lastCost = col(2 * q + 12);
    const int totalCost = col(2 * q + 13);

    Titles(sheet, 5, 1,
           {"No.", "Surname", "First name", "Org. No.", "Date of birth", "Weapon code", "Project codes",
            "Degree"});
    if (FPartnerAgreement)
        sheet.SetText(5, 9, "V-Code", FStyles.Heading);
    sheet.SetText(5, rate, "Daily rate", FStyles.Heading);
    sheet.SetText(4, firstDay, "Person-days per quarter", FStyles.Heading);
    sheet.Merge({4, firstDay, 4, lastDay});
    QuarterTitles(sheet, 5, firstDay);
    sheet.SetText(5, totalDays, "Total days", FStyles.Heading);

    // Participants.
    for (int i = 0; i < n; ++i) {
        // Participant i, counted from 0, goes in row 6+i. The sheet order of FParticipants
        // therefore fixes the numbering in column 1.
        const tScientist& s = *FParticipants[static_cast<std::size_t>(i)];
        const int row = kFirstRow + i;
        sheet.SetText(row, 1, std::to_string(i + 1), FStyles.Text);
        sheet.SetText(row, 2, Lang(s.FLastName), FStyles.Text);
        sheet.SetText(row, 3, Lang(s.FFirstName), FStyles.Text);
        sheet.SetNumber(row, 4, OrganizationNumber(s.FOrganizationID), FStyles.Number);
        sheet.SetText(row, 5, BirthDate(s.FBirthDate), FStyles.Text);
        sheet.SetText(row, 6, WeaponCodeShortText(s.FWeaponCode), FStyles.Text);
        sheet.SetText(row, 7, ProjectCodeLetters(s.FProjectCodes), FStyles.Text);
        sheet.SetText(row, 8, Text(s.FDegree), FStyles.Text);
        if (FPartnerAgreement)
            sheet.SetText(row, 9, VCodeLetter(s.FVCode), FStyles.Text);
        sheet.SetNumber(row, rate, s.FDailyRate, FStyles.Money);
        for (int k = 1; k <= q; ++k)
            sheet.SetNumber(row, firstDay + k - 1, s.FDays[static_cast<std::size_t>(k)], FStyles.Number);
        SumFormula(sheet, row, totalDays, row, firstDay, row, lastDay, FStyles.TotalNumber);
    }
    // With no participants lastRow is 5, one above the first participant row. The SUMPRODUCT cells
    // further down avoid that range by writing plain zeros.
    const int lastRow = kFirstRow + n - 1;
    const int participantsTotal = kFirstRow + n;
    sheet.SetText(participantsTotal, 2, "Total", FStyles.TotalLabel);
    for (int c = firstDay; c <= totalDays; ++c)
        SumFormula(sheet, participantsTotal, c, kFirstRow, c, lastRow, c, FStyles.TotalNumber);

    // Organisations and their participant counts, from row 12 moved down by the participant rows.
    const int orgTitle = 11 + n;
    sheet.SetText(orgTitle - 1, 1, "Participating organisations", FStyles.Category);
    Titles(sheet, orgTitle, 1, {"Organisation", "", "", "", "Participants"});
    std::unordered_map<int, int> counts;
    for (const tScientist* s : FParticipants)
        ++counts[s->FOrganizationID];
    const int organizations = static_cast<int>(FProject.FOrganizations.size());
    for (int i = 0; i < organizations; ++i) {
        const tOrganization& org = FProject.FOrganizations[static_cast<std::size_t>(i)];
        sheet.SetText(12 + n + i, 1, Lang(org.FShortName), FStyles.Text);
        // operator[] yields 0 for an organisation that has no participants, so every listed
        // organisation gets a count.
        sheet.SetNumber(12 + n + i, 5, counts[org.FID], FStyles.Number);
    }

    // Days and costs of former weapon scientists (row 23) and of the others (row 24), moved down by the
    // participant rows and by organisations beyond the ten the block has room for.
    const int fws = 23 + n + std::max(0, organizations - kOrganizationRows);
    const int others = fws + 1;
    const int both = fws + 2;
    sheet.SetText(fws - 1, 1, "Person-days and costs by quarter", FStyles.Category);
    QuarterTitles(sheet, fws - 1, firstDay);
    sheet.SetText(fws - 1, totalDays, "Total days", FStyles.Heading);
    QuarterTitles(sheet, fws - 1, firstCost, "Cost Q");
    sheet.SetText(fws - 1, totalCost, "Total cost", FStyles.Heading);
    // The persons count sits in column 5, under the organisations' participant counts.
    sheet.SetText(fws - 1, 5, "Persons", FStyles.Heading);
    sheet.SetText(fws, 1, "Former weapon scientists", FStyles.Text);
    sheet.SetText(others, 1, "Other participants", FStyles.Text);
    sheet.SetText(both, 1, "Total", FStyles.TotalLabel);

    // An absolute range over column 6 for the participant rows. The formulas therefore test the
    // weapon-code text written by WeaponCodeShortText, not the numeric code.
    const std::string codes = "$" + office::ColumnName(6) + "$" + std::to_string(kFirstRow) + ":$" +
                              office::ColumnName(6) + "$" + std::to_string(lastRow);
    const std::string rates = "$" + office::ColumnName(rate) + "$" + std::to_string(kFirstRow) + ":$" +
                              office::ColumnName(rate) + "$" + std::to_string(lastRow);
    for (int group = 0; group < 2; ++group) {
        const int row = fws + group;
        const bool former = group == 0;
        // The double minus turns the comparison results into 1 and 0. SUMPRODUCT then counts rows
        // or weights days by them. The stored results below test FWeaponCode against 12, so they
        // match the formulas only while WeaponCodeShortText(12) returns exactly kNonWeaponText.
        const std::string test = "--(" + codes + (former ? "<>" : "=") + "\"" + kNonWeaponText + "\")";
        int count = 0;
        std::vector<double> days(static_cast<std::size_t>(q) + 1, 0.0);
        std::vector<double> costs(static_cast<std::size_t>(q) + 1, 0.0);
        // Computes in code the figures that the formulas would produce, to store them as results.
        // A quarter's cost is days times daily rate: for example, 10 days at a rate of 50 gives
        // 500.
        for (const tScientist* s : FParticipants) {
            if ((s->FWeaponCode != kNonWeaponScientist) != former)
                continue;
            ++count;
            for (int k = 1; k <= q; ++k) {
                days[static_cast<std::size_t>(k)] += s->FDays[static_cast<std::size_t>(k)];
                costs[static_cast<std::size_t>(k)] += s->FDays[static_cast<std::size_t>(k)] * s->FDailyRate;
            }
        }
        // With no participants the ranges would run from row 6 to row 5, so plain zeros are
        // written instead of formulas.
        if (n == 0) {
            sheet.SetNumber(row, 5, 0, FStyles.Number);
        } else {
            sheet.SetFormula(row, 5, "=SUMPRODUCT(" + test + ")", count, FStyles.Number);
        }
        for (int k = 1; k <= q; ++k) {
            const std::string column = office::ColumnName(firstDay + k - 1);
            const std::string range =
                column + std::to_string(kFirstRow) + ":" + column + std::to_string(lastRow);
            if (n == 0) {
                sheet.SetNumber(row, firstDay + k - 1, 0, FStyles.Number);
                sheet.SetNumber(row, firstCost + k - 1, 0, FStyles.Money);
                continue;
            }
            sheet.SetFormula(row, firstDay + k - 1, "=SUMPRODUCT(" + test + "," + range + ")",
                             days[static_cast<std::size_t>(k)], FStyles.Number);
            // The cost formula multiplies the group test, the quarter's days and the daily rate
            // column row by row, the same as the costs vector.
            sheet.SetFormula(row, firstCost + k - 1, "=SUMPRODUCT(" + test + "," + range + "," + rates + ")",
                             costs[static_cast<std::size_t>(k)], FStyles.Money);
        }
        SumFormula(sheet, row, totalDays, row, firstDay, row, lastDay, FStyles.TotalNumber);
        SumFormula(sheet, row, totalCost, row, firstCost, row, lastCost, FStyles.TotalMoney);
    }
    // The Total row adds the two group rows for persons, total days and total cost. The loop below
    // does the same for each quarter.
    for (int c : {5, totalDays, totalCost})
        SumFormula(sheet, both, c, fws, c, others, c,
                   c == totalCost ? FStyles.TotalMoney : FStyles.TotalNumber);
    for (int k = 0; k < q; ++k) {
        SumFormula(sheet, both, firstDay + k, fws, firstDay + k, others, firstDay + k, FStyles.TotalNumber);
        SumFormula(sheet, both, firstCost + k, fws, firstCost + k, others, firstCost + k, FStyles.TotalMoney);
    }

    // Narrow: the labels of the lower blocks run on into the empty cells beside them.
    sheet.SetColumnWidth(1, 1, 6);
    sheet.SetColumnWidth(2, 3, 16);
    sheet.SetColumnWidth(4, 4, 7);
    sheet.SetColumnWidth(5, 5, 11);
    sheet.SetColumnWidth(6, 8, 10);
    sheet.SetColumnWidth(rate, rate, 9);
    sheet.SetColumnWidth(firstDay, lastDay, 6);
    sheet.SetColumnWidth(totalDays, totalDays, 9);
    sheet.SetColumnWidth(firstCost, lastCost, 11);
    sheet.SetColumnWidth(totalCost, totalCost, 12);
    sheet.SetRowHeight(5, 30); // titles on two lines
    sheet.Freeze(kFirstRow, 4);
    sheet.RepeatRowsWhenPrinted(4, 5);
}

void tWorkbookBuilder::ListOfPersonnel() {
    // Names come first, then identity, bank and payment fields per participant. Below them are the
    // bank blocks, which also move down by the participant count.
    office::Sheet& sheet = FBook.AddSheet("List of Personnel");
    sheet.SetLandscape();
    Header(sheet, "List of Personnel");
    // Names in the workbook's language; an English workbook shows the Ukrainian names where the
    // organisations call for Ukrainian, else the Russian ones, else none.
    bool ukrainian = false;
    bool russian = false;
    for (const tOrganization& org : FProject.FOrganizations) {
        // Organisations without a manager, or whose manager's country is -1, count for neither
        // language.
        if (!org.FManager || org.FManager->FAddress.FCountry == -1)
            continue;
        (CountryName(org.FManager->FAddress.FCountry) == "Ukraine" ? ukrainian : russian) = true;
    }
    std::optional<ProposalLanguages> names;
    if (FLanguage != ProposalLanguages::EN)
        names = FLanguage;
    else if (ukrainian)
        names = ProposalLanguages::UA;
    else if (russian)
        names = ProposalLanguages::RU;
    // Any names language other than RU gets the " (UA)" suffix. Without names the title has no
    // suffix.
    const std::string suffix = !names ? "" : names == ProposalLanguages::RU ? " (RU)" : " (UA)";
    // Titles start in column 2, so column 1 stays empty and the participant data runs from column
    // 2 to column 20.
    Titles(sheet, 5, 2,
           {"No.", "Surname" + suffix, "First Name" + suffix, "Second Name" + suffix, "Surname (EN)",
            "First Name (EN)", "Passport No.", "Project No.", "Bank account", "Bank No.", "FWS 1 / other 2",
            "Monthly payment", "Full time, %", "Daily rate", "Tax No.", "Org. No.", "Position",
            "Other projects", "Other projects (details)"});

    // ProjectQuarters comes from the source context and is separate from FQuarters. FQuarters is
    // the number of quarter columns, 12 or 24.
    const int projectQuarters = FSource.Context().ProjectQuarters;
    const int n = static_cast<int>(FParticipants.size());
    for (int i = 0; i < n; ++i) {
        const tScientist& s = *FParticipants[static_cast<std::size_t>(i)];
        const int row = kFirstRow + i;
        sheet.SetText(row, 2, std::to_string(i + 1), FStyles.Text);
        for (int c = 3; c <= 5; ++c)
            sheet.SetText(row, c, "", FStyles.Text);
        if (names) {
            sheet.SetText(row, 3, Text(at(s.FLastName, *names)), FStyles.Text);
            sheet.SetText(row, 4, Text(at(s.FFirstName, *names)), FStyles.Text);
            sheet.SetText(row, 5, Text(at(s.FMiddleName, *names)), FStyles.Text);
        }
        sheet.SetText(row, 6, Text(at(s.FLastName, ProposalLanguages::EN)), FStyles.Text);
        sheet.SetText(row, 7, Text(at(s.FFirstName, ProposalLanguages::EN)), FStyles.Text);
        sheet.SetText(row, 8, Text(s.FPassport.FNumber), FStyles.Text);
        sheet.SetText(row, 9, Text(FProject.FFFGeneral.FProjectNumber), FStyles.Text);
        // A text cell keeps the account's leading zeros, which the apostrophe of a typed entry did.
        sheet.SetText(row, 10, Text(s.FBankAccount), FStyles.Text);
        sheet.SetNumber(row, 11, BankNumber(s.FBankID), FStyles.Number);
        // "1" marks a former weapon scientist and "2" any other participant, by the same test
        // against code 12 as the personnel commitment totals.
        sheet.SetText(row, 12, s.FWeaponCode != kNonWeaponScientist ? "1" : "2", FStyles.Text);
        // The first quarter's pay spread over three months, rounded half to even: 30 days at a
        // rate of 40 gives 1200 / 3 = 400.
        sheet.SetNumber(row, 13, RoundHalfEven(s.FDays[1] * s.FDailyRate / 3), FStyles.Money);
        double days = 0;
        for (int k = 1; k <= FQuarters; ++k)
            days += s.FDays[static_cast<std::size_t>(k)];
        // Adds all FQuarters day columns and divides by ProjectQuarters: 250 days over 8 quarters
        // gives 31.25 × 1.6 = 50. When ProjectQuarters is not positive the value is 0, which
        // avoids dividing by zero.
        sheet.SetNumber(row, 14, projectQuarters > 0 ? RoundHalfEven(days / projectQuarters * 1.6) : 0,
                        FStyles.Number);
        sheet.SetNumber(row, 15, s.FDailyRate, FStyles.Money);
        sheet.SetText(row, 16, Text(s.FTaxID), FStyles.Text);
        sheet.SetNumber(row, 17, OrganizationNumber(s.FOrganizationID), FStyles.Number);
        sheet.SetText(row, 18, Text(s.FPosition), FStyles.Text);
        sheet.SetText(row, 19, s.FOtherProjects ? "Yes" : "No", FStyles.Text);
        sheet.SetText(row, 20, Text(s.FOtherProjectsText), FStyles.Wrapped);
    }

    // Bank blocks from row n + 11: three side by side, eight rows high, a new block every six columns.
    const int first = n + 11;
    sheet.SetText(first - 1, 2, "Banks", FStyles.Category);
    for (std::size_t w = 0; w < FProject.FBanks.size(); ++w) {
        const tBank& bank = FProject.FBanks[w];
        const int row = first + 8 * static_cast<int>(w / 3);
        const int column = 2 + 6 * static_cast<int>(w % 3);
        sheet.SetNumber(row, column, static_cast<double>(w + 1), FStyles.Category);
        sheet.SetText(row, column + 1, Text(NoneGiven(bank.FName) + " (" + NoneGiven(bank.FShortName) + ")"),
                      FStyles.Category);
        const tAddress& a = bank.FAddress;
        // The address reads "None given" only when street, city and postcode are all empty and the
        // country is not positive.
        const bool noAddress = a.FStreet.empty() && a.FCity.empty() && a.FZipCode.empty() && a.FCountry <= 0;
        sheet.SetText(row + 1, column + 1,
                      noAddress ? "None given"
                                : Text(a.FStreet + ", " + a.FCity + "(" + a.FZipCode + ") , " +
                                       std::string(a.FCountry > 0 ? BankCountryName(a.FCountry) : "")));
        sheet.SetText(row + 3, column + 1, "Bank Info", FStyles.Category);
        // Each code's label is in the block's second column and its value three columns further
        // right.
        sheet.SetText(row + 4, column + 1, "MFO");
        sheet.SetText(row + 4, column + 4, Text(NoneGiven(bank.FMFOCode)));
        sheet.SetText(row + 5, column + 1, "ZKPO");
        sheet.SetText(row + 5, column + 4, Text(NoneGiven(bank.FZKPOCode)));
        sheet.SetText(row + 6, column + 1, "Transit Number");
        sheet.SetText(row + 6, column + 4, Text(NoneGiven(bank.FTransitAccount)));
    }

    const std::pair<int, double> widths[] = {
        {2, 5},   {3, 14},  {4, 14}, {5, 16}, {6, 14},  {7, 14}, {8, 13},  {9, 11}, {10, 24}, {11, 7},
        {12, 10}, {13, 11}, {14, 9}, {15, 9}, {16, 13}, {17, 7}, {18, 20}, {19, 8}, {20, 36}};
    for (const auto& [column, width] : widths)
        sheet.SetColumnWidth(column, column, width);
    sheet.SetRowHeight(5, 30); // titles on two lines
    // Freezes at the first participant row and keeps the "No." column visible, as on the
    // commitment sheet.
    sheet.Freeze(kFirstRow, 3);
    sheet.RepeatRowsWhenPrinted(5, 5);
}

} // namespace zova
