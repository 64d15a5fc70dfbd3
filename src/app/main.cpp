#include "app/main_window.h"

#include <QApplication>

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
    return QApplication::exec();
}
