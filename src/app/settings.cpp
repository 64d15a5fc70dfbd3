/*
 * Reads and writes the program's lasting choices through a QSettings made afresh in each call. The
 * file key, protection password and templates folder are looked up in the same order: environment
 * variable, then stored setting, then a fixed fallback. Folder settings fall back to the user's
 * documents folder or home folder. The recent-files list is kept most recent first, without
 * duplicates, and capped at kMaxRecentFiles.
 */
#include "app/settings.h"

#include "model/file_format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace zova {

namespace {

// An empty variable or an empty stored string counts as unset. For example, ZOVAPS_FILE_KEY set to
// "" falls through to "files/key", so neither source can force an empty value.
std::string FromEnvironmentOrSetting(const char* variable, const QString& key, std::string_view fallback) {
    QByteArray env = qgetenv(variable);
    if (!env.isEmpty())
        return env.toStdString();
    QString stored = QSettings().value(key).toString();
    if (!stored.isEmpty())
        return stored.toStdString();
    return std::string(fallback);
}

const QString kRecentKey = QStringLiteral("files/recent");

} // namespace

std::string FileKeySetting() {
    return FromEnvironmentOrSetting("ZOVAPS_FILE_KEY", QStringLiteral("files/key"), kDefaultFileKey);
}

std::string ProtectionPasswordSetting() {
    return FromEnvironmentOrSetting("ZOVAPS_PROTECTION_PASSWORD",
                                    QStringLiteral("documents/protectionPassword"), "zova");
}

std::filesystem::path TemplatesFolderSetting() {
    std::string folder =
        FromEnvironmentOrSetting("ZOVAPS_TEMPLATES_FOLDER", QStringLiteral("documents/templatesFolder"), "");
    // The bytes are decoded as a file name and then widened, so folders with non-ASCII names keep
    // their characters. An empty result is an empty path, meaning no templates folder.
    return std::filesystem::path(QFile::decodeName(QByteArray::fromStdString(folder)).toStdWString());
}

rPageSettings PageSettings() {
    return {TemplatesFolderSetting()};
}

QString ApprovalsFolderSetting() {
    QString folder = QSettings().value(QStringLiteral("letters/approvalsFolder")).toString();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder;
}

QStringList RecentFiles() {
    QStringList files;
    // Missing files are left out only when the list is read; the stored list keeps them until
    // AddRecentFile pushes them past the cap.
    for (const QString& file : QSettings().value(kRecentKey).toStringList())
        if (QFileInfo::exists(file))
            files << file;
    return files;
}

void AddRecentFile(const QString& path) {
    // The path is made absolute and cleaned, so two spellings of one file count as one entry.
    // Opening a listed file again moves it to the front, and a ninth file drops the oldest.
    QString file = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList files = QSettings().value(kRecentKey).toStringList();
    files.removeAll(file);
    files.prepend(file);
    while (files.size() > kMaxRecentFiles)
        files.removeLast();
    QSettings().setValue(kRecentKey, files);
}

QString LastFolder() {
    QString folder = QSettings().value(QStringLiteral("files/lastFolder")).toString();
    // The documents location itself may not exist, hence the second check before falling back to
    // home.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A folder that does not exist would be taken by the file dialogs as a file name.
    if (!QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return folder;
}

void SetLastFolder(const QString& folder) {
    QSettings().setValue(QStringLiteral("files/lastFolder"), folder);
}

QString IconStyleSetting() {
    return QSettings().value(QStringLiteral("view/iconStyle")).toString();
}

void SetIconStyleSetting(const QString& style) {
    QSettings().setValue(QStringLiteral("view/iconStyle"), style);
}

} // namespace zova
