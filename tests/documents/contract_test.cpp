// The contract: parties and currency, the mixed-currency note, the recipients and the cost
// sentences, signature blocks with red required dates, watermark and protection, in every language.

#include "documents/common/funding.h"
#include "documents/common/open_template.h"
#include "documents/common/people.h"
#include "documents/contract/contract.h"
#include "documents/office/validate.h"
#include "export_fixtures.h"
#include "model/file_format.h"
#include "model/numbers.h"
#include "model/summaries.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zova {
namespace {

// Languages are listed in the order EN, UA, RU, and kTemplates is indexed by idx of the language
// in that same order.
constexpr std::array kLanguages{ProposalLanguages::EN, ProposalLanguages::UA, ProposalLanguages::RU};
constexpr std::array<std::string_view, 3> kTemplates{"OLE_CA", "OLE_CAUA", "OLE_CARU"};

class ContractTest : public testing::Test {
protected:
    // Every test starts from the example contract agreement, read with the default file key, and a
    // context derived from it.
    void SetUp() override {
        LoadProposalFile(std::filesystem::path(ZOVAPS_SOURCE_DIR) / "examples" / "example.ca",
                         kDefaultFileKey, project_);
        context_ = ContextFor(project_);
    }

    office::WordDocument Filled(ProposalLanguages language) {
        // The template follows the language, and the same options_ are passed to both opening and
        // filling.
        auto doc = OpenTemplate(kTemplates[static_cast<std::size_t>(idx(language))], options_);
        FillContract(doc, project_, context_, language, options_);
        return doc;
    }

    // Only the lead organisation is kept.
    void RemoveFurtherOrganisations() {
        while (project_.FOrganizations.size() > 1)
            project_.FOrganizations.pop_back();
    }

