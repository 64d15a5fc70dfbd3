/*
 * Binds a plain-text memo to a reader and writer pair. Bind shows the read text, and each text
 * change afterwards goes through Store to the writer. FShowing marks changes made by Show itself,
 * so a displayed text is never written back.
 */
#include "widgets/language_text_edit.h"

#include "widgets/text.h"

#include <QFocusEvent>

namespace zova {

tLanguageTextEdit::tLanguageTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    // Tab moves to the next field instead of being typed into the memo.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &tLanguageTextEdit::Store);
}

void tLanguageTextEdit::Bind(tReader read, tWriter write) {
    FRead = std::move(read);
    FWrite = std::move(write);
    Show();
}

void tLanguageTextEdit::Show() {
    if (!FRead)
        return;
    const QString text = FromUtf8(FRead());
    // An unchanged text is not set again, since setPlainText would reset the cursor and undo
    // history.
    if (text == toPlainText())
        return;
    FShowing = true;
    setPlainText(text);
    FShowing = false;
}

void tLanguageTextEdit::Store() {
    if (FShowing || !FWrite)
        return;
    // Stored is emitted only when the writer reports that the proposal changed.
    if (FWrite(toPlainText().toStdString()))
        emit Stored();
}

void tLanguageTextEdit::mousePressEvent(QMouseEvent* event) {
    emit Clicked();
    QPlainTextEdit::mousePressEvent(event);
}

void tLanguageTextEdit::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    // Only the user leaving the memo counts; a window that loses activation or closes has not left it.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit Left();
}

} // namespace zova
