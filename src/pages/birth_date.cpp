/*
 * Corrects the three birth date edits as the user types. The month is capped at 12 and the day at
 * the longest day of that month. The date is stored on the scientist only when the joined text
 * parses and differs from what is stored. BirthDateTexts splits a stored date back into the three
 * edits.
 */
#include "pages/birth_date.h"

#include "pages/scientists.h"

#include <optional>

namespace zova {

namespace {

// The number of a date edit: one to four digits.
std::optional<int> EditNumber(const std::string& text) {
    // At most four digits, so std::stoi cannot overflow, and signs or blanks are refused.
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(text);
}

int LongestDay(int month) {
    switch (month) {
    case 2:
        // 29, so 29 February stays possible until the year is known.
        return 29;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return month >= 1 && month <= 12 ? 31 : 0; // month 0: no correction
    }
}

} // namespace

rBirthDateEdit EditBirthDate(tZOVAProject& project, int scientistId, std::string day, std::string month,
                             std::string year, BirthDatePart changed) {
    rBirthDateEdit out{std::move(day), std::move(month), std::move(year), false};
    std::string& edited = changed == BirthDatePart::Day     ? out.Day
                          : changed == BirthDatePart::Month ? out.Month
                                                            : out.Year;
    // An emptied edit becomes "1". Example: day "31" with month "4" is cut to "30" below.
    if (edited.empty())
        edited = "1";

    auto monthNumber = EditNumber(out.Month);
    if (monthNumber && *monthNumber > 12) {
        out.Month = "12";
        monthNumber = 12;
    }
    if (const auto dayNumber = EditNumber(out.Day); monthNumber && dayNumber) {
        const int longest = LongestDay(*monthNumber);
        if (longest > 0 && *dayNumber > longest)
            out.Day = std::to_string(longest);
    }

    Date date;
    bool valid = ParseDate(out.Day + "." + out.Month + "." + out.Year, date);
    // 29 February outside a leap year; a year still being typed is no reason to change the day.
    if (!valid && monthNumber == 2 && EditNumber(out.Day) == 29 && out.Year.size() == 4 &&
        EditNumber(out.Year)) {
        out.Day = "28";
        valid = ParseDate(out.Day + "." + out.Month + "." + out.Year, date);
    }
    if (valid) {
        if (tScientist* scientist = FindScientist(project, scientistId);
            scientist && scientist->FBirthDate != date) {
            scientist->FBirthDate = date;
            out.Changed = true;
        }
    }
    return out;
}

rBirthDateEdit BirthDateTexts(const Date& date) {
    const std::string shown = FormatDate(date); // dd.mm.yyyy
    // Relies on FormatDate's fixed positions: dd at 0, mm at 3, the year from 6 on.
    return {shown.substr(0, 2), shown.substr(3, 2), shown.substr(6), false};
}

} // namespace zova
