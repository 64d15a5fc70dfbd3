// The Banks page driven by its controls' names, over the example contract.

#include "app_test_support.h"
#include "model/context.h"
#include "pages/bank_tables.h"
#include "pages/banks.h"
#include "pages/banks_page.h"
#include "widgets/grid_table_model.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

using namespace zova;
using namespace zova::test;

namespace {

// Host is declared before Page, so the page is built over a host that already holds the proposal.
// Members are destroyed in reverse order, so the page goes before the host and the proposal it
// reads.
struct rFixture {
    tTestPageHost Host;
    tBanksPage Page;
    // The context is taken from the proposal once it sits in the host. The page is sized and shown
    // before Enter, so the isVisible checks and the cell rectangles used by Click give on-screen
    // values.
    explicit rFixture(tZOVAProject p) : Host(std::move(p)), Page(Host, nullptr) {
        Host.FContext = ContextFor(Host.Project());
        Page.resize(1200, 700);
        Page.show();
        Page.Enter();
    }
    // Both grids are looked up by name on every call, so each call returns whatever model the view
    // holds at that moment.
    QAbstractItemModel* Banks() { return Control<QTableView>(Page, "cxGridBank")->model(); }
    QAbstractItemModel* Unassigned() { return Control<QTableView>(Page, "cxGridBankPerson")->model(); }
    // The first scientist row of the unassigned grid.
    int FirstUnassignedRow() {
        for (int r = 0; r < Unassigned()->rowCount(); ++r)
            if (Unassigned()->flags(Unassigned()->index(r, tUnassignedScientistsTable::ColBank)) &
                Qt::ItemIsEditable)
                return r;
        qFatal("no unassigned scientist");
    }
    // The current index is set first and the click then lands on the centre of that cell. The page
    // therefore sees both the current-row change and a real mouse press in the viewport, always in
    // column 0.
    void Click(QAbstractItemView* view, int row) {
        view->setCurrentIndex(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->currentIndex()).center());
    }
};

} // namespace

class tBanksPageTest : public QObject {
    Q_OBJECT
private slots:
    // Every edit must tell the host exactly once. Adding the bank is 1, the single "B" keystroke
    // is 2, the name is 3 and the two country choices make 5.
    void BankFieldsStoreOnceAndTheCountryGivesTheCallingCodes() {
        rFixture f(LoadExample("ca"));
        tZOVAProject& p = f.Host.Project();
        // The bank count before adding fixes the new bank's name and index. For example, two banks
        // give "New Bank3" at current bank 2.
        const std::size_t banks = p.FBanks.size();
        QTest::mouseClick(Control<QPushButton>(f.Page, "cbBAdd"), Qt::LeftButton);
        QCOMPARE(p.FBanks.size(), banks + 1);
        QCOMPARE(p.FBanks.back().FName, "New Bank" + std::to_string(banks + 1));
        QCOMPARE(f.Host.Changes, 1);
        QCOMPARE(f.Page.CurrentBank(), int(banks));
        QVERIFY(Control<QWidget>(f.Page, "gbBankInfo")->isVisible());
        QCOMPARE(Control<QPushButton>(f.Page, "cbBDelete")->text(), QStringLiteral("Delete Bank"));
        QCOMPARE(Control<QPlainTextEdit>(f.Page, "mBankName")->toPlainText(),
                 QString::fromStdString(p.FBanks.back().FName));

        auto* shortName = Control<QLineEdit>(f.Page, "edShName");
        QTest::keyClicks(shortName, QStringLiteral("B"));
        QCOMPARE(p.FBanks.back().FShortName, std::string("B"));
        QCOMPARE(f.Host.Changes, 2);

        auto* name = Control<QPlainTextEdit>(f.Page, "mBankName");
        name->setPlainText(QStringLiteral("First Bank"));
        QCOMPARE(p.FBanks.back().FName, std::string("First Bank"));
        const int row = Control<QTableView>(f.Page, "cxGridBank")->currentIndex().row();
        QCOMPARE(f.Banks()->index(row, 0).data().toString(), QStringLiteral("First Bank"));
        QCOMPARE(f.Host.Changes, 3);

        struct rCase {
            const char* Country;
            const char* Code;
        };
        auto* country = Control<QComboBox>(f.Page, "cbBankCountry");
        // Georgia must fill the phone, fax and shown fax calling codes with 995, and Serbia must
        // clear them. setCurrentIndex does not emit activated, so the test emits it to act as the
        // user's choice.
        for (const rCase c : {rCase{"Georgia", "995"}, rCase{"Serbia", ""}}) {
            const int index = country->findText(QString::fromLatin1(c.Country));
            country->setCurrentIndex(index);
            emit country->activated(index);
            QCOMPARE(p.FBanks.back().FAddress.FCountry, index);
            QCOMPARE(p.FBanks.back().FContact.FPhone.FCountryCode, std::string(c.Code));
            QCOMPARE(p.FBanks.back().FContact.FFax.FCountryCode, std::string(c.Code));
            QCOMPARE(Control<QLineEdit>(f.Page, "edFaxCountry")->text(), QString::fromLatin1(c.Code));
        }
        QCOMPARE(f.Host.Changes, 5);
    }

