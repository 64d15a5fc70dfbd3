/*
 * Lists the names of the built-in templates, or writes each of them as NAME.docx into a folder,
 * creating the folder first.
 */
#include "cli/commands.h"

#include "documents/templates/template_store.h"
#include "model/durable_file.h"

#include <filesystem>
#include <ostream>

namespace zova::cli {

namespace {

int ExtractAll(const std::filesystem::path& folder, CommandContext& c) {
    std::error_code ec;
    // An existing folder is accepted; only a failure to create one stops the command.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        c.err << "zovaps-cli: cannot create " << folder.string() << ": " << ec.message() << "\n";
        return 1;
    }
    for (std::string_view name : templates::TemplateNames()) {
        try {
            // Files are written one at a time. A write error returns 1 and leaves the templates
            // already written in place.
            WriteFileDurably(folder / (std::string(name) + ".docx"), *templates::BuiltInTemplate(name));
        } catch (const WriteError& e) {
            c.err << "zovaps-cli: " << e.what() << "\n";
            return 1;
        }
    }
    return 0;
}

} // namespace

int CmdTemplates(CommandContext& c) {
    // Only the exact forms "--list" and "--extract DIR" are accepted; anything else prints the
    // usage and returns 2.
    if (c.args.size() == 1 && c.args[0] == "--list") {
        for (std::string_view name : templates::TemplateNames())
            c.out << name << "\n";
        return 0;
    }
    if (c.args.size() == 2 && c.args[0] == "--extract")
        return ExtractAll(c.args[1], c);
    c.err << "usage: zovaps-cli templates --list\n"
             "       zovaps-cli templates --extract DIR\n";
    return 2;
}

} // namespace zova::cli
