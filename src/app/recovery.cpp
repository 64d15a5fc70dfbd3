#include "app/recovery.h"

#include "app/main_window.h"
#include "app/settings.h"
#include "app/undo_actions.h"
#include "model/file_format.h"
#include "pages/page_dialogs.h"
#include "pages/recovery_file.h"
#include "pages/undo_history.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>
#include <QTimer>

#include <unistd.h>

namespace zova {

namespace fs = std::filesystem;

namespace {

QString FromPath(const fs::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

} // namespace

tRecoveryKeeper::tRecoveryKeeper(TfmMain& window) : QObject(&window), FWindow(window) {
    setObjectName(QStringLiteral("RecoveryKeeper"));
    const fs::path folder = RecoveryFolder();
    if (!folder.empty())
        FWriter = std::make_unique<tRecoveryWriter>(RecoveryFileOf(folder, static_cast<long>(::getpid())));
    FTimer = new QTimer(this);
    FTimer->setInterval(kIntervalMs);
    connect(FTimer, &QTimer::timeout, this, &tRecoveryKeeper::WriteIfChanged);
    FTimer->start();
}

// The writer finishes what waits (a removal on close) before its thread ends.
tRecoveryKeeper::~tRecoveryKeeper() = default;

QString tRecoveryKeeper::File() const {
    return FWriter ? FromPath(FWriter->File()) : QString();
}

void tRecoveryKeeper::WaitForWriter() {
    if (FWriter)
        FWriter->Wait();
}

void tRecoveryKeeper::ReportWriteOutcome() {
    // The user relies on the copy: a failure to keep it is said where it does not interrupt the work,
    // and taken back once a write succeeds again.
    const QString error = QString::fromStdString(FWriter->Outcome().Error);
    if (error == FShownError)
        return;
    FShownError = error;
    if (error.isEmpty())
        FWindow.statusBar()->clearMessage();
    else
        FWindow.statusBar()->showMessage(QStringLiteral("The recovery copy could not be written: ") + error);
}

void tRecoveryKeeper::WriteIfChanged() {
    if (!FWriter)
        return;
    ReportWriteOutcome();
    if (!FChanged || !FWindow.IsProposalModified())
        return;
    tZOVAProject& project = FWindow.Project();
    rRecovery recovery;
    recovery.BoundFile = QFile::encodeName(FWindow.FileName()).toStdString();
    const std::string version = project.FVersion;
    try {
        recovery.Image = SaveProposalToBytes(project, FileKeySetting(), false);
    } catch (const std::exception&) {
        // A text beyond what the file holds: Save says so; the last recovery file stays.
        project.FVersion = version;
        return;
    }
    project.FVersion = version;
    FWriter->Write(EncodeRecovery(recovery));
    FChanged = false;
}

void tRecoveryKeeper::Discard() {
    FChanged = false;
    if (FWriter)
        FWriter->Remove();
}

void tRecoveryKeeper::OfferLeftovers() {
    if (std::exchange(FOffered, true) || !FWriter)
        return;
    for (const fs::path& file : LeftRecoveryFiles(FWriter->File().parent_path())) {
        std::optional<rRecovery> recovery = ReadRecoveryFile(file);
        if (!recovery)
            continue; // not a recovery file of ours: left alone
        const QString bound =
            recovery->BoundFile.empty()
                ? QStringLiteral("a new proposal")
                : QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(recovery->BoundFile)));
        const QString when =
            QFileInfo(FromPath(file)).lastModified().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
        const QString text =
            QStringLiteral("The program ended without saving the changes to %1. They were kept "
                           "on %2.\n\nRestore opens them as a changed proposal; Discard "
                           "removes them.")
                .arg(bound, when);
        const tDialogs::Answer answer =
            FWindow.Dialogs().Choice(&FWindow, text, QStringLiteral("Restore"), QStringLiteral("Discard"));
        if (answer == tDialogs::Answer::Yes) {
            if (!FWindow.OpenRecovered(recovery->BoundFile, recovery->Image, FromPath(file)))
                continue; // said; the file stays for another try
            // From now on it is this window's recovery file, removed by a save or a clean close.
            std::error_code error;
            fs::rename(file, FWriter->File(), error);
            if (error)
                FChanged = true;
            return;
        }
        if (answer == tDialogs::Answer::No) {
            std::error_code error;
            fs::remove(file, error);
        }
        // Cancel: offered again at the next start.
    }
}

// A recovered proposal: changed, bound to the file it was bound to, never written there by itself.
bool TfmMain::OpenRecovered(const std::string& boundFile, const std::string& image,
                            const QString& recoveryFile) {
    auto proposal = std::make_unique<tZOVAProject>();
    try {
        LoadProposalFromBytes(image, FileKeySetting(), *proposal);
    } catch (const ReadError& e) {
        FDialogs->Error(this, QStringLiteral("Error reading ZOVA PS File ") + recoveryFile,
                        QString::fromStdString(e.detail()));
        return false;
    } catch (const std::exception& e) {
        FDialogs->Error(this, QStringLiteral("Error reading ZOVA PS File ") + recoveryFile,
                        QString::fromStdString(e.what()));
        return false;
    }
    setUpdatesEnabled(false);
    ReplaceProposal(std::move(proposal));
    FContext.ErrorList.clear();
    FContext.SetDuration(FProject->FFFGeneral.FDuration);
    FFileName = QFile::decodeName(QByteArray::fromStdString(boundFile));
    FProposalModified = true;
    ApplyKind(FProject->FKind);
    FillWindow();
    setUpdatesEnabled(true);
    FUndo->ProposalReplaced(false);
    FRecovery->ProposalChanged();
    return true;
}

} // namespace zova
