#pragma once
// The program's settings (QSettings). Secrets that used to be built in live here, with the same
// defaults; the environment overrides the settings file.

#include "pages/page_settings.h"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>

namespace zova {

// ZOVAPS_FILE_KEY, else the setting "files/key", else "ZOVA".
std::string FileKeySetting();
// ZOVAPS_PROTECTION_PASSWORD, else the setting "documents/protectionPassword", else "zova".
std::string ProtectionPasswordSetting();
// ZOVAPS_TEMPLATES_FOLDER, else the setting "documents/templatesFolder", else none: a .docx there
// replaces the built-in template of the same name.
std::filesystem::path TemplatesFolderSetting();
// The settings a page may read, as they are now.
rPageSettings PageSettings();
// The setting "letters/approvalsFolder", else the user's documents folder.
QString ApprovalsFolderSetting();

inline constexpr int kMaxRecentFiles = 8;
// Most recent first; files that no longer exist are left out.
QStringList RecentFiles();
void AddRecentFile(const QString& path);

// The folder of the last file opened or saved, for the file dialogs.
QString LastFolder();
void SetLastFolder(const QString& folder);

// The toolbars' icon style choice ("Small Icons", ...).
QString IconStyleSetting();
void SetIconStyleSetting(const QString& style);

} // namespace zova
