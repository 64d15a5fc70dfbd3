#include "pages/description_page.h"

#include "pages/page_dialogs.h"
#include "pages/window_layout.h"
#include "widgets/text.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>

namespace zova {

namespace {

// The run's private folder for the copies being edited: owner-only, and removed with everything in
// it when the application object goes away.
class tEditingFolder final : public QObject {
public:
    explicit tEditingFolder(QObject* parent)
        : QObject(parent), dir_(QDir::tempPath() + QStringLiteral("/zovaps-descriptions-XXXXXX")) {
        if (dir_.isValid())
            QFile::setPermissions(dir_.path(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QString Path() const { return dir_.isValid() ? dir_.path() : QString(); }

private:
    QTemporaryDir dir_;
};

QString EditingFolder() {
    static QPointer<tEditingFolder> folder;
    if (!folder)
        folder = new tEditingFolder(QCoreApplication::instance());
    return folder->Path();
}

// Takes the mode at creation, so the copy is never readable by others, not even for a moment.
bool WriteNewPrivateFile(const QString& path, const std::string& bytes, QString& failure) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        failure = file.errorString();
        return false;
    }
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size || !file.flush()) {
        failure = file.errorString();
        file.close();
        file.remove();
        return false;
    }
    return true;
}

// Long enough for the last of a word processor's writes to land before the file is read.
constexpr int kReadBackDelayMs = 300;

} // namespace

tDescriptionPage::tDescriptionPage(DescriptionPage page, tPageHost& host, QWidget* parent)
    : tPage(host, parent), page_(page), notebook_(new QTabWidget(this)),
      edit_(new QPushButton(QStringLiteral("Edit"), this)), watcher_(new QFileSystemWatcher(this)),
      readBackDelay_(new QTimer(this)),
      open_([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
    setObjectName(FromUtf8(DescriptionPageName(page)));
    auto* layout = new QVBoxLayout(this);

    auto* buttons = new QHBoxLayout;
    edit_->setObjectName(FromUtf8(DescriptionEditButtonName(page)));
    buttons->addWidget(edit_);
    auto* hint = new QLabel(QStringLiteral("Edit opens the description of the current language in your word "
                                           "processor; every save there is taken into the proposal."),
                            this);
    hint->setWordWrap(true);
    buttons->addWidget(hint, 1);
    layout->addLayout(buttons);

    notebook_->setObjectName(FromUtf8(DescriptionNotebookName(page)));
    for (int slot = 0; slot < kLanguageCount; ++slot) {
        const auto language = static_cast<ProposalLanguages>(slot);
        auto* tab = new QWidget(notebook_);
        tab->setObjectName(FromUtf8(LanguageName(language)));
        auto* tabLayout = new QVBoxLayout(tab);
        tabLayout->setContentsMargins(0, 0, 0, 0);
        auto* view = new QPlainTextEdit(tab);
        view->setObjectName(QString::fromStdString(DescriptionContainerName(page, language)));
        view->setReadOnly(true);
        // Changed only through Edit: the text looks like a page, not like a field to type in.
        QPalette look = view->palette();
        look.setColor(QPalette::Base, look.color(QPalette::Window));
        view->setPalette(look);
        tabLayout->addWidget(view);
        views_[static_cast<std::size_t>(slot)] = view;
        notebook_->addTab(tab, FromUtf8(LanguageName(language)));
    }
    layout->addWidget(notebook_, 1);
    connect(notebook_, &QTabWidget::currentChanged, this, &tDescriptionPage::LanguageTabChosen);

    readBackDelay_->setSingleShot(true);
    readBackDelay_->setInterval(kReadBackDelayMs);
    connect(readBackDelay_, &QTimer::timeout, this, &tDescriptionPage::ReadBackEditedDocuments);
    // Editors that save by writing a new file and renaming it over the old one drop the file from
    // the watch; the folder's change brings it back (ReadBackEditedDocuments re-adds it).
    auto later = [this] {
        readBackDelay_->start();
    };
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, later);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, later);
    connect(edit_, &QPushButton::clicked, this, &tDescriptionPage::EditClick);
}

