#pragma once
// The scientists page (PersonnelFF): the grid of scientists grouped by organisation, the detail panel
// and per-quarter grid of the focused scientist, and for the agreement kinds the personal-data panel.
// Entering it first re-links each organisation's manager into the scientist list, so that the
// organisations page and this page edit the same manager object.

#include "pages/grid_page.h"
#include "pages/personal_data.h"
#include "pages/scientists_table.h"

#include <memory>

class QEvent;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace zova {

class tGridTableModel;
class tQuarterTableView;
enum class BirthDatePart;
enum class ScientistText;

class tScientistsPage final : public tGridPage {
    Q_OBJECT
public:
    tScientistsPage(tPageHost& host, QWidget* parent);
    ~tScientistsPage() override;

    // LinkManagers, then RefreshScientistGrid; the detail panel waits for a click.
    void Enter() override;
    void LanguageChanged() override { Enter(); }
    // Either "Scientist Questionnaire" button: the blank questionnaire beside the proposal's file.
    void cxButton1Click();

    // The identifier of the focused row's scientist, -1 when none.
    int CurrentScientist() const;

protected:
    // The window may replace the proposal and switch pages before it tells this page (Fill): the
    // grids over the old proposal go as the first control hides, before a view lays itself out.

private:
    void DropGrids() override;
    void Refill(int focusId);
    void LoadDetail();
    void RefreshCurrentRow();
    void GridEdited();
    void CostsEdited();
    void TextEdited(ScientistText field, const QString& text);
    void DailyRateEdited();
    void BirthDateEdited(BirthDatePart part);
    void WeaponCodeChosen(int position);
    void ProjectCodeChecked(QListWidgetItem* item);
    void OtherProjectsClicked(bool checked);
    void ApplyLayout(const rPersonalDataLayout& layout);
    void ShowMessage(const QString& text, bool accepted);
    void AddClick();
    void DeleteClick();
    void ClearClick();

    std::unique_ptr<tScientistsTable> FTable;
    std::unique_ptr<tScientistQuartersTable> FCosts;
    tGridTableModel* FModel = nullptr;
    tGridTableModel* FCostsModel = nullptr;

    QPushButton* sbPAdd;
    QPushButton* sbPDelete;
    QPushButton* sbPclear;
    QPushButton* cxButton1;
    QPushButton* cxButton2;
    tQuarterTableView* cxGridPersonTableView1;
    tQuarterTableView* cxGridCostsView;
    QWidget* Panel15;
    QGroupBox* dxfGroupBox9;
    QLineEdit* edPersonF;
    QLineEdit* edPersonM;
    QLineEdit* edPersonL;
    QComboBox* cbPersonP;
    QComboBox* cbPersonD;
    QComboBox* cbPersonG;
    QListWidget* clbCode;
    QLineEdit* edDailyrate;
    QComboBox* cbWC;
    QLineEdit* edDay;
    QLineEdit* edMonth;
    QLineEdit* edYear;
    QGroupBox* Panel30;
    QLabel* cxLabel73;
    QLabel* cxLabel74;
    QLineEdit* edPerosnTax;
    QLineEdit* edPersonPas;
    QLineEdit* edPersonAcc;
    QCheckBox* cbAnother;
    QPlainTextEdit* mProjects;
};

tPage* MakeScientistsPage(tPageHost& host, QWidget* parent);

} // namespace zova
