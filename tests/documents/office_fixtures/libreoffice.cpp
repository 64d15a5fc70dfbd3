/*
 * Runs LibreOffice headless as an outside checker of generated files. ConvertWithLibreOffice
 * builds one shell command for all the files, points soffice at a private user profile and sends
 * its output to a log file; RecalculateWithLibreOffice is a single xlsx-to-xlsx conversion built
 * on top of it. The profile is created by the first conversion and deleted when the program exits,
 * so every later call shares it.
 */
#include "office_fixtures/libreoffice.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace zova::test {

namespace fs = std::filesystem;

namespace {

// Registry fragment written into the private profile. Its one item sets Calc's OOXMLRecalcMode for
// loading OOXML workbooks.
constexpr const char* kRecalculateAlways =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
    "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
    "<item oor:path=\"/org.openoffice.Office.Calc/Formula/Load\"><prop oor:name=\"OOXMLRecalcMode\" "
    "oor:op=\"fuse\"><value>0</value></prop></item>\n"
    "</oor:items>\n";

// One profile per test program, removed when it ends.
class Profile {
public:
    // The directory name carries the process id, so two test programs running at the same time get
    // separate profiles.
    Profile() : dir_(fs::temp_directory_path() / ("zovaps_lo_profile_" + std::to_string(::getpid()))) {
        fs::create_directories(dir_ / "user");
        std::ofstream(dir_ / "user" / "registrymodifications.xcu") << kRecalculateAlways;
    }
    ~Profile() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;
    const fs::path& Dir() const { return dir_; }

private:
    fs::path dir_;
};

// Wraps a path in single quotes for the shell and turns each quote inside it into '\''. Example:
// a'b becomes 'a'\''b'.
std::string Quoted(const fs::path& path) {
    std::string out = "'";
    for (char c : path.string())
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

bool HasLibreOffice() {
    // Evaluated once per program. command -v succeeds only when soffice is found on PATH.
    static const bool has = std::system("command -v soffice >/dev/null 2>&1") == 0;
    return has;
}

bool ConvertWithLibreOffice(const std::vector<fs::path>& files, const std::string& format,
                            const fs::path& outDir) {
    // Built on the first call and destroyed at exit, and the destructor removes the profile
    // directory.
    static Profile profile;
    fs::create_directories(outDir);
    std::string command = "soffice -env:UserInstallation=file://" + profile.Dir().string() +
                          " --headless --convert-to " + format + " --outdir " + Quoted(outDir);
    for (const fs::path& file : files)
        command += " " + Quoted(file);
    // stdout and stderr both go to soffice.log in outDir, which keeps the test output quiet and
    // leaves the log for inspection.
    command += " >" + Quoted(outDir / "soffice.log") + " 2>&1";
    // Only exit status zero counts as success. The output files themselves are not checked here.
    return std::system(command.c_str()) == 0;
}

fs::path RecalculateWithLibreOffice(const fs::path& workbook, const fs::path& outDir) {
    if (!ConvertWithLibreOffice({workbook}, "xlsx", outDir))
        return {};
    // LibreOffice names its output after the input, so the result carries the workbook's file name
    // inside outDir.
    const fs::path result = outDir / workbook.filename();
    return fs::exists(result) ? result : fs::path{};
}

} // namespace zova::test
