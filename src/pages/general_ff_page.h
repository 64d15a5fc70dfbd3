#pragma once
// The general page of every kind but the short form (GeneralFF): project number, the three memos in
// the current data language with word counts, technology areas and the duration.

#include "pages/page.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QSpinBox;
class QWidget;

namespace zova {

class tLanguageTextEdit;

class tGeneralFFPage final : public tPage {
    Q_OBJECT
public:
    tGeneralFFPage(tPageHost& host, QWidget* parent);

    void Fill() override;
    void Enter() override { Fill(); }
    void LanguageChanged() override { Fill(); }
    void RestorePlaceholders() override;

private:
    void ShowAreas();
    void ShowWordCounts();
    void PrimaryChanged(int index);
    void SecondaryChanged(QListWidgetItem* item);
    void DurationChanged();
    void MemoClicked(int text);
    // Shows the stored values without storing anything back.
    template <typename F> void Showing(F show);

    QWidget* FNumberPanel;
    QLineEdit* edFFProjectNumber;
    std::array<QLabel*, 3> FCaptions{};
    std::array<tLanguageTextEdit*, 3> FMemos{}; // mFFProjectTitle, mFFShortSummary, mFFFacilities
    QLabel* FTitleWords;
    QLabel* FSummaryWords;
    QComboBox* cbPrimary;
    QListWidget* clbTechnoArea;
    QSpinBox* cxDuration;
};

tPage* MakeGeneralFFPage(tPageHost& host, QWidget* parent);

} // namespace zova
