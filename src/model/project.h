#pragma once
// The proposal: one tree of plain objects rooted in tZOVAProject. Texts are UTF-8; the file format
// converts them to and from Windows-1251.

#include "model/types.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace zova {

// ---- plain value objects -------------------------------------------------------------------------

struct tAddress {
    std::string FZipCode;
    int FCountry = 0; // index into CountryNames (a bank's: BankCountries); -1 none
    std::string FProvince;
    std::string FCity;
    std::string FStreet;
    std::string FReserved;
};

struct tTel {
    std::string FCountryCode;
    std::string FCityCode;
    std::string FNumber;
};

struct tContact {
    tTel FPhone;
    tTel FFax;
    std::string FEmail;
};

struct tPassport {
    std::string FNumber;
};

struct tIntPassport : tPassport {
    std::string FIssuedBy;
    Date FExpiresOn = EmptyDate;
};

// ---- proposal objects -------------------------------------------------------------------------------

struct tZOVAProjectObject {
    int FID = 0;
    std::uint8_t FFlag = 0;
    std::string FObjectName = "ZOVA Project Object"; // not stored
    double FOverhead = 0;

    explicit tZOVAProjectObject(int id = 0) : FID(id) {}
};

struct tGeneral : tZOVAProjectObject {
    LangTexts FTitle;   // 8-bit texts
    LangTexts FSummary; // Unicode texts
    tGeneral() : tZOVAProjectObject(0) {}
};

struct TSFGeneral : tGeneral {
    int FTotalBudget = 0;
    std::array<std::uint8_t, 5> FFWSCount{}; // [1..4] used, [0] unused
    std::uint8_t FNonFWSCount = 0;
};

struct TFFGeneral : tGeneral {
    std::string FProjectNumber; // at most 10 characters
    LangTexts FFacilities;
    int FPrimaryArea = -1;
    std::vector<int> FSecondaryAreas;
    int FDuration = 24; // months
};

struct TPPBudget : tZOVAProjectObject {
    double FPayments = 0;
    double FEquipment = 0;
    double FMaterials = 0;
    double FOtherDirectCosts = 0;
    double FTravel = 0;
    double FOverheadAmount = 0;
    double FEstimatedCosts = 0;
    double FFeeRate = 0;
    double FTotalCost = 0;
    double FSpare1 = 0;
    double FSpare2 = 0;
    std::string FPartnerText;
    std::string FCISText;
    std::string FOtherSourcesText;
    explicit TPPBudget(int id = 0) : tZOVAProjectObject(id) {}
};

struct tPPGeneral : tZOVAProjectObject {
    TPPBudget FBudget;
    double FTotalDays = 0;
};

inline constexpr const char* kNoGender = "-Select one-";

struct tPerson : tZOVAProjectObject {
    LangTexts FFirstName;
    LangTexts FMiddleName;
    LangTexts FLastName;
    std::string FGender = kNoGender;
    std::string FPosition;
    explicit tPerson(int id = 0) : tZOVAProjectObject(id) {}
};

struct tCollaborator : tPerson {
    std::uint8_t FPartnerType = 0;
    tContact FContact;
    tAddress FAddress;
    std::string FCountry;
    std::string FOrganization;
    explicit tCollaborator(int id = 0) : tPerson(id) {}
};

struct tScientist : tPerson {
    int FOrganizationID = -1;
    std::string FDegree;
    Date FBirthDate = EmptyDate;
    double FDailyRate = 0;
    double FTotalDays = 0;
    int FWeaponCode = 0; // 0 none, 12 non-weapons scientist
    std::uint8_t FVCode = 0;
    std::vector<int> FProjectCodes;
    tPassport FPassport;
    tIntPassport FIntPassport;
    std::string FTaxID;
    std::string FBankAccount;
    bool FOtherProjects = false;
    std::string FOtherProjectsText;
    int FBankID = -1;
    QuarterValues FDays{};
    QuarterValues FCosts{};
    explicit tScientist(int id = 0) : tPerson(id) {}
    virtual ~tScientist() = default;
    tScientist(const tScientist&) = default;
    tScientist& operator=(const tScientist&) = default;
};

// An organisation's head or project manager.
struct tManager : tScientist {
    tContact FContact;
    tAddress FAddress; // FCountry 0 at construction
    explicit tManager(int id = 0) : tScientist(id) {}
};

struct tOrganization : tZOVAProjectObject {
    bool FIsLead = false;
    LangTexts FFullName;
    LangTexts FShortName;
    std::array<std::vector<std::string>, kLanguageCount> FJurisdictions;
    std::string FWebAddress;
    std::string FZKPOCode;
    // Shared: the manager is also an entry of the proposal's scientist list.
    std::shared_ptr<tManager> FHead;
    std::shared_ptr<tManager> FManager;
    YearValues FOverheadYears{};
    QuarterValues FOverheadQuarters{};
    TPPBudget FPPBudget;

    // Head gets FOrganizationID -1, the manager the organisation's own identifier.
    explicit tOrganization(int id = 0);
    // Sets FID and the identifiers of head, manager and five-pages budget together.
    void SetID(int id);
};

