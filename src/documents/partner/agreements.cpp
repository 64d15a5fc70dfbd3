/*
 * Fills the programme and partner agreement templates with a project's names, countries and
 * figures. The Export functions pick a template name through FormOf from kProgrammeForms or
 * kPartnerForms, open it, pass it to FillAgreement and save it; the Fill functions run
 * FillAgreement on a document that is already open. FillAgreement replaces placeholders in a fixed
 * order. Several placeholders get one Replace call per partner or organisation, then a final call
 * with an empty or fallback text. AgreementAmounts and AgreementCountryList supply the sums and
 * the country list it writes.
 */
#include "documents/partner/agreements.h"

#include "documents/common/funding.h"
#include "documents/common/months.h"
#include "documents/common/open_template.h"
#include "documents/common/people.h"
#include "documents/common/signatures.h"
#include "documents/common/texts.h"
#include "documents/office/office_error.h"
#include "model/helpers.h"
#include "model/numbers.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace zova {
namespace {

constexpr ProposalLanguages EN = ProposalLanguages::EN;
// FPartnerType value of the collaborators that the partner forms name as partners.
constexpr int kPartnerRole = 0;

struct rAgreementForm {
    std::string_view English;
    std::string_view Ukrainian;
};

// The row index is variant - 1; each row names an English and a Ukrainian template.
constexpr std::array<rAgreementForm, 4> kProgrammeForms{{
    {"olPAIPP", "olPAIPPu"},
    {"olPaARS", "olPaARSu"},
    {"olPAEPA", "olPAEPAu"},
    {"olPADTI", "olPADTIu"},
}};
constexpr std::array<rAgreementForm, 2> kPartnerForms{{
    {"olPPCANGP", "olPPCANGPUA"},
    {"olPPCAGP", "olPaGPu"},
}};

struct rAgreementWords {
    std::string_view DateOfSigning;
    std::string_view ProjectManager;
    std::string_view Approved;
    std::string_view Signatures; // the heading of the signature section
    std::string_view BlockStart; // how each signature block begins
    std::string_view Duration;   // the placeholder with the noun the template writes after it
};

constexpr rAgreementWords kEnglishWords{"Date of signing( REQUIRED ):",
                                        "Project Manager",
                                        "Approved _______________",
                                        "SIGNATURES",
                                        "For the ",
                                        "<enter number>"};
// The Ukrainian Duration includes the noun that follows the placeholder, so MonthsText replaces
// the whole phrase; the English one leaves the template's own noun in place.
constexpr rAgreementWords kUkrainianWords{
    "Дата підписання(Обов’язкова):", "Керівник проекту", "Погоджено _______________", "ПІДПИСИ", "Від імені ",
    "<enter number> місяців"};

const rAgreementWords& WordsOf(ProposalLanguages language) {
    return language == EN ? kEnglishWords : kUkrainianWords;
}

// Throws MissingTemplate for a variant outside 1..forms.size(), or a language other than English
// or Ukrainian, before any template is opened. For example, partner variant 3 fails because
// kPartnerForms has two rows.
const rAgreementForm& FormOf(std::span<const rAgreementForm> forms, int variant, ProposalLanguages language,
                             std::string_view family) {
    if (variant < 1 || variant > static_cast<int>(forms.size()) ||
        (language != EN && language != ProposalLanguages::UA))
        throw office::OfficeError(office::OfficeErrorKind::MissingTemplate,
                                  "no " + std::string(family) + " form " + std::to_string(variant) + " in " +
                                      std::string(LanguageName(language)));
    return forms[static_cast<std::size_t>(variant - 1)];
}

// The value is rounded half-to-even before formatting, and the currency sign follows after a
// space.
std::string AmountText(double value, std::string_view sign) {
    return FormatNumber(RoundHalfEven(value)) + " " + std::string(sign);
}

std::string PlainPhone(const tTel& tel) {
    return HasPhone(tel) ? FormatPhonePlain(tel) : std::string();
}

// Organisation, street, city and postal code, country, and the phone and fax line.
std::string AddressBlock(std::string_view organisation, const tAddress& address, std::string_view country,
                         const tContact& contact) {
    std::string text(organisation);
    // Empty parts keep their separators: an empty city leaves two spaces between the comma and the
    // postal code.
    text +=
        "\n" + address.FStreet + ", " + address.FCity + " " + address.FZipCode + ", " + std::string(country);
    // A missing phone or fax leaves its label with nothing after it.
    text += "\nTel: " + PlainPhone(contact.FPhone) + " Fax: " + PlainPhone(contact.FFax);
    return text;
}

std::string OrganisationAddress(const tOrganization& organisation, ProposalLanguages language,
                                std::string_view country) {
    return AddressBlock(OrganisationName(organisation, language), organisation.FHead.FAddress, country,
                        organisation.FHead.FContact);
}

// The lead organisation's block, then a signature block for every further organisation.
std::string RecipientAddresses(const tZOVAProject& project, ProposalLanguages language,
                               const rAgreementWords& words) {
    const auto& organisations = project.FOrganizations;
    // With no organisations, the address placeholder is cleared.
    if (organisations.empty())
        return {};
    const auto& lead = organisations.front();
    // The lead's country comes from its manager's address; every other organisation's country
    // comes from its head's address.
    std::string text = OrganisationAddress(lead, language, AddressCountry(lead.FManager->FAddress));
    // Each further organisation gets a signature line, the date label, its manager as project
    // manager, its head as approver with position, and its address block.
    for (std::size_t i = 1; i < organisations.size(); ++i) {
        const auto& organisation = organisations[i];
        text += "\n\n\n___________\n";
        text += std::string(words.DateOfSigning) + "\n";
        text += FirstAndLastName(*organisation.FManager, language) + "\n";
        text += std::string(words.ProjectManager) + "\n\n\n";
        text += std::string(words.Approved) + "\n";
        text += FirstAndLastName(organisation.FHead, language) + "\n";
        text += organisation.FHead.FPosition + "\n";
        text += OrganisationAddress(organisation, language, AddressCountry(organisation.FHead.FAddress));
    }
    return text;
}

// Pointers into project.FCollaborators, in their order; they stay valid only while that vector is
// unchanged.
std::vector<const tCollaborator*> Partners(const tZOVAProject& project) {
    std::vector<const tCollaborator*> partners;
    for (const auto& collaborator : project.FCollaborators)
        if (collaborator.FPartnerType == kPartnerRole)
            partners.push_back(&collaborator);
    return partners;
}

void FillAgreement(office::WordDocument& doc, const tZOVAProject& project, const tFinSummaryQ& quarterTotal,
                   int quarterCount, ProposalLanguages language, bool partnerForm) {
    const auto& words = WordsOf(language);
    const auto& general = project.FFFGeneral;
    const auto& organisations = project.FOrganizations;
    const auto partners = Partners(project);
    const std::string countries = AgreementCountryList(project);
    // Most replacements use upright to drop the template's italic; the recipients line and the
    // other institutions keep the default options.
    office::ReplaceOptions upright;
    upright.KeepItalic = false;

    doc.Replace("P-000", general.FProjectNumber, upright);
    // A form with no partner collaborator names none rather than keeping the placeholder.
    const auto namePartners = [&](std::string_view placeholder) {
        // With no partners "None" is written; otherwise each partner's organisation is passed in
        // its own call, in collaborator order.
        if (partners.empty())
            doc.Replace(placeholder, "None", upright);
        for (const auto* partner : partners)
            doc.Replace(placeholder, partner->FOrganization, upright);
    };
    // The partner form names partners twice, before and after the recipients.
    if (partnerForm)
        namePartners("<Partner>");

    doc.Replace("Recipient(s)", OrganisationNames(project, language));
    if (partnerForm)
        namePartners("<named Partner>");
    doc.Replace("<named leading Institution>",
                organisations.empty() ? std::string() : OrganisationName(organisations.front(), language),
                upright);
    // Inline: a line break inside the justified preamble would stretch its line across the page.
    if (organisations.size() > 1) {
        std::string others;
        for (std::size_t i = 1; i < organisations.size(); ++i) {
            if (language == EN)
                others += "the ";
            others += OrganisationName(organisations[i], language) + ", ";
        }
        doc.Replace("<named other Institutions>", others);
    }
    // Clears the placeholder if it is still there, as with a single organisation.
    doc.Replace("<named other Institutions>", "");

    if (partnerForm) {
        // The partner form puts the last partner's country in the first slot and the
        // organisations' countries in the second.
        doc.Replace("<enter country>", partners.empty() ? std::string() : partners.back()->FCountry, upright);
        doc.Replace("<enter country1>", countries, upright);
    } else {
        doc.Replace("<enter country>", countries, upright);
    }
    doc.Replace("<enter title of the project>", LanguageText(general.FTitle, language), upright);
    doc.Replace(words.Duration,
                language == EN ? std::to_string(general.FDuration) : MonthsText(general.FDuration, language),
                upright);

    const std::string_view sign = CurrencySign(project);
    const auto amounts = AgreementAmounts(quarterTotal, quarterCount);
    const double fee = project.FPPGeneral.FBudget.FFeeRate;
    // A is the total, B the direct costs and C the grants. The fourth amount adds the fee to the
    // total, each part rounded first: a total of 10000 with a 5% fee writes 10500.
    doc.Replace("<enter amount in USD or Euro>", AmountText(amounts.Total, sign), upright);
    doc.Replace("<enter amount in USD or Euro1>", AmountText(amounts.Direct, sign), upright);
    doc.Replace("<enter amount in USD or Euro2>", AmountText(amounts.Grants, sign), upright);
    doc.Replace("<enter amount in USD or Euro3>",
                AmountText(RoundHalfEven(amounts.Total) + RoundHalfEven(amounts.Total * fee / 100), sign),
                upright);
    // Both rates are written as percentages: a fee rate of 5 becomes "5%".
    doc.Replace("<enter percent not more than 10%>", FormatNumber(project.FOverhead) + "%", upright);
    doc.Replace("<enter 0% or 5%>", FormatNumber(fee) + "%", upright);
    for (std::string_view placeholder :
         {"<Recipient country(s)>", "<Recipient country(s)1>", "<Recipient country(s)2>"})
        doc.Replace(placeholder, countries, upright);

    if (partnerForm) {
        // Each partner fills one set of name, position and address; the name ends in a line break.
        for (const auto* partner : partners) {
            doc.Replace("<enter name>", FirstAndLastName(*partner, language) + "\n", upright);
            doc.Replace("<enter position of authorized representative>", partner->FPosition, upright);
            doc.Replace(
                "<enter address>",
                AddressBlock(partner->FOrganization, partner->FAddress, partner->FCountry, partner->FContact),
                upright);
        }
        // Without a partner collaborator the partner signs on the blank lines.
        for (std::string_view placeholder :
             {"<enter name>", "<enter position of authorized representative>", "<enter address>"})
            doc.Replace(placeholder, "", upright);
    }

    // The lead's manager fills name1, and its head fills name2 together with the head's position.
    if (!organisations.empty()) {
        const auto& lead = organisations.front();
        doc.Replace("<enter name1>", FirstAndLastName(*lead.FManager, language), upright);
        doc.Replace("<enter name2>", FirstAndLastName(lead.FHead, language), upright);
        doc.Replace("<enter position of authorized representative of the institution>", lead.FHead.FPosition,
                    upright);
    }
    doc.Replace("<enter address1>", RecipientAddresses(project, language, words), upright);

    office::ReplaceOptions red;
    red.Color = std::string(kRequiredRed);
    // Every signing-date label keeps its text and is coloured red.
    doc.ReplaceAll(words.DateOfSigning, office::kKeepPlaceholderText, red);
    // Signature blocks, each beginning with BlockStart, are kept on one page below the signatures
    // heading.
    doc.KeepBlocksTogether(words.Signatures, {words.BlockStart});
}

void ExportAgreement(const tZOVAProject& project, const tFinSummaryQ& quarterTotal, int quarterCount,
                     const std::filesystem::path& file, const rAgreementForm& form,
                     ProposalLanguages language, const tDocumentOptions& options, bool partnerForm) {
    // FormOf has already ruled out other languages, so anything not English opens the Ukrainian
    // template.
    auto doc = OpenTemplate(language == EN ? form.English : form.Ukrainian, options);
    FillAgreement(doc, project, quarterTotal, quarterCount, language, partnerForm);
    doc.SaveToFile(file);
}

} // namespace

