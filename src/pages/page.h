#pragma once
// The contract between the main window and its pages. A page widget includes this, the dialogs and
// the settings of this folder, and nothing of the window.

#include "model/context.h"
#include "model/project.h"
#include "pages/page_settings.h"

#include <QWidget>

namespace zova {

class tDialogs;

// What a page may ask of the main window.
class tPageHost {
public:
    // The current proposal. Open replaces it: ask every time, never keep a pointer or reference
    // beyond Fill (the replaced proposal stays alive until every page was told).
    virtual tZOVAProject& Project() = 0;
    // QuarterCount, YearCount, ProjectQuarters, ErrorList, EditingEnabled.
    virtual tContext& Context() = 0;
    // Every message box and file dialog a page shows.
    virtual tDialogs& Dialogs() = 0;
    // The settings as they are now.
    virtual rPageSettings Settings() = 0;
    // Re-evaluates the "Ukr" and "Rus" buttons after a manager's country changed.
    virtual void RefreshLanguageButtons() = 0;
    // Switches the data language as its toolbar button would (every page that follows it is told).
    virtual void SetLanguage(ProposalLanguages language) = 0;
    // Selects a tab as the user would (page action included).
    virtual void SelectTab(int tab) = 0;
    // Called once by every page operation that changed the proposal.
    virtual void ProposalChanged() = 0;
    // The file the proposal was opened from or saved to; empty for a proposal never saved.
    virtual QString ProposalFileName() { return {}; }

protected:
    ~tPageHost() = default;
};

// Keeps EditingEnabled cleared while the program itself fills controls.
class tFilling {
public:
    explicit tFilling(tContext& ctx) : FContext(ctx), FWas(ctx.EditingEnabled) { ctx.EditingEnabled = false; }
    ~tFilling() { FContext.EditingEnabled = FWas; }
    tFilling(const tFilling&) = delete;
    tFilling& operator=(const tFilling&) = delete;

private:
    tContext& FContext;
    bool FWas;
};

// One page of the page container, created by the window on first use (see pages/page_registry.h
// and app/page_factory.cpp). The window asks each page for its part and never branches on a name.
class tPage : public QWidget {
    Q_OBJECT
public:
    tPage(tPageHost& host, QWidget* parent) : QWidget(parent), FHost(host) {}
    // QWidget destroys the children after this, and they still signal (a line edit losing focus
    // says editingFinished): no handler may run on a page that is half destroyed.
    ~tPage() override {
        for (QObject* child : findChildren<QObject*>())
            QObject::disconnect(child, nullptr, this, nullptr);
    }

    // The window was filled from a (new) proposal; every page created so far is told.
    virtual void Fill() {}
    // The user enters the page: rebuild its grids from the proposal.
    virtual void Enter() {}
    // FLanguage changed while the page is shown, or while hidden when FollowsLanguageWhileHidden().
    virtual void LanguageChanged() { Enter(); }
    // True when the page must follow the data language even while another page is shown.
    virtual bool FollowsLanguageWhileHidden() const { return false; }
    // On every page switch, every page created so far: empty texts get their placeholders back.
    virtual void RestorePlaceholders() {}
    // Before the proposal is saved: take in edits still pending.
    virtual void CommitEdits() {}

protected:
    tPageHost& Host() const { return FHost; }
    tZOVAProject& Project() const { return FHost.Project(); }
    tContext& Context() const { return FHost.Context(); }

private:
    tPageHost& FHost;
};

} // namespace zova
