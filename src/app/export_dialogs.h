#pragma once
// The export's dialogs: the folder choice, the choice dialog with its four groups and the progress
// window.

#include "documents/export/export_plan.h"

#include <QDialog>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeView;

namespace zova {

// "Export": a drive list bound to a directory list, OK and Cancel.
class TfmSelectFolder final : public QDialog {
    Q_OBJECT
public:
    explicit TfmSelectFolder(const QString& start, QWidget* parent = nullptr);

    // The directory shown in the directory list.
    QString Folder() const;
    void SetFolder(const QString& folder);

private:
    void DriveChanged(int index);

    QComboBox* DriveComboBox1 = nullptr;
    QTreeView* DirectoryListBox1 = nullptr;
    QFileSystemModel* FModel = nullptr;
    QLabel* FPath = nullptr;
};

// "Report": an OK button and four groups, of which one is shown at a time.
class Tfmreports final : public QDialog {
    Q_OBJECT
public:
    enum class Group { Agreement, Languages, Programme, Target };

    explicit Tfmreports(Group group, QWidget* parent = nullptr);

    // The language group: the ticks and the boxes the user may change (a disabled box keeps its tick).
    void OfferLanguages(const rLanguageOffer& offer);
    LanguageFlags TickedLanguages() const;
    bool TargetProject() const;
    // RadioButton1 "Partner Agreement NGP", RadioButton2 "Partner Agreement GP".
    PartnerAgreementForm Agreement() const;
    // None when no programme is ticked.
    PartnerProgramme Programme() const;

private:
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    QRadioButton* RadioButton5 = nullptr;
    QRadioButton* RadioButton6 = nullptr;
    QRadioButton* RadioButton7 = nullptr;
    QRadioButton* RadioButton8 = nullptr;
    QRadioButton* RadioButton9 = nullptr;
};

// The progress window: a borderless panel with a caption per document and a Cancel button that
// stops the export once the document being made is finished.
class TfmWait final : public QWidget {
    Q_OBJECT
public:
    explicit TfmWait(QWidget* parent = nullptr);

    // SetProgressCaption: the caption, shown at once.
    void SetProgressCaption(const QString& text);
    // Documents made so far of count.
    void SetProgress(int done, int count);
    bool CancelRequested() const { return FCancelRequested; }

signals:
    void CancelClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void RequestCancel();

    QLabel* Label1 = nullptr;
    QProgressBar* Animate1 = nullptr;
    QPushButton* btCancel = nullptr;
    bool FCancelRequested = false;
};

} // namespace zova
