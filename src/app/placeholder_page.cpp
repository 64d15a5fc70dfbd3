/*
 * Builds a placeholder page that shows only the page's display title: bold, 1.6 times the label's
 * default size, and held at the top left.
 */
#include "app/placeholder_page.h"

#include "pages/window_layout.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zova {

tPlaceholderPage::tPlaceholderPage(const QString& pageName, tPageHost& host, QWidget* parent)
    : tPage(host, parent) {
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QString::fromUtf8(PageDisplayTitle(pageName.toStdString())), this);
    title->setObjectName(QStringLiteral("lbPageTitle"));
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setBold(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(title);
    // The stretch takes the spare height, so the title stays at the top instead of being centred.
    layout->addStretch(1);
}

} // namespace zova
