#pragma once
// Proposals and folders for the tests of the export and its documents.

#include "documents/office/word_document.h"
#include "model/context.h"
#include "model/project.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zova::test {

inline constexpr int kUkraine = 1;
inline constexpr int kGeorgia = 2;

// A generated proposal with one organisation per country (the managers' countries), three
// participants per organisation, project number "1234", and no problem the checks report in
// English.
tZOVAProject Generated(ProposalStages kind, const std::vector<int>& countries, int months = 24);

// A bundled example ("example.ff", ...).
tZOVAProject LoadExample(std::string_view name);

std::string ReadBytes(const std::filesystem::path& path);

// The runs of the main text whose text holds `text`, and how many of them are red.
std::pair<int, int> RunsAndRed(office::WordDocument& doc, std::string_view text);

// A fresh folder under the temporary folder, removed at the end of the test.
class tTempFolder {
public:
    tTempFolder();
    ~tTempFolder();
    tTempFolder(const tTempFolder&) = delete;
    tTempFolder& operator=(const tTempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace zova::test
