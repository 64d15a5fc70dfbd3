/*
 * Runs the export command. RunExportCommand prepares the proposal and asks for a folder through
 * tExportQuestions. AskChoices gathers the language, target and agreement answers, and the
 * proposal is then planned and its output folder settled before the plan goes to RunSteps.
 * RunSteps shows the modal TfmWait and runs the export on a separate QThread, while a local event
 * loop keeps the window's thread serving events. Every worker callback that touches widgets or the
 * collected outcome is sent back to the window's thread. That outcome decides the closing message
 * and the ExportOutcome returned.
 */
#include "app/export_command.h"

#include "app/export_dialogs.h"
#include "documents/export/export_folder.h"
#include "documents/export/export_run.h"
#include "pages/page_dialogs.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>

#include <filesystem>
#include <functional>
#include <memory>

namespace zova {

namespace {

// Goes through QFile's local file name encoding, so names outside ASCII reach std::filesystem as
// QFile would write them.
std::filesystem::path ToPath(const QString& text) {
    return std::filesystem::path(QFile::encodeName(text).toStdString());
}

// The reverse of ToPath, with native separators because the result only appears in messages.
QString FromPath(const std::filesystem::path& path) {
    return QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(path.string())));
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// What the export asks before it starts: the language dialog for the kinds that have one, then the
// target question of a full form with Ukrainian documents, or the agreement questions of a project
// agreement.
rExportChoices AskChoices(const rExportCommandInput& in, const QString& proposalFile) {
    const tZOVAProject& project = *in.Project;
    rExportChoices choices;
    choices.ProposalFile = proposalFile.toStdString();
    // For kinds that get no language dialog, the offer's preselection stands as the answer.
    const rLanguageOffer offer = OfferLanguages(project, in.CommandLine.ConvertBudgetTypes);
    choices.Languages = offer.Preselected;
    const ProposalStages kind = project.FKind;
    // After OK or Cancel alike, LanguagesAfterDialog derives the languages from the offer, the
    // ticks and the Ok flag.
    if (kind == ProposalStages::FF || kind == ProposalStages::CA || kind == ProposalStages::PA) {
        const auto answer = in.Questions->ChooseLanguages(in.Parent, offer);
        choices.Languages = LanguagesAfterDialog(offer, answer.Ticked, answer.Ok);
    }
    // The target question is asked only for a full form whose chosen languages include Ukrainian
    // and which AsksTargetQuestion accepts.
    if (kind == ProposalStages::FF &&
        choices.Languages[static_cast<std::size_t>(idx(ProposalLanguages::UA))] &&
        AsksTargetQuestion(project))
        choices.TargetProject = in.Questions->AskTargetProject(in.Parent);
    if (kind == ProposalStages::PA) {
        choices.Agreement = in.Questions->AskAgreement(in.Parent);
        // The programme is asked only after a GP answer. NGP or a cancelled agreement dialog
        // leaves Programme at its default.
        if (choices.Agreement == PartnerAgreementForm::GP)
            choices.Programme = in.Questions->AskProgramme(in.Parent);
    }
    return choices;
}

// Collected only on the window's thread, through the calls RunSteps sends there.
struct rRunOutcome {
    bool Cancelled = false;
    QStringList Failures; // "file: reason"
    QStringList Skipped;  // files this version does not make
};

// Makes the plan's documents on worker threads, several at a time. Everything the window shows is
// done on its own thread while the run waits: the captions, each failure as it comes (in the plan's
// order) and, before each document starts, whether Cancel was pressed.
rRunOutcome RunSteps(const rExportCommandInput& in, tExportRun& run, const QString& kindCaption) {
    // Application modality keeps the main window from taking input while the worker makes
    // documents from the proposal.
    TfmWait wait(in.Parent);
    wait.setWindowModality(Qt::ApplicationModal);
    wait.SetProgressCaption(kindCaption);
    // Centred on the parent's screen, or the primary one without a parent. With no screen at all,
    // it stays where Qt placed it.
    if (const QScreen* screen = in.Parent ? in.Parent->screen() : QGuiApplication::primaryScreen())
        wait.move(screen->availableGeometry().center() - wait.rect().center());
    wait.show();

    rRunOutcome outcome;
    const int count = static_cast<int>(run.StepCount());
    // A blocking queued call runs on wait's thread and holds the worker until it returns. Locals
    // captured by reference therefore stay valid, and outcome is written only by the window's
    // thread. Calling this from the window's thread itself would deadlock.
    const auto onWindow = [&wait](const std::function<void()>& call) {
        QMetaObject::invokeMethod(&wait, call, Qt::BlockingQueuedConnection);
    };
    rExportProgress progress;
    // Polled by the run; the flag is read on the window's thread, where the Cancel button sets it.
    progress.Cancelled = [&] {
        bool cancelled = false;
        onWindow([&] { cancelled = wait.CancelRequested(); });
        return cancelled;
    };
    // The bar shows index of count, as the run passes them for this step. An empty Caption falls
    // back to the file name.
    progress.Started = [&](const rExportStep& step, std::size_t index, std::size_t) {
        onWindow([&] {
            const QString caption = Text(step.Caption.empty() ? step.FileName : step.Caption);
            wait.SetProgressCaption(caption);
            wait.SetProgress(static_cast<int>(index), count);
            if (in.StepStarted)
                in.StepStarted(static_cast<int>(index), count, caption);
        });
    };
    // Each failure is recorded and shown at once. Because the worker waits for this call, it goes
    // no further until the error box is closed.
    progress.Finished = [&](const rExportStep&, const rStepResult& result) {
        onWindow([&] {
            if (!result.Ok) {
                outcome.Failures << Text(result.Detail);
                in.Dialogs->Error(in.Parent, Text(result.Message), Text(result.Detail));
            } else if (result.Skipped) {
                outcome.Skipped << Text(result.Detail);
            }
        });
    };
    // Left unset without a caller hook. Unlike the others, this one runs on the worker thread, not
    // through onWindow.
    if (in.MakingDocument)
        progress.Making = [&](const rExportStep&) {
            in.MakingDocument();
        };

    // The loop keeps the window's thread handling painting, the Cancel button and the blocking
    // calls above, until the worker's last queued call quits it.
    QEventLoop loop;
    const std::unique_ptr<QThread> thread(QThread::create([&] {
        // The documents are written without a flush each; the run ends with one flush for all.
        outcome.Cancelled = !RunExport(run, progress);
        const QString failure = Text(run.FlushFailure());
        // failure is copied into the queued call, since this worker lambda returns before that
        // call runs. The other captures live in RunSteps' frame, which lasts until the loop quits.
        QMetaObject::invokeMethod(
            &wait,
            [&, failure] {
                if (!failure.isEmpty()) {
                    outcome.Failures << failure;
                    in.Dialogs->Error(in.Parent, failure);
                }
                // Quitting only after the flush failure's box keeps the loop running while that
                // box is open.
                loop.quit();
            },
            Qt::QueuedConnection);
    }));
    thread->setObjectName(QStringLiteral("export"));
    thread->start();
    loop.exec();
    // The loop quits from the thread's last queued call, so this only joins a thread that is
    // finishing. Afterwards the unique_ptr can delete it.
    thread->wait();
    wait.hide();
    return outcome;
}

} // namespace

