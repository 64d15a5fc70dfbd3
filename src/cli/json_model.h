#pragma once
// The proposal as JSON: the model's field names as keys, in the model's field order; three-language
// texts as [EN, UA, RU], quarter arrays as 25 numbers and year arrays as 7 (element 0 the total),
// dates as "dd.mm.yyyy", enumerations by member name.

#include "model/project.h"

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zova::cli {

// Writes the proposal as pretty UTF-8 JSON. Description documents appear as a summary (draw
// aspect, size, whether a "Package" stream is inside), never as bytes. Linear in the proposal size.
void WriteProjectJson(const tZOVAProject& project, std::ostream& out);
std::string ProjectToJson(const tZOVAProject& project);

// JSON that does not describe a proposal. path() says where ("FOrganizations[1].FHead.FID"); it is
// empty for a syntax error or a problem with the whole document.
class JsonModelError : public std::runtime_error {
public:
    JsonModelError(std::string path, const std::string& problem);
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A new proposal holding the values the JSON gives; keys left out keep the construction defaults.
// A given "FOrganizations" replaces the default organisation; if "FScientists" is not given too, the
// scientist list then holds the given organisations' managers. Scientists given in the JSON are
// separate objects, as in a proposal just read from a file. Description documents are not built
// from JSON (only their draw aspect is taken). Throws JsonModelError on unknown keys, wrong types,
// numbers that are not finite or out of range, unknown enumeration names and bad dates, and with
// `strict` on every key left out.
tZOVAProject ProjectFromJson(std::string_view text, bool strict = false);

// The JSON paths of the texts holding characters that Windows-1251, the code page of proposal
// files, lacks; a file keeps "?" in their place.
std::vector<std::string> TextsOutsideCp1251(const tZOVAProject& project);

// The JSON paths of the texts too long for one record of a proposal file (kMaxRecordLength bytes
// in the file's code page, line breaks as CR LF).
std::vector<std::string> TextsTooLong(const tZOVAProject& project);

} // namespace zova::cli
