#pragma once
// The organisations page. Its grid is not built yet; it already turns its copy button (sbJoin) round
// while the Shift key is held: "Copy Head -> Manager" instead of "Copy Manager -> Head".

#include "pages/placeholder_page.h"

namespace zova {

class tOrganizationsPage final : public tPlaceholderPage {
    Q_OBJECT
public:
    tOrganizationsPage(tPageHost& host, QWidget* parent);

protected:
    // Application-wide, as the focus may be anywhere in the window when Shift goes down.
    bool eventFilter(QObject* watched, QEvent* event) override;
};

tPage* MakeOrganizationsPage(tPageHost& host, QWidget* parent);

} // namespace zova