struct tStage : tZOVAProjectObject {
    int FParentID = -1; // -1 for a stage, else the FID of its stage
    std::string FNumber;
    LangTexts FName; // Unicode
    int FOrganizationID = -1;
    LangTexts FMilestones; // Unicode
    std::uint8_t FBeginQuarter = 1;
    std::uint8_t FEndQuarter = 1;
    StageDays FDays{};
    explicit tStage(int id = 0) : tZOVAProjectObject(id) {}
    bool IsSubstage() const { return FParentID != -1; }
};

struct tBudget : tZOVAProjectObject {
    int FOrganizationID = -1;
    BudgetTypes FBudgetType = BudgetTypes::btEquipment;
    EquipmentTypes FEquipmentType = EquipmentTypes::Capital;
    std::uint8_t FMaterialType = 0;
    std::uint8_t FOtherCostType = 0;
    YearValues FYearAmounts{};
    QuarterValues FQuarterAmounts{};
    QuarterValues FQuarterQuantities{};
    double FUnitPrice = 0;
    std::string FDescription;    // Unicode
    std::string FAnticipatedUse; // Unicode
    double FQuantity = 1.0;
    std::string FUnit = "each";
    std::uint8_t FVCode = 0;
    std::uint8_t FPCode = 0;
    std::uint8_t FTravelType = 0; // 0 Unknown, 1 International, 2 Domestic
    std::string FTravelCountry;
    std::string FTravelCity;
    std::string FTravelOrganization;
    int FPersons = 0;
    explicit tBudget(int id = 0) : tZOVAProjectObject(id) {}
};

struct tBank : tZOVAProjectObject {
    std::string FName;
    std::string FShortName;
    std::string FTransitAccount;
    std::string FMFOCode;
    std::string FZKPOCode;
    tAddress FAddress; // FCountry indexes BankCountries
    tContact FContact;
    explicit tBank(int id = 0) : tZOVAProjectObject(id) {}
};

inline constexpr int kSummaryRows = 14;

template <int Columns> struct tFinSummary : tZOVAProjectObject {
    int FOrganizationID = -1;
    std::array<std::array<double, Columns>, kSummaryRows> FValues{};
    explicit tFinSummary(int orgId = -1) : tZOVAProjectObject(orgId), FOrganizationID(orgId) {}
};
using tFinSummaryY = tFinSummary<kMaxYears + 1>;
using tFinSummaryQ = tFinSummary<kMaxQuarters + 1>;

// A description document embedded after the model in FF, CA and PA files: an OLE compound file.
// One the program makes holds a .docx in a stream named "Package"; one read from a file is kept
// byte for byte. Empty data means "not made yet" (the writer then stores an empty document).
struct tEmbeddedDocument {
    std::int32_t FDrawAspect = 1;
    std::string FData;
};

struct rErrorFilter {
    std::uint8_t Mode = 0;
    std::array<bool, 4> Spare{true, true, true, true};
    std::array<bool, 14> Groups{true, true, true, true, true, true, true,
                                true, true, true, true, true, true, true}; // [1..13] used
};

// The proposal. Not copyable: managers are shared between organisations and the scientist list.
struct tZOVAProject : tZOVAProjectObject {
    TSFGeneral FSFGeneral;
    TFFGeneral FFFGeneral;
    tPPGeneral FPPGeneral;
    std::vector<tCollaborator> FCollaborators;
    std::vector<tOrganization> FOrganizations;
    std::vector<tStage> FStages;
    std::vector<std::shared_ptr<tScientist>> FScientists;
    std::vector<tBudget> FBudgets;
    std::vector<tBank> FBanks;
    std::vector<tFinSummaryY> FYearSummaries;
    tFinSummaryY FYearTotal;
    std::vector<tFinSummaryQ> FQuarterSummaries;
    tFinSummaryQ FQuarterTotal;
    rErrorFilter FErrorFilter;
    int FLastID = 100;
    ProposalStages FKind = ProposalStages::SF;
    std::uint8_t FKindFamily = 0;
    std::uint8_t FKindLevel = 0;
    ProposalLanguages FLanguage = ProposalLanguages::EN;
    bool FSubcontractsDropped = false;
    std::string FVersion = "2.0";
    std::string FReserved;
    std::array<double, 3> FAgreementAmounts{};
    // The three description documents of the kind (EN, UA, RU), kept beside the model.
    std::array<tEmbeddedDocument, kLanguageCount> FDescriptionDocs;

    // A new proposal: one default organisation 101 (not lead) whose manager is the only scientist.
    explicit tZOVAProject(int id = 0);

    tZOVAProject(const tZOVAProject&) = delete;
    tZOVAProject& operator=(const tZOVAProject&) = delete;
    tZOVAProject(tZOVAProject&&) = default;
    tZOVAProject& operator=(tZOVAProject&&) = default;

    // FLastID + 1, which becomes the new FLastID (collaborators, stages, budget items, banks).
    int NextID() { return ++FLastID; }

    // Lookups by identifier; nullptr when absent. The last match wins where the checks say so.
    tOrganization* FindOrganization(int id);
    const tOrganization* FindOrganization(int id) const;
    tBank* FindBank(int id);

    bool IsEuro() const; // FAgreementAmounts: (x != 0, 0, 0)
};

} // namespace zova
