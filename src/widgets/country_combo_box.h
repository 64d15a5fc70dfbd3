#pragma once
// The country box of the recipient countries: "-Select One-" and the five countries in the order of
// CountryNames, each with its flag drawn in code. The item index is the stored country index.

#include <QComboBox>

namespace zova {

class tCountryComboBox final : public QComboBox {
    Q_OBJECT
public:
    explicit tCountryComboBox(QWidget* parent = nullptr);
};

// The flag of a country of CountryNames (an empty frame for "-Select One-").
QIcon CountryFlag(int country);

} // namespace zova
