// Every page of the registry gets its widget (or its intended placeholder) and its help text.
#include "app/main_window.h"
#include "app/page_factory.h"
#include "app_test_support.h"
#include "help/help_window.h"
#include "pages/page_registry.h"
#include "pages/placeholder_page.h"
#include "widgets/text.h"

#include <QLabel>
#include <QListWidget>
#include <QTabBar>

using namespace zova;
using namespace zova::test;

class PageFactoryTest : public QObject {
    Q_OBJECT

private slots:
    void everyPageGetsItsWidget() {
        TfmMain host({}, std::make_shared<tScriptedDialogs>());
        QWidget parent;
        const auto bindings = PageBindings();
        QCOMPARE(bindings.size(), PageRegistry.size());
        for (std::size_t i = 0; i < PageRegistry.size(); ++i) {
            const rPageEntry& entry = PageRegistry[i];
            QCOMPARE(bindings[i].Name, entry.Name);
            tPage* page = CreatePage(entry.Name, host, &parent);
            QVERIFY2(page, entry.Name.data());
            QCOMPARE(page->parentWidget(), &parent);
            // A page not built yet shows its registry title.
            if (!bindings[i].Make) {
                QVERIFY(qobject_cast<tPlaceholderPage*>(page));
                auto* title = page->findChild<QLabel*>(QStringLiteral("lbPageTitle"));
                QVERIFY(title);
                QCOMPARE(title->text(), FromUtf8(entry.Title));
                // and says that the page is coming.
                auto* coming = page->findChild<QLabel*>(QStringLiteral("lbPageComing"));
                QVERIFY(coming && coming->text().contains(QStringLiteral("coming")));
            }
        }
        QVERIFY(!CreatePage("Areas", host, &parent));
    }

    // The help window opens on the topic of the page shown (pages of one topic share the text of the
    // first of them); a page without help keeps the first one.
    void everyPageOpensItsHelp() {
        for (const rPageEntry& entry : PageRegistry) {
            const QString name = FromUtf8(entry.Name);
            TfmHelp help(name);
            auto* topics = help.findChild<QListWidget*>(QStringLiteral("lbTopics"));
            if (entry.HelpTopic.empty()) {
                QCOMPARE(help.CurrentPageName(), FromUtf8(PageRegistry[0].Name));
                continue;
            }
            const auto first =
                std::find_if(PageRegistry.begin(), PageRegistry.end(),
                             [&entry](const rPageEntry& e) { return e.HelpTopic == entry.HelpTopic; });
            QCOMPARE(help.CurrentPageName(), FromUtf8(first->Name));
            QCOMPARE(topics->currentItem()->text(), FromUtf8(entry.HelpTopic));
            QVERIFY2(HelpText(FromUtf8(first->Name)).size() > 300, entry.Name.data());
            // Each topic is listed once.
            QCOMPARE(topics->findItems(FromUtf8(entry.HelpTopic), Qt::MatchExactly).size(), 1);
        }
    }

    // In the window, every tab of every kind shows the page of the registry's row.
    void everyTabOfEveryKindShowsItsPage() {
        QTemporaryDir dir;
        for (ProposalStages kind : kProposalKinds) {
            tZOVAProject p = MakeProposal(kind);
            const QString path =
                WriteProposal(dir.filePath(QStringLiteral("k.") + FromUtf8(KindExtension(kind))), p);
            auto dialogs = std::make_shared<tScriptedDialogs>();
            TfmMain w({}, dialogs);
            QVERIFY(w.OpenFile(path));
            auto* tabs = w.findChild<QTabBar*>(QStringLiteral("TabSet1"));
            for (int tab = 0; tab < tabs->count(); ++tab) {
                w.SelectTab(tab);
                const QString page = FromUtf8(PageOfTab(kind, tab));
                QCOMPARE(w.ActivePageName(), page);
                QVERIFY(w.PageNamed(page));
            }
            QVERIFY(dialogs->Errors.isEmpty());
        }
    }
};

int main(int argc, char** argv) {
    return RunIsolated<PageFactoryTest>(argc, argv);
}

#include "page_factory_test.moc"
