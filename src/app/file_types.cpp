/*
 * Writes the desktop integration for the proposal file types into the user's XDG folders. A mime
 * package and an icon come from the program's embedded resources, a desktop entry is built with
 * this executable on its Exec line, and default-application lines are merged into mimeapps.list.
 * RegisterFileTypes drives the whole run and passes each file through WriteIfDifferent, so an
 * unchanged file is neither rewritten nor reported. The two database tools start only when
 * something was written. Resources are registered on first use by InitAppResources, which every
 * Resource read calls first.
 */
#include "app/file_types.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <array>

// Resources of a static library must be registered by hand; Q_INIT_RESOURCE only works at global scope.
void InitAppResources() {
    // The static flag makes every call after the first return at once.
    static bool done = false;
    if (done)
        return;
    done = true;
    Q_INIT_RESOURCE(app);
}

namespace zova {

namespace {

// The keys that WithDefaultApplications adds to the [Default Applications] section, each pointing
// at kDesktopFile.
constexpr std::array<const char*, 5> kMimeTypes{"application/x-zovaps-ff", "application/x-zovaps-sf",
                                                "application/x-zovaps-ca", "application/x-zovaps-pp",
                                                "application/x-zovaps-pa"};
const QString kDesktopFile = QStringLiteral("zovaps.desktop");

// A missing or unreadable resource gives an empty array; RegisterFileTypes's write lambda then
// skips the file instead of writing it empty.
QByteArray Resource(const QString& path) {
    InitAppResources();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns true only when the file was written. An identical file returns false and is left
// untouched, and a missing parent folder is created first. QSaveFile writes to a temporary file
// and replaces the target only on commit, so a failed write leaves the old file whole.
bool WriteIfDifferent(const QString& path, const QByteArray& content) {
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
        return false;
    // Closes the read handle before QSaveFile replaces the file; on a file that never opened this
    // does nothing.
    existing.close();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(content);
    return file.commit();
}

// Desktop entries quote an argument with blanks or reserved characters in double quotes.
QString QuoteExec(const QString& executable) {
    // Any one of these characters forces quoting, for example a path with a blank in a folder name
    // is returned inside double quotes.
    static const QString reserved = QStringLiteral(" \t\"'\\><~|&;$*?#()`");
    bool needsQuotes = false;
    for (QChar c : executable)
        needsQuotes = needsQuotes || reserved.contains(c);
    if (!needsQuotes)
        return executable;
    QString quoted;
    for (QChar c : executable) {
        // Inside double quotes only these four characters keep a special meaning, so only they get
        // a backslash: a "$" in a quoted path is written as "\$".
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    return u'"' + quoted + u'"';
}

// Adds a default application for each of our types that has none; another program's choice stays.
QByteArray WithDefaultApplications(const QByteArray& mimeapps) {
    // Drops the empty piece a trailing newline leaves, so the join at the end adds exactly one
    // newline back.
    QList<QByteArray> lines = mimeapps.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // section is the index of the [Default Applications] header, or -1 without one; sectionEnd is
    // the index of the next header, or lines.size() while the section runs to the end.
    qsizetype section = -1, sectionEnd = lines.size();
    QList<QByteArray> present;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i].trimmed();
        if (line.startsWith('[')) {
            // Only the first header after the section closes it; a repeated [Default Applications]
            // header later on moves section to that one.
            if (section >= 0 && sectionEnd == lines.size())
                sectionEnd = i;
            if (line == "[Default Applications]")
                section = i, sectionEnd = lines.size();
        } else if (section >= 0 && sectionEnd == lines.size() && line.contains('=')) {
            // Any key already in the section counts as chosen, whatever application it names, and
            // is kept as it is.
            present << line.left(line.indexOf('=')).trimmed();
        }
    }
    QList<QByteArray> added;
    for (const char* type : kMimeTypes)
        if (!present.contains(QByteArray(type)))
            added << QByteArray(type) + '=' + kDesktopFile.toUtf8();
    // Returning the input unchanged lets RegisterFileTypes see no difference and skip the write.
    if (added.isEmpty())
        return mimeapps;
    // With no section in the file, one is appended after a blank separator line, and the new keys
    // go at the very end.
    if (section < 0) {
        if (!lines.isEmpty())
            lines << QByteArray();
        lines << QByteArray("[Default Applications]");
        sectionEnd = lines.size();
    }
    // Keep a blank line before the next section.
    while (sectionEnd > section + 1 && lines[sectionEnd - 1].trimmed().isEmpty())
        --sectionEnd;
    // New keys go in kMimeTypes order right after the section's last non-blank line. Example:
    // header at 0, keys at 1 and 2, a blank at 3, the next header at 4: sectionEnd goes from 4 to
    // 3, the keys land at 3 and 4, and the blank stays before the next header.
    for (qsizetype i = 0; i < added.size(); ++i)
        lines.insert(sectionEnd + i, added[i]);
    return lines.join('\n') + '\n';
}

// findExecutable searches PATH; a tool that is not found is skipped without a message, and a
// started tool is not waited for.
void RunInBackground(const QString& tool, const QString& folder) {
    QString program = QStandardPaths::findExecutable(tool);
    if (!program.isEmpty())
        QProcess::startDetached(program, {folder});
}

} // namespace

// Either folder can be empty when QStandardPaths has no location for it, and RegisterFileTypes
// handles each case.
rFileTypeFolders UserFileTypeFolders() {
    return {QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)};
}

