#pragma once
// Re-links each organisation's manager into the scientist list.

#include "model/project.h"

namespace zova {

// The file holds a manager twice (in its organisation and as a scientist entry under the
// organisation's identifier); this puts the organisation's FManager object in place of that entry,
// taking over the entry's scientist data and the days and costs of quarters 1..projectQuarters,
// so that the scientists page and the organisations page edit the same object.
void LinkManagers(tZOVAProject& project, int projectQuarters);

} // namespace zova
