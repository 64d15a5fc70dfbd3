#pragma once
// Every message box and file dialog of the window and its pages goes through tDialogs, so that tests
// can answer them without a modal loop.

#include <QString>

class QWidget;

namespace zova {

class tDialogs {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~tDialogs() = default;

    // A failure: text is the message, detail (when not empty) the reason shown beneath it.
    virtual void Error(QWidget* parent, const QString& text, const QString& detail = {}) = 0;
    virtual void Information(QWidget* parent, const QString& text) = 0;
    // After a save: the file written. The real box says so in its title.
    virtual void Saved(QWidget* parent, const QString& path) { Information(parent, path); }
    // Yes/No, or Yes/No/Cancel when withCancel.
    virtual Answer Question(QWidget* parent, const QString& text, bool withCancel) = 0;
    // Two named answers and Cancel (Escape): Yes stands for `yes`, No for `no`. Unless replaced, the
    // Yes/No/Cancel question.
    virtual Answer Choice(QWidget* parent, const QString& text, const QString& yes, const QString& no) {
        (void)yes;
        (void)no;
        return Question(parent, text, true);
    }
    // The chosen file, or an empty text when cancelled.
    virtual QString OpenFileName(QWidget* parent, const QString& title, const QString& filter,
                                 const QString& directory) = 0;
    // Asks nothing about an existing file: the caller decides the name it writes and asks about that.
    virtual QString SaveFileName(QWidget* parent, const QString& title, const QString& filter,
                                 const QString& suggested) = 0;
};

} // namespace zova
