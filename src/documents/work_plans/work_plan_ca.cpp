/*
 * Writes the work plan annex in English, Ukrainian or Russian. kWords holds each language's
 * headings and labels, and FillWorkPlanCA feeds a tWorkPlanText with sections 1.1 to 1.8 in order.
 * That text is then written into the document together with the optional description, followed by
 * the watermark and the protection. ExportWorkPlanCA opens the "doc2" template, loads the
 * language's description bytes (an empty result means no description), fills the document and
 * saves it under the language's Annex1 file name.
 */
#include "documents/work_plans/work_plan_ca.h"

#include "documents/common/open_template.h"
#include "documents/common/people.h"
#include "documents/work_plans/work_plan_text.h"
#include "model/helpers.h"

#include <array>

namespace zova {
namespace {

// The fields are filled by position from kWords, so their order has to match the order of the
// strings in each entry.
struct tWords {
    std::string_view Title, Information, ProjectTitle, Areas, Manager, Coordinating, ParticipatingManager,
        Participating, Collaborators, Facilities;
    std::string_view NoneSpecified, Person, Primary, Secondary, Country, Organization, Name, Address, Phone,
        Fax, Email, Undefined;
};

// Indexed by idx(language), in the order English, Ukrainian, Russian. English leaves Undefined
// empty, so a missing title or facilities text stays empty there.
constexpr std::array<tWords, kLanguageCount> kWords{{
    {"Annex I   Work Plan",
     "1 Project Information",
     "1.1 Project Title:",
     "1.2 Project Science and Technology Areas:",
     "1.3 Project Manager:",
     "1.4 Coordinating Institution:",
     "1.5 Participating institution manager:",
     "1.6 Participating Institution:",
     "1.7 Foreign Collaborators:",
     "1.8 Project location and facilities:",
     "None Specified",
     "Person:",
     "Primary:",
     "Secondary:",
     "Country:",
     "Organization:",
     "Name:",
     "Address:",
     "Phone:",
     "Fax:",
     "E-mail:\t",
     ""},
    {"Додаток 1 Робочий план",
     "1 Інформація по проекту",
     "1.1 Назва проекту:",
     "1.2 Науково-технічна сфера:",
     "1.3 Керівник проекту:",
     "1.4 Координуючий Інститут:",
     "1.5 Керівник від організації-учасника:",
     "1.6 Організація-учасник:",
     "1.7 Закордонні партнери:",
     "1.8 Місцезнаходження проекту та обладнання:",
     "Не Визначено",
     "Особа:",
     "Головна:",
     "Другорядна:",
     "Країна:",
     "Організація: ",
     "Ім'я:",
     "Адреса:",
     "Телефон:",
     "Факс:",
     "Ел-на пошта:",
     "Не визначено"},
    {"Приложение 1 Рабочий план",
     "1 Информация по проекту",
     "1.1 Название проекта:",
     "1.2 Научно-технические сферы проекта:",
     "1.3 Руководитель проекта:",
     "1.4 Координирующий Институт:",
     "1.5 Руководитель от организации-участника:",
     "1.6 Организация-участник:",
     "1.7 Зарубежные партнеры:",
     "1.8 Месторасположение проекта и оборудования:",
     "Не Определено",
     "Персона:",
     "Главная:",
     "Второстепенная:",
     "Страна:",
     "Организация: ",
     "Имя:",
     "Адрес:",
     "Телефон:",
     "Факс:",
     "Ел-ная почта:",
     "Не Определено"},
}};

// The degree is appended in parentheses as entered, without folding.
std::string ManagerName(const tManager& manager, ProposalLanguages language) {
    std::string name = FullNameSurnameFirst(manager, language);
    if (!manager.FDegree.empty())
        name += " (" + manager.FDegree + ")";
    return name;
}

void ManagerLines(tWorkPlanText& text, const tManager& manager, ProposalLanguages language,
                  const tWords& words) {
    // Name and Fax are followed by two tabs, Phone and Address by one; the Email label is used as
    // it stands, and only the English one carries its own tab.
    text.Labelled(std::string(words.Name) + "\t\t", ManagerName(manager, language));
    text.Labelled(std::string(words.Phone) + "\t", PhoneText(manager.FContact.FPhone));
    text.Labelled(std::string(words.Fax) + "\t\t", PhoneText(manager.FContact.FFax));
    text.Labelled(words.Email, EmailText(manager.FContact.FEmail));
}

void InstitutionLines(tWorkPlanText& text, const tOrganization& organisation, ProposalLanguages language,
                      const tWords& words) {
    std::string name = OrganisationName(organisation, language);
    // Jurisdiction lines are joined with " of " in English and ", " otherwise, each folded; name
    // "X" with jurisdiction "A" gives "X of A" or "X, A".
    for (const auto& jurisdiction : organisation.FJurisdictions[static_cast<std::size_t>(idx(language))])
        name += (language == ProposalLanguages::EN ? " of " : ", ") + FoldLetters(jurisdiction, language);
    text.Labelled(std::string(words.Name) + "\t\t", name);
    // FManager is dereferenced, so every organisation passed here needs a manager.
    text.Labelled(std::string(words.Address) + "\t", WorkPlanAddress(organisation.FManager->FAddress));
}

} // namespace

void FillWorkPlanCA(office::WordDocument& doc, office::WordDocument* description, const tZOVAProject& project,
                    ProposalLanguages language, const tDocumentOptions& options) {
    const auto& words = kWords[static_cast<std::size_t>(idx(language))];
    const auto& general = project.FFFGeneral;
    const auto& organisations = project.FOrganizations;
    tWorkPlanText text;

    text.Heading(words.Title, false);
    text.Empty();
    text.Heading(words.Information);
    text.Empty();
    // An empty title is shown as the language's Undefined text.
    std::string title = LanguageText(general.FTitle, language);
    if (title.empty())
        title = words.Undefined;
    text.HeadingWith(words.ProjectTitle, " " + title);
    text.Empty();

    text.Heading(words.Areas);
    // Area numbers outside TechnologyAreas are treated as unset: the primary area then shows
    // NoneSpecified, and secondary entries such as -1 are dropped.
    const bool primaryKnown =
        general.FPrimaryArea >= 0 && general.FPrimaryArea < static_cast<int>(TechnologyAreas.size());
    text.Labelled(std::string(words.Primary) + "\t",
                  primaryKnown ? TechnologyAreas[static_cast<std::size_t>(general.FPrimaryArea)]
                               : words.NoneSpecified);
    std::vector<std::string_view> secondary;
    for (int area : general.FSecondaryAreas)
        if (area >= 0 && area < static_cast<int>(TechnologyAreas.size()))
            secondary.push_back(TechnologyAreas[static_cast<std::size_t>(area)]);
    if (secondary.empty())
        text.Labelled(std::string(words.Secondary) + "\t", words.NoneSpecified);
    // The first secondary area carries the label, and each further one a single tab.
    for (std::size_t i = 0; i < secondary.size(); ++i)
        text.Labelled(i == 0 ? std::string(words.Secondary) + "\t" : std::string("\t"), secondary[i]);
    text.Empty();

    text.Heading(words.Manager);
    if (!organisations.empty())
        ManagerLines(text, *organisations[0].FManager, language, words);
    text.Empty();

    text.Heading(words.Coordinating);
    if (!organisations.empty())
        InstitutionLines(text, organisations[0], language, words);
    text.Empty();

    text.Heading(words.ParticipatingManager);
    // Organisations from index 1 on are participating; each manager block and each institution
    // block ends with a blank line, and one more blank closes the list.
    for (std::size_t i = 1; i < organisations.size(); ++i) {
        ManagerLines(text, *organisations[i].FManager, language, words);
        text.Empty();
    }
    text.Empty();
    text.Heading(words.Participating);
    for (std::size_t i = 1; i < organisations.size(); ++i) {
        InstitutionLines(text, organisations[i], language, words);
        text.Empty();
    }
    text.Empty();

    text.Heading(words.Collaborators);
    for (const auto& collaborator : project.FCollaborators) {
        // The collaborator's name is always built in its English form; country and organisation
        // are written unfolded.
        text.Labelled(std::string(words.Person) + "\t",
                      FullNameSurnameFirst(collaborator, ProposalLanguages::EN));
        text.Labelled(std::string(words.Country) + "\t", collaborator.FCountry);
        text.Labelled(words.Organization, collaborator.FOrganization);
        text.Labelled(std::string(words.Phone) + "\t", PhoneText(collaborator.FContact.FPhone));
        text.Labelled(std::string(words.Fax) + "\t\t", PhoneText(collaborator.FContact.FFax));
        text.Labelled(words.Email, EmailText(collaborator.FContact.FEmail));
        text.Empty();
    }
    text.Empty();

    text.Heading(words.Facilities);
    std::string facilities = LanguageText(general.FFacilities, language);
    if (facilities.empty())
        facilities = words.Undefined;
    text.Plain(facilities);
    text.Empty();

    // The text goes into the document together with the description, or without one when
    // description is null.
    text.WriteInto(doc, description);
    if (options.Incomplete)
        doc.AddWatermark(kIncompleteAgreement, 9 + idx(language));
    ProtectDocument(doc, options);
}

std::string WorkPlanCAFileName(ProposalLanguages language) {
    // One file name per language, in the same order as kWords.
    constexpr std::array<std::string_view, kLanguageCount> kNames{"Annex1_e.docx", "Annex1_u.docx",
                                                                  "Annex1_r.docx"};
    return std::string(kNames[static_cast<std::size_t>(idx(language))]);
}

std::filesystem::path ExportWorkPlanCA(const tZOVAProject& project, const tContext& /*context*/,
                                       const std::filesystem::path& folder, ProposalLanguages language,
                                       const tDocumentOptions& options) {
    // The description template names, in the same language order; they are passed on to
    // DescriptionBytes.
    constexpr std::array<std::string_view, kLanguageCount> kDescriptions{
        "oleRPDescriptionCAEN", "oleRPDescriptionCAUA", "oleRPDescriptionCARU"};
    auto doc = OpenTemplate("doc2", options);
    const auto bytes = DescriptionBytes(
        project, language, kDescriptions[static_cast<std::size_t>(idx(language))], options.TemplatesFolder);
    std::optional<office::WordDocument> description;
    // An empty byte result leaves description unset, and FillWorkPlanCA then receives nullptr.
    if (!bytes.empty())
        description.emplace(office::WordDocument::FromBytes(bytes));
    FillWorkPlanCA(doc, description ? &*description : nullptr, project, language, options);
    const auto path = folder / WorkPlanCAFileName(language);
    doc.SaveToFile(path);
    return path;
}

} // namespace zova
