/*
 * Runs the Letters command. RunLettersCommand checks that the project kind has letters, then asks
 * through tLettersQuestions for a folder and then for a number and date. It builds the letter
 * details from the proposal's base name and hands them to ExportLetters. A cancel at either
 * question returns NothingChosen before anything is written; an exception from the export is shown
 * as an error and returns Failed; success lists the written file names. tQtLettersQuestions
 * supplies the real dialogs, and the two path helpers convert between Qt text and std::filesystem
 * paths through the local file-name encoding.
 */
#include "app/letters_command.h"

#include "app/export_dialogs.h"
#include "documents/letters/letters.h"
#include "pages/page_dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QScreen>

#include <exception>
#include <filesystem>

namespace zova {

namespace {

// QFile::encodeName gives the bytes the file system expects, so folder names outside ASCII keep
// their characters in the std::filesystem path.
std::filesystem::path ToPath(const QString& text) {
    return std::filesystem::path(QFile::encodeName(text).toStdString());
}

// The reverse of ToPath, with the platform's separators for display.
QString FromPath(const std::filesystem::path& path) {
    return QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(path.string())));
}

} // namespace

QString tQtLettersQuestions::SelectFolder(QWidget* parent, const QString& start) {
    TfmSelectFolder dialog(start, parent);
    // Centres the dialog on the screen it is on.
    dialog.move(dialog.screen()->availableGeometry().center() - dialog.rect().center());
    return dialog.exec() == QDialog::Accepted ? dialog.Folder() : QString();
}

tLettersQuestions::rNumberAndDate tQtLettersQuestions::AskNumberAndDate(QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Letters"));
    auto* number = new QLineEdit(&dialog);
    number->setObjectName(QStringLiteral("Edit1"));
    auto* date = new QLineEdit(&dialog);
    date->setObjectName(QStringLiteral("Edit2"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("Number"), number);
    form->addRow(QStringLiteral("Date"), date);
    form->addRow(buttons);
    // The line edits belong to the dialog, which is still alive here, so their texts are returned
    // whatever the answer; callers look at Ok.
    const bool ok = dialog.exec() == QDialog::Accepted;
    return {number->text(), date->text(), ok};
}

QString LettersBaseName(const QString& proposalFile) {
    // completeBaseName drops only the last suffix: "/home/u/Kyiv.v2.zova" gives "Kyiv.v2"; an
    // empty name stays empty.
    return proposalFile.isEmpty() ? QString() : QFileInfo(proposalFile).completeBaseName();
}

LettersOutcome RunLettersCommand(const rLettersCommandInput& in) {
    // Project, Context, Dialogs and Questions are dereferenced without a check, so the caller must
    // set all four.
    tZOVAProject& project = *in.Project;
    if (!HasLetters(project))
        return LettersOutcome::NotForThisKind;

    // A cancelled choice stops here: an empty folder would put the letters in the root folder.
    const QString chosen = in.Questions->SelectFolder(in.Parent, in.ApprovalsFolder);
    if (chosen.isEmpty())
        return LettersOutcome::NothingChosen;
    // Asked only after a folder was chosen, so a cancel here also leaves the disk untouched.
    const auto numberAndDate = in.Questions->AskNumberAndDate(in.Parent);
    if (!numberAndDate.Ok)
        return LettersOutcome::NothingChosen;

    // A proposal never saved has no FileName, so the command line's path gives the base name; with
    // neither, the base name is empty.
    const QString proposalFile =
        !in.FileName.isEmpty() ? in.FileName : QString::fromStdString(CommandLinePath(in.CommandLine));
    rLetterDetails details;
    details.BaseName = LettersBaseName(proposalFile).toStdString();
    details.Number = numberAndDate.Number.toStdString();
    details.Date = numberAndDate.Date.toStdString();
    tDocumentOptions options;
    options.TemplatesFolder = in.Settings.TemplatesFolder;
    options.ProtectionPassword = in.Settings.ProtectionPassword;

    // Only std::exception is caught; its message becomes the detail of the error dialog.
    std::vector<std::filesystem::path> written;
    try {
        written = ExportLetters(project, *in.Context, ToPath(chosen), details, options);
    } catch (const std::exception& error) {
        in.Dialogs->Error(in.Parent, QStringLiteral("The letters were not written."),
                          QString::fromUtf8(error.what()));
        return LettersOutcome::Failed;
    }
    QStringList names;
    // Only the file names are listed, because the message gives the folder once before them.
    for (const auto& path : written)
        names << FromPath(path.filename());
    in.Dialogs->Information(in.Parent, QStringLiteral("You can find all files in following folder - ") +
                                           QDir::toNativeSeparators(chosen) + QStringLiteral("\n\n") +
                                           names.join(u'\n'));
    return LettersOutcome::Done;
}

} // namespace zova
