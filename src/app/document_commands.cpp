// The document commands of the main window: Open, Save, Save As, and reading and writing the file.
#include "app/main_window.h"

#include "app/dialogs.h"
#include "app/recovery.h"
#include "app/settings.h"
#include "app/undo_actions.h"
#include "model/checks.h"
#include "model/file_format.h"
#include "pages/codes_outside_tables.h"
#include "pages/description.h"
#include "pages/organizations.h"
#include "pages/window_layout.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <filesystem>

namespace zova {

namespace {

const QString kFileFilter = QStringLiteral(
    "ZOVA Software files (*.ff *.sf *.ca *.pp *.pa);;Short Form files (*.sf);;Full Form files (*.ff);;"
    "Contract Agreement files (*.ca);;Five-Pages Form files (*.pp);;Project Agreement files (*.pa);;"
    "All files (*)");
const QString kErrorSaving = QStringLiteral("Error ZOVA PS File");

std::filesystem::path ToPath(const QString& name) {
    return std::filesystem::path(QFile::encodeName(name).toStdString());
}

QString FromPath(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

// Of the last four characters, the part after the first dot among them: "pp" for "x.pp".
QString ExtensionOf(const QString& name) {
    QString tail = name.right(4);
    qsizetype dot = tail.indexOf(u'.');
    return dot < 0 ? QString() : tail.mid(dot + 1);
}

// What failed and where, beneath the message. Nothing precedes byte 0, so no place is given there
// (a file that cannot be opened fails at 0).
QString ReadFailureReason(const ReadError& error) {
    QString reason = QString::fromStdString(error.detail());
    if (error.offset() > 0)
        reason += QStringLiteral(" (at byte %1)").arg(error.offset());
    return reason;
}

void Remember(const QString& fileName) {
    AddRecentFile(fileName);
    SetLastFolder(QFileInfo(fileName).absolutePath());
}

} // namespace

bool TfmMain::LoadProposal(const QString& fileName) {
    auto proposal = std::make_unique<tZOVAProject>();
    bool loaded = true;
    QString reason;
    rLoadReport report;
    try {
        report = LoadProposalFile(ToPath(fileName), FileKeySetting(), *proposal);
    } catch (const ReadError& e) {
        loaded = false;
        reason = ReadFailureReason(e);
    } catch (const std::exception& e) {
        loaded = false;
        reason = QString::fromStdString(e.what());
    }
    // What could be read stays current, as it was read.
    ReplaceProposal(std::move(proposal));
    FContext.ErrorList.clear();
    if (loaded)
        FContext.SetDuration(FProject->FFFGeneral.FDuration);
    // Codes outside their tables are kept as read and leave the file usable, but are named.
    const QString codes =
        loaded ? QString::fromStdString(CodesOutsideTablesNotice(*FProject, fileName.toStdString()))
               : QString();
    // Damage read past (lost description documents) counts as damage: said, and the file not bound.
    if (loaded && !report.Warnings.empty()) {
        loaded = false;
        QStringList lost;
        for (const std::string& warning : report.Warnings)
            lost << QString::fromStdString(warning);
        if (!codes.isEmpty())
            lost << codes;
        reason = lost.join(u'\n');
    }
    // A file named on the command line is reported once the window is shown, over it.
    if (!loaded) {
        if (FStarting)
            FPendingError = {QStringLiteral("Error reading ZOVA PS File ") + fileName, reason};
        else
            FDialogs->Error(this, QStringLiteral("Error reading ZOVA PS File ") + fileName, reason);
    } else if (!codes.isEmpty()) {
        if (FStarting)
            FPendingNotice = codes;
        else
            FDialogs->Information(this, codes);
    }
    return loaded;
}

void TfmMain::AfterLoad(const QString& fileName, bool loaded, bool forcePP) {
    if (forcePP)
        SetKind(*FProject, ProposalStages::PP);
    RenumberOrganizations(*FProject, 2001);
    RenumberOrganizations(*FProject, 1001);
    // A damaged file is not bound to the proposal, so that Save cannot overwrite it with the part
    // that could be read.
    FFileName = loaded ? fileName : QString();
    FProposalModified = false;
    if (loaded)
        Remember(fileName);
    ApplyKind(FProject->FKind);
    FillWindow();
    FUndo->ProposalReplaced(true);
    FRecovery->Discard();
}

bool TfmMain::dxBNewClick() {
    if (!MayCloseProposal())
        return false;
    setUpdatesEnabled(false);
    ReplaceProposal(std::make_unique<tZOVAProject>());
    FContext.ErrorList.clear();
    FFileName.clear();
    FProposalModified = false;
    ApplyKind(FProject->FKind);
    FillWindow();
    setUpdatesEnabled(true);
    FUndo->ProposalReplaced(true);
    FRecovery->Discard();
    return true;
}

void TfmMain::dxBOpenClick() {
    // Even a file that fails to read replaces the proposal, so the question comes before the choice.
    if (!MayCloseProposal())
        return;
    QString name =
        FDialogs->OpenFileName(this, QStringLiteral("Open ZOVAPS file"), kFileFilter, LastFolder());
    if (!name.isEmpty())
        LoadFile(name);
}

bool TfmMain::OpenFile(const QString& fileName) {
    return MayCloseProposal() && LoadFile(fileName);
}

bool TfmMain::LoadFile(const QString& fileName) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setUpdatesEnabled(false);
    bool loaded = LoadProposal(fileName);
    AfterLoad(fileName, loaded,
              ExtensionOf(fileName).compare(QStringLiteral("pp"), Qt::CaseInsensitive) == 0);
    setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
    return loaded;
}

QString TfmMain::SaveProposal(const QString& fileName) {
    CommitTyping();
    for (auto& [name, page] : FPages)
        page->CommitEdits();
    // A kind's description documents start from their templates, also when the page was never shown.
    FillEmptyDescriptionDocs(*FProject, TemplatesFolderSetting());
    Check(*FProject, FContext);
    const bool incomplete = HasLanguageProblems(FContext, ProposalLanguages::EN);
    return FromPath(SaveProposalFile(ToPath(fileName), *FProject, FileKeySetting(), incomplete));
}

bool TfmMain::MayReplace(const QString& target, const QString& bound) {
    if (!QFileInfo::exists(target) || (!bound.isEmpty() && QFileInfo(target) == QFileInfo(bound)))
        return true;
    const QString question = QStringLiteral("%1 already exists. Do you want to replace it?")
                                 .arg(QDir::toNativeSeparators(QFileInfo(target).fileName()));
    return FDialogs->Question(this, question, false) == tDialogs::Answer::Yes;
}

QString TfmMain::TargetOf(const QString& fileName) const {
    return FromPath(PathForKind(ToPath(fileName), FProject->FKind));
}

bool TfmMain::dxBSave1Click() {
    if (FFileName.isEmpty())
        return dxBSaveClick();
    // A file bound under another kind's extension is written beside it: ask before replacing that one.
    const QString target = TargetOf(FFileName);
    if (!MayReplace(target, FFileName))
        return false;
    try {
        FFileName = SaveProposal(target);
    } catch (const std::exception& e) {
        FDialogs->Error(this, kErrorSaving, QString::fromStdString(e.what()));
        return false;
    }
    FProposalModified = false;
    FUndo->ProposalSaved();
    FRecovery->Discard();
    Remember(FFileName);
    UpdateCaption();
    FDialogs->Saved(this, FFileName);
    return true;
}

bool TfmMain::dxBSaveClick() {
    if (FProject->FKind != ProposalStages::SF)
        SelectTab(0);
    QString suggested = FFileName.isEmpty() ? LastFolder() : FFileName;
    QString name = FDialogs->SaveFileName(this, QStringLiteral("Save ZOVAPS file"), kFileFilter, suggested);
    if (name.isEmpty())
        return false;
    // The kind's extension decides the file written; the question names that file, whatever was chosen.
    const QString target = TargetOf(name);
    if (!MayReplace(target, QString()))
        return false;
    try {
        FFileName = SaveProposal(target);
    } catch (const std::exception& e) {
        FDialogs->Error(this, kErrorSaving, QString::fromStdString(e.what()));
        return false;
    }
    FProposalModified = false;
    FUndo->ProposalSaved();
    FRecovery->Discard();
    Remember(FFileName);
    UpdateCaption();
    return true;
}

} // namespace zova
