#pragma once
// Process-wide values of one editing session, held explicitly instead of in globals.

#include "model/errors.h"

#include <vector>

namespace zova {

struct tZOVAProject;

struct tContext {
    int QuarterCount = 12; // 12 or 24
    int YearCount = 3;     // 3 or 6
    int ProjectQuarters = 8;
    bool EditingEnabled = true;
    bool TabsReady = false;
    std::vector<tProjectError> ErrorList;

    // QuarterCount/YearCount: 24 and 6 above 36 months, else 12 and 3. ProjectQuarters: months / 3
    // rounded up.
    void SetDuration(int months);
};

// The context of a proposal just opened or created: counts from its duration, empty error list.
tContext ContextFor(const tZOVAProject& project);

int ProjectQuartersFor(int months);

} // namespace zova
