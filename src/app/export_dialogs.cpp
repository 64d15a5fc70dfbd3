/*
 * Builds the export's Qt dialogs. TfmSelectFolder pairs a drive combo box with a folder tree over
 * one QFileSystemModel. Tfmreports always builds four groups of choices but shows only the group
 * its Group names. TfmWait is the frameless progress window whose Cancel only records a request.
 * Named gives each control an object name, so findChild can reach it. Callers read answers from
 * the accessors after exec returns, while TfmWait is instead updated through SetProgressCaption
 * and SetProgress and asked CancelRequested.
 */
#include "app/export_dialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

namespace zova {

namespace {

// Returns the widget it was given, so a control can be created, named and stored in one
// expression.
template <typename T> T* Named(T* widget, const char* name) {
    widget->setObjectName(QLatin1StringView(name));
    return widget;
}

// accepted and rejected end the dialog through accept and reject, so exec gives Accepted only for
// Ok.
QDialogButtonBox* OkCancel(QDialog* dialog, bool withCancel) {
    auto* buttons = new QDialogButtonBox(
        withCancel ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel : QDialogButtonBox::Ok, dialog);
    buttons->setObjectName(QStringLiteral("Buttons"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// The progress window's colour (blue on the old panel).
const QColor kWaitColour(0x00, 0x80, 0xC0);
// Also the minimum size, so a short caption never shrinks the window.
constexpr QSize kWaitSize(287, 120);

} // namespace

TfmSelectFolder::TfmSelectFolder(const QString& start, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfmSelectFolder"));
    setWindowTitle(QStringLiteral("Export"));
    DriveComboBox1 = Named(new QComboBox(this), "DriveComboBox1");
    // Each drive keeps its absolute path as item data, which SetFolder matches against. The shown
    // text uses native separators.
    for (const QFileInfo& drive : QDir::drives())
        DriveComboBox1->addItem(QDir::toNativeSeparators(drive.absoluteFilePath()), drive.absoluteFilePath());
    FModel = new QFileSystemModel(this);
    // Lists folders and drives only, without . and .., and the empty root path lets the model
    // serve every drive.
    FModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    FModel->setRootPath(QString());
    DirectoryListBox1 = Named(new QTreeView(this), "DirectoryListBox1");
    DirectoryListBox1->setModel(FModel);
    // QFileSystemModel's size, type and date columns are hidden, leaving only names.
    for (int column = 1; column < FModel->columnCount(); ++column)
        DirectoryListBox1->hideColumn(column);
    DirectoryListBox1->header()->hide();
    FPath = Named(new QLabel(this), "lbFolder");
    FPath->setWordWrap(true);
    connect(DriveComboBox1, &QComboBox::currentIndexChanged, this, &TfmSelectFolder::DriveChanged);
    // The label follows the tree's current item, so it names the folder that Folder returns.
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { FPath->setText(QDir::toNativeSeparators(Folder())); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DriveComboBox1);
    layout->addWidget(DirectoryListBox1, 1);
    layout->addWidget(FPath);
    layout->addWidget(OkCancel(this, true));
    resize(420, 460);
    // An empty or missing start falls back to the home folder.
    SetFolder(start.isEmpty() || !QDir(start).exists() ? QDir::homePath() : start);
}

QString TfmSelectFolder::Folder() const {
    return FModel->filePath(DirectoryListBox1->currentIndex());
}

void TfmSelectFolder::SetFolder(const QString& folder) {
    const QString path = QDir(folder).absolutePath();
    // Every drive whose path starts the folder is selected in turn, so the last match wins. The
    // blocker stops DriveChanged from calling SetFolder again and jumping to that drive's root.
    for (int i = 0; i < DriveComboBox1->count(); ++i)
        if (path.startsWith(DriveComboBox1->itemData(i).toString())) {
            const QSignalBlocker block(DriveComboBox1);
            DriveComboBox1->setCurrentIndex(i);
        }
    const QModelIndex index = FModel->index(path);
    DirectoryListBox1->setCurrentIndex(index);
    DirectoryListBox1->scrollTo(index);
    // Expanding shows the chosen folder's own subfolders at once.
    DirectoryListBox1->expand(index);
    FPath->setText(QDir::toNativeSeparators(path));
}

// Picking a drive moves the tree to that drive's root.
void TfmSelectFolder::DriveChanged(int index) {
    SetFolder(DriveComboBox1->itemData(index).toString());
}

Tfmreports::Tfmreports(Group group, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Tfmreports"));
    setWindowTitle(QStringLiteral("Report"));
    auto* layout = new QVBoxLayout(this);
    auto makeGroup = [&](const char* name) {
        auto* box = Named(new QGroupBox(this), name);
        new QVBoxLayout(box);
        layout->addWidget(box);
        return box;
    };
    auto radio = [](QGroupBox* box, const char* name, const QString& text) {
        auto* button = Named(new QRadioButton(text, box), name);
        box->layout()->addWidget(button);
        return button;
    };
    // Language boxes start ticked; OfferLanguages then sets them from the offer.
    auto check = [](QGroupBox* box, const char* name, const QString& text) {
        auto* button = Named(new QCheckBox(text, box), name);
        button->setChecked(true);
        box->layout()->addWidget(button);
        return button;
    };

    GroupBox1 = makeGroup("GroupBox1");
    RadioButton1 = radio(GroupBox1, "RadioButton1", QStringLiteral("Partner Agreement NGP"));
    RadioButton2 = radio(GroupBox1, "RadioButton2", QStringLiteral("Partner Agreement GP"));
    // NGP is the answer if the user changes nothing.
    RadioButton1->setChecked(true);

    GroupBox2 = makeGroup("GroupBox2");
    CheckBox1 = check(GroupBox2, "CheckBox1", QStringLiteral("English"));
    CheckBox2 = check(GroupBox2, "CheckBox2", QStringLiteral("Russian"));
    CheckBox3 = check(GroupBox2, "CheckBox3", QStringLiteral("Ukrainian"));

    GroupBox3 = makeGroup("GroupBox3");
    RadioButton3 = radio(GroupBox3, "RadioButton3",
                         QStringLiteral("U.S. DOE's Initiatives for Proliferation Prevention Program"));
    RadioButton4 = radio(GroupBox3, "RadioButton4", QStringLiteral("U.S. DA Agricultural Research Service"));
    RadioButton5 = radio(GroupBox3, "RadioButton5", QStringLiteral("U.S. Environmental Protection Agency"));
    RadioButton6 =
        radio(GroupBox3, "RadioButton6", QStringLiteral("Department of Energy and Climate Change"));
    RadioButton7 = radio(GroupBox3, "RadioButton7",
                         QStringLiteral("Governmental Partner Project Agreement Basic Forms"));
    // None is ticked until the user picks a programme.

    GroupBox4 = makeGroup("GroupBox4");
    RadioButton8 = radio(GroupBox4, "RadioButton8", QStringLiteral("Regular Project"));
    RadioButton9 = radio(GroupBox4, "RadioButton9", QStringLiteral("Target Project"));
    RadioButton8->setChecked(true);

    // All groups exist whichever one is shown, so every accessor works on any instance.
    GroupBox1->setVisible(group == Group::Agreement);
    GroupBox2->setVisible(group == Group::Languages);
    GroupBox3->setVisible(group == Group::Programme);
    GroupBox4->setVisible(group == Group::Target);
    // Only Ok is offered. Closing the window rejects, which the ask functions read as cancel.
    layout->addWidget(OkCancel(this, false));
}

// Ticks follow Preselected and availability follows Enabled, both indexed by idx of each language.
void Tfmreports::OfferLanguages(const rLanguageOffer& offer) {
    const auto set = [&](QCheckBox* box, ProposalLanguages lang) {
        const auto i = static_cast<std::size_t>(idx(lang));
        box->setChecked(offer.Preselected[i]);
        box->setEnabled(offer.Enabled[i]);
    };
    set(CheckBox1, ProposalLanguages::EN);
    set(CheckBox2, ProposalLanguages::RU);
    set(CheckBox3, ProposalLanguages::UA);
}

LanguageFlags Tfmreports::TickedLanguages() const {
    LanguageFlags flags{};
    flags[static_cast<std::size_t>(idx(ProposalLanguages::EN))] = CheckBox1->isChecked();
    flags[static_cast<std::size_t>(idx(ProposalLanguages::RU))] = CheckBox2->isChecked();
    flags[static_cast<std::size_t>(idx(ProposalLanguages::UA))] = CheckBox3->isChecked();
    return flags;
}

bool Tfmreports::TargetProject() const {
    return RadioButton9->isChecked();
}

PartnerAgreementForm Tfmreports::Agreement() const {
    if (RadioButton1->isChecked())
        return PartnerAgreementForm::NGP;
    // Radio buttons in one box are exclusive, so at most one of these matches.
    return RadioButton2->isChecked() ? PartnerAgreementForm::GP : PartnerAgreementForm::None;
}

// Checked in order. With none ticked, as the dialog starts, the answer is None.
PartnerProgramme Tfmreports::Programme() const {
    if (RadioButton3->isChecked())
        return PartnerProgramme::IPP;
    if (RadioButton4->isChecked())
        return PartnerProgramme::ARS;
    if (RadioButton5->isChecked())
        return PartnerProgramme::EPA;
    if (RadioButton6->isChecked())
        return PartnerProgramme::Energy;
    if (RadioButton7->isChecked())
        return PartnerProgramme::Basic;
    return PartnerProgramme::None;
}

// A frameless dialog window without a title bar. Escape and close requests are routed to
// RequestCancel, never closing it directly.
TfmWait::TfmWait(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("TfmWait"));
    setWindowTitle(QStringLiteral("Export"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kWaitColour);
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    setMinimumSize(kWaitSize);

    Label1 = Named(new QLabel(QStringLiteral("Creating Word reports..."), this), "Label1");
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignCenter);
    Animate1 = Named(new QProgressBar(this), "Animate1");
    Animate1->setRange(0, 0); // running until the first document starts
    Animate1->setTextVisible(false);
    btCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "btCancel");
    connect(btCancel, &QPushButton::clicked, this, &TfmWait::RequestCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Animate1);
    layout->addWidget(Label1, 1);
    layout->addWidget(btCancel, 0, Qt::AlignHCenter);
    resize(kWaitSize.expandedTo(sizeHint()));
}

void TfmWait::SetProgressCaption(const QString& text) {
    Label1->setText(text);
    // repaint draws the label at once rather than scheduling a later update.
    Label1->repaint();
}

void TfmWait::SetProgress(int done, int count) {
    // A count of 0 is raised to 1, so the range never becomes 0 to 0, which would turn the bar
    // back into the busy indicator.
    Animate1->setRange(0, std::max(count, 1));
    Animate1->setValue(done);
}

// Runs once: a second click, Escape or close returns early, so CancelClicked is emitted a single
// time.
void TfmWait::RequestCancel() {
    if (FCancelRequested)
        return;
    FCancelRequested = true;
    btCancel->setEnabled(false);
    SetProgressCaption(QStringLiteral("Cancelling after the document being made ..."));
    emit CancelClicked();
}

// Escape asks to cancel instead of reaching the default handler.
void TfmWait::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        RequestCancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfmWait::closeEvent(QCloseEvent* event) {
    // The window goes when the export has stopped; closing it asks for that.
    event->ignore();
    RequestCancel();
}

} // namespace zova
