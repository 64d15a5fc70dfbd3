// The GeneralSF page driven by its controls' names.

#include "app_test_support.h"
#include "pages/general_sf_page.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace zova;
using namespace zova::test;

// Tests fill tGeneralSFPage from a new SF proposal made by MakeProposal and work its controls by
// object name, checking what reaches the lead organisation, which is index 0 of FOrganizations,
// and its manager. Typed text is expected in the English slot, and only while the host context's
// EditingEnabled is true.
class tGeneralSFPageTest : public QObject {
    Q_OBJECT
private slots:
    void TypedTextsReachTheLeadOrganisationOnlyWhileEditingIsEnabled() {
        tTestPageHost host(MakeProposal(ProposalStages::SF));
        tGeneralSFPage page(host, nullptr);
        page.Fill();
        auto* name = page.findChild<QLineEdit*>(QStringLiteral("edSFLeadName"));
        QVERIFY(name);
        // The key clicks below need a shown, exposed window so that the line edit receives them.
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        name->selectAll(); // typing replaces the new proposal's default name
        QTest::keyClicks(name, QStringLiteral("Institute"));
        QCOMPARE(at(host.Project().FOrganizations[0].FFullName, ProposalLanguages::EN),
                 std::string("Institute"));
        // The nine characters of "Institute" give nine change notices, one per keystroke.
        QCOMPARE(host.Changes, 9); // one per typed character

        page.findChild<QPlainTextEdit*>(QStringLiteral("mSFProjectTitle"))
            ->setPlainText(QStringLiteral("Title"));
        QCOMPARE(at(host.Project().FFFGeneral.FTitle, ProposalLanguages::EN), std::string("Title"));

        host.Context().EditingEnabled = false;
        // With editing turned off, a typed last name never reaches the manager.
        QTest::keyClicks(page.findChild<QLineEdit*>(QStringLiteral("edSFPMLast")), QStringLiteral("X"));
        QCOMPARE(at(host.Project().FOrganizations[0].FManager->FLastName, ProposalLanguages::EN),
                 std::string());
    }

    void LeadCountryPutsItsCallingCodeIntoTelephoneAndFax() {
        tTestPageHost host(MakeProposal(ProposalStages::SF));
        tGeneralSFPage page(host, nullptr);
        page.Fill();
        auto* country = page.findChild<QComboBox*>(QStringLiteral("cbSFLeadCountry"));
        auto* phone = page.findChild<QLineEdit*>(QStringLiteral("edSFPhoneCountry"));
        auto* fax = page.findChild<QLineEdit*>(QStringLiteral("edSFFaxCountry"));
        struct rCase {
            int Country;
            const char* Code;
        };
        // The codes are checked for index 3, then 0, then 1; index 0 has no calling code, so
        // choosing it empties both fields.
        for (const rCase c : {rCase{3, "998"}, rCase{0, ""}, rCase{1, "380"}}) {
            country->setCurrentIndex(c.Country);
            QCOMPARE(phone->text(), QString::fromLatin1(c.Code));
            QCOMPARE(fax->text(), QString::fromLatin1(c.Code));
            // The manager's stored country index and both stored country codes follow the combo
            // box.
            const tManager& m = *host.Project().FOrganizations[0].FManager;
            QCOMPARE(m.FAddress.FCountry, c.Country);
            QCOMPARE(m.FContact.FPhone.FCountryCode, std::string(c.Code));
            QCOMPARE(m.FContact.FFax.FCountryCode, std::string(c.Code));
        }
        // Changing the country also asks the host for at least one language refresh.
        QVERIFY(host.LanguageRefreshes > 0);
    }
};

int main(int argc, char** argv) {
    return RunIsolated<tGeneralSFPageTest>(argc, argv);
}
#include "general_sf_page_test.moc"
