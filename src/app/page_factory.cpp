/*
 * Binds each name of the page registry to the function that builds its widget and makes pages by
 * name. The table is checked at compile time to hold one entry per registry page in the registry's
 * order, so PageBindings can be read index by index alongside the registry. CreatePage looks up a
 * name in that table: a bound function builds the real page, and a null one yields a titled
 * placeholder.
 */
#include "app/page_factory.h"

#include "pages/banks_page.h"
#include "pages/budget_page.h"
#include "pages/collaborators_page.h"
#include "pages/description_page.h"
#include "pages/general_ff_page.h"
#include "pages/general_sf_page.h"
#include "pages/organizations_page.h"
#include "pages/page_registry.h"
#include "pages/placeholder_page.h"
#include "pages/scientists_page.h"
#include "pages/submit_page.h"
#include "pages/work_schedule_page.h"

#include <array>

namespace zova {

namespace {

// A page that is built gets its function here, under its registry name.
constexpr std::array<rPageBinding, PageRegistry.size()> kBindings{{
    {"GeneralSF", &MakeGeneralSFPage},
    {"GeneralFF", &MakeGeneralFFPage},
    {"Description", &MakeDescriptionPage},
    {"Collaborators", &MakeCollaboratorsPage},
    {"Organizations", &MakeOrganizationsPage},
    {"PersonnelFF", &MakeScientistsPage},
    {"WorkSchedule", &MakeWorkSchedulePage},
    {"Budget", &MakeBudgetPage},
    {"Banks", &MakeBanksPage},
    {"Submit", &MakeSubmitPage},
    {"OlePage", nullptr}, // never shown; the templates are built into the program
    {"DescriptionCA", &MakeDescriptionCAPage},
    {"DescriptionPA", &MakeDescriptionPAPage},
}};

// The array's length is taken from the registry, so an extra entry does not compile; a missing one
// is left with an empty name and fails this comparison.
constexpr bool BindingsFollowTheRegistry() {
    for (std::size_t i = 0; i < kBindings.size(); ++i)
        if (kBindings[i].Name != PageRegistry[i].Name)
            return false;
    return true;
}
static_assert(BindingsFollowTheRegistry(), "one binding per registry page, in the registry's order");

} // namespace

std::span<const rPageBinding> PageBindings() {
    return kBindings;
}

// This is a linear search by name. For a registry name without a function, such as "OlePage", the
// result is a placeholder. For a name not in the table the result is null, which the caller must
// check.
tPage* CreatePage(std::string_view name, tPageHost& host, QWidget* parent) {
    for (const rPageBinding& binding : kBindings) {
        if (binding.Name != name)
            continue;
        if (binding.Make)
            return binding.Make(host, parent);
        return new tPlaceholderPage(name, host, parent);
    }
    return nullptr;
}

} // namespace zova