void tDescriptionPage::SetOpenFunction(tOpenFunction open) {
    open_ = std::move(open);
}

bool tDescriptionPage::ShowsProposal() const {
    return Project().FKind == DescriptionKind(page_);
}

void tDescriptionPage::Fill() {
    EndSessionsOfOtherProposals();
    Enter();
}

void tDescriptionPage::Enter() {
    if (ShowsProposal())
        FillEmptyDescriptionDocs(Project(), Host().Settings().TemplatesFolder);
    ShowDocuments();
    ShowLanguagePage();
    edit_->setEnabled(ShowsProposal());
}

void tDescriptionPage::LanguageChanged() {
    ShowLanguagePage();
}

void tDescriptionPage::ShowLanguagePage() {
    // The tabs follow the language here; only the user's choice of a tab switches it. (Disabling the
    // tab shown makes the tab bar move to another one by itself.)
    const QSignalBlocker arranging(notebook_);
    ShowLanguageTabs();
    const int language = idx(Project().FLanguage);
    if (language >= 0 && language < notebook_->count())
        notebook_->setCurrentIndex(language);
}

void tDescriptionPage::ShowLanguageTabs() {
    const rLanguageButtons offered = EnableLanguageButtons(Project());
    for (int tab = 0; tab < notebook_->count(); ++tab) {
        const auto language = static_cast<ProposalLanguages>(tab);
        const bool enabled = LanguageOffered(offered, language);
        // The language shown stays reachable even when its button has just been switched off.
        notebook_->setTabEnabled(tab, enabled || language == Project().FLanguage);
        notebook_->setTabToolTip(tab, FromUtf8(LanguageHint(language, enabled)));
    }
}

void tDescriptionPage::LanguageTabChosen(int tab) {
    if (tab < 0 || tab >= kLanguageCount)
        return;
    const auto language = static_cast<ProposalLanguages>(tab);
    if (language == Project().FLanguage)
        return;
    if (!LanguageOffered(EnableLanguageButtons(Project()), language)) {
        ShowLanguagePage(); // back to the document Edit would open
        return;
    }
    Host().SetLanguage(language);
}

void tDescriptionPage::ShowDocuments() {
    static const std::string kNoDocument;
    const bool own = ShowsProposal();
    for (std::size_t slot = 0; slot < views_.size(); ++slot) {
        const std::string& stored = own ? Project().FDescriptionDocs[slot].FData : kNoDocument;
        if (stored == shown_[slot])
            continue;
        views_[slot]->setPlainText(QString::fromStdString(DescriptionDisplayText(stored)));
        shown_[slot] = stored;
    }
}

void tDescriptionPage::EndSessionsOfOtherProposals() {
    for (auto& session : sessions_) {
        if (session && session->Owner != &Project()) {
            watcher_->removePath(session->Path);
            session.reset();
        }
    }
}

