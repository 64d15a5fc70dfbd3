/*
 * Builds small proposals for the Budget page tests. A Proposal holds a project emptied of
 * organisations and scientists, along with the context computed from its kind and duration. Its
 * helpers append organisations, budget items and scientists to that project.
 */
#pragma once
// A small proposal for the Budget page tests: organisations with names, items and scientists added
// by the test, and the context its duration gives.

#include "model/context.h"
#include "model/project.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zova::budget_test {

using Amounts = std::vector<std::pair<int, double>>; // quarter, amount

struct Proposal {
    tZOVAProject p;
    tContext ctx;

    // No organisation yet; `months` of duration.
    explicit Proposal(ProposalStages kind = ProposalStages::FF, int months = 24) {
        p.FKind = kind;
        p.FFFGeneral.FDuration = months;
        p.FOrganizations.clear();
        p.FScientists.clear();
        // The context is set only here; later changes to the project do not run this again.
        ctx = ContextFor(p);
    }

    tOrganization& Org(int id, const std::string& shortName, const std::string& fullName = {}) {
        tOrganization& org = p.FOrganizations.emplace_back(id);
        org.FShortName[0] = shortName;
        // Without a full name, the short name plus " Institute" is used, for example "ALPHA
        // Institute".
        org.FFullName[0] = fullName.empty() ? shortName + " Institute" : fullName;
        p.FScientists.push_back(org.FManager);
        return org;
    }

    tBudget& Item(int orgID, BudgetTypes type, const std::string& description, const Amounts& amounts = {}) {
        // Identifiers come from the project's NextID; in the tests the first item is addressed as
        // 101.
        tBudget& item = p.FBudgets.emplace_back(p.NextID());
        item.FOrganizationID = orgID;
        item.FBudgetType = type;
        // A travel item keeps the given text as its travel organisation; every other type keeps it
        // as the description.
        if (type == BudgetTypes::btTravel)
            item.FTravelOrganization = description;
        else
            item.FDescription = description;
        // Each pair stores its amount at the array index equal to its quarter number.
        for (auto [q, amount] : amounts)
            item.FQuarterAmounts[static_cast<std::size_t>(q)] = amount;
        return item;
    }

    tScientist& Scientist(int orgID, int weaponCode, const Amounts& costs) {
        // The identifier is the scientist count plus 500, so after one organisation's manager the
        // first scientist gets 501.
        auto s = std::make_shared<tScientist>(static_cast<int>(p.FScientists.size()) + 500);
        s->FOrganizationID = orgID;
        s->FWeaponCode = weaponCode;
        for (auto [q, cost] : costs)
            s->FCosts[static_cast<std::size_t>(q)] = cost;
        p.FScientists.push_back(s);
        return *s;
    }
};

} // namespace zova::budget_test
