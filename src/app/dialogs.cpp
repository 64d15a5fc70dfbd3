#include "app/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

namespace zova {

namespace {

QString Caption() {
    return QApplication::applicationDisplayName();
}

// A path has no blanks to break at: in a narrow box it wraps letter by letter. Room for about 80
// characters keeps a usual path on one or two lines.
void Widen(QMessageBox& box) {
    box.setTextFormat(Qt::PlainText);
    // Beneath the text, beside the icon's column.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(box.fontMetrics().averageCharWidth() * 80, 0, QSizePolicy::Minimum,
                                      QSizePolicy::Fixed),
                      grid->rowCount(), 1, 1, grid->columnCount() - 1);
}

} // namespace

void tQtDialogs::Error(QWidget* parent, const QString& text, const QString& detail) {
    QMessageBox box(QMessageBox::Critical, Caption(), text, QMessageBox::Ok, parent);
    if (!detail.isEmpty())
        box.setInformativeText(detail);
    Widen(box);
    box.exec();
}

void tQtDialogs::Information(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Information, Caption(), text, QMessageBox::Ok, parent);
    Widen(box);
    box.exec();
}

tDialogs::Answer tQtDialogs::Question(QWidget* parent, const QString& text, bool withCancel) {
    auto buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    QMessageBox box(QMessageBox::Question, Caption(), text, buttons, parent);
    box.setDefaultButton(withCancel ? QMessageBox::Cancel : QMessageBox::No);
    Widen(box);
    auto pressed = box.exec();
    if (pressed == QMessageBox::Yes)
        return Answer::Yes;
    if (pressed == QMessageBox::No)
        return Answer::No;
    return Answer::Cancel;
}

tDialogs::Answer tQtDialogs::Choice(QWidget* parent, const QString& text, const QString& yes,
                                    const QString& no) {
    QMessageBox box(QMessageBox::Question, Caption(), text, QMessageBox::Cancel, parent);
    QPushButton* first = box.addButton(yes, QMessageBox::AcceptRole);
    QPushButton* second = box.addButton(no, QMessageBox::DestructiveRole);
    box.setDefaultButton(first);
    box.setEscapeButton(QMessageBox::Cancel);
    Widen(box);
    box.exec();
    if (box.clickedButton() == first)
        return Answer::Yes;
    if (box.clickedButton() == second)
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
