#include "pages/organizations_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

namespace zova {

tOrganizationsPage::tOrganizationsPage(tPageHost& host, QWidget* parent)
    : tPlaceholderPage("Organizations", host, parent) {
    qApp->installEventFilter(this);
}

bool tOrganizationsPage::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::KeyPress;
    if ((press || event->type() == QEvent::KeyRelease) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Shift && Project().FKind != ProposalStages::SF &&
        isVisible()) {
        if (auto* join = findChild<QAbstractButton*>(QStringLiteral("sbJoin"))) {
            join->setText(press ? QStringLiteral("Copy Head -> Manager")
                                : QStringLiteral("Copy Manager -> Head"));
            join->repaint();
        }
    }
    return tPlaceholderPage::eventFilter(watched, event);
}

tPage* MakeOrganizationsPage(tPageHost& host, QWidget* parent) {
    return new tOrganizationsPage(host, parent);
}

} // namespace zova