// Centred on the dialog's own screen. Any rejection gives the empty text that callers read as
// cancel.
QString tQtExportQuestions::SelectFolder(QWidget* parent, const QString& start) {
    TfmSelectFolder dialog(start, parent);
    dialog.move(dialog.screen()->availableGeometry().center() - dialog.rect().center());
    return dialog.exec() == QDialog::Accepted ? dialog.Folder() : QString();
}

tExportQuestions::rLanguageAnswer tQtExportQuestions::ChooseLanguages(QWidget* parent,
                                                                      const rLanguageOffer& offer) {
    Tfmreports dialog(Tfmreports::Group::Languages, parent);
    dialog.OfferLanguages(offer);
    const bool ok = dialog.exec() == QDialog::Accepted;
    return {dialog.TickedLanguages(), ok};
}

// Cancel counts as a regular project.
bool tQtExportQuestions::AskTargetProject(QWidget* parent) {
    Tfmreports dialog(Tfmreports::Group::Target, parent);
    return dialog.exec() == QDialog::Accepted && dialog.TargetProject();
}

PartnerAgreementForm tQtExportQuestions::AskAgreement(QWidget* parent) {
    Tfmreports dialog(Tfmreports::Group::Agreement, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.Agreement() : PartnerAgreementForm::None;
}

PartnerProgramme tQtExportQuestions::AskProgramme(QWidget* parent) {
    Tfmreports dialog(Tfmreports::Group::Programme, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.Programme() : PartnerProgramme::None;
}

// Returns NothingChosen, FolderFailed, Cancelled, DoneWithFailures or Done, in the order the
// checks below can end the command.
ExportOutcome RunExportCommand(const rExportCommandInput& in) {
    tZOVAProject& project = *in.Project;
    tContext& ctx = *in.Context;
    PrepareExport(project, ctx);

    // The start folder is that of the window's file, or else of the command line path. With
    // neither, the folder dialog falls back to the home folder.
    const QString proposalFile =
        !in.FileName.isEmpty() ? in.FileName : QString::fromStdString(CommandLinePath(in.CommandLine));
    const QString start = proposalFile.isEmpty() ? QString() : QFileInfo(proposalFile).absolutePath();
    const QString chosen = in.Questions->SelectFolder(in.Parent, start);
    // A short form is turned away only after the folder was asked for, and nothing is written for
    // it.
    if (chosen.isEmpty() || project.FKind == ProposalStages::SF)
        return ExportOutcome::NothingChosen;

    // The choices are asked only once a folder was chosen.
    const rExportPlan plan = PlanExport(project, ctx, AskChoices(in, proposalFile));
    std::filesystem::path folder;
    try {
        // Folder errors stop everything before any document is made. The command line output
        // folder is passed along with the chosen one.
        folder = ExportFolder(plan, ToPath(chosen), in.CommandLine.OutputFolder);
    } catch (const tExportError& error) {
        in.Dialogs->Error(in.Parent, QStringLiteral("No document was written."), Text(error.what()));
        return ExportOutcome::FolderFailed;
    }

    // The summaries are made here, on the window's thread, as making them updates the proposal.
    const tDocumentSource source(project, ctx, in.Settings);
    tExportRun run(source, plan, folder);
    const rRunOutcome outcome = RunSteps(in, run, Text(plan.KindCaption));

    // The folder the run used is reported, not the one chosen.
    const QString where = FromPath(run.Folder());
    // Cancellation is checked before failures: a cancelled run reports NextIndex of StepCount and
    // no failure list.
    if (outcome.Cancelled) {
        in.Dialogs->Information(in.Parent,
                                QStringLiteral("The export was cancelled after %1 of %2 documents. "
                                               "The documents made are in following folder - %3")
                                    .arg(static_cast<int>(run.NextIndex()))
                                    .arg(static_cast<int>(run.StepCount()))
                                    .arg(where));
        return ExportOutcome::Cancelled;
    }
    if (!outcome.Failures.isEmpty()) {
        in.Dialogs->Error(in.Parent,
                          QStringLiteral("Not every document could be made. The others are in following "
                                         "folder - %1")
                              .arg(where),
                          outcome.Failures.join(u'\n'));
        return ExportOutcome::DoneWithFailures;
    }
    // The folder path follows FinalMessage directly. Skipped files come after a blank line, joined
    // by semicolons.
    QString message = QString::fromStdString(plan.FinalMessage) + where;
    if (!outcome.Skipped.isEmpty())
        message += QStringLiteral("\n\nNot made: ") + outcome.Skipped.join(QStringLiteral("; "));
    in.Dialogs->Information(in.Parent, message);
    return ExportOutcome::Done;
}

} // namespace zova
