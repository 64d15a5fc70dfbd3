/*
 * Fills the partner project proposal form in English or Ukrainian. FillFivePages first repeats the
 * institution entry, section and concurrence blocks once per further organisation and removes the
 * role blocks no collaborator holds. It then replaces placeholders: collaborators by role, the
 * project budget, the lead's manager, each organisation's data and budget, the concurrences and
 * the two participant tables. Per-organisation placeholders get one Replace call per organisation
 * in organisation order, so the repeated blocks must exist before those loops run. ExportFivePages
 * first updates the project's budget and total days through PreparePartnerProposal; WriteFivePages
 * then opens, fills and saves the template.
 */
#include "documents/partner/five_pages.h"

#include "documents/common/code_texts.h"
#include "documents/common/open_template.h"
#include "documents/common/people.h"
#include "documents/common/texts.h"
#include "documents/office/office_error.h"
#include "model/helpers.h"
#include "model/numbers.h"
#include "model/summaries.h"

#include <algorithm>
#include <array>
#include <vector>

namespace zova {
namespace {

constexpr ProposalLanguages EN = ProposalLanguages::EN;
// The weapon code that marks a scientist as not a former weapons scientist.
constexpr int kNonWeaponScientist = 12;
// FPartnerType values 0 to 2 map to placeholder suffixes 1 to 3.
constexpr std::size_t kRoles = 3; // partner, technical monitor, collaborator

// The headings of the institution and concurrence sections once filled, and how each
// institution's part begins.
struct rSectionWords {
    std::string_view Institutions;
    std::string_view InstitutionStart;
    std::string_view Concurrences;
    std::string_view ConcurrenceStart;
};
// The English concurrence start matches the first words that ConcurrenceText writes.
constexpr rSectionWords kEnglishSections{"PARTICIPATING INSTITUTIONS",
                                         "Institution:", "PARTICIPATING INSTITUTION CONCURRENCE",
                                         "Title of Project:"};
constexpr rSectionWords kUkrainianSections{"8. Установи-учасниці",
                                           "Установа:", "9. Погодження установ-учасниць", "Назва проекту:"};

bool HasRole(const tZOVAProject& project, int role) {
    return std::any_of(project.FCollaborators.begin(), project.FCollaborators.end(),
                       [&](const tCollaborator& c) { return c.FPartnerType == role; });
}

std::string PhoneOrNone(const tTel& tel) {
    return HasPhone(tel) ? FormatPhonePlain(tel) : std::string("none");
}

std::string MailOrNone(const std::string& email) {
    return email.empty() ? std::string("none") : email;
}

// Country (only one of the list's countries), postal code, city and street; parts not given are
// left out with their separator.
std::string PersonAddress(const tAddress& address) {
    return JoinNonEmpty({AddressCountry(address), address.FZipCode, address.FCity, address.FStreet}, ", ");
}

// Placeholder names are the stem plus the number, braced on request: number "6" with braces gives
// "{phone6}", "{fax6}" and "{mail6}". Missing values become "none".
void ReplaceContacts(office::WordDocument& doc, std::string_view number, const tContact& contact,
                     bool braces) {
    const auto name = [&](std::string_view stem) {
        const std::string text = std::string(stem) + std::string(number);
        return braces ? "{" + text + "}" : text;
    };
    doc.Replace(name("phone"), PhoneOrNone(contact.FPhone));
    doc.Replace(name("fax"), PhoneOrNone(contact.FFax));
    doc.Replace(name("mail"), MailOrNone(contact.FEmail));
}

void ReplaceBudget(office::WordDocument& doc, const TPPBudget& budget) {
    doc.Replace("{Payments}", FormatNumber(budget.FPayments));
    doc.Replace("{Equipment}", FormatNumber(budget.FEquipment));
    doc.Replace("{Materials}", FormatNumber(budget.FMaterials));
    doc.Replace("{Other}", FormatNumber(budget.FOtherDirectCosts));
    doc.Replace("{Travel}", FormatNumber(budget.FTravel));
    doc.Replace("{Overhead}", FormatNumber(budget.FOverheadAmount));
    doc.Replace("{Estimated}", FormatNumber(budget.FEstimatedCosts));
}

// Sums FDays over quarters 1..quarterCount, after clamping the count to 0..kMaxQuarters; index 0
// is never counted.
double ParticipantDays(const tScientist& scientist, int quarterCount) {
    double days = 0;
    for (int q = 1; q <= std::clamp(quarterCount, 0, kMaxQuarters); ++q)
        days += scientist.FDays[static_cast<std::size_t>(q)];
    return days;
}

// Numbers the copies of the institution entry that follow the entry itself.
void NumberInstitutionEntries(office::WordDocument& doc, std::size_t organisations) {
    // The entry copies are taken to be the sibling paragraphs that directly follow the bookmarked
    // one, and the loop stops early if there are fewer. Copy i gets InstitutionEntryNumber(i), so
    // the second organisation's entry reads "b. ".
    auto anchor = doc.FindAnchor("FivePagesInstitutionEntry");
    if (!anchor)
        return;
    pugi::xml_node paragraph = anchor->AnchorParagraph();
    for (std::size_t i = 1; i < organisations; ++i) {
        paragraph = paragraph.next_sibling("w:p");
        if (!paragraph)
            break;
        // The number is the paragraph's first run, bold.
        if (auto text = paragraph.select_node(".//w:r/w:t").node())
            text.text().set(InstitutionEntryNumber(i).c_str());
    }
    // Called after the w:t nodes were edited directly, outside Replace.
    doc.InvalidateText();
}

void RepeatInstitutions(office::WordDocument& doc, std::size_t organisations) {
    if (organisations < 2)
        return;
    // The copies are put in place and numbered before any per-organisation placeholder is filled.
    const int copies = static_cast<int>(organisations) - 1;
    doc.RepeatBookmarkedParagraphs("FivePagesInstitutionEntry", copies);
    NumberInstitutionEntries(doc, organisations);
    doc.RepeatBlock("FivePagesInstitutionBegin", "FivePagesInstitutionEnd", copies);
    doc.RepeatBlock("FivePagesConcurrenceBegin", "FivePagesConcurrenceEnd", copies);
}

std::string ConcurrenceText(const tZOVAProject& project, const tOrganization& organisation,
                            std::string_view firstPartner) {
    std::string text = "Title of Project: " + LanguageText(project.FFFGeneral.FTitle, EN) + "\n\n\n";
    text +=
        "Participating Institution " + OrganisationName(organisation, EN) +
        " has reviewed the above project proposal and fully accepts the goals and activities described in "
        "it. ";
    text += "We acknowledge that project support from the Zovaria (ZOVA) will be subject to the relevant "
            "conditions required by the Agreement establishing the ZOVA, ";
    text += "the ZOVA Statute, decisions of its Governing Board, and by a Partnering Agreement that the "
            "institution may enter into with the ZOVA and ";
    text += std::string(firstPartner) + ".\n\n";
    text += "Name and signature of individual authorized to make commitments on behalf of Institution:\n\n";
    text += "Name: " + SurnameFirstName(organisation.FHead, EN) + "\n";
    text += "Title: " + organisation.FHead.FPosition + "\n";
    text += "Signature (stamp):\n\n\nDate:\n";
    return text;
}

std::vector<std::vector<std::string>> ParticipantRows(const tZOVAProject& project, ProposalLanguages language,
                                                      int quarterCount, bool weaponScientists) {
    std::vector<std::vector<std::string>> rows;
    // Rows follow organisation order, then scientist order; a scientist whose organisation is not
    // in the list never appears.
    for (const auto& organisation : project.FOrganizations) {
        for (const auto& scientist : project.FScientists) {
            if (scientist->FOrganizationID != organisation.FID)
                continue;
            // A scientist counts as a former weapons scientist when the code is neither 0 nor
            // kNonWeaponScientist.
            const bool weapon = scientist->FWeaponCode != 0 && scientist->FWeaponCode != kNonWeaponScientist;
            if (weapon != weaponScientists)
                continue;
            rows.push_back({FoldLetters(SurnameFirstName(*scientist, language), language),
                            FormatDate(scientist->FBirthDate), WeaponCodeShortText(scientist->FWeaponCode),
                            scientist->FPosition, scientist->FDegree,
                            FormatNumber(ParticipantDays(*scientist, quarterCount)),
                            FormatNumber(scientist->FDailyRate)});
        }
    }
    return rows;
}

void FillParticipants(office::WordDocument& doc, std::string_view placeholder,
                      const std::vector<std::vector<std::string>>& rows) {
    if (rows.empty())
        doc.Replace(placeholder, "None");
    else
        doc.FillTableRows(placeholder, rows);
}

} // namespace

std::string InstitutionEntryNumber(std::size_t position) {
    std::string letters;
    // Bijective base 26: position 0 gives "a. ", 25 gives "z. ", 26 gives "aa. ". Trace for 26: n
    // = 27, letter 'a' from 26 % 26; then n = 26 / 26 = 1, letter 'a'.
    for (std::size_t n = position + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('a' + (n - 1) % 26));
    return letters + ". ";
}

std::string ProposalBaseName(std::string_view proposalFile) {
    // Either separator: the name may come from a Windows path.
    const auto slash = proposalFile.find_last_of("/\\");
    // Keeps the name after the last slash or backslash and cuts the extension at the last dot:
    // "C:\work\P-12.docx" gives "P-12". A name whose only dot leads, such as ".rc", stays whole.
    std::string_view name = slash == std::string_view::npos ? proposalFile : proposalFile.substr(slash + 1);
    const auto dot = name.rfind('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot));
}

void FillFivePages(office::WordDocument& doc, const tZOVAProject& project, int quarterCount,
                   ProposalLanguages language, std::string_view baseName) {
    // Checked before any change, so an unsupported language leaves doc untouched.
    if (language != EN && language != ProposalLanguages::UA)
        throw office::OfficeError(office::OfficeErrorKind::MissingTemplate, "no Russian five-pages form");
    const bool english = language == EN;
    const auto& organisations = project.FOrganizations;

    if (english) {
        doc.Replace("PARTICIPATING INSTITUTIONS2", "PARTICIPATING INSTITUTIONS");
        doc.Replace("PARTICIPATING INSTITUTION CONCURRENCE2", "PARTICIPATING INSTITUTION CONCURRENCE");
    } else {
        doc.Replace("PARTICIPATING INSTITUTIONS2", ".");
        doc.Replace("PARTICIPATING INSTITUTION CONCURRENCE2", organisations.size() > 1 ? "." : "");
    }
    // Runs before any placeholder is filled, so every copy still carries its own placeholders.
    RepeatInstitutions(doc, organisations.size());

    // Each role's block goes when no collaborator has the role; the partner's always stays.
    if (!HasRole(project, 2))
        doc.RemoveBookmarkedParagraphs("FivePagesCollaborator");
    if (!HasRole(project, 1))
        doc.RemoveBookmarkedParagraphs("FivePagesTechnicalMonitor");

    office::ReplaceOptions heading;
    heading.Bold = true;
    heading.KeepItalic = false;
    // The English form appends the base name to the heading in bold; the Ukrainian form clears the
    // heading and writes the name at its bookmark.
    if (english) {
        doc.Replace("ZOVA PARTNER PROJECT PROPOSAL", "ZOVA PARTNER PROJECT PROPOSAL " + std::string(baseName),
                    heading);
    } else {
        doc.Replace("ZOVA PARTNER PROJECT PROPOSAL", "");
        doc.SetBookmarkText("FivePagesBaseName", " " + std::string(baseName));
    }
    const std::string title = LanguageText(project.FFFGeneral.FTitle, language);
    doc.Replace("{title of project}", title);

    for (const auto& collaborator : project.FCollaborators) {
        // A collaborator outside the three roles is ignored; role r fills the placeholders ending
        // in r + 1.
        if (collaborator.FPartnerType >= kRoles)
            continue;
        const std::string k = std::to_string(collaborator.FPartnerType + 1);
        std::string name = FirstAndLastName(collaborator, language);
        if (!collaborator.FPosition.empty())
            name += " (" + collaborator.FPosition + ")";
        // The position is added in brackets when given, then the organisation: "Name (Director),
        // Org".
        doc.Replace("name" + k, name + ", " + collaborator.FOrganization);
        const auto& address = collaborator.FAddress;
        doc.Replace(
            "Address" + k,
            JoinNonEmpty({collaborator.FCountry, address.FZipCode, address.FCity, address.FStreet}, ", "));
        ReplaceContacts(doc, k, collaborator.FContact, false);
    }
    // A role without a collaborator leaves no placeholder behind.
    for (std::size_t role = 1; role <= kRoles; ++role) {
        // Clears whatever remains for all three roles.
        const std::string k = std::to_string(role);
        for (const std::string& placeholder : {"name" + k, "Address" + k, "phone" + k, "fax" + k, "mail" + k})
            doc.Replace(placeholder, "");
    }

    const auto& budget = project.FPPGeneral.FBudget;
    ReplaceBudget(doc, budget);
    doc.Replace("{ZOVAFee}", FormatNumber(budget.FFeeRate));
    doc.Replace("{TotalCost}", FormatNumber(budget.FTotalCost));
    doc.Replace("{FPartner}", FormatNumber(budget.FTotalCost));
    doc.Replace("{NFPartner}", budget.FPartnerText);
    doc.Replace("{NFParticipating}", budget.FCISText);
    doc.Replace("{ProjectLocation}", LanguageText(project.FFFGeneral.FFacilities, language));

    // Only the lead organisation's manager fills FIO1, Address4 and the contacts ending in 4.
    if (!organisations.empty()) {
        const tManager& manager = *organisations.front().FManager;
        doc.Replace("FIO1", FullNameSurnameFirst(manager, language) + " (" + manager.FDegree + ")");
        doc.Replace("Address4", PersonAddress(manager.FAddress));
        ReplaceContacts(doc, "4", manager.FContact, false);
    }

    double weaponDays = 0;
    double allDays = 0;
    for (const auto& scientist : project.FScientists) {
        const double days = ParticipantDays(*scientist, quarterCount);
        allDays += days;
        if (scientist->FWeaponCode != kNonWeaponScientist)
            weaponDays += days;
    }
    // Writes the days of scientists whose code is not kNonWeaponScientist over the days of all
    // scientists, such as "120/200".
    doc.Replace("{wpd}", FormatNumber(weaponDays) + "/" + FormatNumber(allDays));
    doc.Replace("{projectduration}", std::to_string(project.FFFGeneral.FDuration));

    // Fills the numbered institution entries, one organisation per call, with unbraced contacts
    // ending in 5.
    for (const auto& organisation : organisations) {
        doc.Replace("Inst1", OrganisationName(organisation, language));
        doc.Replace("Address5", PersonAddress(organisation.FHead.FAddress));
        ReplaceContacts(doc, "5", organisation.FHead.FContact, false);
    }
    for (const auto& organisation : organisations) {
        doc.Replace("{Inst1}", OrganisationName(organisation, language));
        doc.Replace("{Address6}", PersonAddress(organisation.FHead.FAddress));
        ReplaceContacts(doc, "6", organisation.FHead.FContact, true);
        // The head is written first and the manager second, each with name and position.
        for (const tManager* person :
             std::array<const tManager*, 2>{&organisation.FHead, organisation.FManager.get()}) {
            doc.Replace("{Name1}", FullNameSurnameFirst(*person, language));
            doc.Replace("{Title1}", person->FPosition);
        }
        // Fills the organisation's own budget figures, after the project's figures written above.
        ReplaceBudget(doc, organisation.FPPBudget);
    }
    doc.Replace("{projectdescription}", "\n" + LanguageText(project.FFFGeneral.FSummary, language));

    // The first collaborator's organisation, whatever its role; empty when there are no
    // collaborators.
    const std::string firstPartner =
        project.FCollaborators.empty() ? std::string() : project.FCollaborators.front().FOrganization;
    for (const auto& organisation : organisations) {
        // English replaces each concurrence placeholder with a whole generated text; the Ukrainian
        // form has separate placeholders, including its own title, filled once per organisation.
        if (english) {
            doc.Replace("{PARTICIPATING INSTITUTION CONCURRENCE}",
                        ConcurrenceText(project, organisation, firstPartner));
            continue;
        }
        doc.Replace("{title of project}", title);
        doc.Replace("{Inst4}", OrganisationName(organisation, language));
        doc.Replace("{partner4}", firstPartner);
        doc.Replace("{Name4}", FoldLetters(SurnameFirstName(organisation.FHead, language), language));
        doc.Replace("{Title4}", organisation.FHead.FPosition);
    }

    // Former weapons scientists go to the first table and everyone else to the second; an empty
    // table gets "None".
    FillParticipants(doc, "{Former weapons scientists}",
                     ParticipantRows(project, language, quarterCount, true));
    FillParticipants(doc, "{Former weapons scientists2}",
                     ParticipantRows(project, language, quarterCount, false));

    // An institution's section or concurrence never starts on one page and ends on the next.
    const auto& words = english ? kEnglishSections : kUkrainianSections;
    // The institution sections end where the concurrence heading starts.
    doc.KeepBlocksTogether(words.Institutions, {words.InstitutionStart}, words.Concurrences);
    doc.KeepBlocksTogether(words.Concurrences, {words.ConcurrenceStart});
}

void PreparePartnerProposal(tZOVAProject& project, const tContext& context) {
    // Changes the project: the budget is recalculated, and FTotalDays is set to the days summed
    // over the context's quarters.
    RecalcPartnerBudget(project, context);
    double totalDays = 0;
    for (const auto& scientist : project.FScientists)
        totalDays += ParticipantDays(*scientist, context.QuarterCount);
    project.FPPGeneral.FTotalDays = totalDays;
}

void WriteFivePages(const tZOVAProject& project, const tContext& context, const std::filesystem::path& file,
                    ProposalLanguages language, std::string_view baseName, const tDocumentOptions& options) {
    auto doc = OpenTemplate(language == EN ? "olPPB" : "olPPBUA", options);
    FillFivePages(doc, project, context.QuarterCount, language, baseName);
    doc.SaveToFile(file);
}

void ExportFivePages(tZOVAProject& project, const tContext& context, const std::filesystem::path& file,
                     ProposalLanguages language, std::string_view baseName, const tDocumentOptions& options) {
    // The project is updated before writing; WriteFivePages alone writes the project as it is.
    PreparePartnerProposal(project, context);
    WriteFivePages(project, context, file, language, baseName, options);
}

} // namespace zova
