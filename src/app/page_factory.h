#pragma once
// The widget of each page of the registry (pages/page_registry.h), bound by name.

#include <span>
#include <string_view>

class QWidget;

namespace zova {

class tPage;
class tPageHost;

using tPageFactory = tPage* (*)(tPageHost& host, QWidget* parent);

struct rPageBinding {
    std::string_view Name; // a name of the page registry
    tPageFactory Make;     // null: the page shows as a titled placeholder until it is built
};

// One binding per page of the registry, in the registry's order.
std::span<const rPageBinding> PageBindings();

// The page's widget, or its placeholder; null for a name that is not in the registry.
tPage* CreatePage(std::string_view name, tPageHost& host, QWidget* parent);

} // namespace zova