    // The bank cell of the unassigned grid stores the choice at once, but the bank grid changes
    // only when the move button is pressed. The assignment box, by contrast, moves the scientist
    // straight away.
    void AssigningMovesTheScientistOnlyWithMoveSelection() {
        tZOVAProject example = LoadExample("ca");
        for (auto& s : example.FScientists)
            s->FBankID = -1;
        rFixture f(std::move(example));
        tZOVAProject& p = f.Host.Project();
        QTest::mouseClick(Control<QPushButton>(f.Page, "cbBAdd"), Qt::LeftButton);
        QTest::mouseClick(Control<QPushButton>(f.Page, "cbBAdd"), Qt::LeftButton);
        // The count is reset so that only the assignments and the deletion are measured below.
        f.Host.Changes = 0;
        const tBank& second = p.FBanks.back();
        const int row = f.FirstUnassignedRow();
        const QModelIndex cell = f.Unassigned()->index(row, tUnassignedScientistsTable::ColBank);
        const QStringList choices = cell.data(tGridTableModel::kChoicesRole).toStringList();
        QCOMPARE(choices.front(), QStringLiteral("-Select Bank-"));
        const int bankRows = f.Banks()->rowCount();
        // Choosing the bank by name in the cell counts as one change, yet the bank grid keeps its
        // row count until cxButton3 is pressed.
        QVERIFY(f.Unassigned()->setData(cell, QString::fromStdString(second.FName), Qt::EditRole));
        QCOMPARE(f.Host.Changes, 1);
        QCOMPARE(f.Banks()->rowCount(), bankRows); // not moved yet
        QCOMPARE(cell.data().toString(), QString::fromStdString(second.FName));
        QTest::mouseClick(Control<QPushButton>(f.Page, "cxButton3"), Qt::LeftButton);
        // The move adds the scientist's row under the bank without telling the host again; the
        // change was already counted when the cell was set.
        QCOMPARE(f.Banks()->rowCount(), bankRows + 1);
        QCOMPARE(f.Host.Changes, 1);

        // The assignment box: the focused unassigned scientist takes the bank chosen.
        auto* grid = Control<QTableView>(f.Page, "cxGridBankPerson");
        f.Click(grid, f.FirstUnassignedRow());
        QVERIFY(Control<QWidget>(f.Page, "gbBankAssignment")->isVisible());
        QVERIFY(!Control<QPushButton>(f.Page, "cbBDelete")->isEnabled());
        auto* box = Control<QComboBox>(f.Page, "cxBankP");
        QCOMPARE(box->currentIndex(), 0);
        // The last entry of the box is taken as the bank added last, and activated is emitted
        // because setCurrentIndex alone does not store.
        box->setCurrentIndex(box->count() - 1);
        emit box->activated(box->count() - 1);
        QCOMPARE(f.Banks()->rowCount(), bankRows + 2);
        QCOMPARE(f.Host.Changes, 2);
        QVERIFY(!Control<QWidget>(f.Page, "gbBankAssignment")->isVisible());

        // Deleting the bank returns both scientists, after Yes.
        auto* banks = Control<QTableView>(f.Page, "cxGridBank");
        // The bank's group row is found by its caption in the grid table. Deleting it removes the
        // group row and both scientist rows: bankRows + 2 − 3 = bankRows − 1.
        const auto& table = static_cast<tGridTableModel*>(f.Banks())->Table();
        int bankRow = -1;
        for (int r = 0; r < table.RowCount(); ++r)
            if (table.IsGroupRow(r) && table.Text(r, 0) == second.FName)
                bankRow = r;
        f.Click(banks, bankRow);
        const int secondId = second.FID;
        // The answer is queued before the click; with no answers left, the scripted dialog returns
        // Cancel.
        f.Host.FDialogs.Answers = {tDialogs::Answer::Yes};
        QTest::mouseClick(Control<QPushButton>(f.Page, "cbBDelete"), Qt::LeftButton);
        for (const auto& s : p.FScientists)
            QVERIFY(s->FBankID != secondId);
        QCOMPARE(f.Banks()->rowCount(), bankRows - 1);
        QCOMPARE(f.Host.Changes, 3);
    }

