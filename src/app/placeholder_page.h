#pragma once
// Stands in for a page that is not built yet: a panel with the page's title.

#include "app/page.h"

namespace zova {

class tPlaceholderPage final : public tPage {
    Q_OBJECT
public:
    tPlaceholderPage(const QString& pageName, tPageHost& host, QWidget* parent);
};

} // namespace zova
