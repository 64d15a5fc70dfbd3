/*
 * Each tDialogs member is implemented with a Qt message box or file dialog and returns only once
 * the user has closed it, so the caller gets the answer or the chosen path as the return value.
 */
#pragma once
// The real dialogs behind tDialogs (pages/page_dialogs.h).

#include "pages/page_dialogs.h"

namespace zova {

// The real, modal dialogs.
class tQtDialogs final : public tDialogs {
public:
    void Error(QWidget* parent, const QString& text, const QString& detail) override;
    void Information(QWidget* parent, const QString& text) override;
    void Saved(QWidget* parent, const QString& path) override;
    // Any way of closing the box other than Yes or No, including the title bar, gives Cancel.
    // Without withCancel, No is the default button.
    Answer Question(QWidget* parent, const QString& text, bool withCancel) override;
    Answer Choice(QWidget* parent, const QString& text, const QString& yes, const QString& no) override;
    QString OpenFileName(QWidget* parent, const QString& title, const QString& filter,
                         const QString& directory) override;
    QString SaveFileName(QWidget* parent, const QString& title, const QString& filter,
                         const QString& suggested) override;
};

} // namespace zova
