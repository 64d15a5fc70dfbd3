#pragma once
// The errors page: the list of errors and warnings of the proposal, filtered by the data language.
// A double click on a row shows the page where the problem lies.

#include "model/checks.h"
#include "pages/page.h"

#include <QAbstractTableModel>
#include <QIcon>

#include <vector>

class QTableView;

namespace zova {

// The rows of the errors grid as an item model; the view holds nothing of its own.
class tErrorGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    // Columns cxTypeE, cxGroupE, cxLangE, cxTextE and the hidden cxGroupN.
    enum Column { TypeColumn, GroupColumn, LangColumn, TextColumn, GroupNumberColumn, ColumnCount };

    explicit tErrorGridModel(QObject* parent = nullptr);

    void SetRows(std::vector<rErrorGridRow> rows);
    const rErrorGridRow* Row(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<rErrorGridRow> FRows;
    QIcon FWarning, FError, FFatal;
};

class tSubmitPage final : public tPage {
    Q_OBJECT
public:
    tSubmitPage(tPageHost& host, QWidget* parent);

    void Enter() override;
    void LanguageChanged() override { Enter(); }

    // What a double click on the row, or Enter on it, does.
    void ShowPageOfRow(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    tErrorGridModel* FModel;
    QTableView* FView;
};

tPage* MakeSubmitPage(tPageHost& host, QWidget* parent);

} // namespace zova
