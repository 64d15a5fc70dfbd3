// The GeneralFF page driven by its controls' names.

#include "app_test_support.h"
#include "pages/general_ff.h"
#include "pages/general_ff_page.h"

#include "widgets/text.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>

using namespace zova;
using namespace zova::test;

namespace {

// Tests drive tGeneralFFPage through a tTestPageHost by finding its controls by object name, then
// check what reached the host's project and context. Each test builds the host from FullForm, a
// form-stage proposal with a preset project number and a twelve-month duration, constructs the
// page and calls Fill before touching any control. host.Changes counts change notices, and
// EditingEnabled in the host's context decides whether text put into a control is stored.
tZOVAProject FullForm() {
    tZOVAProject p;
    SetKind(p, ProposalStages::FF);
    p.FFFGeneral.FProjectNumber = "UZB-2026-1";
    p.FFFGeneral.FDuration = 12;
    return p;
}

} // namespace

class tGeneralFFPageTest : public QObject {
    Q_OBJECT
private slots:
    void MemosStoreTheCurrentLanguageAndTellTheHostOnce() {
        tTestPageHost host(FullForm());
        // The language is set before the page is built, so the memo edits below are expected to
        // land in the UA slot of each multilingual field.
        host.Project().FLanguage = ProposalLanguages::UA;
        tGeneralFFPage page(host, nullptr);
        page.Fill();
        QCOMPARE(Control<QLineEdit>(page, "edFFProjectNumber")->text(), QStringLiteral("UZB-2026-1"));
        // On this stage the number is shown but cannot be edited.
        QVERIFY(!Control<QLineEdit>(page, "edFFProjectNumber")->isEnabled());
        // Later counts are compared against this baseline, so any notices raised while filling do
        // not matter.
        const int before = host.Changes;
        Control<QPlainTextEdit>(page, "mFFProjectTitle")->setPlainText(QStringLiteral("Solar cells"));
        QCOMPARE(at(host.Project().FFFGeneral.FTitle, ProposalLanguages::UA), std::string("Solar cells"));
        // Only the current language is written: the English slot of the same title stays empty.
        QCOMPARE(at(host.Project().FFFGeneral.FTitle, ProposalLanguages::EN), std::string());
        QCOMPARE(host.Changes, before + 1);
        // The word-count label is refreshed by the same edit and must match the count computed
        // from the stored project.
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("lbTitleWords"))->text(),
                 FromUtf8(TitleWordCount(host.Project()).Text()));

        // The program's own filling stores nothing.
        host.Context().EditingEnabled = false;
        // With EditingEnabled false, text set by the program is neither stored nor counted, so
        // Changes stays at before + 1.
        Control<QPlainTextEdit>(page, "mFFShortSummary")->setPlainText(QStringLiteral("typed while filling"));
        QCOMPARE(at(host.Project().FFFGeneral.FSummary, ProposalLanguages::UA), std::string());
        QCOMPARE(host.Changes, before + 1);
    }

    void DurationSetsTheQuartersOfEveryPage() {
        tTestPageHost host(FullForm());
        tGeneralFFPage page(host, nullptr);
        page.Fill();
        // Fill alone derives the quarters from the preset duration: 12 months give 4 quarters.
        QCOMPARE(host.Context().ProjectQuarters, 4);
        auto* duration = Control<QSpinBox>(page, "cxDuration");
        // Typed is the value put into the spin box, Stored is what both the project and the box
        // must hold afterwards, and Quarters and QuarterCount are the context values that other
        // pages read.
        struct rCase {
            int Typed, Stored, Quarters, QuarterCount;
        };
        // 36 months give 12 quarters; 37 round up to 13 and move QuarterCount from 12 to 24; 99 is
        // held at 72, giving 24 quarters; 2 months still give one quarter and QuarterCount drops
        // back to 12.
        for (const rCase c : {rCase{36, 36, 12, 12}, rCase{37, 37, 13, 24}, rCase{72, 72, 24, 24},
                              rCase{99, 72, 24, 24}, rCase{2, 2, 1, 12}}) {
            duration->setValue(c.Typed);
            QCOMPARE(host.Project().FFFGeneral.FDuration, c.Stored);
            QCOMPARE(duration->value(), c.Stored);
            QCOMPARE(host.Context().ProjectQuarters, c.Quarters);
            QCOMPARE(host.Context().QuarterCount, c.QuarterCount);
        }
    }

    void AThirdSecondaryAreaIsRefusedAndThePrimaryCannotBeSecondary() {
        tTestPageHost host(FullForm());
        tGeneralFFPage page(host, nullptr);
        page.Fill();
        auto* list = Control<QListWidget>(page, "clbTechnoArea");
        // Two secondary areas, items 1 and 4, are the most the page accepts.
        list->item(1)->setCheckState(Qt::Checked);
        list->item(4)->setCheckState(Qt::Checked);
        const int before = host.Changes;
        // A third check is undone: an information message appears, the stored list is unchanged,
        // the item is unchecked again and no change notice is raised.
        list->item(6)->setCheckState(Qt::Checked);
        QCOMPARE(host.FDialogs.Informations, QStringList(FromUtf8(kTooManySecondaryAreas)));
        QCOMPARE(host.Project().FFFGeneral.FSecondaryAreas, (std::vector<int>{1, 4}));
        QCOMPARE(list->item(6)->checkState(), Qt::Unchecked);
        QCOMPARE(host.Changes, before);

        // Choosing index 4 as the primary area removes 4 from the secondaries and leaves its list
        // item unchecked and disabled, so it cannot be checked back.
        Control<QComboBox>(page, "cbPrimary")->setCurrentIndex(4);
        QCOMPARE(host.Project().FFFGeneral.FPrimaryArea, 4);
        QCOMPARE(host.Project().FFFGeneral.FSecondaryAreas, (std::vector<int>{1}));
        QCOMPARE(list->item(4)->checkState(), Qt::Unchecked);
        QVERIFY(!(list->item(4)->flags() & Qt::ItemIsEnabled));
    }

    void PlaceholdersComeBackAndTheEnglishOneGoesOnAClick() {
        tTestPageHost host(FullForm());
        host.Project().FLanguage = ProposalLanguages::RU;
        tGeneralFFPage page(host, nullptr);
        page.Fill();
        // RestorePlaceholders puts hint text in the project's language into the empty memos.
        page.RestorePlaceholders();
        auto* title = Control<QPlainTextEdit>(page, "mFFProjectTitle");
        QCOMPARE(title->toPlainText(), QStringLiteral("Enter data here in Russian"));
        host.Project().FLanguage = ProposalLanguages::EN;
        // The page is told of the new language before the placeholders are restored a second time.
        page.LanguageChanged();
        page.RestorePlaceholders();
        QCOMPARE(title->toPlainText(), QStringLiteral("Enter data here in English"));
        // Clicking into the memo clears the English hint without storing anything in the title.
        QTest::mouseClick(title->viewport(), Qt::LeftButton);
        QCOMPARE(title->toPlainText(), QString());
        QCOMPARE(at(host.Project().FFFGeneral.FTitle, ProposalLanguages::EN), std::string());
    }

    void FivePagesFormHidesTheNumberAndRenamesFacilities() {
        tZOVAProject p = FullForm();
        // Switching the copy to the PP stage gives the five-pages form.
        SetKind(p, ProposalStages::PP);
        tTestPageHost host(std::move(p));
        tGeneralFFPage page(host, nullptr);
        // The page is shown at a fixed size because isVisible is false for every child of a hidden
        // window, which would let the hidden-number check pass on any stage.
        page.resize(1366, 700);
        page.show();
        page.Fill();
        QVERIFY(!Control<QLineEdit>(page, "edFFProjectNumber")->isVisible());
        bool found = false;
        // Any label carrying the renamed facilities caption satisfies the check.
        for (QLabel* label : page.findChildren<QLabel*>())
            found = found || label->text() == QStringLiteral("Project and Equipment Location");
        QVERIFY(found);
    }
};

int main(int argc, char** argv) {
    // The value returned by RunIsolated becomes the process exit code.
    return RunIsolated<tGeneralFFPageTest>(argc, argv);
}
#include "general_ff_page_test.moc"
