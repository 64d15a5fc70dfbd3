/*
 * Provides a line edit for phone numbers that accepts only digits, parentheses and blanks. It
 * marks incomplete text in red on each change. Completeness comes either from an anchored regular
 * expression or from a rule the caller supplies, and an empty text always counts as complete.
 */
#include "widgets/phone_edit.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace zova {

tPhoneEdit::tPhoneEdit(const QString& pattern, QWidget* parent)
    // The mask ends with one blank; a number written without it is complete too.
    : tPhoneEdit(
          [mask = QRegularExpression(QRegularExpression::anchoredPattern(pattern + QStringLiteral(" ?")))](
              const QString& text) { return mask.match(text).hasMatch(); },
          parent) {}

tPhoneEdit::tPhoneEdit(tCompleteness complete, QWidget* parent)
    : QLineEdit(parent), FComplete(std::move(complete)) {
    // Up to 30 digits, parentheses and blanks can be typed; whether the text is complete is left
    // to FComplete.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9() ]{0,30}")), this));
    setPlaceholderText(QStringLiteral("(380) (44)1234567"));
    connect(this, &QLineEdit::textChanged, this, &tPhoneEdit::ShowCompleteness);
}

bool tPhoneEdit::IsComplete() const {
    // An empty field counts as complete, so an unset number is never marked.
    return text().isEmpty() || FComplete(text());
}

void tPhoneEdit::ShowCompleteness() {
    // An empty style sheet returns the text to the normal colour.
    setStyleSheet(IsComplete() ? QString() : QStringLiteral("color: #b00020;"));
}

} // namespace zova