QByteArray DesktopEntryFor(const QString& executable) {
    QByteArray entry = Resource(QStringLiteral(":/packaging/zovaps.desktop"));
    // Only the exact text "Exec=zovaps %f" in the template is replaced, with the executable quoted
    // by QuoteExec.
    return entry.replace("Exec=zovaps %f", "Exec=" + QuoteExec(executable).toUtf8() + " %f");
}

QStringList RegisterFileTypes(const QString& executable, const rFileTypeFolders& folders, bool runTools) {
    QStringList written;
    // Without a data folder nothing can be placed, so an empty list is returned and no tool runs.
    if (folders.DataHome.isEmpty())
        return written;
    const QString mimeDir = folders.DataHome + QStringLiteral("/mime");
    const QString appsDir = folders.DataHome + QStringLiteral("/applications");

    auto write = [&written](const QString& path, const QByteArray& content) {
        if (!content.isEmpty() && WriteIfDifferent(path, content))
            written << path;
    };
    write(mimeDir + QStringLiteral("/packages/zovaps.xml"),
          Resource(QStringLiteral(":/packaging/zovaps-mime.xml")));
    write(appsDir + u'/' + kDesktopFile, DesktopEntryFor(executable));
    const QString icon = folders.DataHome + QStringLiteral("/icons/hicolor/scalable/apps/zovaps.svg");
    // An icon that already exists is left as it is, even when it differs from the bundled one.
    if (!QFileInfo::exists(icon))
        write(icon, Resource(QStringLiteral(":/packaging/zovaps.svg")));
    if (!folders.ConfigHome.isEmpty()) {
        const QString mimeapps = folders.ConfigHome + QStringLiteral("/mimeapps.list");
        QFile file(mimeapps);
        // A missing mimeapps.list reads as empty, so WithDefaultApplications makes the file with a
        // new section.
        QByteArray current = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        QByteArray updated = WithDefaultApplications(current);
        if (updated != current)
            write(mimeapps, updated);
    }

    // The databases are rebuilt only after a change, so a start with everything already in place
    // starts no process.
    if (runTools && !written.isEmpty()) {
        RunInBackground(QStringLiteral("update-mime-database"), mimeDir);
        RunInBackground(QStringLiteral("update-desktop-database"), appsDir);
    }
    return written;
}

} // namespace zova
