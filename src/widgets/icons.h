#pragma once
// Toolbar and grid icons: the desktop theme's where it has one, else our own drawing.

#include <QIcon>

namespace zova {

enum class eIcon {
    New,
    Open,
    Save,
    SaveAs,
    Export,
    Help,
    Letters,
    Exit,
    Warning,
    Error,
    FatalError,
    Application
};

QIcon AppIcon(eIcon icon);

} // namespace zova