void tDescriptionPage::EditClick() {
    if (!ShowsProposal())
        return;
    const auto slot = EditSlot(page_, idx(Project().FLanguage));
    if (!slot)
        return;
    notebook_->setCurrentIndex(idx(*slot));
    ReadBackEditedDocuments();
    EndSessionsOfOtherProposals();

    auto& session = sessions_[static_cast<std::size_t>(idx(*slot))];
    // A copy already being edited is opened again rather than overwritten.
    if (!session || !QFileInfo::exists(session->Path)) {
        QString failure;
        bool started = false;
        try {
            started = StartSession(*slot, failure);
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
        if (!started) {
            Host().Dialogs().Error(this, QStringLiteral("The description could not be prepared for editing."),
                                   failure);
            return;
        }
    }
    if (!open_(QUrl::fromLocalFile(session->Path)))
        Host().Dialogs().Error(
            this,
            QStringLiteral("The description could not be opened for editing: no word processor is set up "
                           "to open \".%1\" files.")
                .arg(QFileInfo(session->Path).suffix()));
}

bool tDescriptionPage::StartSession(ProposalLanguages slot, QString& failure) {
    auto& project = Project();
    FillEmptyDescriptionDocs(project,
                             Host().Settings().TemplatesFolder); // an empty slot starts from its template
    ShowDocuments();
    const auto index = static_cast<std::size_t>(idx(slot));
    rEditableDocument editable = DocumentForEditing(project.FDescriptionDocs[index].FData);

    const QString folder = EditingFolder();
    if (folder.isEmpty()) {
        failure = QStringLiteral("No private temporary folder could be made in %1.")
                      .arg(QDir::toNativeSeparators(QDir::tempPath()));
        return false;
    }
    const QString stem =
        folder + u'/' + FromUtf8(DescriptionPageName(page_)) + u'_' + FromUtf8(LanguageName(slot));
    const QString suffix = u'.' + QString::fromStdString(editable.Extension);
    // A new name each time: a word processor may still hold an earlier copy open.
    constexpr int kMaxAttempts = 1000;
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        const QString path = attempt == 1 ? stem + suffix : stem + u'_' + QString::number(attempt) + suffix;
        if (QFileInfo::exists(path))
            continue;
        if (!WriteNewPrivateFile(path, editable.Bytes, failure))
            return false;
        sessions_[index] = rEditSession{path, &project, std::move(editable.Bytes)};
        Watch(path);
        return true;
    }
    failure =
        QStringLiteral("Too many copies of the description in %1.").arg(QDir::toNativeSeparators(folder));
    return false;
}

void tDescriptionPage::Watch(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!watcher_->directories().contains(folder))
        watcher_->addPath(folder);
    if (!watcher_->files().contains(path))
        watcher_->addPath(path);
}

QString tDescriptionPage::EditedFile(ProposalLanguages slot) const {
    const auto& session = sessions_[static_cast<std::size_t>(idx(slot))];
    return session ? session->Path : QString();
}

void tDescriptionPage::ReadBackEditedDocuments() {
    bool changed = false;
    bool refused = false;
    for (std::size_t slot = 0; slot < sessions_.size(); ++slot) {
        auto& session = sessions_[slot];
        // A copy of a proposal that has been replaced must not overwrite the current one.
        if (!session || session->Owner != &Project())
            continue;
        QFile file(session->Path);
        if (!file.exists())
            continue; // between an editor's delete and rename; the folder's change brings us back
        Watch(session->Path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        std::string saved(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        if (saved == session->Bytes)
            continue;
        // An incomplete or foreign file is left for the next change; the stored document stays.
        std::optional<std::string> compound;
        try {
            compound = ReadEditedDocument(saved);
        } catch (const std::exception&) {
            continue; // no compound file could be made now; the next change tries again
        }
        if (!compound) {
            if (IsForeignDocument(saved)) {
                session->Bytes = std::move(saved); // said once for this save
                refused = true;
            }
            continue;
        }
        session->Bytes = std::move(saved);
        Project().FDescriptionDocs[slot].FData = std::move(*compound);
        changed = true;
    }
    if (changed) {
        ShowDocuments();
        Host().ProposalChanged();
    }
    if (refused)
        Host().Dialogs().Error(
            this, QStringLiteral("The description saved in the word processor is not a Word document "
                                 "and was not taken into the proposal. Please save it there again "
                                 "as a Word document (.docx)."));
}

tPage* MakeDescriptionPage(tPageHost& host, QWidget* parent) {
    return new tDescriptionPage(DescriptionPage::Description, host, parent);
}
tPage* MakeDescriptionCAPage(tPageHost& host, QWidget* parent) {
    return new tDescriptionPage(DescriptionPage::DescriptionCA, host, parent);
}
tPage* MakeDescriptionPAPage(tPageHost& host, QWidget* parent) {
    return new tDescriptionPage(DescriptionPage::DescriptionPA, host, parent);
}

} // namespace zova
