// The placeholders and anchors that the document routines rely on, template by template (the
// table mirrors templates/ANCHORS.md).

#include "documents/office/word_document.h"
#include "documents/templates/template_store.h"

#include <gtest/gtest.h>

namespace zova::templates {
namespace {

// One template's expectations: each placeholder with the exact number of times it must be found,
// where 0 asserts that it is absent, and the anchor names that must all resolve.
struct Expected {
    std::string_view templateName;
    std::vector<std::pair<std::string_view, int>> placeholders; // text, number of occurrences
    std::vector<std::string> anchors;
};

// Builds the anchor names of a cost table: the prefix plus "Table", then for each of the seven
// rows one name per year and a total. For example, prefix "Cost" with 3 years gives 1 + 7 × (3 +
// 1) = 29 names ("CostTable", "CostGrants_Y1" … "CostGrants_Total", …), and 6 years gives 50.
std::vector<std::string> CostCells(const std::string& prefix, int years) {
    std::vector<std::string> names{prefix + "Table"};
    for (const char* row : {"Grants", "Equipment", "Materials", "Other", "Travel", "Overhead", "Requested"}) {
        for (int y = 1; y <= years; ++y)
            names.push_back(prefix + row + "_Y" + std::to_string(y));
        names.push_back(prefix + row + "_Total");
    }
    return names;
}

// `a` is taken by value, so appending to it leaves the shared constant lists below unchanged.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<std::string> kFrameAnchors = {"ProjectNumber", "FrontText", "Description", "OrgPages"};
// "<title>" is listed with count 0, so these proposal pages must not contain it, unlike olPPEN,
// whose row expects it once.
const std::vector<std::pair<std::string_view, int>> kFramePlaceholders = {
    {"<titll2>", 1}, {"<title3>", 1}, {"#", 1}, {"<title>", 0}};
// The three-year organisation pages must hold each signature field exactly once.
const std::vector<std::pair<std::string_view, int>> kSignatures = {
    {"FristNameD", 1}, {"FristNameL", 1}, {"PositionD", 1}, {"PositionL", 1}};
// The six-year pages leave the signature names blank.
const std::vector<std::pair<std::string_view, int>> kNoSignatures = {
    {"FristNameD", 0}, {"FristNameL", 0}, {"PositionD", 0}, {"PositionL", 0}};
const std::vector<std::string> kOrgAnchors = {"ProjectTitle", "InstitutionBlock"};

// Rebuilt on each call, one row per template checked. Templates without anchors pass an empty
// list, so only their placeholder counts are tested.
std::vector<Expected> Table() {
    return {
        {"olPPEN", {{"<title>", 1}, {"#", 1}, {"PROJECT PROPOSAL", 1}}, Join(kFrameAnchors, {"CostTable"})},
        {"olPPUA", kFramePlaceholders, Join(kFrameAnchors, CostCells("Cost", 3))},
        {"olPPRU", kFramePlaceholders, Join(kFrameAnchors, CostCells("Cost", 3))},
        {"olPPUA72", kFramePlaceholders, Join(kFrameAnchors, CostCells("Cost", 6))},
        {"olPPRU72", kFramePlaceholders, Join(kFrameAnchors, CostCells("Cost", 6))},
        {"olOrgEN", kSignatures, Join(kOrgAnchors, CostCells("OrgCost", 3))},
        {"olOrgUA", kSignatures, Join(kOrgAnchors, CostCells("OrgCost", 3))},
        {"olOrgRU", kSignatures, Join(kOrgAnchors, CostCells("OrgCost", 3))},
        {"olOrgEN72", kNoSignatures, Join(kOrgAnchors, CostCells("OrgCost", 6))},
        {"olOrgUA72", kNoSignatures, Join(kOrgAnchors, CostCells("OrgCost", 6))},
        {"olOrgRU72", kNoSignatures, Join(kOrgAnchors, CostCells("OrgCost", 6))},
        // Matching is by whole words: "dov" must not be counted inside "dov1".
        {"olPMG", {{"dov", 1}, {"dov1", 1}}, {}},
        {"olPrepUA", {{"name1", 1}, {"name2", 1}}, {}},
        {"olPrepRU", {{"name1", 1}, {"name2", 1}}, {}},
        {"olPartnerUS",
         {{"Partner1", 2},
          {"PCountry", 1},
          {"Pnumber", 1},
          {"Pname", 1},
          {"OCountry", 2},
          {"PBudget", 1},
          {"Pduration", 1},
          {"Pweapon", 1}},
         {}},
        {"olConsurr", {{"Numcurr", 1}, {"NumberTitlel", 1}, {"PCountry", 1}, {"DD.MM.YYYY", 1}}, {}},
        // The guidance that the proposals leave out; no question numbered "1.11" of its own.
        {"oleRPDescriptionEN", {{"1.11", 0}}, {"DescriptionGuidanceBegin", "DescriptionGuidanceEnd"}},
        {"oleRPDescriptionUA", {{"1.11", 0}}, {"DescriptionGuidanceBegin", "DescriptionGuidanceEnd"}},
        {"oleRPDescriptionRU", {{"1.11", 0}}, {"DescriptionGuidanceBegin", "DescriptionGuidanceEnd"}},
    };
}

// For each row, the template is loaded from the built-in store. ASSERT_TRUE ends the test at the
// first name that cannot be loaded, before the bytes are dereferenced.
TEST(TemplatePlaceholders, EachIsFoundAsOftenAsTheRoutinesExpect) {
    for (const auto& expected : Table()) {
        SCOPED_TRACE(std::string(expected.templateName));
        auto bytes = LoadTemplate(expected.templateName);
        ASSERT_TRUE(bytes);
        // The office layer's own search: whole words, main text, headers and footers.
        auto doc = office::WordDocument::FromBytes(*bytes);
        // The count must match exactly, so both a duplicate and a missing occurrence fail, and a 0
        // entry fails on any occurrence.
        for (const auto& [placeholder, count] : expected.placeholders)
            EXPECT_EQ(doc.Count(placeholder), count) << placeholder;
        for (const auto& anchor : expected.anchors)
            EXPECT_TRUE(doc.FindAnchor(anchor)) << "anchor " << anchor;
    }
}

TEST(TemplatePlaceholders, TemplatesForTheReaderHoldNoProgramPlaceholders) {
    // Handed out unchanged or copied whole: a stray placeholder would reach the applicant as is.
    for (std::string_view name :
         {"doc2", "olLSD", "olLSDTG", "olER", "OleContainer1", "OleContainerTG", "OleQuest", "olPlan",
          "olPlanEN", "Areas", "oleRPDescriptionEN", "oleRPDescriptionUA", "oleRPDescriptionRU",
          "oleRPDescriptionCAEN", "oleRPDescriptionPARU"}) {
        SCOPED_TRACE(std::string(name));
        // For each of these templates, every placeholder in the inner list must be counted 0
        // times.
        auto doc = office::WordDocument::FromBytes(*LoadTemplate(name));
        for (std::string_view placeholder : {"#", "<title>", "dov", "name1", "PCountry", "FristNameD"})
            EXPECT_EQ(doc.Count(placeholder), 0) << placeholder;
    }
}

TEST(TemplatePlaceholders, AreasListsEveryTechnologyArea) {
    // Each area must appear with a newline before and after it, so it has to stand as a paragraph
    // of its own rather than inside a longer line.
    auto text = office::WordDocument::FromBytes(*LoadTemplate("Areas")).MainText();
    for (std::string_view area :
         {"Aerospace & Aeronautics", "Biotechnologies, Agricultural Sciences and Medicine",
          "Material Sciences", "Chemistry", "Environmental and Non-Nuclear Energy Research",
          "Industrial Technologies", "Sensors", "Nuclear Energy & Safety", "Physics"})
        EXPECT_NE(text.find("\n" + std::string(area) + "\n"), std::string::npos) << area;
}

} // namespace
} // namespace zova::templates
