#pragma once
// A page whose grids hold rows of the proposal they were built from.

#include "pages/page.h"

namespace zova {

class tGridPage : public tPage {
public:
    using tPage::tPage;

    // Another proposal: a shown page rebuilds its grids, a hidden one drops them, so that no grid
    // keeps rows of the proposal the window is about to free.
    void Fill() final {
        if (isVisible())
            Enter();
        else
            DropGrids();
    }

protected:
    // Detaches the views from their models and frees the models and the tables behind them.
    virtual void DropGrids() = 0;
};

} // namespace zova
