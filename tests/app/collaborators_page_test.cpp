// The Collaborators page driven by its controls' names.

#include "app_test_support.h"
#include "pages/collaborators.h"
#include "pages/collaborators_page.h"
#include "widgets/phone_edit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

using namespace zova;
using namespace zova::test;

namespace {

// Collaborators of mixed partner types, the last name telling the list position.
tZOVAProject Mixed(ProposalStages kind) {
    tZOVAProject p;
    SetKind(p, kind);
    // The partner types 2, 0, 1, 0, 2 land at positions 0 to 4, so the page should group the cards
    // by type as C1, C3 (type 0), C2 (type 1), C0, C4 (type 2), keeping list order within a type.
    for (int type : {2, 0, 1, 0, 2}) {
        // AddCollaborator returns the position of the new entry, and the type and last name are
        // written at that position.
        const int position = AddCollaborator(p);
        SetPartnerType(p, position, type);
        SetCollaboratorField(p, position, CollaboratorField::LastName, "C" + std::to_string(position));
    }
    return p;
}

QList<QFrame*> Cards(QWidget& page) {
    // The tests index this list as the cards in the order the page lays them out, so card 0 is the
    // first card of the first group.
    return page.findChildren<QFrame*>(QStringLiteral("card"));
}

QStringList LastNames(const tZOVAProject& p) {
    // Reads the English last names in stored order, so after a removal the list shows which model
    // entry went, not which card.
    QStringList names;
    for (const tCollaborator& c : p.FCollaborators)
        names << QString::fromStdString(at(c.FLastName, ProposalLanguages::EN));
    return names;
}

} // namespace

