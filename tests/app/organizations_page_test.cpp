// The Organizations page driven by its controls' names.

#include "app_test_support.h"
#include "model/helpers.h"
#include "pages/organizations.h"
#include "pages/organizations_page.h"
#include "widgets/grid_table_model.h"
#include "widgets/text.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

using namespace zova;
using namespace zova::test;

namespace {

// Three organisations (101, 102, 103), each with its manager and one more scientist, a stage and an
// item of its own.
tZOVAProject ThreeOrganisations() {
    // Builds an FF proposal from cleared lists. Each organisation's manager is inserted at index
    // i, so the managers fill the first three places. The other members are added at the end,
    // giving six scientists: the managers of 101, 102 and 103, then members 500, 501 and 502.
    tZOVAProject p;
    SetKind(p, ProposalStages::FF);
    p.FOrganizations.clear();
    p.FScientists.clear();
    for (int i = 0; i < 3; ++i) {
        tOrganization& org = p.FOrganizations.emplace_back(101 + i);
        at(org.FFullName, ProposalLanguages::EN) = "Org" + std::to_string(i + 1);
        p.FScientists.insert(p.FScientists.begin() + i, org.FManager);
        auto member = std::make_shared<tScientist>(500 + i);
        member->FOrganizationID = org.FID;
        p.FScientists.push_back(member);
        p.FStages.emplace_back(600 + i).FOrganizationID = org.FID;
        p.FBudgets.emplace_back(700 + i).FOrganizationID = org.FID;
    }
    return p;
}

} // namespace

