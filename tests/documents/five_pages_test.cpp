// The five-pages partner proposal: an entry, a section and a concurrence per institution, the role
// blocks of absent collaborators removed, budgets and person-days, the participant tables.

#include "documents/common/open_template.h"
#include "documents/office/validate.h"
#include "documents/partner/five_pages.h"
#include "export_fixtures.h"
#include "model/numbers.h"
#include "model/summaries.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zova {
namespace {

// Short names for the two languages the five-pages form is filled in.
constexpr ProposalLanguages EN = ProposalLanguages::EN;
constexpr ProposalLanguages UA = ProposalLanguages::UA;

// Counts matches that do not overlap, because the search resumes after the end of each match:
// "aaaa" holds "aa" twice.
int Occurrences(const std::string& text, std::string_view part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// Makes a collaborator with a fresh id from the project and the given role in FPartnerType. In the
// role test below, 1 gives the technical monitor block and 2 the collaborator block.
tCollaborator Collaborator(tZOVAProject& project, int role, std::string organisation) {
    tCollaborator collaborator(project.NextID());
    collaborator.FPartnerType = static_cast<std::uint8_t>(role);
    collaborator.FOrganization = std::move(organisation);
    at(collaborator.FFirstName, EN) = at(collaborator.FFirstName, UA) = "Ola";
    at(collaborator.FLastName, EN) = at(collaborator.FLastName, UA) = "Nordmann";
    return collaborator;
}

class FivePagesTest : public testing::Test {
protected:
    // The partner budget is recalculated before filling, so the budget figures compared in the
    // tests are current. The EN or UA template is chosen, and "Proposal-7" is passed as the
    // proposal name.
    std::string Filled(tZOVAProject& project, ProposalLanguages language) {
        const auto context = ContextFor(project);
        RecalcPartnerBudget(project, context);
        auto doc = OpenTemplate(language == EN ? "olPPB" : "olPPBUA", options_);
        FillFivePages(doc, project, context.QuarterCount, language, "Proposal-7");
        return doc.MainText();
    }
    tDocumentOptions options_;
};

// The two languages are filled in turn, and in each no placeholder or brace may remain.
TEST_F(FivePagesTest, ExampleLeavesNoPlaceholderAndCarriesTheBudget) {
    auto project = test::LoadExample("example.pp");
    for (auto language : {EN, UA}) {
        SCOPED_TRACE(std::string(LanguageName(language)));
        const auto text = Filled(project, language);
        for (std::string_view placeholder :
             {"{", "}", "Inst1", "name1", "name2", "name3", "Address1", "Address4", "Address5", "phone1",
              "phone4", "phone5", "fax5", "mail5", "FIO1", "INSTITUTIONS2", "CONCURRENCE2"})
            EXPECT_EQ(text.find(placeholder), std::string::npos) << placeholder;
        EXPECT_NE(text.find("Proposal-7"), std::string::npos);
        const auto& budget = project.FPPGeneral.FBudget;
        EXPECT_GT(budget.FTotalCost, 0);
        EXPECT_EQ(Occurrences(text, "\n" + FormatNumber(budget.FTotalCost) + "\n"), 2); // total and partner
        double payments = 0;
        for (const auto& organisation : project.FOrganizations) {
            payments += organisation.FPPBudget.FPayments;
            EXPECT_NE(text.find("\n" + FormatNumber(organisation.FPPBudget.FEstimatedCosts) + "\n"),
                      std::string::npos);
        }
        // Payments are compared in whole cents, rounding half to even, so sums that differ only by
        // floating-point rounding still agree.
        EXPECT_EQ(RoundHalfEven(payments * 100), RoundHalfEven(budget.FPayments * 100));
    }
    // The title line ends with the proposal name.
    EXPECT_NE(Filled(project, EN).find("ZOVA PARTNER PROJECT PROPOSAL Proposal-7\n"), std::string::npos);
    EXPECT_NE(Filled(project, UA).find("ПАРТНЕРСЬКА ПРОЕКТНА ПРОПОЗИЦІЯ ZOVA Proposal-7\n"),
              std::string::npos);
}

// Entry letters count from zero: with 8 institutions the last gets index 7, "h. ", and index 25 is
// "z. " while 26 is "aa. ".
TEST_F(FivePagesTest, SectionsRepeatedPerInstitutionAndNumbered) {
    struct Case {
        std::size_t organisations;
        std::string_view lastNumber;
    };
    for (const Case& c : {Case{1, "a. "}, Case{2, "b. "}, Case{8, "h. "}}) {
        SCOPED_TRACE(c.organisations);
        auto project = test::Generated(ProposalStages::PP, std::vector<int>(c.organisations, test::kUkraine));
        const auto english = Filled(project, EN);
        const int n = static_cast<int>(c.organisations);
        EXPECT_EQ(Occurrences(english, "\nInstitution: "), n);
        EXPECT_EQ(Occurrences(english, " has reviewed the above project proposal"), n);
        EXPECT_NE(
            english.find("\n" + std::string(c.lastNumber) + at(project.FOrganizations.back().FFullName, EN)),
            std::string::npos);
        // Each institution's section stays on one page: tied to the next paragraph up to its end.
        auto doc = OpenTemplate("olPPB", options_);
        FillFivePages(doc, project, ContextFor(project).QuarterCount, EN, "x");
        int tied = 0;
        // Only body paragraphs whose first text is exactly "Institution:" and that carry keepNext
        // are counted.
        for (auto paragraph : doc.Body().children("w:p")) {
            const auto text = std::string(paragraph.select_node(".//w:t").node().text().get());
            if (text == "Institution:" && paragraph.child("w:pPr").child("w:keepNext"))
                ++tied;
        }
        EXPECT_EQ(tied, n);
        const auto ukrainian = Filled(project, UA);
        EXPECT_EQ(Occurrences(ukrainian, "\nУстанова: "), n);
        EXPECT_EQ(Occurrences(ukrainian, "розглянула цю проектну пропозицію"), n);
        EXPECT_NE(ukrainian.find("(за формою нижче)."), std::string::npos);
    }
    EXPECT_EQ(InstitutionEntryNumber(25), "z. ");
    EXPECT_EQ(InstitutionEntryNumber(26), "aa. ");
    // The folder and the extension are dropped, even with backslash separators, and an empty path
    // gives an empty name.
    EXPECT_EQ(ProposalBaseName("C:\\data\\Mine.pp"), "Mine");
    EXPECT_EQ(ProposalBaseName(""), "");
}

// Each case lists the roles of the collaborators and whether the monitor and collaborator blocks
// should appear. The partner block is always present, and no "name" placeholder may remain.
TEST_F(FivePagesTest, AbsentRoleBlocksAreRemoved) {
    struct Case {
        std::vector<int> roles;
        bool monitor;
        bool collaborator;
    };
    const Case cases[] = {
        {{0, 0}, false, false}, {{0, 1}, true, false}, {{0, 2}, false, true}, {{1, 2}, true, true}};
    for (const Case& c : cases) {
        auto project = test::Generated(ProposalStages::PP, {test::kUkraine});
        // The generated collaborators are removed, so only the case's roles are present.
        project.FCollaborators.clear();
        for (int role : c.roles)
            project.FCollaborators.push_back(Collaborator(project, role, "Org" + std::to_string(role)));
        const auto text = Filled(project, EN);
        SCOPED_TRACE(text.substr(0, 600));
        EXPECT_NE(text.find("Partner: "), std::string::npos);
        EXPECT_EQ(text.find("Technical monitor: ") != std::string::npos, c.monitor);
        EXPECT_EQ(text.find("Collaborator: ") != std::string::npos, c.collaborator);
        EXPECT_EQ(text.find("name"), std::string::npos);
    }
}

// With every scientist on weapon code 12 the daily rate shows "None". Once one scientist has
// another code, the exported file must be a valid package, list every participant once and show
// weapon days over all days.
TEST_F(FivePagesTest, ParticipantTablesAndPersonDays) {
    auto project = test::Generated(ProposalStages::PP, {test::kUkraine, test::kGeorgia});
    for (auto& scientist : project.FScientists)
        scientist->FWeaponCode = 12;
    const auto none = Filled(project, EN);
    EXPECT_NE(none.find("Daily rate\nNone\n"), std::string::npos);

    project.FScientists.front()->FWeaponCode = 3;
    const auto context = ContextFor(project);
    test::tTempFolder folder;
    const auto path = folder.Path() / "5-pages Eng.docx";
    ExportFivePages(project, context, path, EN, ProposalBaseName("/data/ABC-1.pp"), options_);
    EXPECT_EQ(office::ValidatePackage(test::ReadBytes(path)), std::vector<std::string>{});
    auto doc = office::WordDocument::FromFile(path);
    const auto text = doc.MainText();
    EXPECT_NE(text.find("PROPOSAL ABC-1\n"), std::string::npos);
    const auto& first = *project.FScientists.front();
    EXPECT_NE(text.find(at(first.FLastName, EN) + " " + at(first.FFirstName, EN) + "\n" +
                        FormatDate(first.FBirthDate)),
              std::string::npos);
    EXPECT_EQ(text.find("\nNone\n"), std::string::npos);
    // The two participant tables (headed "Name") hold every participant once.
    std::size_t rows = 0;
    for (auto table : doc.Body().children("w:tbl")) {
        if (std::string_view(table.select_node(".//w:t").node().text().get()) != "Name")
            continue;
        // Every row is counted, and then one is taken off for the table's header row.
        for ([[maybe_unused]] auto row : table.children("w:tr"))
            ++rows;
        --rows; // the header
    }
    EXPECT_EQ(rows, project.FScientists.size());
    double all = 0;
    double weapon = 0;
    // Days are summed over quarters 1 to QuarterCount, so slot 0 of FDays is not counted. Only
    // scientists whose code is not 12 add to the weapon total.
    for (const auto& scientist : project.FScientists) {
        double days = 0;
        for (int q = 1; q <= context.QuarterCount; ++q)
            days += scientist->FDays[static_cast<std::size_t>(q)];
        all += days;
        weapon += scientist->FWeaponCode == 12 ? 0 : days;
    }
    EXPECT_EQ(project.FPPGeneral.FTotalDays, all);
    EXPECT_NE(text.find(FormatNumber(weapon) + "/" + FormatNumber(all)), std::string::npos);
}

} // namespace
} // namespace zova
