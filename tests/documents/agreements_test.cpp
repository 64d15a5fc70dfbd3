// The agreements of a project agreement: every placeholder filled in each form and language, the
// amounts of the summary, the partner and the countries, the further recipients' signature blocks,
// the red signing dates and signature blocks kept on one page.

#include "documents/common/open_template.h"
#include "documents/office/office_error.h"
#include "documents/office/validate.h"
#include "documents/partner/agreements.h"
#include "export_fixtures.h"
#include "model/numbers.h"
#include "model/summaries.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace zova {
namespace {

// Short names for the two languages that every template here comes in.
constexpr ProposalLanguages EN = ProposalLanguages::EN;
constexpr ProposalLanguages UA = ProposalLanguages::UA;

// One agreement template: whether it is filled as a partner agreement or a programme agreement, a
// variant number, and the template names for English and Ukrainian.
struct rForm {
    bool Partner;
    int Variant;
    std::string_view English;
    std::string_view Ukrainian;
};
// Four programme forms, then two partner forms; some tests walk all six, and others pick
// kForms[0], [1] and [4] by index.
constexpr std::array<rForm, 6> kForms{{{false, 1, "olPAIPP", "olPAIPPu"},
                                       {false, 2, "olPaARS", "olPaARSu"},
                                       {false, 3, "olPAEPA", "olPAEPAu"},
                                       {false, 4, "olPADTI", "olPADTIu"},
                                       {true, 1, "olPPCANGP", "olPPCANGPUA"},
                                       {true, 2, "olPPCAGP", "olPaGPu"}}};

// Texts from the templates that must be gone once they are filled; finding any one means a
// placeholder was left in place.
constexpr std::array<std::string_view, 12> kPlaceholders{"P-000",
                                                         "Recipient(s)",
                                                         "<Partner>",
                                                         "<named",
                                                         "<enter",
                                                         "<Recipient country",
                                                         "Recipient country(s)",
                                                         "Euro1>",
                                                         "10%>",
                                                         "0% or 5%>",
                                                         "address1>",
                                                         "name2>"};

// The summary's figures as the agreements state them: total project cost, the direct costs and the
// grants over the quarters of the proposal.
struct rExpected {
    double Total = 0;
    double Direct = 0;
    double Grants = 0;
};
// Works out the figures apart from the fillers: it sums each summary row over all quarters and
// sorts rows by number, row 13 giving the total, rows 0 and 1 the grants, rows 3, 4, 6 and 10 the
// direct costs. For example, row 1 with quarter values 100, 250 and 50 adds 400 to Grants.
rExpected ExpectedAmounts(tZOVAProject& project, const tContext& context) {
    rExpected expected;
    // The same -1 argument as in Use, so these figures come from the summary the fillers are
    // given.
    const auto summary = GetQuarterSummary(project, context, -1);
    for (const auto& row : SummaryRows(project, summary, context.QuarterCount)) {
        double total = 0;
        for (double value : row.Values)
            total += value;
        switch (row.Row) {
        case 13:
            expected.Total = total;
            break;
        case 0:
        case 1:
            expected.Grants += total;
            break;
        case 3:
        case 4:
        case 6:
        case 10:
            expected.Direct += total;
            break;
        default:
            break;
        }
    }
    return expected;
}

// Loads the partner agreement example before each test; when the project is replaced, Use must be
// called rather than assigning project_, so the context and summary match the new project.
class AgreementTest : public testing::Test {
protected:
    void SetUp() override { Use(test::LoadExample("example.pa")); }

    void Use(tZOVAProject project) {
        project_ = std::move(project);
        context_ = ContextFor(project_);
        summary_ = GetQuarterSummary(project_, context_, -1);
    }

    // Opens the English template for EN and the Ukrainian one otherwise, then fills it with the
    // partner or the programme filler as the form says.
    office::WordDocument Filled(const rForm& form, ProposalLanguages language) {
        auto doc = OpenTemplate(language == EN ? form.English : form.Ukrainian, options_);
        if (form.Partner)
            FillPartnerAgreement(doc, project_, summary_, context_.QuarterCount, language);
        else
            FillProgrammeAgreement(doc, project_, summary_, context_.QuarterCount, language);
        return doc;
    }

