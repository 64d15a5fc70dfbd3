#include "help/help_window.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSplitter>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <array>

void InitHelpResources() {
    static bool done = false;
    if (done)
        return;
    done = true;
    Q_INIT_RESOURCE(help);
}

namespace zova {

namespace {

// Markdown headings come out at twice the text size; at 16 points that crowds the page.
void TameHeadings(QTextDocument* document) {
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        int level = block.blockFormat().headingLevel();
        if (level == 0)
            continue;
        QTextCursor cursor(block);
        cursor.select(QTextCursor::BlockUnderCursor);
        QTextCharFormat format;
        format.setProperty(QTextFormat::FontSizeAdjustment, 0);
        format.setFontPointSize(level == 1 ? 21 : 18);
        cursor.mergeCharFormat(format);
    }
}

struct HelpPage {
    const char* name;
    const char* topic;
};

constexpr std::array<HelpPage, 11> kHelpPages{{
    {"GeneralSF", "Short Form"},
    {"GeneralFF", "General"},
    {"Description", "Description"},
    {"Collaborators", "Collaborators and partners"},
    {"Organizations", "Organizations"},
    {"PersonnelFF", "Scientists"},
    {"WorkSchedule", "Work Schedule"},
    {"Budget", "Budget"},
    {"Banks", "Banks"},
    {"Submit", "Errors and warnings"},
    {"Areas", "Technology areas"},
}};

} // namespace

QString HelpText(const QString& page) {
    InitHelpResources();
    QFile file(QStringLiteral(":/help/") + page + QStringLiteral(".md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

TfmHelp::TfmHelp(const QString& activePage, QWidget* parent)
    : QDialog(parent), topics_(new QListWidget(this)), Notebook1(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("TfmHelp"));
    setWindowTitle(QStringLiteral("ZOVAPS Help"));
    resize(875, 666);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    topics_->setObjectName(QStringLiteral("lbTopics"));

    QFont textFont(QStringLiteral("Times New Roman"), 16);
    textFont.setStyleHint(QFont::Serif);
    for (const HelpPage& page : kHelpPages) {
        const QString name = QLatin1StringView(page.name);
        auto* text = new QTextBrowser(Notebook1);
        text->setObjectName(name);
        text->setFont(textFont);
        text->setOpenLinks(false);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text->document()->setDocumentMargin(14);
        text->setMarkdown(HelpText(name));
        TameHeadings(text->document());
        Notebook1->addWidget(text);
        topics_->addItem(QLatin1StringView(page.topic));
    }

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(topics_);
    splitter->addWidget(Notebook1);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({190, 685});
    splitter->setChildrenCollapsible(false);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(buttons);

    connect(topics_, &QListWidget::currentRowChanged, Notebook1, &QStackedWidget::setCurrentIndex);
    int start = 0;
    for (int i = 0; i < static_cast<int>(kHelpPages.size()); ++i)
        if (activePage == QLatin1StringView(kHelpPages[static_cast<std::size_t>(i)].name))
            start = i;
    topics_->setCurrentRow(start);
    Notebook1->currentWidget()->setFocus();
}

QString TfmHelp::CurrentPageName() const {
    return Notebook1->currentWidget()->objectName();
}

} // namespace zova
