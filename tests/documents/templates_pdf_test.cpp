// Every built-in template opens in a word processor: where LibreOffice is installed, each one is
// converted to PDF.

#include "documents/templates/template_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace zova::templates {
namespace {

namespace fs = std::filesystem;

TEST(TemplatePdf, EveryTemplateConvertsWithLibreOffice) {
    if (std::system("command -v soffice >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    fs::path dir = fs::temp_directory_path() / ("zovaps_tplpdf_" + std::to_string(::getpid()));
    fs::create_directories(dir / "in");
    std::string files;
    for (std::string_view name : TemplateNames()) {
        fs::path file = dir / "in" / (std::string(name) + ".docx");
        auto bytes = LoadTemplate(name);
        std::ofstream(file, std::ios::binary) << *bytes;
        files += " \"" + file.string() + "\"";
    }
    // A private profile, so that a running LibreOffice of the user is not disturbed.
    std::string command = "soffice -env:UserInstallation=file://" + (dir / "profile").string() +
                          " --headless --convert-to pdf --outdir \"" + (dir / "out").string() + "\"" + files +
                          " >\"" + (dir / "log.txt").string() + "\" 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    for (std::string_view name : TemplateNames()) {
        fs::path pdf = dir / "out" / (std::string(name) + ".pdf");
        std::error_code ec;
        EXPECT_GT(fs::file_size(pdf, ec), 0u) << name << " did not convert";
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace zova::templates