    // The old proposal is freed only after Fill. The Enter that follows therefore runs with the
    // old proposal gone and must start on the first bank, or on −1 when there are none.
    void AnotherProposalReplacingThisOneWhileShownReadsNothingOfTheOld() {
        rFixture f(LoadExample("ca"));
        // The window replaces the proposal and switches pages before it tells this page; once
        // told, the page holds nothing of the old one.
        auto old = f.Host.ReplaceProposal(LoadExample("pa"));
        f.Page.hide();
        f.Page.Fill();
        old.reset();
        f.Page.show();
        f.Page.Enter();
        QCOMPARE(f.Page.CurrentBank(), f.Host.Project().FBanks.empty() ? -1 : 0);
    }

    // The first Clear is answered No and must leave the banks in place and tell no one. The second
    // is answered Yes and must empty the banks, unassign every scientist and tell the host once.
    void ClearAsksAndLeavesNoBankBehind() {
        rFixture f(LoadExample("ca"));
        tZOVAProject& p = f.Host.Project();
        // A bank is added when the example has none, so there is something to clear; the count is
        // reset afterwards.
        if (p.FBanks.empty())
            QTest::mouseClick(Control<QPushButton>(f.Page, "cbBAdd"), Qt::LeftButton);
        f.Host.Changes = 0;
        f.Host.FDialogs.Answers = {tDialogs::Answer::No, tDialogs::Answer::Yes};
        auto* clear = Control<QPushButton>(f.Page, "cbBClear");
        QTest::mouseClick(clear, Qt::LeftButton);
        QVERIFY(!p.FBanks.empty());
        QCOMPARE(f.Host.Changes, 0);
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(f.Host.FDialogs.Questions.back(),
                 QStringLiteral("You are going to delete all banks. Are you sure?"));
        QVERIFY(p.FBanks.empty());
        for (const auto& s : p.FScientists)
            QCOMPARE(s->FBankID, -1);
        QCOMPARE(f.Host.Changes, 1);
        QCOMPARE(f.Banks()->rowCount(), 0);
        QVERIFY(!Control<QWidget>(f.Page, "gbBankInfo")->isVisible());
        QVERIFY(!Control<QPushButton>(f.Page, "cbBDelete")->isEnabled());
        // After the clear, the assignment box keeps one entry and no bank is offered in it.
        QCOMPARE(Control<QComboBox>(f.Page, "cxBankP")->count(), 1);
    }
};

// Settings and data folders go to a temporary folder for the run.
int main(int argc, char** argv) {
    return RunIsolated<tBanksPageTest>(argc, argv);
}
#include "banks_page_test.moc"
