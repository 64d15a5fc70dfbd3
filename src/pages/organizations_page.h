#pragma once
// The organisations page: the grid of organisations and the detail groups of the focused one (the
// organisation, its head and its project manager). Its copy button (sbJoin) turns round while the
// Shift key is held: "Copy Head -> Manager" instead of "Copy Manager -> Head".

#include "pages/grid_page.h"
#include "pages/organizations.h"

#include <array>
#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace zova {

class tCountryComboBox;
class tGridTableModel;
class tQuarterTableView;

inline constexpr std::size_t kPersonFieldCount = 15;

class tOrganizationsPage final : public tGridPage {
    Q_OBJECT
public:
    tOrganizationsPage(tPageHost& host, QWidget* parent);
    ~tOrganizationsPage() override;

    // FillOrganizationsGrid.
    void Enter() override;
    void LanguageChanged() override { Enter(); }

    // The identifier of the organisation the detail groups show, -1 when none.
    int CurrentOrganization() const;

protected:
    // Application-wide, as the focus may be anywhere in the window when Shift goes down.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct rPersonControls {
        std::array<QWidget*, kPersonFieldCount> Fields{}; // by PersonField: line edits and combo boxes
        tCountryComboBox* Country = nullptr;
        QPushButton* FaxCity = nullptr;
    };

    QWidget* BuildPerson(OrgPerson person, const QString& title);
    rPersonControls& Controls(OrgPerson person) { return FPersons[person == OrgPerson::Head ? 0 : 1]; }
    void DropGrids() override;
    void LoadDetails();
    void RefreshRow();
    void OrgFieldEdited(OrgField field, const QString& text);
    void PersonFieldEdited(OrgPerson person, PersonField field, const QString& text);
    void CountryChanged(OrgPerson person, int index);
    void CopyFaxCity(OrgPerson person);
    void AddClick();
    void DeleteClick();
    void ClearClick();
    void JoinClick();
    void GridEdited();

    std::unique_ptr<tOrganizationsGrid> FGrid;
    tGridTableModel* FModel = nullptr;
    tQuarterTableView* GridOrganizationsBandedTableView1;
    QPushButton* sbOrgAdd;
    QPushButton* sbOrgDelete;
    QPushButton* sbOrgClear;
    QPushButton* sbJoin;
    QPlainTextEdit* edOrgName;
    QLineEdit* edOrgAbbr;
    QPlainTextEdit* edOrgJuri;
    QLineEdit* edOrgZKPO;
    QLineEdit* edOrgWeb;
    std::array<rPersonControls, 2> FPersons;
    QWidget* FDetails;
};

tPage* MakeOrganizationsPage(tPageHost& host, QWidget* parent);

} // namespace zova
