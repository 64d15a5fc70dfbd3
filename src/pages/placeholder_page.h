#pragma once
// Stands in for a page that is not built yet: a panel with the page's title from the registry.

#include "pages/page.h"

#include <string_view>

namespace zova {

class tPlaceholderPage : public tPage {
    Q_OBJECT
public:
    // pageName: a name of the page registry.
    tPlaceholderPage(std::string_view pageName, tPageHost& host, QWidget* parent);
};

} // namespace zova