rAgreementAmounts AgreementAmounts(const tFinSummaryQ& quarterTotal, int quarterCount) {
    rAgreementAmounts amounts;
    // A negative count gives zero sums, and a count above kMaxQuarters is cut to it. Quarters are
    // columns 1..quarters of each row, and column 0 is never summed. Total takes row 13, Direct
    // rows 3, 4, 6 and 10, and Grants rows 0 and 1.
    const int quarters = std::clamp(quarterCount, 0, kMaxQuarters);
    const auto& rows = quarterTotal.FValues;
    for (int q = 1; q <= quarters; ++q) {
        const auto k = static_cast<std::size_t>(q);
        amounts.Total += rows[13][k];
        amounts.Direct += rows[3][k] + rows[4][k] + rows[6][k] + rows[10][k];
        amounts.Grants += rows[0][k] + rows[1][k];
    }
    return amounts;
}

std::string AgreementCountryList(const tZOVAProject& project) {
    const auto countries = OrganizationCountries(project);
    // The lead's country comes first; if it is empty the list is empty, even when other
    // organisations have one.
    if (countries.empty() || countries.front().empty())
        return {};
    std::vector<std::string_view> listed;
    std::string text;
    for (const auto& country : countries) {
        // Blanks and repeats are skipped and first-seen order is kept: "Ukraine", "", "Ukraine",
        // "Poland" gives "Ukraine, Poland".
        if (country.empty() || std::find(listed.begin(), listed.end(), country) != listed.end())
            continue;
        if (!text.empty())
            text += ", ";
        text += country;
        listed.push_back(country);
    }
    return text;
}

