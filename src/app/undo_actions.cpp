#include "app/undo_actions.h"

#include "app/main_window.h"
#include "app/recovery.h"
#include "pages/page_dialogs.h"
#include "pages/page_registry.h"
#include "pages/window_layout.h"
#include "widgets/text.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>

namespace zova {

namespace {

// Typing joins one step until it pauses this long or the field loses the focus.
constexpr int kTypingPauseMs = 800;

const QKeySequence kRedoY(Qt::CTRL | Qt::Key_Y);

bool IsTextEntry(const QWidget* w) {
    if (!w)
        return false;
    if (auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->isEditable();
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

QString Plain(QString text) {
    text.remove(u'&');
    while (text.endsWith(u':') || text.endsWith(u' '))
        text.chop(1);
    return text;
}

// What the user would call the control: a grid's column, the label beside it, a button's text.
QString FieldName(QWidget* focus, const QWidget& window) {
    if (!focus)
        return {};
    for (QWidget* w = focus; w && w != &window; w = w->parentWidget()) {
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            const QModelIndex current = view->currentIndex();
            if (view->model() && current.isValid())
                return Plain(view->model()->headerData(current.column(), Qt::Horizontal).toString());
            return {};
        }
    }
    if (!focus->accessibleName().isEmpty())
        return Plain(focus->accessibleName());
    for (QWidget* w = focus; w && w != &window; w = w->parentWidget()) {
        for (const QLabel* label : window.findChildren<QLabel*>())
            if (label->buddy() == w)
                return Plain(label->text());
    }
    if (auto* button = qobject_cast<QAbstractButton*>(focus); button && !button->text().isEmpty())
        return Plain(button->text());
    if (auto* edit = qobject_cast<QLineEdit*>(focus); edit && !edit->placeholderText().isEmpty())
        return Plain(edit->placeholderText());
    return Plain(focus->toolTip());
}

} // namespace

tUndoActions::tUndoActions(TfmMain& window) : QObject(&window), FWindow(window) {
    setObjectName(QStringLiteral("UndoActions"));
    QStyle* style = window.style();
    FUndo =
        new QAction(QIcon::fromTheme(QStringLiteral("edit-undo"), style->standardIcon(QStyle::SP_ArrowBack)),
                    QStringLiteral("Undo"), &window);
    FUndo->setObjectName(QStringLiteral("dxBUndo"));
    FUndo->setShortcut(QKeySequence::Undo);
    FRedo = new QAction(
        QIcon::fromTheme(QStringLiteral("edit-redo"), style->standardIcon(QStyle::SP_ArrowForward)),
        QStringLiteral("Redo"), &window);
    FRedo->setObjectName(QStringLiteral("dxBRedo"));
    FRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), kRedoY});
    connect(FUndo, &QAction::triggered, this, &tUndoActions::Undo);
    connect(FRedo, &QAction::triggered, this, &tUndoActions::Redo);

    FPause = new QTimer(this);
    FPause->setSingleShot(true);
    FPause->setInterval(kTypingPauseMs);
    connect(FPause, &QTimer::timeout, this, &tUndoActions::Flush);
    connect(qApp, &QApplication::focusChanged, this, &tUndoActions::FocusChanged);
    // A text field would take Ctrl+Z for its own undo, which knows nothing of the proposal.
    qApp->installEventFilter(this);
    UpdateActions();
}

