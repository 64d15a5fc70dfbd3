// The Scientists page driven by its controls' names, over the example full form and contract.

#include "app_test_support.h"
#include "documents/letters/letters.h"
#include "model/context.h"
#include "model/scientist_codes.h"
#include "pages/scientists.h"
#include "pages/scientists_page.h"
#include "pages/scientists_table.h"
#include "widgets/grid_table_model.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

using namespace zova;
using namespace zova::test;

namespace {

struct rFixture {
    tTestPageHost Host;
    tScientistsPage Page;
    // Members are built in declaration order, so Host exists before the page is given a reference
    // to it.
    explicit rFixture(tZOVAProject p) : Host(std::move(p)), Page(Host, nullptr) {
        // The context is derived from the loaded project before the page is shown and entered, so
        // Enter already sees it.
        Host.FContext = ContextFor(Host.Project());
        Page.resize(1300, 850);
        Page.show();
        Page.Enter();
        // Whatever showing and entering reported is zeroed, so each test counts only the changes
        // its own steps make.
        Host.Changes = 0;
    }
    QTableView* Grid() { return Control<QTableView>(Page, "cxGridPersonTableView1"); }
    // The grid's table, through the page's own model.
    int Column(ScientistColumn field, int quarter = 0) {
        // Both casts assume that the grid's model is a tGridTableModel over a tScientistsTable;
        // ColumnOf maps a field, plus a quarter for per-quarter fields, to a column index, and
        // quarter 0 serves the fields that have none.
        return static_cast<const tScientistsTable&>(static_cast<tGridTableModel*>(Grid()->model())->Table())
            .ColumnOf(field, quarter);
    }
    // Clicks the row of a scientist (the first one that is no manager when id is -1).
    int Click(int id = -1) {
        const auto& table = static_cast<tGridTableModel*>(Grid()->model())->Table();
        const auto& t = static_cast<const tScientistsTable&>(table);
        int row = -1;
        // The `row < 0` condition stops the scan at the first matching row, so with id -1 the
        // topmost non-manager scientist is chosen.
        for (int r = 0; r < t.RowCount() && row < 0; ++r)
            if (const int s = t.ScientistIdAt(r);
                s >= 0 && (id >= 0 ? s == id : !IsManagerID(Host.Project(), s)))
                row = r;
        // qFatal aborts the whole test run rather than failing one check, since nothing below
        // could run without a row.
        if (row < 0)
            qFatal("no scientist row");
        // The current cell is set on the FirstName column first, so the click lands on the centre
        // of that visible cell.
        Grid()->setCurrentIndex(Grid()->model()->index(row, Column(ScientistColumn::FirstName)));
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {},
                          Grid()->visualRect(Grid()->currentIndex()).center());
        return t.ScientistIdAt(row);
    }
};

} // namespace

class tScientistsPageTest : public QObject {
    Q_OBJECT
private slots:
    // Either button writes the blank questionnaire beside the proposal's file; a proposal never saved
    // has no folder for it, and a folder that cannot be written gives the reason.
    void QuestionnaireButtonsWriteBesideTheProposalFile() {
        rFixture f(LoadExample("ff"));
        QTemporaryDir dir;
        const QString name = QString::fromUtf8(kQuestionnaireFileName);
        auto& dialogs = f.Host.FDialogs;

        // The fixture's host has no file name yet, so the first click gets an information and no
        // error.
        QTest::mouseClick(Control<QPushButton>(f.Page, "cxButton1"), Qt::LeftButton);
        QCOMPARE(dialogs.Informations.size(), 1);
        QVERIFY2(dialogs.Informations[0].startsWith(QStringLiteral("Save the proposal first")),
                 qPrintable(dialogs.Informations[0]));
        QVERIFY(dialogs.Errors.isEmpty());

        // With a file name in the temporary folder, the questionnaire goes into that folder under
        // kQuestionnaireFileName.
        f.Host.FileName = dir.filePath(QStringLiteral("proposal.ff"));
        // The slot is called directly here, so this case does not depend on the button's geometry.
        f.Page.cxButton1Click(); // cxButton2 shares the handler
        QVERIFY(QFileInfo(dir.filePath(name)).size() > 0);
        QCOMPARE(dialogs.Informations.last(),
                 QStringLiteral("You can find %1 in following folder - %2").arg(name, dir.path()));

        // A file where the folder should be: nothing can be written beneath it, even as root.
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        // An empty regular file named blocker makes "blocker/proposal.ff" point into a folder that
        // cannot exist.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        f.Host.FileName = dir.filePath(QStringLiteral("blocker/proposal.ff"));
        f.Page.cxButton1Click();
        // Exactly one error, naming the file; the reason itself goes into ErrorDetails.
        QCOMPARE(dialogs.Errors, QStringList{name + QStringLiteral(" could not be written.")});
        QVERIFY(!dialogs.ErrorDetails[0].isEmpty());
        // Still two informations: a failed write adds no success message.
        QCOMPARE(dialogs.Informations.size(), 2);
        // Writing the questionnaire never counts as a change to the proposal.
        QCOMPARE(f.Host.Changes, 0);
    }

