#pragma once
// TfmHelp: fixed help texts, one per data page, opened on the page the user is on.

#include <QDialog>

class QListWidget;
class QStackedWidget;

namespace zova {

class TfmHelp final : public QDialog {
    Q_OBJECT
public:
    // activePage: the name of the main window's page shown; an unknown name keeps the first page.
    explicit TfmHelp(const QString& activePage, QWidget* parent = nullptr);

    QString CurrentPageName() const;

private:
    QListWidget* topics_;
    QStackedWidget* Notebook1;
};

// The help text of a page as Markdown; empty for a page without help.
QString HelpText(const QString& page);

} // namespace zova
