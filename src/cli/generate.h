#pragma once
// Synthetic proposals of any size, for benchmarks and tests. The same options always give the same
// proposal.

#include "model/project.h"

#include <cstdint>

namespace zova::cli {

struct GenerateOptions {
    ProposalStages kind = ProposalStages::FF;
    int organizations = 3; // at least 1; the first is the lead
    int scientists = 20;   // entries of the scientist list, the organisations' managers among them
    int items = 40;        // budget items
    int stages = 6;        // stages and substages together
    int months = 36;       // duration; scientists work in every quarter of it
    std::uint64_t seed = 0x5eed2026;
};

// A complete proposal of the kind: organisations with heads and managers, scientists with days and
// costs (days x daily rate) in every project quarter, stages with substages, budget items of every
// type except subcontracts (which a file never keeps), collaborators, banks for CA and PA, partner
// budgets for PP, and Ukrainian and Russian texts beside the English ones. Identifiers and equipment
// types are those a file read back would hold; element 0 of every quarter and year array holds the
// total.
tZOVAProject GenerateProposal(const GenerateOptions& options);

} // namespace zova::cli
