/*
 * Fills the contract template of one language from a proposal. The template's literal placeholders
 * are replaced with the project number, title, parties, duration and amounts. Signature blocks are
 * then added at the "ContractSignatures" anchor, the signing dates are marked, and the watermark
 * and protection are applied. The amounts come from a quarterly summary that is either passed in
 * or recomputed by the overloads taking a mutable project. ExportContract opens the template for
 * the language, runs the same filling and saves the result under ContractFileName in the given
 * folder.
 */
#include "documents/contract/contract.h"

#include "documents/common/funding.h"
#include "documents/common/months.h"
#include "documents/common/open_template.h"
#include "documents/common/people.h"
#include "documents/common/signatures.h"
#include "model/numbers.h"
#include "model/summaries.h"

#include <array>
#include <string>
#include <string_view>

namespace zova {
namespace {

// Template names indexed by idx(language), like kWords.
constexpr std::array<std::string_view, kLanguageCount> kTemplates{"OLE_CA", "OLE_CAUA", "OLE_CARU"};

// The wording of one language, picked in FillContract by idx(language); each *Start field opens
// the sentence that replaces an English amount placeholder.
struct tContractWords {
    std::string_view OtherInstitutions; // before the further recipients' names
    std::string_view TotalStart;
    std::string_view GrantsStart;
    std::string_view ExpensesStart;
    std::string_view DurationPlaceholder; // the duration with the noun the template writes
    std::string_view ForInstitution;
    std::string_view Approved;
    std::string_view StampPlace;
    std::string_view DateOfSigning; // as the blocks write it, and as it is searched
    std::string_view RequiredDate;
    std::string_view ForCenter;
    std::string_view Director;
    std::string_view DirectorTitle;
};

// The executive director who signs for the centre.
constexpr std::array<std::string_view, kLanguageCount> kDirectorNames{"Oleh Marchenko", "Олег Марченко",
                                                                      "Олег Марченко"};

constexpr std::array<tContractWords, kLanguageCount> kWords{{
    {"and the ", "The total cost of the project to the Center shall not exceed ",
     "grantees.  The amount of such payments is estimated to be ",
     "The amount of such payments is estimated to be ", "up to 36", "For the participating institution",
     "Approved", "Stamp Place", "Date of signing:", "Date of signing( REQUIRED ): \n______________",
     "For the Center", kDirectorNames[0], "Executive Director"},
    {"та ", "Загальна вартість проекту для Центру не перевищує ",
     "грантів. Розмір таких виплат передбачується у сумі ", "Передбачувана сума таких витрат дорівнює ",
     "up to 36 місяців", "Від імені організації-учасника", "Узгоджено", "М.П.",
     "Дата підписання: ______________", "Дата підписання(Обов’язкова): \n______________", "Від Центру.",
     kDirectorNames[1], "Виконавчий директор"},
    {"и ", "Общая стоимость проекта для Центра не превышает ",
     "грантов. Размер таких выплат предусматривается в сумме ", "Предусмотренная сумма таких затрат ",
     "up to 36 месяцев", "От имени организации-участника", "Утверждён", "М.П.",
     "Дата подписания: ______________", "Дата подписания(Обязательно): \n______________", "От имени Центра.",
     kDirectorNames[2], "Исполнительный директор"},
}};

struct rContractAmounts {
    double Total = 0;
    double Grants = 0;
    double Expenses = 0; // total expenses less the grants
};

// The figures of the proposal's quarterly summary over all quarters of the context.
rContractAmounts ContractAmounts(const tZOVAProject& project, const tFinSummaryQ& summary,
                                 const tContext& context) {
    rContractAmounts amounts;
    double totalExpenses = 0;
    double grantsTotal = 0;
    // Grants adds up the FWS and NFWS rows, while Expenses subtracts the GrantsTotal row; other
    // rows are ignored, and an amount whose row is absent stays 0. Total expenses of 100000 with a
    // grants total of 30000 give Expenses 70000.
    for (const auto& row : SummaryRows(project, summary, context.QuarterCount)) {
        switch (row.Row) {
        case SummaryRow::GrantsFWS:
        case SummaryRow::GrantsNFWS:
            amounts.Grants += row.Total;
            break;
        case SummaryRow::GrantsTotal:
            grantsTotal = row.Total;
            break;
        case SummaryRow::TotalExpenses:
            totalExpenses = row.Total;
            break;
        case SummaryRow::TotalProjectCost:
            amounts.Total = row.Total;
            break;
        default:
            break;
        }
    }
    amounts.Expenses = totalExpenses - grantsTotal;
    return amounts;
}

// Amounts appear in the contract as RoundHalfEven rounds them, then formatted by FormatNumber.
std::string WholeAmount(double value) {
    return FormatNumber(RoundHalfEven(value));
}

// One recipient's block: organisation, manager, the approving head with position, and the
// words.DateOfSigning line. FManager must be set for each organisation passed here, because it is
// dereferenced.
std::string RecipientBlock(const tOrganization& organisation, ProposalLanguages language,
                           const tContractWords& words) {
    std::string text = "_________________________________\n \n";
    text += words.ForInstitution;
    text += "\n \n \n \n" + OrganisationName(organisation, language) + "\n";
    text += FirstAndLastName(*organisation.FManager, language) + "\n \n";
    text += words.Approved;
    text += "\n \n \n \n";
    text += words.StampPlace;
    text += "\n \n" + FirstAndLastName(organisation.FHead, language) + "\n";
    text += organisation.FHead.FPosition + "\n \n \n";
    text += words.DateOfSigning;
    text += "\n ";
    return text;
}

// The centre's block has the same rule and date line as RecipientBlock, with the director's name
// and title from `words`.
std::string CenterBlock(ProposalLanguages language, const tContractWords& words) {
    std::string text = " \n_________________________________\n \n";
    text += words.ForCenter;
    text += "\n \n \n \n \n";
    text += words.Director;
    text += "\n";
    text += words.DirectorTitle;
    text += "\n \n \n";
    text += words.DateOfSigning;
    (void)language;
    return text;
}

} // namespace

void FillContract(office::WordDocument& doc, const tZOVAProject& project, const tFinSummaryQ& total,
                  const tContext& context, ProposalLanguages language, const tDocumentOptions& options) {
    // idx(language) indexes every per-language table, so the enum order must match kWords and
    // kTemplates.
    const auto& words = kWords[static_cast<std::size_t>(idx(language))];
    const auto& general = project.FFFGeneral;
    const auto& organisations = project.FOrganizations;
    const std::string_view sign = CurrencySign(project);

    // With mixed currencies, the first agreement amount is shown apart from the sum of the second
    // and third; otherwise the bookmarked paragraphs that carry this split are removed.
    if (IsMixedCurrency(project)) {
        doc.SetBookmarkText("ContractAmountEuro", FormatNumber(project.FAgreementAmounts[0]));
        doc.SetBookmarkText("ContractAmountOther",
                            FormatNumber(project.FAgreementAmounts[1] + project.FAgreementAmounts[2]));
    } else {
        doc.RemoveBookmarkedParagraphs("ContractAmountEuro");
    }

    doc.Replace("enter ", general.FProjectNumber);
    doc.Replace("title of project", "\"" + LanguageText(general.FTitle, language) + "\"");
    doc.Replace("RECIPIENT (S)", OrganisationNames(project, language));

    // Organisations after the first are listed after words.OtherInstitutions, comma-separated and
    // set upright: A, B, C in English give "and the B, C".
    if (organisations.size() > 1) {
        std::string others(words.OtherInstitutions);
        for (std::size_t i = 1; i < organisations.size(); ++i) {
            if (i > 1)
                others += ", ";
            others += OrganisationName(organisations[i], language);
        }
        office::ReplaceOptions upright;
        upright.KeepItalic = false;
        doc.Replace("and the named other Institutions, ", others, upright);
    } else {
        // Both blanks go, so that the lead's name is followed by one word space only.
        doc.Replace("and the named other Institutions,  ", "");
    }
    // With no organisations, the lead's placeholders are replaced by an empty text.
    const std::string lead =
        organisations.empty() ? std::string() : OrganisationName(organisations[0], language);
    doc.ReplaceAll("named leading Institution ", lead, {}, 2);

    doc.Replace("names of ZOVA Parties", FundingPartiesText(project, language));
    // The English placeholder has no noun and takes the bare number, so a duration of 24 gives
    // "24". The Ukrainian and Russian placeholders include the noun and are replaced with
    // MonthsText of the duration.
    doc.Replace(words.DurationPlaceholder, language == ProposalLanguages::EN
                                               ? std::to_string(general.FDuration)
                                               : MonthsText(general.FDuration, language));

    // Each whole English sentence is replaced by the language's start text, the currency sign, a
    // blank and the rounded amount. With sign "$" and a total of 1500.4, the sentence ends with "$
    // " followed by FormatNumber of 1500.
    const auto amounts = ContractAmounts(project, total, context);
    const std::string prefix = std::string(sign) + " ";
    doc.Replace("The total cost of the project to the Center shall not exceed $ dollar amount",
                std::string(words.TotalStart) + prefix + WholeAmount(amounts.Total));
    doc.Replace("grantees.  The amount of such payments is estimated to be $ dollar amount",
                std::string(words.GrantsStart) + prefix + WholeAmount(amounts.Grants));
    doc.Replace("subcontracts.  The amount of such payments is estimated to be $ dollar amount",
                std::string(words.ExpensesStart) + prefix + WholeAmount(amounts.Expenses));

    // One block per organisation in list order, then the centre's; an anchor left empty is
    // removed. Without the anchor, no blocks are written.
    if (auto anchor = doc.FindAnchor("ContractSignatures")) {
        for (const auto& organisation : organisations)
            AddSignatureBlock(*anchor, RecipientBlock(organisation, language, words));
        AddSignatureBlock(*anchor, CenterBlock(language, words));
        anchor->RemoveIfEmpty();
    }
    // Runs after the blocks are added, so the date lines they write with words.DateOfSigning are
    // already in the document.
    MarkRequiredDates(doc, words.DateOfSigning, words.RequiredDate);

    // The watermark goes in before ProtectDocument, which is the last step.
    if (options.Incomplete)
        doc.AddWatermark(kIncompleteAgreement, 7);
    ProtectDocument(doc, options);
}

std::string ContractFileName(const tZOVAProject& project, ProposalLanguages language) {
    return "Contract" + std::string(LanguageName(language)) + project.FFFGeneral.FProjectNumber + ".docx";
}

void FillContract(office::WordDocument& doc, tZOVAProject& project, const tContext& context,
                  ProposalLanguages language, const tDocumentOptions& options) {
    const tFinSummaryQ total = GetQuarterSummary(project, context, -1);
    FillContract(doc, project, total, context, language, options);
}

std::filesystem::path ExportContract(const tZOVAProject& project, const tFinSummaryQ& total,
                                     const tContext& context, const std::filesystem::path& folder,
                                     ProposalLanguages language, const tDocumentOptions& options) {
    // The file is written to folder / ContractFileName, for example ContractUA1234.docx for
    // Ukrainian and project number 1234.
    auto doc = OpenTemplate(kTemplates[static_cast<std::size_t>(idx(language))], options);
    FillContract(doc, project, total, context, language, options);
    const auto path = folder / ContractFileName(project, language);
    doc.SaveToFile(path);
    return path;
}

std::filesystem::path ExportContract(tZOVAProject& project, const tContext& context,
                                     const std::filesystem::path& folder, ProposalLanguages language,
                                     const tDocumentOptions& options) {
    const tFinSummaryQ total = GetQuarterSummary(project, context, -1);
    return ExportContract(project, total, context, folder, language, options);
}

} // namespace zova
