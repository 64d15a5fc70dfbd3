// The help window's pages and the registration of the file types.
#include "app/file_types.h"
#include "app_test_support.h"
#include "help/help_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>

using namespace zova;
using namespace zova::test;
using namespace Qt::StringLiterals;

// Tests open TfmHelp on a named page and check which page it shows, its size and its page texts.
// They then run RegisterFileTypes against temporary data and config homes to check the desktop
// entry, the MIME package and mimeapps.list that it writes. RegisterFileTypes returns the paths it
// wrote, so an empty list means nothing was written.
class HelpAndFileTypesTest : public QObject {
    Q_OBJECT

    static QByteArray Read(const QString& path) {
        // Returns an empty array when the file cannot be opened, so a missing file makes the
        // contains checks below fail.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    // Each row pairs the page name passed in with the help page expected: both description pages
    // share one help page, and a name with no help page falls back to GeneralSF.
    void helpOpensOnThePageShown_data() {
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("shown");
        QTest::newRow("scientists") << u"PersonnelFF"_s << u"PersonnelFF"_s;
        QTest::newRow("errors") << u"Submit"_s << u"Submit"_s;
        QTest::newRow("contract description") << u"DescriptionCA"_s << u"Description"_s;
        QTest::newRow("project agreement description") << u"DescriptionPA"_s << u"Description"_s;
        QTest::newRow("no help page") << u"OlePage"_s << u"GeneralSF"_s;
    }
    void helpOpensOnThePageShown() {
        QFETCH(QString, active);
        QFETCH(QString, shown);
        TfmHelp help(active);
        QCOMPARE(help.windowTitle(), QStringLiteral("ZOVAPS Help"));
        // It fits the available screen (smaller in logical pixels at 2x scaling).
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        QVERIFY(help.width() <= screen.width() && help.height() <= screen.height());
        QCOMPARE(help.CurrentPageName(), shown);
    }

    void everyHelpPageHasItsText() {
        TfmHelp help(QString{});
        const auto pages = help.findChildren<QTextBrowser*>();
        // Eleven help pages are expected, each with more than 300 characters of read-only text.
        QCOMPARE(pages.size(), 11);
        for (QTextBrowser* page : pages) {
            QVERIFY2(page->toPlainText().size() > 300, qPrintable(page->objectName()));
            QVERIFY(page->isReadOnly());
        }
        QVERIFY(HelpText(QStringLiteral("Areas")).contains(QStringLiteral("Nuclear Energy & Safety")));
    }

    void fileTypesAreWrittenOnceAndOthersChoicesKept() {
        QTemporaryDir dir;
        // Both homes sit inside the temporary directory, so the user's real configuration is not
        // touched.
        rFileTypeFolders folders{dir.filePath(QStringLiteral("data")),
                                 dir.filePath(QStringLiteral("config"))};
        QDir().mkpath(folders.ConfigHome);
        {
            QFile mimeapps(folders.ConfigHome + QStringLiteral("/mimeapps.list"));
            QVERIFY(mimeapps.open(QIODevice::WriteOnly));
            // Another program already owns the pa default and an unrelated association exists, and
            // both must survive registration.
            mimeapps.write(
                "[Default Applications]\napplication/x-zovaps-pa=other.desktop\n\n[Added Associations]\n"
                "text/plain=editor.desktop\n");
        }
        // The space in the path checks that the Exec line quotes it.
        const QString exe = QStringLiteral("/opt/my apps/zovaps");
        QStringList written = RegisterFileTypes(exe, folders, false);
        // A first run is expected to write four files.
        QCOMPARE(written.size(), 4);

        QByteArray desktop = Read(folders.DataHome + QStringLiteral("/applications/zovaps.desktop"));
        QVERIFY(desktop.contains("Exec=\"/opt/my apps/zovaps\" %f\n"));
        QVERIFY(desktop.contains("MimeType=application/x-zovaps-sf;"));
        QByteArray mime = Read(folders.DataHome + QStringLiteral("/mime/packages/zovaps.xml"));
        for (const char* glob : {"*.sf", "*.ff", "*.ca", "*.pp", "*.pa"})
            QVERIFY2(mime.contains(QByteArray("<glob pattern=\"") + glob + "\"/>"), glob);

        QByteArray mimeapps = Read(folders.ConfigHome + QStringLiteral("/mimeapps.list"));
        QVERIFY(mimeapps.contains("application/x-zovaps-pa=other.desktop"));
        // An existing default is not overridden.
        QVERIFY(!mimeapps.contains("application/x-zovaps-pa=zovaps.desktop"));
        QVERIFY(mimeapps.contains("application/x-zovaps-ff=zovaps.desktop"));
        // Our defaults land in their section, not under the next one.
        QVERIFY(mimeapps.indexOf("application/x-zovaps-ff") < mimeapps.indexOf("[Added Associations]"));
        QVERIFY(mimeapps.contains("text/plain=editor.desktop"));

        // Nothing is rewritten at the next start; a moved program updates only the desktop entry.
        QVERIFY(RegisterFileTypes(exe, folders, false).isEmpty());
        // Only the desktop entry holds the program path, so a new path rewrites just that file.
        QCOMPARE(RegisterFileTypes(QStringLiteral("/usr/bin/zovaps"), folders, false),
                 QStringList{folders.DataHome + QStringLiteral("/applications/zovaps.desktop")});
    }

    void unwritableFoldersAreIgnored() {
        rFileTypeFolders folders{QStringLiteral("/proc/zovaps-no-such"),
                                 QStringLiteral("/proc/zovaps-no-such")};
        // Folders under /proc cannot be created, so nothing is written and the call returns an
        // empty list instead of failing.
        QVERIFY(RegisterFileTypes(QStringLiteral("/usr/bin/zovaps"), folders, true).isEmpty());
    }
};

int main(int argc, char** argv) {
    return RunIsolated<HelpAndFileTypesTest>(argc, argv);
}

#include "help_and_file_types_test.moc"