bool tUndoActions::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && !FRestoring) {
        // A click is never typing: what it changes is a step of its own, even when the focus stays
        // in a field (buttons that take no focus, the cursor moved within the field).
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == &FWindow) {
            Flush();
            FHistory.Seal();
        }
    } else if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == &FWindow &&
            (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
             QKeySequence(key->keyCombination()) == kRedoY)) {
            // Not taken by the field: the window's shortcut runs.
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void tUndoActions::ProposalReplaced(bool saved) {
    FPause->stop();
    FPending.reset();
    std::optional<tProposalSnapshot> state = TakeSnapshot(FWindow.Project(), nullptr);
    if (state)
        FHistory.Reset(std::move(*state), saved);
    else
        FHistory.Clear();
    UpdateActions();
}

void tUndoActions::ProposalChanged() {
    if (FRestoring)
        return;
    rUndoStep step = StepHere();
    if (FPending && FPending->MergeKey == step.MergeKey && !step.MergeKey.empty()) {
        FPause->start();
        return;
    }
    // A change from elsewhere while typing waits (a control that takes no focus): the typing
    // becomes a step of its own before it, as close as it can still be told apart.
    Flush();
    if (step.MergeKey.empty()) {
        Record(step);
    } else {
        FPending = std::move(step);
        FPause->start();
    }
    UpdateActions();
}

void tUndoActions::ProposalSaved() {
    Flush();
    // The save may have added to the proposal (description documents from their templates).
    std::optional<tProposalSnapshot> state = TakeSnapshot(FWindow.Project(), FHistory.Current());
    if (state) {
        FHistory.ReplaceCurrent(std::move(*state));
        FHistory.MarkSaved();
    } else {
        FHistory.Clear();
    }
    UpdateActions();
}

void tUndoActions::Flush() {
    FPause->stop();
    if (!FPending)
        return;
    rUndoStep step = std::move(*FPending);
    FPending.reset();
    Record(step);
    UpdateActions();
}

void tUndoActions::Record(const rUndoStep& step) {
    std::optional<tProposalSnapshot> state = TakeSnapshot(FWindow.Project(), FHistory.Current());
    // A proposal the file cannot hold cannot be taken: the earlier states would then undo more than
    // the user asked, so none is kept.
    if (!state) {
        FHistory.Clear();
        return;
    }
    FHistory.Record(std::move(*state), step);
}

void tUndoActions::FocusChanged(QWidget* old, QWidget* now) {
    Q_UNUSED(now);
    if (FRestoring || !old)
        return;
    Flush();
    FHistory.Seal();
}

void tUndoActions::Undo() {
    Flush();
    const rUndoStep* step = FHistory.UndoStep();
    if (!step)
        return;
    const QString page = FromUtf8(step->Page);
    Restore(*FHistory.Undo(), page);
}

void tUndoActions::Redo() {
    Flush();
    const rUndoStep* step = FHistory.RedoStep();
    if (!step)
        return;
    const QString page = FromUtf8(step->Page);
    Restore(*FHistory.Redo(), page);
}

void tUndoActions::Restore(const tProposalSnapshot& state, const QString& page) {
    std::unique_ptr<tZOVAProject> proposal;
    try {
        proposal = RestoreSnapshot(state);
    } catch (const std::exception& e) {
        // Cannot happen with an image of ours; if it does, the proposal shown stays as it is.
        FHistory.Clear();
        UpdateActions();
        FWindow.Dialogs().Error(&FWindow, QStringLiteral("The step cannot be undone"),
                                QString::fromUtf8(e.what()));
        return;
    }
    FRestoring = true;
    FWindow.RestoreProposal(std::move(proposal), page, !FHistory.AtSavedState());
    FRestoring = false;
    FHistory.Seal();
    UpdateActions();
}

rUndoStep tUndoActions::StepHere() const {
    rUndoStep step;
    const QString page = FWindow.ActivePageName();
    step.Page = page.toStdString();
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() != &FWindow)
        focus = nullptr;
    const rPageEntry* entry = FindPage(step.Page);
    QString title = entry && !entry->Title.empty() ? FromUtf8(entry->Title) : page;
    const QString field = FieldName(focus, FWindow);
    step.Label =
        (field.isEmpty() || field == title ? title : title + QStringLiteral(" - ") + field).toStdString();
    if (IsTextEntry(focus))
        step.MergeKey = page.toStdString() + ':' + std::to_string(reinterpret_cast<quintptr>(focus));
    return step;
}

void tUndoActions::UpdateActions() {
    const rUndoStep* undo = FPending ? &*FPending : FHistory.UndoStep();
    const rUndoStep* redo = FPending ? nullptr : FHistory.RedoStep();
    auto show = [](QAction* action, const QString& verb, const rUndoStep* step) {
        action->setEnabled(step != nullptr);
        const QString shortcut = action->shortcut().toString(QKeySequence::NativeText);
        const QString what = step ? verb + QStringLiteral(": ") + FromUtf8(step->Label) : verb;
        action->setToolTip(what + QStringLiteral(" (") + shortcut + u')');
        action->setStatusTip(what);
    };
    show(FUndo, QStringLiteral("Undo"), undo);
    show(FRedo, QStringLiteral("Redo"), redo);
}

// The window's side of a step: the proposal replaced, the pages refilled, the step's page shown.
void TfmMain::RestoreProposal(std::unique_ptr<tZOVAProject> proposal, const QString& page, bool modified) {
    setUpdatesEnabled(false);
    // The data language is a view of the proposal, not a step.
    proposal->FLanguage = FProject->FLanguage;
    const bool sameKind = proposal->FKind == FProject->FKind;
    ReplaceProposal(std::move(proposal));
    FContext.SetDuration(FProject->FFFGeneral.FDuration);
    FProposalModified = modified;
    if (!sameKind)
        ApplyKind(FProject->FKind);
    FillWindow();
    // As after a page switch: empty texts show their placeholders again.
    for (auto& [name, shown] : FPages)
        shown->RestorePlaceholders();
    ShowStepPage(page);
    setUpdatesEnabled(true);
    if (modified)
        FRecovery->ProposalChanged();
    else
        FRecovery->Discard();
    emit ProposalModified();
}

void TfmMain::ShowStepPage(const QString& page) {
    const ProposalStages kind = FProject->FKind;
    if (page.isEmpty() || page == ActivePageName() || kind == ProposalStages::SF) {
        if (tPage* shown = PageNamed(ActivePageName()); shown && kind != ProposalStages::SF)
            shown->Enter();
        return;
    }
    const std::string name = page.toStdString();
    for (int tab = 0; tab < TabSet1->count(); ++tab) {
        if (PageOfTab(kind, tab) == name) {
            SelectTab(tab);
            return;
        }
    }
    for (int item = 0; item < kNavItemCount; ++item) {
        if (NavItemVisible(kind, item) && PageOfNavItem(kind, item) == name) {
            ClickNavItem(item);
            return;
        }
    }
    EnterPage(page);
}

} // namespace zova
