/*
 * Derives a tContext's period counts from a duration in months.
 */
#include "model/context.h"

#include "model/project.h"

namespace zova {

int ProjectQuartersFor(int months) {
    if (months <= 0)
        return 0;
    // Rounds up to whole quarters: 7 months gives 9 / 3 = 3, and zero or negative months give 0.
    return (months + 2) / 3;
}

void tContext::SetDuration(int months) {
    bool longProject = months > 36;
    QuarterCount = longProject ? 24 : 12;
    YearCount = longProject ? 6 : 3;
    ProjectQuarters = ProjectQuartersFor(months);
}

tContext ContextFor(const tZOVAProject& project) {
    tContext ctx;
    ctx.SetDuration(project.FFFGeneral.FDuration);
    return ctx;
}

} // namespace zova
