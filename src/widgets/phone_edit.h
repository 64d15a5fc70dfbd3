#pragma once
// The masked telephone and fax edit: "(country code) (city code)local number". Typing is limited to
// digits, parentheses and blanks; whether the whole text fits the mask is the page logic's to say
// when the user leaves the edit, so that a number read from a file in another form can still be
// corrected instead of being frozen by the mask.

#include <QLineEdit>

#include <functional>

namespace zova {

class tPhoneEdit final : public QLineEdit {
    Q_OBJECT
public:
    // Whether a (non-empty) text is a complete number.
    using tCompleteness = std::function<bool(const QString&)>;

    // pattern: the regular expression a complete number matches.
    tPhoneEdit(const QString& pattern, QWidget* parent = nullptr);
    // complete: the page logic's own rule, so that the edit never marks what the logic accepts.
    tPhoneEdit(tCompleteness complete, QWidget* parent = nullptr);
    // The text matches the whole mask (or is empty).
    bool IsComplete() const;

private:
    void ShowCompleteness();

    tCompleteness FComplete;
};

} // namespace zova
