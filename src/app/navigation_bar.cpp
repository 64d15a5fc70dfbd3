/*
 * Builds a one-column tree of page links grouped under bold headings from NavGroups, and keeps a
 * flat vector of the link items so callers address each link by one index. Clicks and keyboard
 * activation both map a tree item back to that index and go through ClickItem, which emits
 * ItemClicked only for a visible, enabled link. Enabled links look like underlined links; a
 * disabled one is bold plain text marking the page shown, and EnableAllExcept sets that state
 * across the whole list.
 */
#include "app/navigation_bar.h"

#include "pages/window_layout.h"
#include "widgets/text.h"

#include <QHeaderView>

namespace zova {

tNavigationBar::tNavigationBar(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("dxNavBar1"));
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIndentation(12);
    setColumnCount(1);
    setUniformRowHeights(true);
    setFocusPolicy(Qt::StrongFocus);
    setSelectionMode(QAbstractItemView::NoSelection);
    setMouseTracking(true);
    // Groups read as headings, items as links; a disabled item is the page on display.
    setStyleSheet(QStringLiteral("QTreeWidget { border: none; background: palette(window); }"
                                 "QTreeWidget::item { padding: 3px 2px; }"
                                 "QTreeWidget::item:hover:enabled { color: #2f5fb3; }"));

    QFont groupFont = font();
    groupFont.setBold(true);
    for (const rNavGroup& group : NavGroups) {
        auto* header = new QTreeWidgetItem(this, {FromUtf8(group.Caption)});
        header->setFlags(Qt::ItemIsEnabled);
        header->setFont(0, groupFont);
        header->setBackground(0, palette().alternateBase());
        // Items are appended to items_ in group order, so group.FirstItem + i must equal the new
        // item's position in items_; the two calls below rely on that index and skip it when it is
        // out of range.
        for (int i = 0; i < group.ItemCount; ++i) {
            auto* item = new QTreeWidgetItem(header);
            items_.push_back(item);
            SetItemEnabled(group.FirstItem + i, true);
            SetItemCaption(group.FirstItem + i,
                           FromUtf8(NavItemCaption(ProposalStages::FF, group.FirstItem + i)));
        }
    }
    // Expanding all and then locking expansion keeps every group open, since the headings are not
    // meant to collapse.
    expandAll();
    setItemsExpandable(false);
    header()->setStretchLastSection(true);

    // Heading items are not in items_, so clicking a heading finds no index and does nothing.
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it != items_.end())
            ClickItem(static_cast<int>(it - items_.begin()));
    });
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item, int) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it != items_.end())
            ClickItem(static_cast<int>(it - items_.begin()));
    });
}

void tNavigationBar::SetItemCaption(int item, const QString& caption) {
    // An index outside 0..ItemCount()-1 is ignored here, and the getters below return an empty
    // caption or false for it.
    if (item >= 0 && item < ItemCount())
        items_[static_cast<std::size_t>(item)]->setText(0, caption);
}

QString tNavigationBar::ItemCaption(int item) const {
    return item >= 0 && item < ItemCount() ? items_[static_cast<std::size_t>(item)]->text(0) : QString();
}

void tNavigationBar::SetItemVisible(int item, bool visible) {
    if (item >= 0 && item < ItemCount())
        items_[static_cast<std::size_t>(item)]->setHidden(!visible);
}

bool tNavigationBar::IsItemVisible(int item) const {
    return item >= 0 && item < ItemCount() && !items_[static_cast<std::size_t>(item)]->isHidden();
}

void tNavigationBar::SetItemEnabled(int item, bool enabled) {
    if (item < 0 || item >= ItemCount())
        return;
    QTreeWidgetItem* entry = items_[static_cast<std::size_t>(item)];
    // Without ItemIsEnabled the tree does not react to the item, and ClickItem refuses it too.
    entry->setFlags(enabled ? Qt::ItemIsEnabled : Qt::NoItemFlags);
    entry->setForeground(0, enabled ? QBrush(QColor(0x57, 0x87, 0xDD)) : palette().text());
    QFont f = font();
    f.setBold(!enabled);
    f.setUnderline(enabled);
    entry->setFont(0, f);
}

bool tNavigationBar::IsItemEnabled(int item) const {
    return item >= 0 && item < ItemCount() &&
           (items_[static_cast<std::size_t>(item)]->flags() & Qt::ItemIsEnabled);
}

void tNavigationBar::EnableAllExcept(int item) {
    for (int i = 0; i < ItemCount(); ++i)
        SetItemEnabled(i, i != item);
    // The keyboard's current item is drawn as selected too: it is the item of the page shown, so that
    // one item only looks selected.
    // (The view refuses a disabled item as current; its selection model does not.)
    if (item >= 0 && item < ItemCount())
        selectionModel()->setCurrentIndex(indexFromItem(items_[static_cast<std::size_t>(item)]),
                                          QItemSelectionModel::NoUpdate);
    else
        selectionModel()->clearCurrentIndex();
}

void tNavigationBar::ClickItem(int item) {
    // A hidden or disabled link emits nothing, so clicking the page already shown does not
    // re-enter it.
    if (IsItemVisible(item) && IsItemEnabled(item))
        emit ItemClicked(item);
}

} // namespace zova
