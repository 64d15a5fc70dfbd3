#pragma once
// The banks page: the banks through which the scientists are paid, and which scientist is paid
// through which bank (a scientist's FBankID, -1 while unassigned). Banks are named by their position
// in FBanks, scientists by their FID (the last entry carrying it).

#include "model/project.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zova {

inline constexpr std::string_view kSelectBank = "-Select Bank-";
inline constexpr std::string_view kDeleteBankQuestion = "Are you sure?";
inline constexpr std::string_view kClearBanksQuestion = "You are going to delete all banks. Are you sure?";
inline constexpr std::string_view kDeleteBankCaption = "Delete Bank";
inline constexpr std::string_view kDeleteScientistCaption = "Delete Scientist";

// A row of either bank grid: a category row (a bank, or an organisation of unassigned scientists) or
// a scientist under it.
struct rBankGridRow {
    bool IsCategory = false;
    int Bank = -1;         // bank grid: position in FBanks
    int Organization = -1; // unassigned grid: position in FOrganizations
    long Scientist = -1;   // position in FScientists; -1 on a category row
};

struct rBankGrids {
    std::vector<rBankGridRow> Banks;      // every bank, each followed by its scientists
    std::vector<rBankGridRow> Unassigned; // every organisation, each followed by its scientists without bank
};

// Both grids: banks in list order, each with the scientists (in list order) whose FBankID is its
// FID; organisations in list order, each with its scientists whose FBankID is -1.
rBankGrids FillBankGrids(const tZOVAProject& project);

// A scientist's caption in both grids: first and last name of the data language, one blank between.
std::string ScientistCaption(const tScientist& scientist, ProposalLanguages language);

// The items of both bank drop-downs: "-Select Bank-", then every bank's name in list order. Item i >= 1
// is the bank at position i - 1.
std::vector<std::string> BankChoices(const tZOVAProject& project);

// Item `item` of a bank drop-down chosen for the scientist: its bank's FID becomes the scientist's
// FBankID. Item 0 ("-Select Bank-") and items outside the list change nothing.
bool AssignBank(tZOVAProject& project, int scientistId, int item);

// Appends "New Bank<n>" (n the new number of banks) with an identifier from FLastID. Returns its
// position.
int AddBank(tZOVAProject& project);

// Both ask kDeleteBankQuestion first. A deleted bank leaves no scientist referring to it.
bool DeleteBank(tZOVAProject& project, int bankPosition);
bool UnassignScientist(tZOVAProject& project, int scientistId);

// Asks kClearBanksQuestion first. Every bank goes and every scientist becomes unassigned.
bool ClearBanks(tZOVAProject& project);

// ---- details ----------------------------------------------------------------------------------------

struct rBankDetails {
    std::string Name, ShortName, TransitAccount, MFOCode, ZKPOCode;
    std::string ZipCode, Province, City, Street;
    int Country = -1;        // index in BankCountries; -1 none
    std::string CountryText; // BankCountries entry; "-Select One-" for none
    tTel Phone, Fax;
};
std::optional<rBankDetails> LoadBankDetails(const tZOVAProject& project, int bankPosition);

enum class BankText {
    Name, // mBankName; the bank's row caption follows
    ShortName,
    TransitAccount,
    MFOCode,
    ZKPOCode,
    ZipCode,
    Province,
    City,
    Street,
    PhoneCountry,
    PhoneCity,
    PhoneNumber,
    FaxCountry,
    FaxCity,
    FaxNumber
};
bool SetBankText(tZOVAProject& project, int bankPosition, BankText field, std::string_view text);

struct rBankCountryEdit {
    bool Changed = false;
    std::string PhoneCountryCode; // what edTelCountry and edFaxCountry show now
    std::string FaxCountryCode;
};
// The country (index in BankCountries, -1 none) of a bank: both calling codes become the recipient
// country's code, or empty for any other country. Indexes outside the list are refused.
rBankCountryEdit SetBankCountry(tZOVAProject& project, int bankPosition, int country);

} // namespace zova