    void AQuarterCellStoresDaysAndCostsOnceAndRefusalsChangeNothing() {
        rFixture f(LoadExample("ff"));
        const int id = f.Click();
        tScientist& s = *FindScientist(f.Host.Project(), id);
        QVERIFY(Control<QWidget>(f.Page, "Panel15")->isEnabled());
        QVERIFY(!Control<QWidget>(f.Page, "Panel30")->isVisible()); // FF: no personal data
        QAbstractItemModel* model = f.Grid()->model();
        const int row = f.Grid()->currentIndex().row();
        const QModelIndex q2 = model->index(row, f.Column(ScientistColumn::Quarter, 2));
        QVERIFY(model->setData(q2, QStringLiteral("31.25"), Qt::EditRole));
        QCOMPARE(f.Host.Changes, 1);
        QCOMPARE(s.FDays[2], 31.25);
        // The cost is days times the daily rate, kept to the cent: at a rate of 80 it is 31.25 ×
        // 80 = 2500.
        QVERIFY(qAbs(s.FCosts[2] - 31.25 * s.FDailyRate) <= 0.005); // to the cent
        QCOMPARE(q2.data().toString(), QStringLiteral("31.25"));
        // The per-quarter grid shows the same days and their cost.
        QAbstractItemModel* costs = Control<QTableView>(f.Page, "cxGridCostsView")->model();
        QCOMPARE(costs->index(0, 1).data().toString(), QStringLiteral("31.25"));
        QVERIFY(!(costs->flags(costs->index(1, 1)) & Qt::ItemIsEditable)); // the costs row is read-only

        const QModelIndex rate = model->index(row, f.Column(ScientistColumn::DailyRate));
        // A full copy taken before the refusals, to prove that none of them touches days, costs or
        // rate.
        const tScientist kept = s;
        // Two cells times four texts gives eight refusals, and each one must add exactly one error
        // message.
        for (const QModelIndex& cell : {q2, rate})
            for (const char* text : {"1e400", "NaN", "12,5", "abc"}) {
                const int errors = int(f.Host.FDialogs.Errors.size());
                QVERIFY2(!model->setData(cell, QString::fromLatin1(text), Qt::EditRole), text);
                QCOMPARE(f.Host.FDialogs.Errors.size(), errors + 1);
                QCOMPARE(s.FDays, kept.FDays);
                QCOMPARE(s.FCosts, kept.FCosts);
                QCOMPARE(s.FDailyRate, kept.FDailyRate);
            }
        // After eight refusals the only change counted is still the accepted 31.25.
        QCOMPARE(f.Host.Changes, 1);

        // The detail edit of the rate: a refusal shows the message and the stored rate again.
        auto* edit = Control<QLineEdit>(f.Page, "edDailyrate");
        // A single edit of the rate is refused as well; the check of nine errors below counts the
        // eight grid refusals plus this one, so it assumes that no error came earlier.
        edit->setText(QStringLiteral("1e400"));
        emit edit->editingFinished();
        QCOMPARE(s.FDailyRate, kept.FDailyRate);
        QCOMPARE(f.Host.Changes, 1);
        QCOMPARE(f.Host.FDialogs.Errors.size(), 9);
        // A rate of 100 over 31.25 days gives 3125.0 for quarter 2, so the cost is recomputed from
        // the new rate.
        edit->setText(QStringLiteral("100"));
        emit edit->editingFinished();
        QCOMPARE(s.FDailyRate, 100.0);
        QCOMPARE(s.FCosts[2], 3125.0);
        // The costs row shows the figure with a thousands separator and two decimals.
        QCOMPARE(costs->index(1, 1).data().toString(), QStringLiteral("3,125.00"));
        QCOMPARE(f.Host.Changes, 2);
    }

