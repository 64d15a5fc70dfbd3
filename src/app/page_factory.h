#pragma once
// Page name -> widget. A page not registered shows as a titled placeholder panel.

#include <QString>

#include <string_view>

class QWidget;

namespace zova {

class tPage;
class tPageHost;

using tPageFactory = tPage* (*)(tPageHost& host, QWidget* parent);

struct rPageRegistration {
    std::string_view Name; // a name of NotebookPages
    tPageFactory Make;
};

tPage* CreatePage(const QString& name, tPageHost& host, QWidget* parent);
bool IsRegisteredPage(const QString& name);

} // namespace zova
