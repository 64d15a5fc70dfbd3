#pragma once
// The navigation panel beside the tabs: four groups, nine items addressed by index 0..8.

#include <QTreeWidget>

namespace zova {

class tNavigationBar final : public QTreeWidget {
    Q_OBJECT
public:
    explicit tNavigationBar(QWidget* parent = nullptr);

    int ItemCount() const { return static_cast<int>(items_.size()); }
    void SetItemCaption(int item, const QString& caption);
    QString ItemCaption(int item) const;
    void SetItemVisible(int item, bool visible);
    bool IsItemVisible(int item) const;
    void SetItemEnabled(int item, bool enabled);
    bool IsItemEnabled(int item) const;
    // Enables every item except one (-1: none).
    void EnableAllExcept(int item);

    // As a click on the item: nothing happens for a disabled or hidden item.
    void ClickItem(int item);

signals:
    void ItemClicked(int item);

private:
    std::vector<QTreeWidgetItem*> items_;
};

} // namespace zova