    void DetailFieldsStoreOnceAndFollowInTheGrid() {
        rFixture f(LoadExample("ff"));
        const int id = f.Click();
        tScientist& s = *FindScientist(f.Host.Project(), id);
        const ProposalLanguages lang = f.Host.Project().FLanguage;
        auto* first = Control<QLineEdit>(f.Page, "edPersonF");
        // The field is emptied without a keystroke, so only the typed Z counts as a change.
        first->setText(QString());
        QTest::keyClicks(first, QStringLiteral("Z"));
        // The name is stored per proposal language, and `at` reads the entry for the project's
        // language.
        QCOMPARE(at(s.FFirstName, lang), std::string("Z"));
        QCOMPARE(f.Host.Changes, 1);
        const int row = f.Grid()->currentIndex().row();
        QCOMPARE(f.Grid()->model()->index(row, f.Column(ScientistColumn::FirstName)).data().toString(),
                 QStringLiteral("Z"));
        // The detail group's title follows the new name at once.
        QVERIFY(Control<QWidget>(f.Page, "dxfGroupBox9")
                    ->property("title")
                    .toString()
                    .endsWith(QStringLiteral(" Z")));

        // A weapon-code heading moves on to its first code.
        auto* wc = Control<QComboBox>(f.Page, "cbWC");
        // Index 6 is a heading and not a code; activating it moves the selection on to index 7,
        // which stores code 5.
        wc->setCurrentIndex(6);
        emit wc->activated(6);
        QCOMPARE(wc->currentIndex(), 7);
        QCOMPARE(s.FWeaponCode, 5);
        QCOMPARE(f.Host.Changes, 2);

        // The date of birth: a month above 12 becomes 12.
        auto* month = Control<QLineEdit>(f.Page, "edMonth");
        // Typing 1 and then 3 gives 13, which is clamped while typing, so both the edit and the
        // stored month show 12.
        month->setText(QString());
        QTest::keyClicks(month, QStringLiteral("13"));
        QCOMPARE(month->text(), QStringLiteral("12"));
        QCOMPARE(s.FBirthDate.month, 12);

        // Project codes in ascending order.
        auto* codes = Control<QListWidget>(f.Page, "clbCode");
        // Items 1 and 4 are checked; the stored list holds those same numbers in ascending order.
        for (int i = 0; i < codes->count(); ++i)
            codes->item(i)->setCheckState(i == 4 || i == 1 ? Qt::Checked : Qt::Unchecked);
        QCOMPARE(s.FProjectCodes, (std::vector<int>{1, 4}));
    }

