#include "documents/work_plans/work_plan_pa.h"

#include "documents/common/open_template.h"
#include "documents/common/people.h"
#include "documents/work_plans/work_plan_text.h"
#include "model/helpers.h"

#include <array>

namespace zova {
namespace {

// Only the variant equal to this value gets the 2.5 heading; every other variant ends after the
// technical monitors.
constexpr int kArsVariant = 2;
// Collaborators whose FPartnerType equals this value are listed under 2.4; all others are skipped.
constexpr std::uint8_t kTechnicalMonitor = 1;

// Labels of one language; Title_ is the label of a manager's position, kept apart from Title, the
// document heading, and Undefined replaces an empty project title.
struct tWords {
    std::string_view Title, ProjectTitle, Management, Manager, Leading, Participating, ParticipatingManager,
        TechnicalMonitor, Ars;
    std::string_view Name, Title_, Institution, Phone, Fax, Email, Address, Undefined;
};

// Index 0 serves English and index 1 Ukrainian; FillWorkPlanPA uses index 0 for every language but
// Ukrainian. The tabs line the values up in the document.
constexpr std::array<tWords, 2> kWords{{
    {"Annex I - Work Plan", "1. Project Title", "2. Project management",
     "\t2.1 Project Manager:", "\t2.2 Name of leading institution/address:",
     "\t2.3 Name of participating institution(s)/addresses:", "\t2.3.1 Participating institution Manager:",
     "\t2.4 Technical Monitor (partner's designee to oversee project progress, review project reports and "
     "other "
     "deliverables):",
     "\t2.5 ARS Collaborator (partner's designee to oversee project progress, review project reports and "
     "other "
     "deliverables):",
     "\tName:\t\t", "\tTitle:\t\t", "\tInstitution:\t", "\tPhone:\t", "\tFax:\t\t", "\tE-mail:\t",
     "\tAddress:\t", ""},
    {"Додаток 1 Робочий план", "1. Назва проекту", "2 Керівництво проектом",
     "\t2.1 Керівник проекту:", "\t2.2 Назва ведучої організації:", "\t2.3 Назва організації(й)-учасника:",
     "\t2.3.1 Керівник від організації-участника:",
     "\t2.4. Куратор проекту (що його призначено Партнером для контролю стану робіт по проекту, перевірки "
     "звітів "
     "по проекту та інших підзвітних результатів)",
     "\t2.5 ARS Collaborator (partner's designee to oversee project progress, review project reports and "
     "other "
     "deliverables):",
     "\tІм'я:\t\t", "\tПосада:\t", "\tОрганізація: ", "\tТелефон:\t", "\tФакс:\t\t",
     "\tЕл-на пошта:", "\tАдреса:\t", "Не визначено"},
}};

// Six lines for a manager: the name surname first, with the degree in parentheses when present (a
// degree "PhD" gives "<name> (PhD)"), then position, organisation name, phone, fax and e-mail.
void ManagerLines(tWorkPlanText& text, const tManager& manager, const tOrganization& organisation,
                  ProposalLanguages language, const tWords& words) {
    std::string name = FullNameSurnameFirst(manager, language);
    if (!manager.FDegree.empty())
        name += " (" + manager.FDegree + ")";
    text.Labelled(words.Name, name);
    text.Labelled(words.Title_, manager.FPosition);
    text.Labelled(words.Institution, OrganisationName(organisation, language));
    text.Labelled(words.Phone, PhoneText(manager.FContact.FPhone));
    text.Labelled(words.Fax, PhoneText(manager.FContact.FFax));
    text.Labelled(words.Email, EmailText(manager.FContact.FEmail));
}

// The address and contacts come from the organisation's manager, not from the organisation itself;
// the manager pointer is dereferenced as is, so every organisation passed here must have one.
void InstitutionLines(tWorkPlanText& text, const tOrganization& organisation, ProposalLanguages language,
                      const tWords& words) {
    const auto& manager = *organisation.FManager;
    text.Labelled(words.Name, OrganisationName(organisation, language));
    text.Labelled(words.Address, WorkPlanAddress(manager.FAddress));
    text.Labelled(words.Phone, PhoneText(manager.FContact.FPhone));
    text.Labelled(words.Fax, PhoneText(manager.FContact.FFax));
    text.Labelled(words.Email, EmailText(manager.FContact.FEmail));
}

} // namespace

void FillWorkPlanPA(office::WordDocument& doc, office::WordDocument* description, const tZOVAProject& project,
                    ProposalLanguages language, int variant, const tDocumentOptions& options) {
    // Russian also gets the English labels here.
    const auto& words = kWords[language == ProposalLanguages::UA ? 1 : 0];
    const auto& general = project.FFFGeneral;
    const auto& organisations = project.FOrganizations;
    tWorkPlanText text;

    text.Heading(words.Title, false);
    text.Empty();
    std::string title = LanguageText(general.FTitle, language);
    if (title.empty())
        title = words.Undefined;
    // The project number follows the heading on its line, and the title starts a new line in the
    // same value.
    text.HeadingWith(words.ProjectTitle, " " + general.FProjectNumber + "\n" + title);
    text.Heading(words.Management);
    text.Heading(words.Manager);
    // The first organisation is the leading one; with no organisations these headings stand with
    // nothing under them.
    if (!organisations.empty())
        ManagerLines(text, *organisations[0].FManager, organisations[0], language, words);
    text.Empty();
    text.Heading(words.Leading);
    if (!organisations.empty())
        InstitutionLines(text, organisations[0], language, words);
    text.Empty();

    text.Heading(words.Participating);
    // Participants start at index 1; each block ends with an empty line and one more closes the
    // section, so a single organisation leaves only headings and blank lines.
    for (std::size_t i = 1; i < organisations.size(); ++i) {
        InstitutionLines(text, organisations[i], language, words);
        text.Empty();
    }
    text.Empty();
    text.Heading(words.ParticipatingManager);
    for (std::size_t i = 1; i < organisations.size(); ++i) {
        ManagerLines(text, *organisations[i].FManager, organisations[i], language, words);
        text.Empty();
    }
    text.Empty();

    text.Heading(words.TechnicalMonitor);
    // Monitors use the English name form whatever the language, and their address is built here as
    // city, province and postal code, then country, not through WorkPlanAddress.
    for (const auto& collaborator : project.FCollaborators) {
        if (collaborator.FPartnerType != kTechnicalMonitor)
            continue;
        text.Labelled(words.Institution, collaborator.FOrganization);
        text.Labelled(words.Name, FirstAndLastName(collaborator, ProposalLanguages::EN));
        text.Labelled(words.Phone, PhoneText(collaborator.FContact.FPhone));
        text.Labelled(words.Fax, PhoneText(collaborator.FContact.FFax));
        const auto& address = collaborator.FAddress;
        text.Labelled(words.Address, address.FCity + ", " + address.FProvince + " " + address.FZipCode +
                                         ", " + collaborator.FCountry);
        text.Labelled(words.Email, EmailText(collaborator.FContact.FEmail));
        text.Empty();
    }
    text.Empty();
    if (variant == kArsVariant) {
        text.Heading(words.Ars);
        text.Empty();
    }

    // The watermark and protection are applied only after the paragraphs and the description are
    // in place.
    text.WriteInto(doc, description);
    if (options.Incomplete)
        doc.AddWatermark(kIncompleteAgreement, 9 + idx(language));
    ProtectDocument(doc, options);
}

std::string WorkPlanPAFileName(const tZOVAProject& project, ProposalLanguages language, int variant) {
    // Variant 0 gives " NGP" and any other " GP"; project number "1234", variant 3, in Ukrainian
    // yields "Annex1 1234 GP u.docx".
    std::string name = "Annex1 " + project.FFFGeneral.FProjectNumber + (variant == 0 ? " NGP" : " GP");
    if (language == ProposalLanguages::UA)
        name += " u";
    return name + ".docx";
}

std::optional<std::filesystem::path> ExportWorkPlanPA(const tZOVAProject& project,
                                                      const tContext& /*context*/,
                                                      const std::filesystem::path& folder,
                                                      ProposalLanguages language, int variant,
                                                      const tDocumentOptions& options) {
    // Project agreements exist only in English and Ukrainian, so Russian writes no file.
    if (language == ProposalLanguages::RU)
        return std::nullopt;
    const bool ua = language == ProposalLanguages::UA;
    // A proposal still in an older version carries the contract-agreement description.
    const bool current = VersionIn(project.FVersion, 7);
    // This template is used only when the proposal holds no usable description of its own for this
    // language; DescriptionBytes makes that choice.
    const std::string_view fallback = current ? (ua ? "oleRPDescriptionPAUA" : "oleRPDescriptionPAEN")
                                              : (ua ? "oleRPDescriptionCAUA" : "oleRPDescriptionCAEN");
    auto doc = OpenTemplate("doc2", options);
    const auto bytes = DescriptionBytes(project, language, fallback, options.TemplatesFolder);
    std::optional<office::WordDocument> description;
    // Empty bytes mean no description, and the fill then writes the work plan alone.
    if (!bytes.empty())
        description.emplace(office::WordDocument::FromBytes(bytes));
    FillWorkPlanPA(doc, description ? &*description : nullptr, project, language, variant, options);
    const auto path = folder / WorkPlanPAFileName(project, language, variant);
    doc.SaveToFile(path);
    return path;
}

} // namespace zova
