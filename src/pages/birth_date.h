#pragma once
// The date of birth as the scientists page edits it: three edits for day, month and year, corrected
// as the user types so that the stored date is always a real one.

#include "model/project.h"

#include <string>

namespace zova {

enum class BirthDatePart { Day, Month, Year };

struct rBirthDateEdit {
    std::string Day, Month, Year; // what the three edits show afterwards
    bool Changed = false;         // FBirthDate changed
};

// The edit `changed` now reads as given. An emptied edit becomes "1"; a month above 12 becomes 12; a
// day beyond the month's length is lowered (February to 29, April, June, September and November to
// 30, the others to 31); 29 February of a year that is no leap year becomes 28. Whenever day, month
// and a four-digit year then make a real date it is stored as the scientist's FBirthDate; otherwise
// nothing is stored (the user is still typing).
rBirthDateEdit EditBirthDate(tZOVAProject& project, int scientistId, std::string day, std::string month,
                             std::string year, BirthDatePart changed);

// The three edits for a stored date: "dd", "mm", "yyyy".
rBirthDateEdit BirthDateTexts(const Date& date);

} // namespace zova
