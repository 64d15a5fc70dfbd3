#include "app/page_factory.h"

#include "app/placeholder_page.h"
#include "app/submit_page.h"
#include "pages/description_page.h"

#include <array>

namespace zova {

namespace {

// Add a real page here: its name and a function that builds it.
constexpr std::array kPages{
    rPageRegistration{"Submit", &MakeSubmitPage},
    rPageRegistration{"Description", &MakeDescriptionPage},
    rPageRegistration{"DescriptionCA", &MakeDescriptionCAPage},
    rPageRegistration{"DescriptionPA", &MakeDescriptionPAPage},
};

tPageFactory FactoryOf(const QString& name) {
    for (const auto& page : kPages)
        if (QLatin1StringView(page.Name.data(), static_cast<qsizetype>(page.Name.size())) == name)
            return page.Make;
    return nullptr;
}

} // namespace

tPage* CreatePage(const QString& name, tPageHost& host, QWidget* parent) {
    if (tPageFactory make = FactoryOf(name))
        return make(host, parent);
    return new tPlaceholderPage(name, host, parent);
}

bool IsRegisteredPage(const QString& name) {
    return FactoryOf(name) != nullptr;
}

} // namespace zova
