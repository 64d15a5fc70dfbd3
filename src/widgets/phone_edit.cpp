#include "widgets/phone_edit.h"

#include <QRegularExpressionValidator>

namespace zova {

tPhoneEdit::tPhoneEdit(const QString& pattern, QWidget* parent) : QLineEdit(parent) {
    // The mask ends with one blank; a number typed without it is complete too.
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern + QStringLiteral(" ?")), this));
    setPlaceholderText(QStringLiteral("(380) (44)1234567"));
}

bool tPhoneEdit::IsComplete() const {
    QString t = text();
    int pos = 0;
    return t.isEmpty() || validator()->validate(t, pos) == QValidator::Acceptable;
}

} // namespace zova