    tZOVAProject project_;
    tContext context_;
    tFinSummaryQ summary_;
    tDocumentOptions options_;
};

TEST_F(AgreementTest, EveryFormFillsEveryPlaceholderWithTheSummaryAmounts) {
    const auto expected = ExpectedAmounts(project_, context_);
    ASSERT_GT(expected.Total, 0);
    const double fee = project_.FPPGeneral.FBudget.FFeeRate;
    // Euro only when the first agreement amount is positive and the other two are zero, dollar
    // otherwise: {1, 0, 0} gives €, {1, 0, 1} gives $.
    const std::string sign(project_.FAgreementAmounts[0] > 0 && project_.FAgreementAmounts[1] == 0 &&
                                   project_.FAgreementAmounts[2] == 0
                               ? "€"
                               : "$");
    // Amounts are rounded half-even, formatted, then followed by a space and the currency sign.
    const auto amount = [&](double value) {
        return FormatNumber(RoundHalfEven(value)) + " " + sign;
    };
    for (const auto& form : kForms) {
        for (auto language : {EN, UA}) {
            SCOPED_TRACE(std::string(language == EN ? form.English : form.Ukrainian));
            auto doc = Filled(form, language);
            const auto text = doc.MainText();
            for (auto placeholder : kPlaceholders)
                EXPECT_EQ(text.find(placeholder), std::string::npos) << placeholder;
            EXPECT_NE(text.find(project_.FFFGeneral.FProjectNumber), std::string::npos);
            // The total is followed by a comma in the text, which sets it apart from the other
            // amounts.
            EXPECT_NE(text.find(amount(expected.Total) + ","), std::string::npos);
            EXPECT_NE(text.find(amount(expected.Direct)), std::string::npos);
            EXPECT_NE(text.find(amount(expected.Grants)), std::string::npos);
            // Total plus fee, each rounded half-even before adding: a total of 1000 at a fee rate
            // of 5 gives 1000 + 50.
            EXPECT_NE(
                text.find(amount(RoundHalfEven(expected.Total) + RoundHalfEven(expected.Total * fee / 100))),
                std::string::npos);
            EXPECT_NE(text.find(FormatNumber(project_.FOverhead) + "%"), std::string::npos);
            const auto [runs, red] = test::RunsAndRed(doc, language == EN ? "Date of signing( REQUIRED ):"
                                                                          : "Дата підписання(Обов’язкова):");
            // The signing date label is expected 3 times plus once for each organisation after the
            // lead, and every one is red.
            EXPECT_EQ(runs, 3 + static_cast<int>(project_.FOrganizations.size()) - 1);
            EXPECT_EQ(red, runs);
        }
    }
}

TEST_F(AgreementTest, PartnerNamedOrNoneAndItsSignatory) {
    const rForm& ngp = kForms[4];
    project_.FCollaborators.clear();
    // With no collaborators the partner reads None, both in a paragraph of its own and in the
    // clause naming the parties.
    auto none = Filled(ngp, EN).MainText();
    EXPECT_NE(none.find("\nNone\n"), std::string::npos);
    EXPECT_NE(none.find("between the Zovaria (hereinafter \"the Center\" or \"ZOVA\"), None,"),
              std::string::npos);

    tCollaborator partner(project_.NextID());
    partner.FPartnerType = 0;
    partner.FOrganization = "Partner Fund";
    partner.FCountry = "Norway";
    at(partner.FFirstName, EN) = "Anna";
    at(partner.FLastName, EN) = "Berg";
    partner.FPosition = "Director";
    partner.FAddress.FStreet = "Main 1";
    partner.FAddress.FCity = "Oslo";
    partner.FAddress.FZipCode = "0150";
    tCollaborator monitor(project_.NextID());
    monitor.FPartnerType = 1;
    monitor.FOrganization = "Monitor Ltd";
    // The type 1 collaborator comes first in the list, yet the type 0 one is taken as the partner,
    // and the other's organisation must not appear at all.
    project_.FCollaborators = {monitor, partner};
    const auto text = Filled(ngp, EN).MainText();
    EXPECT_NE(text.find("\nPartner Fund\n"), std::string::npos);
    EXPECT_NE(text.find("Partner Fund, a non-governmental organisation established under the laws of Norway"),
              std::string::npos);
    EXPECT_NE(text.find("Anna Berg\n\nDirector"), std::string::npos);
    // The partner's address follows its name: street, then city and zip code.
    EXPECT_NE(text.find("Partner Fund\nMain 1, Oslo 0150, "), std::string::npos);
    EXPECT_EQ(text.find("Monitor Ltd"), std::string::npos);
}

TEST_F(AgreementTest, CountriesFurtherRecipientsAndTheirSignatureBlocks) {
    Use(test::Generated(ProposalStages::PA, {test::kUkraine, test::kGeorgia, test::kGeorgia, 4}));
    // A repeated country is listed once, in the order of the organisations.
    EXPECT_EQ(AgreementCountryList(project_), "Ukraine, Georgia, Moldova");
    const auto text = Filled(kForms[0], EN).MainText();
    EXPECT_NE(text.find("country or countries: Ukraine, Georgia, Moldova\n"), std::string::npos);
    const auto& orgs = project_.FOrganizations;
    // Further recipients follow the lead, each by its full English name after "the ", in
    // organisation order.
    EXPECT_NE(text.find("the " + at(orgs[1].FFullName, EN) + ", the " + at(orgs[2].FFullName, EN) + ", the " +
                        at(orgs[3].FFullName, EN) + ", each"),
              std::string::npos);
    // Each further organisation signs with its manager, approved by its head.
    for (std::size_t i = 1; i < orgs.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string manager =
            at(orgs[i].FManager->FFirstName, EN) + " " + at(orgs[i].FManager->FLastName, EN);
        EXPECT_NE(text.find("Date of signing( REQUIRED ):\n" + manager + "\nProject Manager\n\n\nApproved"),
                  std::string::npos);
    }

    // With a single organisation the Ukrainian text uses the lead-only wording and a 24-month
    // term.
    Use(test::Generated(ProposalStages::PA, {test::kGeorgia}));
    const auto one = Filled(kForms[0], UA).MainText();
    EXPECT_NE(one.find("(Провідна установа), кожен з яких"), std::string::npos);
    EXPECT_NE(one.find("протягом 24 місяці з"), std::string::npos);
    EXPECT_EQ(one.find("Погоджено"), one.rfind("Погоджено")); // the lead's own block only

    // With the lead manager's country unset, at -1, the list becomes empty.
    project_.FOrganizations[0].FManager->FAddress.FCountry = -1;
    EXPECT_EQ(AgreementCountryList(project_), "");
}

TEST_F(AgreementTest, EuroOnlyWhenOnlyTheFirstPartyPays) {
    project_.FAgreementAmounts = {1, 0, 0};
    // {1, 0, 0} must carry no dollar sign and {1, 0, 1} no euro sign.
    EXPECT_EQ(Filled(kForms[1], EN).MainText().find(" $"), std::string::npos);
    project_.FAgreementAmounts = {1, 0, 1};
    EXPECT_EQ(Filled(kForms[1], EN).MainText().find(" €"), std::string::npos);
}

TEST_F(AgreementTest, SignatureBlocksStayOnOnePage) {
    for (const auto& form : kForms) {
        SCOPED_TRACE(std::string(form.English));
        auto doc = Filled(form, EN);
        // From the Center's block to the end every paragraph but the last of a block keeps with the next.
        bool inSignatures = false;
        int loose = 0;
        int tied = 0;
        pugi::xml_node previous;
        for (auto paragraph : doc.Body().children("w:p")) {
            std::string text;
            for (auto t : paragraph.select_nodes(".//w:t"))
                text += t.node().text().get();
            // rfind at position 0 tests whether the text starts with the prefix.
            if (text.rfind("For the ", 0) == 0) {
                if (inSignatures && previous && previous.child("w:pPr").child("w:keepNext"))
                    ++loose; // the block before must end here
                inSignatures = true;
            } else if (inSignatures && previous && !previous.child("w:pPr").child("w:keepNext")) {
                ++loose;
            }
            if (inSignatures && paragraph.child("w:pPr").child("w:keepNext"))
                ++tied;
            previous = paragraph;
        }
        EXPECT_EQ(loose, 0);
        // More than ten tied paragraphs shows that keep-with-next is actually set, not merely that
        // no loose paragraph was found.
        EXPECT_GT(tied, 10);
    }
}

TEST_F(AgreementTest, ExportWritesAFileThatReadsBack) {
    test::tTempFolder folder;
    const auto partner = folder.Path() / "partner.docx";
    ExportPartnerAgreement(project_, summary_, context_.QuarterCount, partner, 2, UA, options_);
    // An empty list from ValidatePackage means no findings in the written package.
    EXPECT_EQ(office::ValidatePackage(test::ReadBytes(partner)), std::vector<std::string>{});
    const auto programme = folder.Path() / "programme.docx";
    ExportProgrammeAgreement(project_, summary_, context_.QuarterCount, programme, 4, EN, options_);
    const auto expected = ExpectedAmounts(project_, context_);
    const auto text = office::WordDocument::FromFile(programme).MainText();
    // Variant 4 of the programme agreement must carry the Energy and Climate wording.
    EXPECT_NE(text.find("Energy and Climate"), std::string::npos);
    const double fee = project_.FPPGeneral.FBudget.FFeeRate;
    for (double amount : {expected.Total, expected.Direct, expected.Grants,
                          RoundHalfEven(expected.Total) + RoundHalfEven(expected.Total * fee / 100)})
        EXPECT_NE(text.find(" " + FormatNumber(RoundHalfEven(amount)) + " "), std::string::npos) << amount;
    const auto nowhere = folder.Path() / "nowhere.docx";
    // Variant 5 of a programme agreement and Russian for a partner agreement both throw
    // OfficeError, and neither leaves a file behind.
    EXPECT_THROW(
        ExportProgrammeAgreement(project_, summary_, context_.QuarterCount, nowhere, 5, EN, options_),
        office::OfficeError);
    EXPECT_THROW(ExportPartnerAgreement(project_, summary_, context_.QuarterCount, nowhere, 1,
                                        ProposalLanguages::RU, options_),
                 office::OfficeError);
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

} // namespace
} // namespace zova
