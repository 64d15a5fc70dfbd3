#pragma once
// The general page of the short form (GeneralSF): the title, the lead organisation and its project
// manager.

#include "pages/general_sf.h"
#include "pages/page.h"

#include <array>

class QLineEdit;
class QPlainTextEdit;

namespace zova {

class tCountryComboBox;

class tGeneralSFPage final : public tPage {
    Q_OBJECT
public:
    tGeneralSFPage(tPageHost& host, QWidget* parent);

    void Fill() override;
    void Enter() override { Fill(); }

private:
    void FieldEdited(SFField field, const QString& text);
    void CountryChanged(int index);
    QLineEdit* Edit(SFField field) const;

    QPlainTextEdit* mSFProjectTitle;
    std::array<QLineEdit*, kSFFieldCount> FEdits{}; // by SFField; the title's slot stays empty
    tCountryComboBox* cbSFLeadCountry;
};

tPage* MakeGeneralSFPage(tPageHost& host, QWidget* parent);

} // namespace zova
