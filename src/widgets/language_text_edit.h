#pragma once
// A memo bound to one three-language text field: it shows the slot of the current data language and
// stores every change through the page operation it is bound to, which picks the same slot.

#include <QPlainTextEdit>

#include <functional>
#include <string>
#include <string_view>

namespace zova {

class tLanguageTextEdit final : public QPlainTextEdit {
    Q_OBJECT
public:
    // The text of the field's current-language slot.
    using tReader = std::function<std::string()>;
    // Stores a text in that slot; true when the proposal changed.
    using tWriter = std::function<bool(std::string_view)>;

    explicit tLanguageTextEdit(QWidget* parent = nullptr);

    void Bind(tReader read, tWriter write);
    // Shows the slot again (after a language change or a load) without storing anything.
    void Show();

signals:
    // A typed change reached the proposal.
    void Stored();
    // The user clicked into the memo (an English placeholder may then go).
    void Clicked();
    // The memo lost the focus (empty texts then get their placeholders).
    void Left();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Store();

    tReader FRead;
    tWriter FWrite;
    bool FShowing = false;
};

} // namespace zova
