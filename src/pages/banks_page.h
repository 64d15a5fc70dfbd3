#pragma once
// The banks page (kinds CA and PA): the banks with the scientists paid through each, the scientists
// not yet assigned, grouped by organisation, the details of the focused bank and the assignment box
// of the focused unassigned scientist.

#include "pages/bank_tables.h"
#include "pages/banks.h"
#include "pages/grid_page.h"

#include <array>
#include <memory>

class QEvent;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zova {

class tGridTableModel;
class tQuarterTableView;

class tBanksPage final : public tGridPage {
    Q_OBJECT
public:
    tBanksPage(tPageHost& host, QWidget* parent);
    ~tBanksPage() override;

    // FillBankGrids, the bank drop-downs, the first bank focused.
    void Enter() override;
    void LanguageChanged() override { Enter(); }

    // The position of the bank the focused row of the bank grid belongs to, -1 when none.
    int CurrentBank() const;

protected:
    // The window may replace the proposal and switch pages before it tells this page (Fill): the
    // grids over the old proposal go as the first control hides, before a view lays itself out.

private:
    void DropGrids() override;
    void Refill();
    void FillBankChoices();
    void FocusBankRow(int row);
    void BankGridClicked();
    void UnassignedGridClicked();
    void BankTextEdited(BankText field, const QString& text);
    void CountryChosen(int index);
    void AssignmentChosen(int item);
    void MoveSelectionClick();
    void AddClick();
    void DeleteClick();
    void ClearClick();

    std::unique_ptr<tBankGridTables> FTables;
    tGridTableModel* FBanksModel = nullptr;
    tGridTableModel* FUnassignedModel = nullptr;

    tQuarterTableView* cxGridBank;
    tQuarterTableView* cxGridBankPerson;
    QPushButton* cxButton3;
    QPushButton* cbBAdd;
    QPushButton* cbBDelete;
    QPushButton* cbBClear;
    QGroupBox* FBankInfo;
    QPlainTextEdit* mBankName;
    QLineEdit* edShName;
    QLineEdit* edTransit;
    QLineEdit* edMFO;
    QLineEdit* edZKPO;
    QLineEdit* edBankPostal;
    QLineEdit* edBankRegion;
    QLineEdit* edBankCity;
    QLineEdit* edBankStreet;
    QComboBox* cbBankCountry;
    QLineEdit* edTelCountry;
    QLineEdit* edTelCity;
    QLineEdit* edTelLocal;
    QLineEdit* edFaxCountry;
    QLineEdit* edFaxCity;
    QLineEdit* edFaxLocal;
    QGroupBox* FAssignment;
    QLabel* FAssignedName;
    QComboBox* cxBankP;
};

tPage* MakeBanksPage(tPageHost& host, QWidget* parent);

} // namespace zova
