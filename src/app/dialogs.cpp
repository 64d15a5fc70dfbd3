#include "app/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace zova {

namespace {

QString Caption() {
    return QApplication::applicationDisplayName();
}

} // namespace

void tQtDialogs::Error(QWidget* parent, const QString& text, const QString& detail) {
    QMessageBox box(QMessageBox::Critical, Caption(), text, QMessageBox::Ok, parent);
    if (!detail.isEmpty())
        box.setInformativeText(detail);
    box.exec();
}

void tQtDialogs::Information(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, Caption(), text);
}

tDialogs::Answer tQtDialogs::Question(QWidget* parent, const QString& text, bool withCancel) {
    auto buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    auto pressed = QMessageBox::question(parent, Caption(), text, buttons,
                                         withCancel ? QMessageBox::Cancel : QMessageBox::No);
    if (pressed == QMessageBox::Yes)
        return Answer::Yes;
    if (pressed == QMessageBox::No)
        return Answer::No;
    return Answer::Cancel;
}

QString tQtDialogs::OpenFileName(QWidget* parent, const QString& title, const QString& filter,
                                 const QString& directory) {
    return QFileDialog::getOpenFileName(parent, title, directory, filter);
}

QString tQtDialogs::SaveFileName(QWidget* parent, const QString& title, const QString& filter,
                                 const QString& suggested) {
    // The caller may change the extension, so the caller asks about the file it will really replace.
    return QFileDialog::getSaveFileName(parent, title, suggested, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

} // namespace zova
