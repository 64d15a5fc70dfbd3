#pragma once
// Identifiers for new stages, banks and scientists.

#include "model/project.h"

namespace zova {

// The proposal's FLastID plus one, or the next identifier after it that no stage (bank) uses, so that
// a file whose counter lags behind its lists cannot make a new entry share an identifier. FLastID
// becomes the identifier taken.
int TakeNewStageID(tZOVAProject& project);
int TakeNewBankID(tZOVAProject& project);

// One more than the largest identifier of any organisation or scientist: a new scientist must never
// carry an organisation's identifier, which would make it that organisation's manager.
int NewScientistID(const tZOVAProject& project);

} // namespace zova
