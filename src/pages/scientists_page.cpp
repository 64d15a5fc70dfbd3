#include "pages/scientists_page.h"

#include "pages/link_managers.h"

namespace zova {

tScientistsPage::tScientistsPage(tPageHost& host, QWidget* parent)
    : tPlaceholderPage("PersonnelFF", host, parent) {}

void tScientistsPage::Enter() {
    // Before the person grid is rebuilt: a file read holds each manager twice.
    LinkManagers(Project(), Context().ProjectQuarters);
}

tPage* MakeScientistsPage(tPageHost& host, QWidget* parent) {
    return new tScientistsPage(host, parent);
}

} // namespace zova
