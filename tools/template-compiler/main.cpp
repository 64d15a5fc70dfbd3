// zovaps-template-compiler: turns template sources (.zdt) into .docx packages, and the packages
// into the C++ source that embeds them in the program.
//
//   zovaps-template-compiler IN.zdt OUT.docx
//   zovaps-template-compiler --embed OUT.cpp NAME=FILE.docx...

#include "docx_parts.h"
#include "embed.h"
#include "markup.h"
#include "package.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Prints both command forms and returns 2, which keeps misuse apart from the exit code 1 used for
// read, parse and write failures.
int Usage() {
    std::cerr << "usage: zovaps-template-compiler IN.zdt OUT.docx\n"
                 "       zovaps-template-compiler --embed OUT.cpp NAME=FILE.docx...\n";
    return 2;
}

// Reads the whole source as raw bytes, parses it, builds the parts and writes the package. A
// MarkupError becomes a file:line message and exit code 1; other exceptions are not caught here.
int Compile(const std::string& in, const std::string& out) {
    std::ifstream file(in, std::ios::binary);
    if (!file) {
        std::cerr << in << ": cannot read\n";
        return 1;
    }
    std::string source((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    try {
        auto parts = zova::tplc::BuildDocxParts(zova::tplc::ParseMarkup(source));
        if (auto error = zova::tplc::WritePackage(out, parts); !error.empty()) {
            std::cerr << out << ": " << error << "\n";
            return 1;
        }
    } catch (const zova::tplc::MarkupError& e) {
        // file:line: form, so editors and build logs can jump to the fault.
        std::cerr << in << ":" << e.line() << ": error: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

// args[0] is the output path. Each further argument is split at its first '=', so a file path may
// itself contain '='. An argument without '=' prints the usage.
int Embed(const std::vector<std::string>& args) {
    std::vector<std::pair<std::string, std::filesystem::path>> templates;
    for (std::size_t i = 1; i < args.size(); ++i) {
        auto eq = args[i].find('=');
        if (eq == std::string::npos)
            return Usage();
        templates.emplace_back(args[i].substr(0, eq), args[i].substr(eq + 1));
    }
    if (auto error = zova::tplc::WriteEmbeddedSource(args[0], std::move(templates)); !error.empty()) {
        std::cerr << "zovaps-template-compiler: " << error << "\n";
        return 1;
    }
    return 0;
}

} // namespace

// --embed must be the first argument and needs at least an output path. Otherwise exactly two
// arguments select compilation.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--embed") {
        args.erase(args.begin());
        return args.empty() ? Usage() : Embed(args);
    }
    if (args.size() != 2)
        return Usage();
    return Compile(args[0], args[1]);
}
