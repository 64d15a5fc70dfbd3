// The agreement-family templates hold every placeholder and anchor the export fills, exactly as
// often as the export consumes it (a spare copy would be left in the signed document), and the
// annexes that are handed out unchanged hold none.

#include "documents/office/validate.h"
#include "documents/office/word_document.h"
#include "documents/templates/template_store.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace zova {
namespace {

// One text to count in a template and the number of times it must occur; a count of 0 asserts that
// it is absent.
struct Occurrences {
    std::string_view text;
    int count;
};

// Looks the template up among the built-in ones, throws when the name is unknown, and opens a copy
// of its bytes.
office::WordDocument OpenTemplate(std::string_view name) {
    auto bytes = templates::BuiltInTemplate(name);
    if (!bytes)
        throw std::runtime_error("no built-in template " + std::string(name));
    return office::WordDocument::FromBytes(std::string(*bytes));
}

// Count matches substrings, so a placeholder that sits inside a longer one is counted in both, as
// with "Inst1" below.
void ExpectOccurrences(std::string_view name, const std::vector<Occurrences>& table) {
    SCOPED_TRACE(std::string(name));
    auto document = OpenTemplate(name);
    for (const auto& [text, count] : table) {
        SCOPED_TRACE(std::string(text));
        EXPECT_EQ(document.Count(text), count);
    }
}

// Only checks that each anchor is found; where it sits is checked only in the contract test.
void ExpectAnchors(std::string_view name, const std::vector<std::string_view>& anchors) {
    SCOPED_TRACE(std::string(name));
    auto document = OpenTemplate(name);
    for (auto anchor : anchors) {
        SCOPED_TRACE(std::string(anchor));
        EXPECT_TRUE(document.FindAnchor(anchor).has_value());
    }
}

// Takes `a` by value and appends `b`, so nested Joins build one list without changing the shared
// ones.
std::vector<Occurrences> Join(std::vector<Occurrences> a, const std::vector<Occurrences>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Three contracts share one placeholder table: the Ukrainian and Russian ones still carry the
// English placeholder texts.
TEST(AgreementTemplates, ContractHoldsTheEnglishPlaceholdersInEveryLanguage) {
    // Placeholders that end in a blank are matched with it; "named leading Institution " is
    // replaced twice, the other placeholders once.
    const std::vector<Occurrences> placeholders = {
        {"enter ", 1},
        {"title of project", 1},
        {"RECIPIENT (S)", 1},
        {"named leading Institution ", 2},
        {"names of ZOVA Parties", 1},
        {"and the named other Institutions, ", 1},
        {"up to 36", 1},
        {"The total cost of the project to the Center shall not exceed $ dollar amount", 1},
        {"grantees.  The amount of such payments is estimated to be $ dollar amount", 1},
        {"subcontracts.  The amount of such payments is estimated to be $ dollar amount", 1},
        // The signing lines come only from the pasted signature blocks, which are all turned red.
        {"Date of signing:", 0},
    };
    for (auto name : {"OLE_CA", "OLE_CAUA", "OLE_CARU"}) {
        ExpectOccurrences(name, placeholders);
        // The same three anchors must exist in every language's contract.
        ExpectAnchors(name, {"ContractAmountEuro", "ContractAmountOther", "ContractSignatures"});
        // Without mixed currency the export removes the paragraph of the two amounts as a whole.
        auto document = OpenTemplate(name);
        // The euro and other-currency anchors are looked up again in a fresh copy to compare the
        // paragraphs that hold them.
        auto euro = document.FindAnchor("ContractAmountEuro");
        auto other = document.FindAnchor("ContractAmountOther");
        ASSERT_TRUE(euro && other);
        EXPECT_EQ(euro->AnchorParagraph(), other->AnchorParagraph()) << name;
    }
}

TEST(AgreementTemplates, PartnerAgreementsHoldTheirFormsPlaceholders) {
    const std::vector<Occurrences> common = {
        {"P-000", 1},
        {"Recipient(s)", 1},
        {"<named leading Institution>", 1},
        // With one organisation the export only clears one occurrence, so a second would remain.
        {"<named other Institutions>", 1},
        {"<enter country>", 1},
        {"<enter title of the project>", 1},
        {"<enter number>", 1},
        {"<enter amount in USD or Euro>", 1},
        {"<enter amount in USD or Euro1>", 1},
        {"<enter amount in USD or Euro2>", 1},
        {"<enter amount in USD or Euro3>", 1},
        {"<enter percent not more than 10%>", 1},
        {"<Recipient country(s)>", 1},
        {"<Recipient country(s)1>", 1},
        {"<Recipient country(s)2>", 1},
        {"<enter name1>", 1},
        {"<enter name2>", 1},
        {"<enter position of authorized representative of the institution>", 1},
        {"<enter address1>", 1},
    };
    // Programme agreements must hold none of the partner form's placeholders, the fee placeholder
    // included.
    const std::vector<Occurrences> programmeForm = {
        {"<Partner>", 0},    {"<named Partner>", 0}, {"<enter country1>", 0},
        {"<enter name>", 0}, {"<enter address>", 0}, {"<enter 0% or 5%>", 0},
    };
    // The closing bracket keeps "<enter name>" from matching "<enter name1>" and "<enter address>"
    // from matching "<enter address1>", and "<Partner>" is no substring of "<named Partner>", so
    // each counts only itself.
    const std::vector<Occurrences> partnerForm = {
        {"<Partner>", 1},
        {"<named Partner>", 1},
        {"<enter country1>", 1},
        {"<enter name>", 1},
        {"<enter position of authorized representative>", 1},
        {"<enter address>", 1},
    };
    // Three signing lines per agreement, in the English or the Ukrainian wording.
    const std::vector<Occurrences> english = {{"Date of signing( REQUIRED ):", 3}};
    const std::vector<Occurrences> ukrainian = {{"Дата підписання(Обов’язкова):", 3}};
    // Only the fee forms keep the percentage placeholder.
    const std::vector<Occurrences> fee = {{"<enter 0% or 5%>", 1}};
    const std::vector<Occurrences> noFee = {{"<enter 0% or 5%>", 0}};

    struct Case {
        std::string_view name;
        std::vector<Occurrences> expected;
    };
    // Names ending in "u", "UA" or "ua" expect the Ukrainian signing line and the others the
    // English one; the first eight are programme forms and the last four partner forms.
    const Case cases[] = {
        {"olPAIPP", Join(Join(common, programmeForm), english)},
        {"olPAIPPu", Join(Join(common, programmeForm), ukrainian)},
        {"olPaARS", Join(Join(common, programmeForm), english)},
        {"olPaARSu", Join(Join(common, programmeForm), ukrainian)},
        {"olPAEPA", Join(Join(common, programmeForm), english)},
        {"olPAEPAu", Join(Join(common, programmeForm), ukrainian)},
        {"olPADTI", Join(Join(common, programmeForm), english)},
        {"olPADTIu", Join(Join(common, programmeForm), ukrainian)},
        {"olPPCANGP", Join(Join(Join(common, partnerForm), noFee), english)},
        {"olPPCANGPUA", Join(Join(Join(common, partnerForm), noFee), ukrainian)},
        {"olPPCAGP", Join(Join(Join(common, partnerForm), fee), english)},
        {"olPaGPu", Join(Join(Join(common, partnerForm), fee), ukrainian)},
    };
    // Each case opens its template once and checks the whole joined table against it.
    for (const auto& c : cases)
        ExpectOccurrences(c.name, c.expected);
}

TEST(AgreementTemplates, FivePagesProposalHoldsEveryPlaceholderAndSection) {
    std::vector<Occurrences> common = {
        {"ZOVA PARTNER PROJECT PROPOSAL", 1},
        {"PARTICIPATING INSTITUTIONS2", 1},
        {"PARTICIPATING INSTITUTION CONCURRENCE2", 1},
        {"FIO1", 1},
        // "Inst1" of the institution entry also matches inside "{Inst1}" further down.
        {"Inst1", 2},
        {"{Inst1}", 1},
        {"{ZOVAFee}", 1},
        {"{TotalCost}", 1},
        {"{FPartner}", 1},
        {"{NFPartner}", 1},
        {"{NFParticipating}", 1},
        {"{ProjectLocation}", 1},
        {"{wpd}", 1},
        {"{projectduration}", 1},
        {"{Address6}", 1},
        {"{phone6}", 1},
        {"{fax6}", 1},
        {"{mail6}", 1},
        // Head of the institution, then its project manager.
        {"{Name1}", 2},
        {"{Title1}", 2},
        {"{projectdescription}", 1},
        {"{Former weapons scientists}", 1},
        {"{Former weapons scientists2}", 1},
    };
    // The proposal's budget, then the first institution's.
    for (auto item :
         {"{Payments}", "{Equipment}", "{Materials}", "{Other}", "{Travel}", "{Overhead}", "{Estimated}"})
        common.push_back({item, 2});
    // One contact block per collaborator role, then the project manager and the institution entry.
    static const std::string roleBlocks[] = {
        "name1",  "name2",  "name3",  "Address1", "Address2", "Address3", "Address4", "Address5",
        "phone1", "phone2", "phone3", "phone4",   "phone5",   "fax1",     "fax2",     "fax3",
        "fax4",   "fax5",   "mail1",  "mail2",    "mail3",    "mail4",    "mail5"};
    // Each role-block placeholder occurs once, whereas each budget item occurs twice.
    for (const auto& placeholder : roleBlocks)
        common.push_back({placeholder, 1});

    // English has the concurrence placeholder and no fourth institution; Ukrainian has the title
    // twice, a fourth institution with its partner, name and title, and no concurrence
    // placeholder.
    const std::vector<Occurrences> english = {
        {"{title of project}", 1},
        {"{PARTICIPATING INSTITUTION CONCURRENCE}", 1},
        {"{Inst4}", 0},
    };
    const std::vector<Occurrences> ukrainian = {
        {"{title of project}", 2}, {"{Inst4}", 1},
        {"{partner4}", 1},         {"{Name4}", 1},
        {"{Title4}", 1},           {"{PARTICIPATING INSTITUTION CONCURRENCE}", 0},
    };
    ExpectOccurrences("olPPB", Join(common, english));
    ExpectOccurrences("olPPBUA", Join(common, ukrainian));

    // Section anchors that both five-page templates must hold.
    const std::vector<std::string_view> sections = {
        "FivePagesTechnicalMonitor", "FivePagesCollaborator",   "FivePagesInstitutionEntry",
        "FivePagesInstitutionBegin", "FivePagesInstitutionEnd", "FivePagesConcurrenceBegin",
        "FivePagesConcurrenceEnd",
    };
    ExpectAnchors("olPPB", sections);
    // The Ukrainian template also needs FivePagesBaseName, added to a copy so the shared list
    // stays unchanged.
    auto ukrainianSections = sections;
    ukrainianSections.push_back("FivePagesBaseName");
    ExpectAnchors("olPPBUA", ukrainianSections);
}

TEST(AgreementTemplates, AnnexesAreFinishedDocuments) {
    // Handed out as they are: any placeholder-looking text would reach the applicant.
    const std::vector<Occurrences> noPlaceholders = {
        {"<enter", 0}, {"{", 0}, {"P-000", 0}, {"dollar amount", 0}, {"Recipient(s)", 0},
    };
    for (auto name : {"olAnnex2", "olAnnex2_u", "olAnnex2_r", "olAnnex3", "olAnnex3_u", "olAnnex3_r",
                      "olppAn2", "olppAn2ua", "olIPPAn2", "olIPPAn2ua", "olppAn3", "olppAn3ua", "olIPPAn3",
                      "olIPPAn3ua", "olIPPAn4", "olARSAn4", "olEPAAn4", "olDTIAn4"}) {
        // "{" with a count of 0 forbids any brace at all, and "<enter" any angle-bracket entry
        // placeholder, whatever follows it.
        ExpectOccurrences(name, noPlaceholders);
        SCOPED_TRACE(name);
        // More than 2000 characters of main text shows the annex has body text and is not an empty
        // shell.
        EXPECT_GT(OpenTemplate(name).MainText().size(), 2000u);
    }
}

TEST(AgreementTemplates, EveryPackageIsSound) {
    // The templates named in the tests above.
    for (auto name :
         {"OLE_CA",     "OLE_CAUA",   "OLE_CARU", "olAnnex2",   "olAnnex2_u",  "olAnnex2_r", "olAnnex3",
          "olAnnex3_u", "olAnnex3_r", "olPAIPP",  "olPAIPPu",   "olPaARS",     "olPaARSu",   "olPAEPA",
          "olPAEPAu",   "olPADTI",    "olPADTIu", "olPPCANGP",  "olPPCANGPUA", "olPPCAGP",   "olPaGPu",
          "olppAn2",    "olppAn2ua",  "olIPPAn2", "olIPPAn2ua", "olppAn3",     "olppAn3ua",  "olIPPAn3",
          "olIPPAn3ua", "olIPPAn4",   "olARSAn4", "olEPAAn4",   "olDTIAn4",    "olPPB",      "olPPBUA"}) {
        SCOPED_TRACE(name);
        auto bytes = templates::BuiltInTemplate(name);
        ASSERT_TRUE(bytes.has_value());
        // ValidatePackage returns its findings as strings, and an empty list means it found
        // nothing to report.
        EXPECT_EQ(office::ValidatePackage(*bytes), std::vector<std::string>{});
    }
}

} // namespace
} // namespace zova