class tCollaboratorsPageTest : public QObject {
    Q_OBJECT
private slots:
    void CardsComeByPartnerTypeAndRemoveTakesExactlyTheClickedOne() {
        tTestPageHost host(Mixed(ProposalStages::PP));
        tCollaboratorsPage page(host, nullptr);
        page.Enter();
        QStringList shown;
        for (QFrame* card : Cards(page))
            shown << card->findChild<QLineEdit*>(QStringLiteral("cxColLast"))->text();
        // The expected order is the grouping worked out in Mixed: type 0 first, then 1, then 2,
        // with list order inside each group.
        QCOMPARE(shown, (QStringList{QStringLiteral("C1"), QStringLiteral("C3"), QStringLiteral("C2"),
                                     QStringLiteral("C0"), QStringLiteral("C4")}));
        // In a PP proposal the partner-type combo is visible; the FF test below checks that it is
        // hidden.
        QVERIFY(!Cards(page)[0]->findChild<QComboBox*>(QStringLiteral("cxColType"))->isHidden());

        // The third card shows C2, whose list position is also 2. The names left after the delete
        // show that C2 is the one removed.
        QTest::mouseClick(Cards(page)[2], Qt::LeftButton, {}, QPoint(5, 5)); // C2, a technical monitor
        QCOMPARE(page.FocusedPosition(), 2);
        // The answer is queued before the click because the confirmation is asked while the click
        // is handled.
        host.FDialogs.Answers = {tDialogs::Answer::Yes};
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("sbColDelete")), Qt::LeftButton);
        QCOMPARE(host.FDialogs.Questions, QStringList(QStringLiteral("Are you sure?")));
        // Only C2 is gone and the others keep their stored order, so the delete used the focused
        // position and not the card index.
        QCOMPARE(LastNames(host.Project()), (QStringList{QStringLiteral("C0"), QStringLiteral("C1"),
                                                         QStringLiteral("C3"), QStringLiteral("C4")}));
        QCOMPARE(Cards(page).size(), 4);
        // One confirmed delete counts as a single change.
        QCOMPARE(host.Changes, 1);
    }

    // The cards fill as many columns as the page is wide, down each column first, and a long
    // organisation name shows whole.
    void CardsFillTheWidthAndShowLongNames() {
        tTestPageHost host(Mixed(ProposalStages::CA));
        const QString name = QStringLiteral("Northbridge University Radiation Laboratory");
        // The long name goes to position 0, which is C0, the fourth card in the grouped order.
        SetCollaboratorField(host.Project(), 0, CollaboratorField::Organization, name.toStdString());
        tCollaboratorsPage page(host, nullptr);
        page.resize(800, 600);
        page.show();
        page.Enter();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto* edit = Cards(page)[3]->findChild<QLineEdit*>(QStringLiteral("cxColOrgName")); // C0
        QCOMPARE(edit->text(), name);
        // The 8 pixels of slack show the edit is wider than the text itself, so the whole name
        // shows.
        QVERIFY(edit->width() > edit->fontMetrics().horizontalAdvance(name) + 8);

        struct Case {
            int pageWidth;
            int columns;
        };
        const int card = Cards(page)[0]->width();
        // Each case gives room for n cards plus a margin. With a card 250 wide the widths are 310,
        // 580 and 850, which should give 1, 2 and 3 columns.
        for (const Case c : {Case{card + 60, 1}, Case{2 * card + 80, 2}, Case{3 * card + 100, 3}}) {
            page.resize(c.pageWidth, 600);
            // Lets the layout react to the resize before the card positions are read.
            QCoreApplication::processEvents();
            QSet<int> lefts;
            QList<QFrame*> cards = Cards(page);
            for (QFrame* f : cards)
                lefts << f->x();
            // Cards in one column share a left edge, so the number of distinct x values is the
            // number of columns.
            QCOMPARE(lefts.size(), c.columns);
            // Down each column first: the second card is below the first one.
            QCOMPARE(cards[1]->x(), cards[0]->x());
            QVERIFY(cards[1]->y() > cards[0]->y());
        }
    }

    void ClearAsksFromTwoOnAndNoKeepsEveryone() {
        tTestPageHost host(Mixed(ProposalStages::FF));
        tCollaboratorsPage page(host, nullptr);
        page.Enter();
        // In an FF proposal the partner-type combo is hidden.
        QVERIFY(Cards(page)[0]->findChild<QComboBox*>(QStringLiteral("cxColType"))->isHidden());
        auto* clear = page.findChild<QPushButton*>(QStringLiteral("sbColClear"));
        host.FDialogs.Answers = {tDialogs::Answer::No};
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(host.FDialogs.Questions,
                 QStringList(QStringLiteral("You are going to delete all the collaborators. Are you sure?")));
        // No leaves all five collaborators in the project.
        QCOMPARE(host.Project().FCollaborators.size(), std::size_t(5));
        host.FDialogs.Answers = {tDialogs::Answer::Yes};
        QTest::mouseClick(clear, Qt::LeftButton);
        QVERIFY(host.Project().FCollaborators.empty());
        QVERIFY(Cards(page).isEmpty());
        // With no cards left, Delete is disabled.
        QVERIFY(!page.findChild<QPushButton*>(QStringLiteral("sbColDelete"))->isEnabled());

        // A single collaborator goes without a question.
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("sbColAdd")), Qt::LeftButton);
        QCOMPARE(Cards(page).size(), 1);
        // With a single collaborator, Clear removes it without asking, so only the two earlier
        // clicks asked.
        QTest::mouseClick(clear, Qt::LeftButton);
        QVERIFY(host.Project().FCollaborators.empty());
        QCOMPARE(host.FDialogs.Questions.size(), 2);
    }

    void TelephoneAndCountryRowsStoreTheirParts() {
        tTestPageHost host(Mixed(ProposalStages::FF));
        tCollaboratorsPage page(host, nullptr);
        // The window is shown and exposed before typing so that focus and key events reach the
        // edit.
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.Enter();
        QFrame* card = Cards(page)[0]; // C1
        const int position = card->findChild<QLabel*>(QStringLiteral("cxCollID"))->text().toInt();
        // The first card is C1, so edits on it must land at position 1 in the model.
        QCOMPARE(position, 1);
        auto* phone = card->findChild<QLineEdit*>(QStringLiteral("cxColPhone"));
        phone->setFocus();
        phone->clear();
        // The typed text splits into country code 380, city code 44 and number 1234567. Return
        // commits it.
        QTest::keyClicks(phone, QStringLiteral("(380) (44)1234567"));
        QTest::keyClick(phone, Qt::Key_Return);
        // Taken by reference, so the checks below read the stored value as the page changes it.
        const tTel& tel = host.Project().FCollaborators[1].FContact.FPhone;
        QCOMPARE(tel.FCountryCode, std::string("380"));
        QCOMPARE(tel.FCityCode, std::string("44"));
        QCOMPARE(tel.FNumber, std::string("1234567"));

        // Text that does not fit the mask is refused with a message and changes nothing.
        phone->setFocus();
        // This text does not fit the mask. It raises one error and the stored city code stays 44.
        phone->setText(QStringLiteral("(38) (1632)"));
        QTest::keyClick(phone, Qt::Key_Return);
        QCOMPARE(host.FDialogs.Errors.size(), 1);
        QCOMPARE(tel.FCityCode, std::string("44"));

        auto* country = card->findChild<QComboBox*>(QStringLiteral("cxColCountry"));
        const int uzbekistan = country->findText(QStringLiteral("Uzbekistan"));
        QVERIFY(uzbekistan >= 0);
        country->setCurrentIndex(uzbekistan);
        // setCurrentIndex does not emit activated, a signal Qt sends only on user choice, so it is
        // emitted here by hand.
        emit country->activated(uzbekistan);
        QCOMPARE(host.Project().FCollaborators[1].FCountry, std::string("Uzbekistan"));
        // Choosing the country rewrites the country code and the shown text, and keeps the city
        // code and number.
        QCOMPARE(tel.FCountryCode, std::string("998"));
        QCOMPARE(phone->text(), QStringLiteral("(998)(44)1234567"));
        // The form the cards show is not marked as incomplete; a text the logic refuses is.
        auto* edit = qobject_cast<tPhoneEdit*>(phone);
        QVERIFY(edit->IsComplete());
        edit->setText(QStringLiteral("(38) (1632)"));
        QVERIFY(!edit->IsComplete());
    }
};

int main(int argc, char** argv) {
    return RunIsolated<tCollaboratorsPageTest>(argc, argv);
}
#include "collaborators_page_test.moc"
