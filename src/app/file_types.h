#pragma once
// Registers the five proposal file types with the desktop, the XDG way: a shared-mime-info package,
// a desktop entry and an icon in the user's data folder, and a default application for each type
// that has none yet. Files are written only when missing or different; every failure is ignored.

#include <QString>
#include <QStringList>

namespace zova {

struct rFileTypeFolders {
    QString DataHome;   // $XDG_DATA_HOME
    QString ConfigHome; // $XDG_CONFIG_HOME
};

// The user's folders as QStandardPaths gives them.
rFileTypeFolders UserFileTypeFolders();

// The desktop entry that opens files with `executable`.
QByteArray DesktopEntryFor(const QString& executable);

// Writes what is missing or different; returns the files written. When something changed and
// runTools is set, update-mime-database and update-desktop-database run in the background if
// they are installed.
QStringList RegisterFileTypes(const QString& executable, const rFileTypeFolders& folders, bool runTools);

} // namespace zova
