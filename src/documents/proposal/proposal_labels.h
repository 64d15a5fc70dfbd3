#pragma once
// The fixed texts of the proposal documents in their three languages: section headings, the labels
// of the front text and the organisation pages, and what stands for a missing text.

#include "model/types.h"

#include <array>
#include <string_view>

namespace zova {

struct rProposalLabels {
    std::array<std::string_view, 11> Headings; // "1.1 ..." to "1.11 ..."
    std::string_view ManagerName;              // before the project manager's name
    std::string_view ManagerPhone;
    std::string_view ManagerFax;
    std::string_view ManagerEmail;
    std::string_view MainInstitution;
    std::string_view ParticipatingInstitution;
    std::string_view JurisdictionJoin; // between an institution and each of its jurisdiction lines
    std::string_view CollaboratorOrganization;
    std::string_view CollaboratorPerson;
    std::string_view CollaboratorPhone;
    std::string_view CollaboratorFax;
    std::string_view CollaboratorAddress;
    std::string_view CollaboratorEmail;
    std::string_view Months; // after the duration
    std::string_view Count;  // column title over the counts of participants
    std::string_view PersonDays;
    std::string_view WeaponScientists;
    std::string_view TotalParticipants;
    std::string_view PrimaryArea;
    std::string_view SecondaryAreas;
    std::string_view NoArea;
    std::string_view MissingText;  // a title, summary or facilities text never entered
    std::string_view MissingTitle; // the title in the heading of the document
    std::string_view OrgName;      // organisation page: institution lines
    std::string_view OrgAddress;
    std::string_view OrgPhone;
    std::string_view OrgFax;
    std::string_view OrgEmail;
    int FirstTabTwips; // right-aligned tab stops of the participant lines
    int SecondTabTwips;
    int WatermarkNumber;
};

const rProposalLabels& ProposalLabels(ProposalLanguages lang);

} // namespace zova
