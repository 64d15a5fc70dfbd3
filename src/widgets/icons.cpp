/*
 * Gives each eIcon value a desktop-theme icon name and a bundled SVG. AppIcon returns the theme
 * icon where the theme has one, else the bundled file. The bundled files live in a resource that
 * InitIconResources registers on first use.
 */
#include "widgets/icons.h"

#include <QString>

// Resources of a static library must be registered by hand; Q_INIT_RESOURCE only works at global scope.
void InitIconResources() {
    // The flag makes repeated calls register the resource only once.
    static bool done = false;
    if (done)
        return;
    done = true;
    Q_INIT_RESOURCE(icons);
}

namespace zova {

namespace {

struct IconSource {
    const char* theme;
    const char* bundled;
};

IconSource SourceOf(eIcon icon) {
    switch (icon) {
    case eIcon::New:
        return {"document-new", "new"};
    case eIcon::Open:
        return {"document-open", "open"};
    case eIcon::Save:
        return {"document-save", "save"};
    case eIcon::SaveAs:
        return {"document-save-as", "save-as"};
    case eIcon::Export:
        return {"document-export", "export"};
    case eIcon::Help:
        return {"help-contents", "help"};
    case eIcon::Letters:
        return {"mail-message-new", "letters"};
    case eIcon::Exit:
        return {"application-exit", "exit"};
    case eIcon::Warning:
        return {"dialog-warning", "warning"};
    case eIcon::Error:
        return {"dialog-error", "error"};
    case eIcon::FatalError:
        return {"process-stop", "fatal"};
    case eIcon::Application:
        return {"zovaps", "zovaps"};
    }
    // A value outside the switch gets empty names.
    return {"", ""};
}

} // namespace

QIcon AppIcon(eIcon icon) {
    // Registration must come first, or the fallback's resource path would not resolve.
    InitIconResources();
    IconSource source = SourceOf(icon);
    QIcon fallback(QStringLiteral(":/icons/%1.svg").arg(QLatin1StringView(source.bundled)));
    return QIcon::fromTheme(QLatin1StringView(source.theme), fallback);
}

} // namespace zova
