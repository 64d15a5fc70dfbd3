#pragma once
// Proposals for the file format tests: a rich one with every field set, and a field-by-field
// comparison that names the field that differs.

#include "model/project.h"

namespace zova::fftest {

// Every field set to a value other than its default, in the forms that survive a round trip: one
// line outside the full-form general part, scientists' figures of at most 10 characters, year sums
// equal to their quarters, equipment types matching their amounts, scientists other than managers
// already numbered from 130140.
tZOVAProject MakeRichProposal(ProposalStages kind);

// Compares what the file carries for the kind of `expected`; fields the kind does not store are
// compared with their construction defaults in `actual` (GoogleTest failures name the field).
void ExpectSameProposal(const tZOVAProject& expected, const tZOVAProject& actual);

} // namespace zova::fftest