void FillProgrammeAgreement(office::WordDocument& doc, const tZOVAProject& project,
                            const tFinSummaryQ& quarterTotal, int quarterCount, ProposalLanguages language) {
    FillAgreement(doc, project, quarterTotal, quarterCount, language, false);
}

void FillPartnerAgreement(office::WordDocument& doc, const tZOVAProject& project,
                          const tFinSummaryQ& quarterTotal, int quarterCount, ProposalLanguages language) {
    FillAgreement(doc, project, quarterTotal, quarterCount, language, true);
}

void ExportProgrammeAgreement(const tZOVAProject& project, const tFinSummaryQ& quarterTotal, int quarterCount,
                              const std::filesystem::path& file, int variant, ProposalLanguages language,
                              const tDocumentOptions& options) {
    ExportAgreement(project, quarterTotal, quarterCount, file,
                    FormOf(kProgrammeForms, variant, language, "programme agreement"), language, options,
                    false);
}

void ExportPartnerAgreement(const tZOVAProject& project, const tFinSummaryQ& quarterTotal, int quarterCount,
                            const std::filesystem::path& file, int variant, ProposalLanguages language,
                            const tDocumentOptions& options) {
    ExportAgreement(project, quarterTotal, quarterCount, file,
                    FormOf(kPartnerForms, variant, language, "partner agreement"), language, options, true);
}

} // namespace zova
