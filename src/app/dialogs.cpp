#include "app/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>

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

// Qt's own file dialog (where the desktop offers none) opens small, with columns too narrow for a
// proposal's file name, its size and its date, and restores the column widths of its last use.
// Here every column fits its contents, in a dialog with room for about 44 characters of name.
constexpr int kNameCharacters = 44;

class tFileDialogFit final : public QObject {
public:
    explicit tFileDialogFit(QFileDialog& dialog) : QObject(&dialog), dialog_(dialog) {
        const QFontMetrics metrics = dialog.fontMetrics();
        QSize size = dialog.sizeHint().expandedTo(QSize(
            metrics.horizontalAdvance(QString(kNameCharacters + 60, u'n')) + 240, metrics.height() * 32));
        if (const QWidget* parent = dialog.parentWidget(); parent && parent->screen())
            size = size.boundedTo(parent->screen()->availableGeometry().size() * 9 / 10);
        dialog.resize(size);
        dialog.installEventFilter(this);
    }

protected:
    // Qt makes the dialog's own widgets only when it is shown (a desktop's dialog has none).
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &dialog_ && event->type() == QEvent::Show) {
            if (auto* details = dialog_.findChild<QTreeView*>(QStringLiteral("treeView"))) {
                QHeaderView* header = details->header();
                // Never cut: a column too wide for a small screen scrolls instead.
                header->setStretchLastSection(false);
                header->setSectionResizeMode(QHeaderView::ResizeToContents);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QFileDialog& dialog_;
};

void FitFileDialog(QFileDialog& dialog) {
    new tFileDialogFit(dialog);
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

void tQtDialogs::Saved(QWidget* parent, const QString& path) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Proposal saved"),
                    QDir::toNativeSeparators(path), QMessageBox::Ok, parent);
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
    QFileDialog dialog(parent, title, directory, filter);
    dialog.setObjectName(QStringLiteral("odSF"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    FitFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString tQtDialogs::SaveFileName(QWidget* parent, const QString& title, const QString& filter,
                                 const QString& suggested) {
    // The caller may change the extension, so the caller asks about the file it will really replace.
    QFileDialog dialog(parent, title, suggested, filter);
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    FitFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace zova
