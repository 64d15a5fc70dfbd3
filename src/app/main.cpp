#include "app/main_window.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

namespace {

// ZOVAPS_SCREENSHOT=file.png: show the window, save a picture of it and quit without asking.
// Used by scripts/screenshot; a virtual X server has no window manager to maximise the window.
void TakeScreenshotAndQuit(zova::TfmMain& window, const QString& path) {
    QTimer::singleShot(1500, &window, [&window, path] {
        if (window.windowState() & Qt::WindowMaximized)
            window.setGeometry(window.screen()->availableGeometry());
        // ZOVAPS_SCREENSHOT_TAB=N pictures tab N instead of the first one.
        bool tabGiven = false;
        const int tab = qEnvironmentVariableIntValue("ZOVAPS_SCREENSHOT_TAB", &tabGiven);
        if (tabGiven)
            window.SelectTab(tab);
        // ZOVAPS_SCREENSHOT_LANGUAGE=UA or RU pictures the page in that data language.
        const QString language = qEnvironmentVariable("ZOVAPS_SCREENSHOT_LANGUAGE");
        if (language == QStringLiteral("UA"))
            window.SetLanguage(zova::ProposalLanguages::UA);
        else if (language == QStringLiteral("RU"))
            window.SetLanguage(zova::ProposalLanguages::RU);
        QTimer::singleShot(500, &window, [&window, path] {
            window.grab().save(path);
            QCoreApplication::exit(0);
        });
    });
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ZOVA"));
    QApplication::setApplicationName(QStringLiteral("zovaps"));
    QApplication::setApplicationDisplayName(QStringLiteral("ZOVA Proposal Software"));
    QApplication::setDesktopFileName(QStringLiteral("zovaps"));

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    zova::TfmMain window(arguments);
    window.show();
    const QString screenshot = qEnvironmentVariable("ZOVAPS_SCREENSHOT");
    if (!screenshot.isEmpty())
        TakeScreenshotAndQuit(window, screenshot);
    return QApplication::exec();
}
