#pragma once
// One row of the error catalogue and one raised entry of the error list.

#include "model/types.h"

#include <cstdint>

namespace zova {

struct rErrorInfo {
    std::int32_t Code = 0;  // 1..182, the row's position
    std::uint8_t Group = 0; // 1..13
    SeverityLevels Severity = SeverityLevels::ZOVAPS_Warning;
    ProposalLanguages Language = ProposalLanguages::EN;
    const char* Text = "";
};

struct tProjectError {
    rErrorInfo FInfo;
};

} // namespace zova
