#pragma once
// The errors page: the list of errors and warnings of the proposal, filtered by the data language.
// A double click on a row shows the page where the problem lies.

#include "app/page.h"

class QTableView;

namespace zova {

class tErrorGridModel;

class tSubmitPage final : public tPage {
    Q_OBJECT
public:
    tSubmitPage(tPageHost& host, QWidget* parent);

    void Enter() override;
    void LanguageChanged() override { Enter(); }

    // What a double click on the row does.
    void ShowPageOfRow(int row);

private:
    tErrorGridModel* model_;
    QTableView* view_;
};

tPage* MakeSubmitPage(tPageHost& host, QWidget* parent);

} // namespace zova