// Each test builds the page over a tTestPageHost. The host counts reported changes and language
// refreshes and holds the scripted dialogs.
class tOrganizationsPageTest : public QObject {
    Q_OBJECT
private slots:
    // Checking the lead box on row 2 moves Org3 to the top. The organisations are renumbered 1001
    // to 1003 in their new order, and every stage and budget is moved to the new ID. For example,
    // Org3's stage, at index 2, now points to 1001, and Org1's budget points to 1002. One change
    // is reported.
    void TheThirdMadeLeadMovesToTheTopAndEveryReferenceFollows() {
        tTestPageHost host(ThreeOrganisations());
        tOrganizationsPage page(host, nullptr);
        page.Enter();
        auto* grid = Control<QTableView>(page, "GridOrganizationsBandedTableView1");
        QAbstractItemModel* model = grid->model();
        QCOMPARE(model->rowCount(), 3);
        grid->setCurrentIndex(model->index(2, tOrganizationsGrid::kLead));
        QVERIFY(model->setData(model->index(2, tOrganizationsGrid::kLead), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(host.Changes, 1);
        const tZOVAProject& p = host.Project();
        QCOMPARE(at(p.FOrganizations[0].FFullName, ProposalLanguages::EN), std::string("Org3"));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(p.FOrganizations[static_cast<std::size_t>(i)].FID, 1001 + i);
        QCOMPARE(p.FStages[2].FOrganizationID, 1001); // Org3's stage
        QCOMPARE(p.FBudgets[0].FOrganizationID, 1002);
        QCOMPARE(model->index(0, tOrganizationsGrid::kName).data().toString(), QStringLiteral("Org3"));
        // The current organisation and the detail fields follow the moved row to its new place.
        QCOMPARE(page.CurrentOrganization(), 1001);
        QCOMPARE(Control<QPlainTextEdit>(page, "edOrgName")->toPlainText(), QStringLiteral("Org3"));
    }

    // Add reports one change. It puts the new manager at index 3, after the three managers and
    // before the other members.
    void AddPutsTheManagerAtTheOrganisationsPositionAndRemoveAsksFirst() {
        tTestPageHost host(ThreeOrganisations());
        tOrganizationsPage page(host, nullptr);
        page.Enter();
        QTest::mouseClick(Control<QPushButton>(page, "sbOrgAdd"), Qt::LeftButton);
        QCOMPARE(host.Changes, 1);
        tZOVAProject& p = host.Project();
        QCOMPARE(p.FOrganizations.size(), std::size_t(4));
        QCOMPARE(p.FScientists[3], p.FOrganizations[3].FManager);
        auto* grid = Control<QTableView>(page, "GridOrganizationsBandedTableView1");
        QCOMPARE(grid->model()->rowCount(), 4);

        // An organisation with scientists besides its manager is refused.
        grid->setCurrentIndex(grid->model()->index(0, 0));
        auto* remove = Control<QPushButton>(page, "sbOrgDelete");
        QVERIFY(remove->isEnabled());
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(host.FDialogs.Informations, QStringList(FromUtf8(kOrganizationHasScientists)));
        QCOMPARE(p.FOrganizations.size(), std::size_t(4));

        // The new one has only its manager: removed after Yes, its manager with it.
        grid->setCurrentIndex(grid->model()->index(3, 0));
        // The first click is answered No: nothing is removed and no change is counted. The second
        // click is answered Yes: it removes the organisation and its manager, leaving three
        // organisations and six scientists. Two questions are asked in all.
        host.FDialogs.Answers = {tDialogs::Answer::No, tDialogs::Answer::Yes};
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(p.FOrganizations.size(), std::size_t(4));
        QCOMPARE(host.Changes, 1);
        grid->setCurrentIndex(grid->model()->index(3, 0));
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(p.FOrganizations.size(), std::size_t(3));
        QCOMPARE(p.FScientists.size(), std::size_t(6));
        QCOMPARE(host.Changes, 2);
        QCOMPARE(host.FDialogs.Questions.count(), 2);
    }

    void ManagerCountryGivesTheCallingCodesAndTheCountryCell() {
        tTestPageHost host(ThreeOrganisations());
        tOrganizationsPage page(host, nullptr);
        page.Enter();
        auto* country = Control<QComboBox>(page, "cbManagerCountry");
        auto* grid = Control<QTableView>(page, "GridOrganizationsBandedTableView1");
        struct rCase {
            int Country;
            const char* Code;
            const char* Cell;
        };
        // Each case gives the box index, the calling code expected on phone and fax, and the text
        // expected in the grid's Country cell. Index 0 clears the code and shows "-Select One-".
        for (const rCase c : {rCase{3, "998", "Uzbekistan"}, rCase{0, "", "-Select One-"}}) {
            country->setCurrentIndex(c.Country);
            const tManager& m = *host.Project().FOrganizations[0].FManager;
            QCOMPARE(m.FContact.FPhone.FCountryCode, std::string(c.Code));
            QCOMPARE(m.FContact.FFax.FCountryCode, std::string(c.Code));
            QCOMPARE(Control<QLineEdit>(page, "edManagerPhoneCountry")->text(), QString::fromLatin1(c.Code));
            QCOMPARE(grid->model()->index(0, tOrganizationsGrid::kCountry).data().toString(),
                     QString::fromLatin1(c.Cell));
        }
        // Each of the two country changes asks the host for one language refresh.
        QCOMPARE(host.LanguageRefreshes, 2);

        // The Country cell offers the same countries and sets the box and the codes.
        const QModelIndex cell = grid->model()->index(0, tOrganizationsGrid::kCountry);
        // The cell offers one choice per entry of CountryNames.
        QCOMPARE(cell.data(tGridTableModel::kChoicesRole).toStringList().size(), int(CountryNames.size()));
        // A known name sets the box and the calling codes. An unknown name is refused, so the
        // stored country stays at index 2.
        QVERIFY(grid->model()->setData(cell, QStringLiteral("Georgia"), Qt::EditRole));
        QCOMPARE(country->currentIndex(), 2);
        QCOMPARE(Control<QLineEdit>(page, "edManagerFaxCountry")->text(), QStringLiteral("995"));
        QVERIFY(!grid->model()->setData(cell, QStringLiteral("Atlantis"), Qt::EditRole));
        QCOMPARE(host.Project().FOrganizations[0].FManager->FAddress.FCountry, 2);
    }

    void ShiftTurnsTheCopyRoundAndFillingStoresNothing() {
        tTestPageHost host(ThreeOrganisations());
        tOrganizationsPage page(host, nullptr);
        page.show();
        // The page must be exposed for the typed keys to reach its line edits.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.Enter();
        QTest::keyClicks(Control<QLineEdit>(page, "edHeadcity"), QStringLiteral("Kyiv"));
        auto* join = Control<QPushButton>(page, "sbJoin");
        QCOMPARE(join->text(), FromUtf8(kCopyManagerToHead));
        // A Shift press sent straight to the button turns its text round, and the click then
        // copies the head's city to the manager.
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
        QApplication::sendEvent(join, &down);
        QCOMPARE(join->text(), FromUtf8(kCopyHeadToManager));
        join->click();
        const tOrganization& org = host.Project().FOrganizations[0];
        QCOMPARE(org.FManager->FAddress.FCity, std::string("Kyiv"));
        QCOMPARE(Control<QLineEdit>(page, "edManagerCity")->text(), QStringLiteral("Kyiv"));
        // Releasing Shift turns the text back.
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
        QApplication::sendEvent(join, &up);
        QCOMPARE(join->text(), FromUtf8(kCopyManagerToHead));

        const int before = host.Changes;
        // With editing disabled, both typing and Add store nothing and report no change.
        host.Context().EditingEnabled = false;
        QTest::keyClicks(Control<QLineEdit>(page, "edOrgAbbr"), QStringLiteral("X"));
        QTest::mouseClick(Control<QPushButton>(page, "sbOrgAdd"), Qt::LeftButton);
        QCOMPARE(at(org.FShortName, ProposalLanguages::EN), std::string());
        QCOMPARE(host.Project().FOrganizations.size(), std::size_t(3));
        QCOMPARE(host.Changes, before);
    }
};

int main(int argc, char** argv) {
    return RunIsolated<tOrganizationsPageTest>(argc, argv);
}
#include "organizations_page_test.moc"
