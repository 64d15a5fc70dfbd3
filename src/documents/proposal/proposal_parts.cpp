/*
 * Builds the pieces that the proposal documents share, from the project held by a tDocumentSource
 * and the per-language texts of ProposalLabels. FrontText turns the project into a list of
 * paragraph specs (bold headings, label-tab-value lines with a hanging indent, and a small tabbed
 * table of participants) for the caller to insert at an anchor. AddDescriptionAndOrganizations
 * merges the description body, with its guidance removed, and one filled copy of the organisation
 * template per organisation at the anchors "Description" and "OrgPages". Placeholders of a page or
 * frame are replaced before any proposal text goes in, and FinishProposal comes last, adding the
 * watermark and then the protection.
 */
#include "documents/proposal/proposal_parts.h"

#include "documents/common/people.h"

#include "documents/common/code_texts.h"
#include "documents/common/cost_rows.h"
#include "documents/common/document_source.h"
#include "documents/common/texts.h"
#include "documents/office/office_error.h"
#include "documents/office/word_xml.h"
#include "documents/proposal/proposal_labels.h"
#include "model/compound_file.h"
#include "model/helpers.h"
#include "model/numbers.h"

#include <optional>

namespace zova {

namespace {

// A scientist whose FWeaponCode equals this value counts toward the total participants and their
// days, but not toward the weapon scientists line of the front text.
constexpr int kNonWeaponScientist = 12;
// The front text's tab stop (4 cm): the values of labelled lines, and where their continuation lines
// start.
constexpr int kValueIndentTwips = 2268;

using office::ParagraphSpec;

// Every plain paragraph of this file goes through here and is marked LikeAnchor; the participant
// lines set their own tab stops and turn the mark off again.
ParagraphSpec Line(std::string text) {
    ParagraphSpec paragraph = office::Paragraph(std::move(text));
    paragraph.LikeAnchor = true;
    return paragraph;
}

// An empty line with the same marking, used as the spacer between sections and entries.
ParagraphSpec Blank() {
    return Line("");
}

// A label, a tab and the value; a long value goes on under itself, not under the label.
ParagraphSpec Labelled(std::string_view label, std::string_view value) {
    // With the hanging indent equal to the left indent, the first line starts at the margin with
    // the label, the tab reaches the 2268-twip stop (2268 / 1440 = 1.575 in, about 4 cm), and
    // wrapped lines start at that same stop.
    ParagraphSpec paragraph = Line(std::string(label) + "\t" + std::string(value));
    paragraph.Format.LeftIndentTwips = kValueIndentTwips;
    paragraph.Format.HangingTwips = kValueIndentTwips;
    return paragraph;
}

// Surname first, passed through DocumentText so that Ukrainian and Russian documents get the
// folded letters.
std::string Names(const tPerson& person, ProposalLanguages lang) {
    return DocumentText(SurnameFirstName(person, lang), lang);
}

// An institution with its jurisdiction lines.
std::string Institution(const tOrganization& org, const rProposalLabels& labels, ProposalLanguages lang) {
    // The full name comes first, then each jurisdiction line of the language, each preceded by
    // JurisdictionJoin; for jurisdictions ["A", "B"] the result is name + join + "A" + join + "B".
    // An organisation without jurisdiction lines gives only its name.
    std::string text = DocumentText(at(org.FFullName, lang), lang);
    for (const std::string& line : org.FJurisdictions[static_cast<std::size_t>(idx(lang))])
        text += std::string(labels.JurisdictionJoin) + DocumentText(line, lang);
    return text;
}

// Sums FDays[1] through FDays[quarters], so index 0 is never read and FDays needs at least
// quarters + 1 entries; zero quarters gives 0.
double PersonDays(const tScientist& scientist, int quarters) {
    double days = 0;
    for (int q = 1; q <= quarters; ++q)
        days += scientist.FDays[static_cast<std::size_t>(q)];
    return days;
}

// Leaves the template's guidance out of a description: everything from the paragraph of the anchor
// "DescriptionGuidanceBegin" to that of "DescriptionGuidanceEnd". A description without both, or
// one whose editing has taken them apart, stays whole.
void RemoveGuidance(office::WordDocument& description) {
    // Both anchors have to be present; if either is missing, nothing is removed.
    const auto begin = description.FindAnchor("DescriptionGuidanceBegin");
    const auto end = description.FindAnchor("DescriptionGuidanceEnd");
    if (!begin || !end)
        return;
    const pugi::xml_node first = begin->AnchorParagraph();
    const pugi::xml_node last = end->AnchorParagraph();
    pugi::xml_node parent = first.parent();
    // The range is removed only when both paragraphs are siblings under one parent; otherwise the
    // walk below could never reach the end paragraph.
    if (parent != last.parent())
        return;
    std::vector<pugi::xml_node> doomed;
    // Nodes are only collected during the walk and deleted once the end paragraph is met. If the
    // end anchor comes before the begin anchor, the walk runs off the last sibling without meeting
    // it, and the description stays whole instead of losing everything after the begin anchor.
    for (pugi::xml_node node = first; node; node = node.next_sibling()) {
        doomed.push_back(node);
        if (node == last) {
            for (pugi::xml_node gone : doomed)
                parent.remove_child(gone);
            // Called after the nodes are gone, so that the document knows its body has changed.
            description.InvalidateText();
            return;
        }
    }
}

// A multi-line text of the proposal as one paragraph with line breaks.
void AddText(std::vector<ParagraphSpec>& out, const LangTexts& texts, ProposalLanguages lang) {
    // The text and a blank line after it; a missing text becomes the language's MissingText
    // through ProposalText.
    out.push_back(Line(ProposalText(texts, lang)));
    out.push_back(Blank());
}

} // namespace

// A text that IsMissingText reports as missing is replaced by the language's MissingText label;
// any other text goes through DocumentText for that language.
std::string ProposalText(const LangTexts& texts, ProposalLanguages lang) {
    if (IsMissingText(texts, lang))
        return std::string(ProposalLabels(lang).MissingText);
    return DocumentText(at(texts, lang), lang);
}

// A bold run holding the heading, then a plain run only when rest is not empty. KeepWithNext keeps
// the heading on the same page as what follows it.
ParagraphSpec HeadingParagraph(std::string_view heading, std::string_view rest) {
    ParagraphSpec paragraph;
    paragraph.LikeAnchor = true;
    office::TextRun title;
    title.Text = heading;
    title.Bold = true;
    paragraph.Runs.push_back(title);
    if (!rest.empty()) {
        office::TextRun after;
        after.Text = rest;
        paragraph.Runs.push_back(after);
    }
    paragraph.Format.LeftIndentTwips = office::kHeadingIndentTwips;
    paragraph.Format.NoAutoSpacing = true;
    paragraph.Format.KeepWithNext = true;
    return paragraph;
}

// Headings[0] to Headings[9] are used here in order, one per section; Headings[10] is added later,
// above the description.
std::vector<ParagraphSpec> FrontText(const tDocumentSource& source, ProposalLanguages lang) {
    const tZOVAProject& project = source.Project();
    const TFFGeneral& general = project.FFFGeneral;
    const rProposalLabels& labels = ProposalLabels(lang);
    std::vector<ParagraphSpec> out;
    // Each section heading is followed by a blank line that also keeps with the next one, so the
    // heading, the blank and the first content line cannot be split across a page break.
    const auto heading = [&](int section) {
        out.push_back(HeadingParagraph(labels.Headings[static_cast<std::size_t>(section)]));
        ParagraphSpec blank = Blank();
        blank.Format.KeepWithNext = true;
        out.push_back(blank);
    };

    heading(0);
    AddText(out, general.FTitle, lang);

    heading(1);
    // Only the first organisation's manager is shown, and only when that organisation has one;
    // otherwise the section holds just the closing blank line.
    if (!project.FOrganizations.empty() && project.FOrganizations.front().FManager) {
        const tManager& manager = *project.FOrganizations.front().FManager;
        std::string name = Names(manager, lang);
        // A degree is added in parentheses after the name: "A B" with degree "PhD" gives "A B
        // (PhD)".
        if (!manager.FDegree.empty())
            name += " (" + DocumentText(manager.FDegree, lang) + ")";
        out.push_back(Labelled(labels.ManagerName, name));
        // Phone and fax lines appear only when HasPhone accepts them, and the e-mail line only
        // when IsValidEmail does.
        if (HasPhone(manager.FContact.FPhone))
            out.push_back(Labelled(labels.ManagerPhone, PhoneText(manager.FContact.FPhone)));
        if (HasPhone(manager.FContact.FFax))
            out.push_back(Labelled(labels.ManagerFax, PhoneText(manager.FContact.FFax)));
        if (IsValidEmail(manager.FContact.FEmail))
            out.push_back(Labelled(labels.ManagerEmail, manager.FContact.FEmail));
    }
    out.push_back(Blank());

    heading(2);
    // The organisation at index 0 is labelled as the main institution, every later one as
    // participating.
    for (std::size_t i = 0; i < project.FOrganizations.size(); ++i)
        out.push_back(Labelled(i == 0 ? labels.MainInstitution : labels.ParticipatingInstitution,
                               Institution(project.FOrganizations[i], labels, lang)));
    out.push_back(Blank());

    heading(3);
    for (const tCollaborator& c : project.FCollaborators) {
        out.push_back(Labelled(labels.CollaboratorOrganization, DocumentText(c.FOrganization, lang)));
        // The space is always there, so person.size() > 1 holds exactly when the first or the last
        // name is not empty; two empty names give " " and no person line.
        std::string person = at(c.FFirstName, lang) + " " + at(c.FLastName, lang);
        if (person.size() > 1)
            out.push_back(Labelled(labels.CollaboratorPerson, DocumentText(person, lang)));
        if (HasPhone(c.FContact.FPhone))
            out.push_back(Labelled(labels.CollaboratorPhone, PhoneText(c.FContact.FPhone)));
        if (HasPhone(c.FContact.FFax))
            out.push_back(Labelled(labels.CollaboratorFax, PhoneText(c.FContact.FFax)));
        // The address line is always written, even when its parts are empty, in which case it
        // shows only the separators ", " and " ".
        out.push_back(Labelled(labels.CollaboratorAddress,
                               DocumentText(c.FAddress.FCity + ", " + c.FAddress.FProvince + " " +
                                                c.FAddress.FZipCode + ", " + c.FCountry,
                                            lang)));
        if (IsValidEmail(c.FContact.FEmail))
            out.push_back(Labelled(labels.CollaboratorEmail, c.FContact.FEmail));
        out.push_back(Blank());
    }
    // Without collaborators, this adds a second blank after the heading's own blank; each
    // collaborator otherwise ends with a blank of its own.
    if (project.FCollaborators.empty())
        out.push_back(Blank());

    // Section 1.5 puts the duration in the heading paragraph itself, after a tab; FDuration 36
    // gives "\t36" followed by the Months label. It has no kept blank after it.
    out.push_back(HeadingParagraph(labels.Headings[4],
                                   "\t" + std::to_string(general.FDuration) + std::string(labels.Months)));
    out.push_back(Blank());

    heading(5);
    int weaponScientists = 0;
    double weaponDays = 0;
    double allDays = 0;
    // The days of each scientist are summed over the context's QuarterCount quarters.
    const int quarters = source.Context().QuarterCount;
    for (const auto& scientist : project.FScientists) {
        // Empty entries are skipped for the days and the weapon count.
        if (!scientist)
            continue;
        const double days = PersonDays(*scientist, quarters);
        allDays += days;
        // For example, two scientists with codes 12 and 3 and 10 and 20 days give 1 weapon
        // scientist with 20 days, and 30 days for all participants.
        if (scientist->FWeaponCode != kNonWeaponScientist) {
            ++weaponScientists;
            weaponDays += days;
        }
    }
    // The counts right-aligned under "Number", the days under the days' title.
    const std::vector<office::TabStop> columns{{labels.FirstTabTwips, office::TabAlignment::Right},
                                               {labels.SecondTabTwips, office::TabAlignment::Right}};
    // A smaller font, so that the days' title ends at its column without touching the counts' title.
    ParagraphSpec titles = Line("\t" + std::string(labels.Count) + "\t" + std::string(labels.PersonDays));
    titles.LikeAnchor = false;
    titles.Format.Tabs = columns;
    titles.Format.KeepWithNext = true;
    // Font sizes are in half-points, so 20 is a 10-point title line.
    titles.Runs.front().HalfPoints = 20;
    out.push_back(titles);
    ParagraphSpec former = Line(std::string(labels.WeaponScientists) + "\t" +
                                std::to_string(weaponScientists) + "\t" + FormatNumber(weaponDays));
    former.LikeAnchor = false;
    former.Format.Tabs = columns;
    out.push_back(former);
    // The total count is the size of the scientists list.
    ParagraphSpec all = Line(std::string(labels.TotalParticipants) + "\t" +
                             std::to_string(project.FScientists.size()) + "\t" + FormatNumber(allDays));
    all.LikeAnchor = false;
    all.Format.Tabs = columns;
    out.push_back(all);
    out.push_back(Line(" "));

    heading(6);
    AddText(out, general.FSummary, lang);
    heading(7);
    AddText(out, general.FFacilities, lang);

    heading(8);
    const std::string_view primary = TechnologyAreaName(general.FPrimaryArea);
    // An area number for which TechnologyAreaName gives an empty name is shown as NoArea.
    out.push_back(Labelled(labels.PrimaryArea, primary.empty() ? labels.NoArea : primary));
    out.push_back(Blank());
    bool first = true;
    // Unnamed areas are skipped. The first named area carries the SecondaryAreas label, and each
    // further one is a line that starts with a tab and has no label.
    for (int area : general.FSecondaryAreas) {
        const std::string_view name = TechnologyAreaName(area);
        if (name.empty())
            continue;
        out.push_back(first ? Labelled(labels.SecondaryAreas, name) : Line("\t" + std::string(name)));
        first = false;
    }
    // When no secondary area had a name, the label is written with NoArea.
    if (first)
        out.push_back(Labelled(labels.SecondaryAreas, labels.NoArea));
    out.push_back(Blank());

    // The heading of section 1.10 is the last paragraph of the list, with no blank line after it.
    out.push_back(HeadingParagraph(labels.Headings[9]));
    return out;
}

void FillOrganizationPage(office::WordDocument& page, const tDocumentSource& source, std::size_t organization,
                          ProposalLanguages lang) {
    const tZOVAProject& project = source.Project();
    // at() throws std::out_of_range for an index past the organisations.
    const tOrganization& org = project.FOrganizations.at(organization);
    const rProposalLabels& labels = ProposalLabels(lang);
    // English pages take the title unfolded and get separate phone and fax lines.
    const bool english = lang == ProposalLanguages::EN;

    // The template's own placeholders first, before any other text of the proposal is in the page,
    // from the last to the first, so that a filled-in name never stands where a later search looks.
    office::ReplaceOptions bold;
    bold.Bold = true;
    const auto person = [&](const tManager& who) {
        return DocumentText(FullName(who, lang), lang);
    };
    // org.FManager is dereferenced without a check here, so the organisation must have a manager.
    // The "L" placeholders receive the manager, the "D" ones the head.
    page.Replace("PositionL", DocumentText(org.FManager->FPosition, lang), bold);
    page.Replace("PositionD", DocumentText(org.FHead.FPosition, lang), bold);
    page.Replace("FristNameL", person(*org.FManager), bold);
    page.Replace("FristNameD", person(org.FHead), bold);

    // For English, the title stays as entered, even when it is empty. For the other languages, a
    // missing title becomes the project number + " - " + MissingText, and any other title is
    // folded.
    std::string title;
    if (english)
        title = at(project.FFFGeneral.FTitle, lang);
    else if (IsMissingText(project.FFFGeneral.FTitle, lang))
        title = project.FFFGeneral.FProjectNumber + " - " + std::string(labels.MissingText);
    else
        title = FoldLetters(at(project.FFFGeneral.FTitle, lang));
    page.SetBookmarkText("ProjectTitle", title);

    // The institution's name line is a plain label run with a tab, followed by the name as a bold
    // run.
    if (auto anchor = page.FindAnchor("InstitutionBlock")) {
        ParagraphSpec name;
        name.LikeAnchor = true;
        office::TextRun label;
        label.Text = std::string(labels.OrgName) + "\t";
        office::TextRun value;
        value.Text = DocumentText(at(org.FFullName, lang), lang);
        value.Bold = true;
        name.Runs = {label, value};
        anchor->AddParagraph(name);
        if (org.FManager) {
            const tManager& manager = *org.FManager;
            const tAddress& a = manager.FAddress;
            anchor->AddParagraph(
                Labelled(labels.OrgAddress,
                         DocumentText(AddressCountry(a) + ", " + a.FCity + ", " + a.FStreet, lang)));
            if (english) {
                if (HasPhone(manager.FContact.FPhone))
                    anchor->AddParagraph(Labelled(labels.OrgPhone, PhoneText(manager.FContact.FPhone)));
                if (HasPhone(manager.FContact.FFax))
                    anchor->AddParagraph(Labelled(labels.OrgFax, PhoneText(manager.FContact.FFax)));
            } else if (HasPhone(manager.FContact.FPhone)) {
                // Phone and fax as one entry, the fax on a new line.
                anchor->AddParagraph(
                    Line(std::string(labels.OrgPhone) + "\t" + PhoneText(manager.FContact.FPhone) + "\n" +
                         std::string(labels.OrgFax) + "\t" + PhoneText(manager.FContact.FFax)));
            }
            if (IsValidEmail(manager.FContact.FEmail))
                anchor->AddParagraph(Labelled(labels.OrgEmail, manager.FContact.FEmail));
        }
        anchor->RemoveIfEmpty();
    }
    // The organisation's own yearly summary fills the table at bookmark "OrgCost", for the
    // context's YearCount years.
    FillCostTable(page, "OrgCost", source.YearSummary(organization), source.Context().YearCount);
}

std::string DescriptionDocument(const tDocumentSource& source, ProposalLanguages lang) {
    // The stored description of the language; an empty one means the proposal holds none.
    const std::string& stored = source.Project().FDescriptionDocs[static_cast<std::size_t>(idx(lang))].FData;
    if (stored.empty())
        return source.Template("oleRPDescription" + std::string(LanguageName(lang)));
    // Stored data from which ExtractPackage can take a .docx is used as it is; anything else ends
    // in the OfficeError below.
    if (auto docx = ExtractPackage(stored))
        return std::move(*docx);
    throw office::OfficeError(
        office::OfficeErrorKind::UnusableDocument,
        "the " + std::string(LanguageName(lang)) +
            " description is a document of an older format; open it from the Description page, "
            "save it there and export again");
}

std::string ProposalTemplateName(ProposalLanguages lang, bool sixYears) {
    // The "72" variant applies only to non-English proposals, so English with sixYears still gives
    // "olPP" + language name, while the organisation template below gets "72" in every language.
    return "olPP" + std::string(LanguageName(lang)) + (sixYears && lang != ProposalLanguages::EN ? "72" : "");
}

std::string OrganizationTemplateName(ProposalLanguages lang, bool sixYears) {
    return "olOrg" + std::string(LanguageName(lang)) + (sixYears ? "72" : "");
}

void AddDescriptionAndOrganizations(office::WordDocument& document, const tDocumentSource& source,
                                    ProposalLanguages lang, const std::string& description,
                                    const std::string& organizationTemplate) {
    // Blank line, heading 1.11 and blank line are added first, then the description body with the
    // guidance removed, all at the same anchor.
    if (auto anchor = document.FindAnchor("Description")) {
        const rProposalLabels& labels = ProposalLabels(lang);
        anchor->AddParagraph(Blank());
        anchor->AddParagraph(HeadingParagraph(labels.Headings[10]));
        anchor->AddParagraph(Blank());
        office::WordDocument body = office::WordDocument::FromBytes(description);
        RemoveGuidance(body);
        anchor->AddDocumentBody(body);
    }
    if (auto anchor = document.FindAnchor("OrgPages")) {
        std::optional<office::WordDocument> blank;
        // The organisation template is parsed once, on the first organisation, and each page is a
        // fresh copy of it. With no organisations, the template bytes are never parsed.
        for (std::size_t n = 0; n < source.Project().FOrganizations.size(); ++n) {
            if (!blank)
                blank.emplace(office::WordDocument::FromBytes(organizationTemplate));
            office::WordDocument page = blank->Copy();
            FillOrganizationPage(page, source, n, lang);
            KeepTableTogether(page, "OrgCostTable");
            // The page break comes before each page, so the first organisation page also starts on
            // a new page.
            anchor->AddPageBreak();
            anchor->AddDocumentBody(page);
        }
    }
}

void FinishProposal(office::WordDocument& document, const tDocumentSource& source, ProposalLanguages lang,
                    bool incomplete) {
    // The watermark text is always this English sentence; only the number comes from the
    // language's labels.
    if (incomplete)
        document.AddWatermark("Incomplete Proposal - Do Not Sign", ProposalLabels(lang).WatermarkNumber);
    // Protection comes after every other change to the document.
    document.ProtectTrackedChanges(source.Protection());
}

void KeepTableTogether(office::WordDocument& document, std::string_view name) {
    const std::string wanted(name);
    // The first w:bookmarkStart in the body whose w:name matches; if none matches, mark is empty
    // and the climb below ends at once.
    const pugi::xml_node mark = document.Body().find_node([&](pugi::xml_node node) {
        return std::string_view(node.name()) == "w:bookmarkStart" &&
               wanted == node.attribute("w:name").value();
    });
    pugi::xml_node table = mark;
    // Climbs to the table enclosing the bookmark; a bookmark that is not inside a table leaves the
    // document unchanged.
    while (table && std::string_view(table.name()) != "w:tbl")
        table = table.parent();
    if (!table)
        return;
    pugi::xml_node last;
    // Finds the last row, which is left out below, so that the table does not also bind to the
    // paragraph after it.
    for (pugi::xml_node row : table.children("w:tr"))
        last = row;
    // Every paragraph of every row before the last gets keepNext, which chains the rows onto one
    // page. A one-row table gets nothing.
    for (pugi::xml_node row : table.children("w:tr")) {
        if (row == last)
            break;
        for (pugi::xpath_node paragraph : row.select_nodes(".//w:p"))
            office::ParagraphProperty(office::ParagraphProperties(paragraph.node()), "w:keepNext");
    }
}

void RemoveEmptyAnchors(office::WordDocument& document, const std::vector<std::string>& anchors) {
    // Names that have no anchor in the document are skipped.
    for (const std::string& name : anchors)
        if (auto anchor = document.FindAnchor(name))
            anchor->RemoveIfEmpty();
}

} // namespace zova
