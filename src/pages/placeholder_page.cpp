/*
 * Builds a page that shows its registry title in a large bold label above a note that its controls
 * are still to come, both held at the top.
 */
#include "pages/placeholder_page.h"

#include "pages/window_layout.h"
#include "widgets/text.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zova {

tPlaceholderPage::tPlaceholderPage(std::string_view pageName, tPageHost& host, QWidget* parent)
    : tPage(host, parent) {
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(FromUtf8(PageDisplayTitle(pageName)), this);
    title->setObjectName(QStringLiteral("lbPageTitle"));
    QFont font = title->font();
    // The title is 1.6 times the inherited size, so a 10-point font becomes 16 points.
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setBold(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(title);
    // Rather than an empty grey area: the page is known, its controls are still to come.
    auto* coming = new QLabel(QStringLiteral("This page is coming in a later version of the program."), this);
    coming->setObjectName(QStringLiteral("lbPageComing"));
    coming->setWordWrap(true);
    layout->addWidget(coming);
    // The stretch takes the spare height and keeps both labels at the top.
    layout->addStretch(1);
}

} // namespace zova
