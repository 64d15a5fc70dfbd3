#pragma once
// The masked telephone and fax edit: "(country code) (city code)local number", each part digits only,
// checked by a regular expression as the user types.

#include <QLineEdit>

namespace zova {

class tPhoneEdit final : public QLineEdit {
    Q_OBJECT
public:
    // pattern: the regular expression a complete number matches.
    tPhoneEdit(const QString& pattern, QWidget* parent = nullptr);
    // The text matches the whole mask (or is empty).
    bool IsComplete() const;
};

} // namespace zova