    tZOVAProject project_;
    tContext context_;
    tDocumentOptions options_;
};

TEST_F(ContractTest, CurrencyPartiesAndTheMixedCurrencyNote) {
    struct Case {
        std::array<double, 3> amounts;
        std::string_view sign;
        std::string_view parties;
        bool mixedNote;
    };
    // Only amounts in the first position give euros; any amount in the second or third gives
    // dollars. The note appears only when the first amount and one of the others are both
    // non-zero.
    const Case cases[] = {
        {{1, 0, 0}, "€", "Parties: European Communities \n", false},
        {{1, 0, 1}, "$", "Parties: European Communities, Canada \n", true},
        {{0, 2, 0}, "$", "Parties: United States of America \n", false},
        {{250000.5, 100000, 20000.25},
         "$",
         "Parties: European Communities, United States of America, Canada \n",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parties);
        project_.FAgreementAmounts = c.amounts;
        auto doc = Filled(ProposalLanguages::EN);
        const auto text = doc.MainText();
        EXPECT_NE(text.find(c.parties), std::string::npos);
        EXPECT_NE(text.find("shall not exceed " + std::string(c.sign) + " "), std::string::npos);
        EXPECT_NE(text.find("estimated to be " + std::string(c.sign) + " "), std::string::npos);
        // A euro-only contract may contain no dollar sign followed by a space anywhere in its
        // text.
        if (c.sign == "€") {
            EXPECT_EQ(text.find("$ "), std::string::npos);
        }
        EXPECT_EQ(text.find("Of the total cost") != std::string::npos, c.mixedNote);
        if (c.mixedNote) {
            // The note gives the first amount in euros and the sum of the other two in dollars,
            // for example 100000 + 20000.25 = 120000.25.
            EXPECT_NE(text.find("€ " + FormatNumber(c.amounts[0]) + " are provided"), std::string::npos);
            EXPECT_NE(text.find("$ " + FormatNumber(c.amounts[1] + c.amounts[2]) + " by the other"),
                      std::string::npos);
        }
    }
}

TEST_F(ContractTest, EuropeanCommunitiesInEveryLanguage) {
    for (bool mixed : {false, true}) {
        // The mixed run uses amounts {1, 0, 1}, which brings in the third party.
        project_.FAgreementAmounts = {1, 0, mixed ? 1.0 : 0.0};
        for (auto language : kLanguages) {
            SCOPED_TRACE(std::string(LanguageName(language)) + (mixed ? " mixed" : ""));
            auto doc = Filled(language);
            const auto text = doc.MainText();
            const auto name = kFundingParties[0][static_cast<std::size_t>(idx(language))];
            // Named among the parties, and in the mixed-currency note when there is one.
            EXPECT_EQ(doc.Count(name), mixed ? 2 : 1);
            EXPECT_EQ(text.find(kFundingParties[2][static_cast<std::size_t>(idx(language))]) !=
                          std::string::npos,
                      mixed);
            // Neither Cyrillic word may appear in any language's contract.
            EXPECT_EQ(text.find("Комітет"), std::string::npos);
            EXPECT_EQ(text.find("комитет"), std::string::npos);
        }
    }
}

TEST_F(ContractTest, NoPlaceholderIsLeftInAnyLanguage) {
    // These fragments come from the templates and must all be replaced. The bare date labels must
    // be gone because the signature blocks use the "REQUIRED" labels.
    const std::vector<std::string_view> placeholders = {"enter ",
                                                        "title of project",
                                                        "RECIPIENT (S)",
                                                        "named leading Institution",
                                                        "named other Institutions",
                                                        "names of ZOVA Parties",
                                                        "up to 36",
                                                        "dollar amount",
                                                        "________ ",
                                                        "Date of signing:",
                                                        "Дата підписання:",
                                                        "Дата подписания:"};
    // The second pass runs after the other organisations are removed, and the removal stays in
    // effect for every language that follows.
    for (bool oneOrganisation : {false, true}) {
        if (oneOrganisation)
            RemoveFurtherOrganisations();
        for (auto language : kLanguages) {
            SCOPED_TRACE(std::string(LanguageName(language)) + (oneOrganisation ? " one" : " several"));
            auto doc = Filled(language);
            for (auto placeholder : placeholders) {
                SCOPED_TRACE(std::string(placeholder));
                EXPECT_EQ(doc.Count(placeholder), 0);
            }
        }
    }
}

TEST_F(ContractTest, RecipientsAndTheOtherInstitutionsPhrase) {
    ASSERT_GE(project_.FOrganizations.size(), 2u);
    const auto lead = at(project_.FOrganizations[0].FFullName, ProposalLanguages::EN);
    const auto second = at(project_.FOrganizations[1].FFullName, ProposalLanguages::EN);
    {
        auto doc = Filled(ProposalLanguages::EN);
        const auto text = doc.MainText();
        // With several organisations, the lead's name is followed by "and the" and the second
        // organisation's name.
        EXPECT_NE(text.find(lead + " and the " + second), std::string::npos);
        EXPECT_NE(text.find(lead + " shall act as the Leading Institution"), std::string::npos);
    }
    // With one organisation, "(hereinafter" follows the lead's name and the second name is absent
    // from the text.
    RemoveFurtherOrganisations();
    auto doc = Filled(ProposalLanguages::EN);
    const auto text = doc.MainText();
    EXPECT_NE(text.find(lead + " (hereinafter"), std::string::npos);
    EXPECT_EQ(text.find(second), std::string::npos);
}

TEST_F(ContractTest, CostSentencesCarryTheSummaryFigures) {
    // Dollar-only amounts make every cost sentence use "$ ".
    project_.FAgreementAmounts = {0, 1, 0};
    const auto summary = GetQuarterSummary(project_, context_, -1);
    double total = 0, grants = 0, expenses = 0, grantsTotal = 0;
    // The total cost, the sum of both grant rows, the grants total and total expenses are all read
    // from the summary rows.
    for (const auto& row : SummaryRows(project_, summary, context_.QuarterCount)) {
        if (row.Row == SummaryRow::TotalProjectCost)
            total = row.Total;
        if (row.Row == SummaryRow::GrantsFWS || row.Row == SummaryRow::GrantsNFWS)
            grants += row.Total;
        if (row.Row == SummaryRow::GrantsTotal)
            grantsTotal = row.Total;
        if (row.Row == SummaryRow::TotalExpenses)
            expenses = row.Total;
    }
    ASSERT_GT(total, 0);
    const auto whole = [](double v) {
        // Each figure is rounded to a whole number by RoundHalfEven before formatting.
        return "$ " + FormatNumber(RoundHalfEven(v));
    };

    const auto folder = std::filesystem::path(testing::TempDir()) / "contract_amounts";
    std::filesystem::create_directories(folder);
    struct Expected {
        ProposalLanguages language;
        std::string total, grants, expenses;
    };
    // The third sentence states total expenses minus the grants total.
    const Expected expected[] = {
        {ProposalLanguages::EN, "shall not exceed " + whole(total),
         "grantees.  The amount of such payments is estimated to be " + whole(grants),
         "Annex I. The amount of such payments is estimated to be " + whole(expenses - grantsTotal)},
        {ProposalLanguages::UA, "не перевищує " + whole(total),
         "грантів. Розмір таких виплат передбачується у сумі " + whole(grants),
         "Передбачувана сума таких витрат дорівнює " + whole(expenses - grantsTotal)},
        {ProposalLanguages::RU, "не превышает " + whole(total), "в сумме " + whole(grants),
         "Предусмотренная сумма таких затрат " + whole(expenses - grantsTotal)},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(std::string(LanguageName(e.language)));
        const auto path = ExportContract(project_, context_, folder, e.language, options_);
        // The file name returned by the export must be the one ContractFileName gives for the
        // language.
        EXPECT_EQ(path.filename().string(), ContractFileName(project_, e.language));
        std::string bytes;
        {
            std::ifstream in(path, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        EXPECT_EQ(office::ValidatePackage(bytes), std::vector<std::string>{});
        auto back = office::WordDocument::FromFile(path);
        const auto text = back.MainText();
        // Each figure must be followed by a period, so a longer number that starts with the same
        // digits does not match.
        EXPECT_NE(text.find(e.total + "."), std::string::npos);
        EXPECT_NE(text.find(e.grants + "."), std::string::npos);
        EXPECT_NE(text.find(e.expenses + "."), std::string::npos);
    }
}

TEST_F(ContractTest, SignatureBlocksWithRequiredDatesInRed) {
    // There is one signature block per organisation plus one more; the institution heading appears
    // in the organisation blocks only.
    const int blocks = static_cast<int>(project_.FOrganizations.size()) + 1;
    struct Case {
        ProposalLanguages language;
        std::string_view required;
        std::string_view forInstitution;
    };
    const Case cases[] = {
        {ProposalLanguages::EN, "Date of signing( REQUIRED ):", "For the participating institution"},
        {ProposalLanguages::UA, "Дата підписання(Обов’язкова):", "Від імені організації-учасника"},
        {ProposalLanguages::RU, "Дата подписания(Обязательно):", "От имени организации-участника"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(LanguageName(c.language)));
        auto doc = Filled(c.language);
        EXPECT_EQ(doc.Count(c.required), blocks);
        EXPECT_EQ(doc.Count(c.forInstitution), blocks - 1);
        // RunsAndRed returns the number of runs holding the label and how many of them are red,
        // and both must equal the block count.
        const auto [runs, red] = test::RunsAndRed(doc, std::string(c.required));
        EXPECT_EQ(runs, blocks);
        EXPECT_EQ(red, blocks);
        for (const auto& organisation : project_.FOrganizations)
            EXPECT_NE(doc.MainText().find(FirstAndLastName(organisation.FHead, c.language)),
                      std::string::npos);
        // Every block stays on one page.
        int kept = 0;
        // Only paragraphs set to keep their lines together are counted, and the count must equal
        // the number of blocks.
        for (auto node : doc.Body().select_nodes(".//w:p[w:pPr/w:keepLines]"))
            kept += node.node() ? 1 : 0;
        EXPECT_EQ(kept, blocks);
    }
}

TEST_F(ContractTest, WatermarkOnlyWhenIncompleteAndAlwaysProtected) {
    for (bool incomplete : {false, true}) {
        SCOPED_TRACE(incomplete);
        options_.Incomplete = incomplete;
        options_.ProtectionPassword = "abcd";
        auto doc = Filled(ProposalLanguages::EN);
        bool watermark = false;
        // The watermark is detected by the id of its shape in any header part.
        for (const auto& part : doc.HeaderParts())
            watermark =
                watermark || doc.GetPackage().Xml(part).select_node("//*[@id='PowerPlusWaterMarkObject7']");
        EXPECT_EQ(watermark, incomplete);
        // Protection to tracked changes must be present whether or not the watermark is.
        EXPECT_TRUE(doc.Settings().select_node("//w:documentProtection[@w:edit='trackedChanges']").node());
    }
}

TEST_F(ContractTest, DurationNounAgreesWithTheMonths) {
    struct Case {
        int months;
        ProposalLanguages language;
        std::string_view text;
    };
    const Case cases[] = {
        {24, ProposalLanguages::EN, "is 24 months,"},
        {36, ProposalLanguages::EN, "is 36 months,"},
        {24, ProposalLanguages::UA, "становить 24 місяці з"},
        {36, ProposalLanguages::UA, "становить 36 місяців з"},
        {21, ProposalLanguages::UA, "становить 21 місяць з"},
        {24, ProposalLanguages::RU, "составляет 24 месяца с"},
        {36, ProposalLanguages::RU, "составляет 36 месяцев с"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(LanguageName(c.language)) + " " + std::to_string(c.months));
        project_.FFFGeneral.FDuration = c.months;
        // The context is derived again after the duration changes, so the filled contract uses the
        // new length.
        context_ = ContextFor(project_);
        auto doc = Filled(c.language);
        EXPECT_NE(doc.MainText().find(c.text), std::string::npos);
    }
}

} // namespace
} // namespace zova
