/*
 * Loads the Markdown help texts from the Qt resource file and shows them in a dialog: a topic list
 * on the left and a stack of text browsers on the right, filled in the same loop so list row n and
 * stack page n always belong to the same help page. HelpPages builds the page list from the page
 * registry, merging pages that share a help topic and appending the technology areas. The
 * constructor opens on the entry for the caller's page. CurrentPageName then reports the shown
 * page by the object name each browser was given.
 */
#include "help/help_window.h"

#include "pages/page_registry.h"
#include "widgets/text.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>
#include <vector>

// Q_INIT_RESOURCE must be called outside any namespace, which is why this function stands before
// namespace zova. The static flag registers the resource only on the first call, so HelpText can
// call it every time.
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
    // Blocks are walked in document order; a heading level of 0 marks an ordinary paragraph, which
    // keeps the 16-point text font.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        int level = block.blockFormat().headingLevel();
        if (level == 0)
            continue;
        QTextCursor cursor(block);
        cursor.select(QTextCursor::BlockUnderCursor);
        QTextCharFormat format;
        // Clearing FontSizeAdjustment drops the relative heading size, so the fixed point size
        // below takes effect: 21 for level 1 and 18 for every deeper level.
        format.setProperty(QTextFormat::FontSizeAdjustment, 0);
        format.setFontPointSize(level == 1 ? 21 : 18);
        cursor.mergeCharFormat(format);
    }
}

// Name is the object name of the page's browser and the base name of its file under :/help/; Topic
// is the text shown in the topic list.
struct rHelpPage {
    std::string_view Name; // also the name of its text
    std::string_view Topic;
};

// The pages of the registry that have a help text, in its order, and the technology areas, which
// are no page of the main window.
std::vector<rHelpPage> HelpPages() {
    std::vector<rHelpPage> pages;
    // A page with an empty HelpTopic is skipped. A topic already listed is skipped too, so when
    // several registry pages share a topic only the first keeps an entry and lends it its name and
    // text.
    for (const rPageEntry& page : PageRegistry) {
        const bool listed = std::any_of(pages.begin(), pages.end(),
                                        [&page](const rHelpPage& p) { return p.Topic == page.HelpTopic; });
        if (!page.HelpTopic.empty() && !listed)
            pages.push_back({page.Name, page.HelpTopic});
    }
    // Appended last and unconditionally, so the list is never empty and the dialog always has a
    // current page.
    pages.push_back({"Areas", "Technology areas"});
    return pages;
}

} // namespace

// Reads :/help/<page>.md as UTF-8. A missing file yields an empty string, which shows as a blank
// page rather than failing.
QString HelpText(const QString& page) {
    InitHelpResources();
    QFile file(QStringLiteral(":/help/") + page + QStringLiteral(".md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The window asks for 875 by 666 but is shrunk to nine tenths of the available screen; the
// splitter's 190 and 685 add up to that wanted width.
TfmHelp::TfmHelp(const QString& activePage, QWidget* parent)
    : QDialog(parent), topics_(new QListWidget(this)), Notebook1(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("TfmHelp"));
    setWindowTitle(QStringLiteral("ZOVAPS Help"));
    // At most nine tenths of the available screen, which at 2x scaling is half as large.
    QSize wanted(875, 666);
    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        wanted = wanted.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(wanted);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    topics_->setObjectName(QStringLiteral("lbTopics"));

    QFont textFont(QStringLiteral("Times New Roman"), 16);
    textFont.setStyleHint(QFont::Serif);
    const std::vector<rHelpPage> pages = HelpPages();
    // The page shown opens its topic, which may be the text of another page.
    std::string_view activeTopic;
    // The active page's own topic is found first; when several registry entries carry the name,
    // the last one's topic is kept.
    for (const rPageEntry& page : PageRegistry)
        if (FromUtf8(page.Name) == activePage)
            activeTopic = page.HelpTopic;
    // Stays 0 when nothing matches, so an unknown page name opens the first entry.
    int start = 0;
    for (const rHelpPage& page : pages) {
        const QString name = FromUtf8(page.Name);
        // A list entry matches either by name or by sharing the active page's topic, which reaches
        // a page whose text was merged into another's entry; the last match sets start.
        if (name == activePage || (!activeTopic.empty() && page.Topic == activeTopic))
            start = Notebook1->count();
        auto* text = new QTextBrowser(Notebook1);
        text->setObjectName(name);
        text->setFont(textFont);
        // Links inside the texts do not navigate, so a page can never be replaced by another
        // document.
        text->setOpenLinks(false);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text->document()->setDocumentMargin(14);
        text->setMarkdown(HelpText(name));
        TameHeadings(text->document());
        Notebook1->addWidget(text);
        topics_->addItem(FromUtf8(page.Topic));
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

    // Connected before setCurrentRow so that selecting the start row also switches the stack; this
    // relies on rows and stack indices matching.
    connect(topics_, &QListWidget::currentRowChanged, Notebook1, &QStackedWidget::setCurrentIndex);
    topics_->setCurrentRow(start);
    // currentWidget is never null here because the list always holds at least the Areas page.
    Notebook1->currentWidget()->setFocus();
}

// Returns the object name set in the constructor, i.e. the rHelpPage name of the page now shown,
// not its topic.
QString TfmHelp::CurrentPageName() const {
    return Notebook1->currentWidget()->objectName();
}

} // namespace zova
