#pragma once
// The contract between the main window and its pages.

#include "model/context.h"
#include "model/project.h"

#include <QWidget>

namespace zova {

class tDialogs;

// What a page may ask of the main window. The proposal is replaced on Open, so a page asks for it
// every time and never keeps a pointer or reference to it.
class tPageHost {
public:
    virtual tZOVAProject& Project() = 0;
    virtual tContext& Context() = 0;
    virtual tDialogs& Dialogs() = 0;
    // Re-evaluates the "Ukr" and "Rus" buttons after a manager's country changed.
    virtual void RefreshLanguageButtons() = 0;
    // Selects a tab as the user would (page action included).
    virtual void SelectTab(int tab) = 0;

protected:
    ~tPageHost() = default;
};

// One page of the page container. The main window creates it on first use and calls:
//   Fill()            when the window is filled from a (new) proposal;
//   Enter()           when the user enters the page (rebuild grids from the proposal);
//   LanguageChanged() after FLanguage changed while the page is shown (description pages always);
//   RestorePlaceholders() on every page switch;
//   CommitEdits()     before the proposal is saved, to take in edits still pending.
class tPage : public QWidget {
    Q_OBJECT
public:
    tPage(tPageHost& host, QWidget* parent) : QWidget(parent), host_(host) {}
    ~tPage() override;

    virtual void Fill() {}
    virtual void Enter() {}
    virtual void LanguageChanged() { Enter(); }
    virtual void RestorePlaceholders() {}
    virtual void CommitEdits() {}

protected:
    tPageHost& Host() const { return host_; }
    tZOVAProject& Project() const { return host_.Project(); }
    tContext& Context() const { return host_.Context(); }

private:
    tPageHost& host_;
};

} // namespace zova
