#pragma once
// LibreOffice as a second reader of what the program writes: documents rendered to PDF, workbooks
// recalculated. A private profile keeps a running LibreOffice of the user out of the way and
// makes Calc recalculate every formula when it loads a workbook.

#include <filesystem>
#include <string>
#include <vector>

namespace zova::test {

bool HasLibreOffice();

// Converts the files to `format` ("pdf", "xlsx", ...) into `outDir`, one call for all of them.
// Returns false when LibreOffice reports a failure.
bool ConvertWithLibreOffice(const std::vector<std::filesystem::path>& files, const std::string& format,
                            const std::filesystem::path& outDir);

// The workbook as Calc saves it after recalculating every formula; empty when that failed.
std::filesystem::path RecalculateWithLibreOffice(const std::filesystem::path& workbook,
                                                 const std::filesystem::path& outDir);

} // namespace zova::test
