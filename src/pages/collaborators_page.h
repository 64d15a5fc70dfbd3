#pragma once
// The collaborators page ("Partners" for the five-pages form): one card per collaborator, partners
// first, then technical monitors, then collaborators. A card finds its collaborator by list position,
// which the cards are rebuilt after every change of the list.

#include "pages/collaborators.h"
#include "pages/page.h"

#include <vector>

class QFrame;
class QGridLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace zova {

class tCollaboratorsPage final : public tPage {
    Q_OBJECT
public:
    tCollaboratorsPage(tPageHost& host, QWidget* parent);

    // Fills the cards.
    void Enter() override;
    void Fill() override;
    // The cards show the English names only: a language change does not rebuild them.
    void LanguageChanged() override {}

    // The list position of the focused card's collaborator, -1 when none.
    int FocusedPosition() const { return FFocused; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFrame* BuildCard(const rCollaboratorCard& card, bool typeAndDegreeShown);
    // Puts the cards into as many columns as the view has room for (again after a resize).
    void PlaceCards();
    void FocusCard(int position);
    void AddClick();
    void DeleteClick();
    void ClearClick();
    void Stored(bool changed);

    QPushButton* sbColAdd;
    QPushButton* sbColDelete;
    QPushButton* sbColClear;
    QScrollArea* gridCollaboratorsCardView1;
    QWidget* FCardPanel = nullptr;
    QGridLayout* FCardGrid = nullptr;
    int FColumns = 0; // columns of cards placed, 0 before the first placement
    std::vector<QFrame*> FCards;
    int FFocused = -1;
};

tPage* MakeCollaboratorsPage(tPageHost& host, QWidget* parent);

} // namespace zova
