#pragma once
// The scientists page (PersonnelFF). Its grids are not built yet; entering it already re-links each
// organisation's manager into the scientist list, so that the organisations page and this page edit
// the same manager object.

#include "pages/placeholder_page.h"

namespace zova {

class tScientistsPage final : public tPlaceholderPage {
    Q_OBJECT
public:
    tScientistsPage(tPageHost& host, QWidget* parent);

    void Enter() override;
};

tPage* MakeScientistsPage(tPageHost& host, QWidget* parent);

} // namespace zova