    void ManagersStayAndAddJoinsTheFocusedOrganisation() {
        rFixture f(LoadExample("ff"));
        tZOVAProject& p = f.Host.Project();
        // The first organisation's FID is used as the scientist id of its manager, so Click
        // selects the manager's row.
        const int managerId = p.FOrganizations[0].FID;
        f.Click(managerId);
        const std::size_t count = p.FScientists.size();
        // Deleting a manager is refused with an information, and neither the list nor the change
        // count moves.
        QTest::mouseClick(Control<QPushButton>(f.Page, "sbPDelete"), Qt::LeftButton);
        QCOMPARE(
            f.Host.FDialogs.Informations,
            QStringList(QStringLiteral("You can't delete organization manager! Delete organization first")));
        QCOMPARE(p.FScientists.size(), count);
        QCOMPARE(f.Host.Changes, 0);

        // Add appends a non-manager scientist to the organisation of the focused row, here the
        // manager's, and focuses it.
        QTest::mouseClick(Control<QPushButton>(f.Page, "sbPAdd"), Qt::LeftButton);
        QCOMPARE(p.FScientists.size(), count + 1);
        QCOMPARE(p.FScientists.back()->FOrganizationID, p.FOrganizations[0].FID);
        QVERIFY(!IsManagerID(p, p.FScientists.back()->FID));
        QCOMPARE(f.Page.CurrentScientist(), p.FScientists.back()->FID);
        QCOMPARE(f.Host.Changes, 1);

        // The scripted Yes answers the confirmation asked before the focused new scientist is
        // removed.
        f.Host.FDialogs.Answers = {tDialogs::Answer::Yes};
        QTest::mouseClick(Control<QPushButton>(f.Page, "sbPDelete"), Qt::LeftButton);
        QCOMPARE(p.FScientists.size(), count);
        QCOMPARE(f.Host.Changes, 2);

        // Clear keeps one scientist per organisation, the managers, and leaves nothing that Delete
        // could act on.
        QTest::mouseClick(Control<QPushButton>(f.Page, "sbPclear"), Qt::LeftButton);
        QCOMPARE(p.FScientists.size(), p.FOrganizations.size());
        QVERIFY(!Control<QPushButton>(f.Page, "sbPDelete")->isEnabled());
        // Clear counts a change only if it removed someone: when the example holds no scientist
        // beyond its managers, the count stays 2.
        QCOMPARE(f.Host.Changes, count > p.FOrganizations.size() ? 3 : 2);
    }

    void AnotherProposalReplacingThisOneWhileShownReadsNothingOfTheOld() {
        rFixture f(LoadExample("ff"));
        f.Click();
        // The window replaces the proposal and switches pages before it tells this page; once
        // told, the page holds nothing of the old one.
        auto old = f.Host.ReplaceProposal(LoadExample("ca"));
        // The steps follow the window's order: the page is hidden, refilled, the old project is
        // destroyed, then the page is shown and entered again, so anything still read from the old
        // project would be read after it was destroyed.
        f.Page.hide();
        f.Page.Fill();
        old.reset();
        f.Page.show();
        f.Page.Enter();
        // The grid has one row per scientist plus one per organisation of the new proposal.
        QCOMPARE(f.Grid()->model()->rowCount(),
                 int(f.Host.Project().FScientists.size() + f.Host.Project().FOrganizations.size()));
    }

    void TheContractShowsPersonalDataByTheManagersCountry() {
        tZOVAProject p = LoadExample("ca");
        // Every organisation's manager gets country 2 before the page is built, so the page is
        // filled with it from the start.
        for (tOrganization& org : p.FOrganizations)
            org.FManager->FAddress.FCountry = 2; // Georgia
        rFixture f(std::move(p));
        const int id = f.Click();
        // For this country the personal data panel is shown, with the two labels below.
        QVERIFY(Control<QWidget>(f.Page, "Panel30")->isVisible());
        QCOMPARE(Control<QLabel>(f.Page, "cxLabel73")->text(), QStringLiteral("Personal Number"));
        QCOMPARE(Control<QLabel>(f.Page, "cxLabel74")->text(), QStringLiteral("Internal ID"));
        auto* passport = Control<QLineEdit>(f.Page, "edPersonPas");
        passport->setText(QString());
        QTest::keyClicks(passport, QStringLiteral("A-BC12x3"));
        QCOMPARE(passport->text(), QStringLiteral("A-BC123")); // the mask drops the x
        // The stored passport number is the masked text, not the raw keys.
        QCOMPARE(FindScientist(f.Host.Project(), id)->FPassport.FNumber, std::string("A-BC123"));
        auto* other = Control<QCheckBox>(f.Page, "cbAnother");
        // The box is unchecked first so that the click checks it; this enables the projects field
        // and sets FOtherProjects.
        other->setChecked(false);
        QTest::mouseClick(other, Qt::LeftButton);
        QVERIFY(Control<QWidget>(f.Page, "mProjects")->isEnabled());
        QVERIFY(FindScientist(f.Host.Project(), id)->FOtherProjects);
    }
};

int main(int argc, char** argv) {
    return RunIsolated<tScientistsPageTest>(argc, argv);
}
#include "scientists_page_test.moc"
