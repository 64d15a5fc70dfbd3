/*
 * Exports the documents of a proposal from the command line. The options are parsed into Options,
 * then the file is read and prepared. The language, target and agreement choices become
 * rExportChoices, and the plan made from them decides the folder. tExportRun then writes each
 * step, while a progress callback prints the paths written and any problems. Status 1 means a
 * read, folder or document failure; a short form ends with status 0 and nothing written.
 */
#include "cli/commands.h"
#include "cli/proposal_io_util.h"

#include "documents/export/export_folder.h"
#include "documents/export/export_run.h"
#include "documents/templates/template_store.h"
#include "model/context.h"
#include "model/numbers.h"

#include <cstdlib>
#include <optional>
#include <ostream>
#include <thread>

namespace zova::cli {

namespace {

constexpr const char* kUsage =
    "usage: zovaps-cli export FILE --out DIR [--lang EN,UA,RU] [--target] [--variant N] [-ff]\n"
    "       zovaps-cli export FILE -o DIR ...   (write into DIR itself, no numbered sub-folder)\n"
    "  --lang      the languages to make; a language the organisations do not call for is left out\n"
    "              (all of them with -ff); without it, English and the languages called for\n"
    "  --target    a full form of Ukrainian organisations is a target project\n"
    "  --variant   project agreements: 0 no agreement, 1 NGP, 2 GP IPP, 3 GP ARS, 4 GP EPA,\n"
    "              5 GP energy and climate, 6 GP basic forms\n";

int Usage(CommandContext& c, const std::string& problem) {
    c.err << "zovaps-cli export: " << problem << "\n" << kUsage;
    return 2;
}

// A successful parse leaves exactly one of out and fixed set. languages stays empty unless --lang
// was given, in which case the offer's preselection is replaced.
struct Options {
    std::string file;
    std::string out;   // --out: the numbered sub-folder goes here
    std::string fixed; // -o: the documents go here directly
    std::optional<LanguageFlags> languages;
    bool allLanguages = false;
    bool target = false;
    int variant = 0;
};

// Splits a comma-separated list, upper-cases ASCII letters and marks each language, so "en,ua"
// sets EN and UA. flags is cleared first, and one piece that ParseLanguage rejects fails the whole
// list.
bool ParseLanguages(const std::string& text, LanguageFlags& flags) {
    flags = {};
    std::size_t start = 0;
    // The <= lets the piece after the last comma be parsed too; start moves past the end only
    // after that piece.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        std::string name = text.substr(start, end - start);
        for (char& ch : name)
            if (ch >= 'a' && ch <= 'z')
                ch = static_cast<char>(ch - 'a' + 'A');
        ProposalLanguages lang{};
        if (!ParseLanguage(name, lang))
            return false;
        flags[static_cast<std::size_t>(idx(lang))] = true;
        start = end + 1;
    }
    return true;
}

// Returns the status to exit with when there is a usage problem, or nullopt when the command may
// go on. Each option consumes its value, and a repeated option overrides the earlier one.
std::optional<int> ParseOptions(CommandContext& c, Options& o) {
    for (std::size_t i = 0; i < c.args.size(); ++i) {
        const std::string& a = c.args[i];
        const bool hasValue = i + 1 < c.args.size();
        // -o fills fixed and --out fills out, one field for each of the two folder modes.
        if (a == "--out" || a == "-o") {
            if (!hasValue)
                return Usage(c, a + " takes a folder");
            (a == "-o" ? o.fixed : o.out) = c.args[++i];
        } else if (a == "--lang" || a == "--languages") {
            LanguageFlags flags{};
            if (!hasValue || !ParseLanguages(c.args[i + 1], flags))
                return Usage(c, a + " takes languages such as EN,UA,RU");
            o.languages = flags;
            ++i;
        } else if (a == "--target") {
            o.target = true;
        } else if (a == "-ff") {
            o.allLanguages = true;
        } else if (a == "--variant") {
            const auto n = hasValue ? ParseInteger(c.args[i + 1]) : std::nullopt;
            // Values outside 0 to 6 are refused, so the programme cast in ApplyVariant only sees
            // values the usage lists.
            if (!n || *n < 0 || *n > 6)
                return Usage(c, "--variant takes a number from 0 to 6");
            o.variant = *n;
            ++i;
        } else if (a.starts_with("-") || !o.file.empty()) {
            return Usage(c, "unexpected argument \"" + a + "\"");
        } else {
            o.file = a;
        }
    }
    if (o.file.empty())
        return Usage(c, "no file given");
    // Giving both folders, or neither, is refused: exactly one mode must be chosen.
    if (o.out.empty() == o.fixed.empty())
        return Usage(c, "give either --out DIR or -o DIR");
    return std::nullopt;
}

// Variant 0 keeps the default choices and 1 chooses NGP. Variants 2 to 6 choose GP with programme
// variant - 1, so variant 3 gives programme 2.
void ApplyVariant(int variant, rExportChoices& choices) {
    if (variant == 1) {
        choices.Agreement = PartnerAgreementForm::NGP;
    } else if (variant >= 2) {
        choices.Agreement = PartnerAgreementForm::GP;
        choices.Programme = static_cast<PartnerProgramme>(variant - 1);
    }
}

// An unset or empty variable falls back to the built-in password.
std::string ProtectionPassword() {
    const char* value = std::getenv("ZOVAPS_PROTECTION_PASSWORD");
    return value != nullptr && *value != '\0' ? value : "zova";
}

} // namespace

int CmdExport(CommandContext& c) {
    Options o;
    if (const auto status = ParseOptions(c, o))
        return *status;
    // The protection's slow hash is made meanwhile: reading the file and the documents without
    // protection do not wait for it.
    const std::jthread protection([password = ProtectionPassword()] { PrepareProtection(password); });

    // The jthread above joins when it goes out of scope, so every return from here on waits until
    // PrepareProtection has finished.
    tZOVAProject project;
    if (!LoadForCommand(o.file, c, project))
        return 1;
    tContext ctx = ContextFor(project);
    PrepareExport(project, ctx);

    rExportChoices choices;
    choices.ProposalFile = o.file;
    const rLanguageOffer offer = OfferLanguages(project, o.allLanguages);
    // An explicit --lang replaces the preselection. A requested language that the offer does not
    // enable is left out, and the loop below warns about it.
    choices.Languages = LanguagesAfterDialog(offer, o.languages.value_or(offer.Preselected), true);
    if (o.languages) {
        for (ProposalLanguages lang : {ProposalLanguages::UA, ProposalLanguages::RU}) {
            const auto i = static_cast<std::size_t>(idx(lang));
            if ((*o.languages)[i] && !offer.Enabled[i])
                c.err << "zovaps-cli export: " << LanguageName(lang)
                      << " is left out: no participant's organisation calls for it\n";
        }
    }
    choices.TargetProject = o.target;
    // The flag is stored in any case; the warning only tells the user it has no effect outside a
    // full form that asks the question.
    if (o.target && !(project.FKind == ProposalStages::FF && AsksTargetQuestion(project)))
        c.err << "zovaps-cli export: --target is ignored: only a full form of Ukrainian organisations asks "
                 "it\n";
    ApplyVariant(o.variant, choices);

    const rExportPlan plan = PlanExport(project, ctx, choices);
    // The plan is made first, but a short form stops here with status 0 before any folder is
    // created.
    if (project.FKind == ProposalStages::SF) {
        c.err << "zovaps-cli export: a short form has no documents to export\n";
        return 0;
    }
    std::filesystem::path folder;
    try {
        // ExportFolder uses either the numbered sub-folder under out or fixed itself. A failure
        // there ends with status 1.
        folder = ExportFolder(plan, o.out, o.fixed);
    } catch (const tExportError& error) {
        c.err << "zovaps-cli export: " << error.what() << "\n";
        return 1;
    }

    rDocumentSettings settings;
    settings.TemplatesFolder = templates::TemplatesFolderFromEnvironment();
    // The same environment variable is read again, so the documents get the password the
    // background thread prepared.
    settings.ProtectionPassword = ProtectionPassword();
    const tDocumentSource source(project, ctx, settings);
    tExportRun run(source, plan, folder);
    rExportProgress progress;
    // Runs after each step. The written paths go to the output, one per line, and failures or
    // skips go to the error stream with their detail.
    progress.Finished = [&](const rExportStep&, const rStepResult& result) {
        for (const auto& path : result.Written)
            c.out << path.string() << "\n";
        if (!result.Ok)
            c.err << "zovaps-cli export: " << result.Message << "\n  (" << result.Detail << ")\n";
        else if (result.Skipped)
            c.err << "zovaps-cli export: skipped: " << result.Detail << "\n";
    };
    RunExport(run, progress);
    // A failure while flushing after the steps is reported apart from the steps' own results.
    if (!run.FlushFailure().empty())
        c.err << "zovaps-cli export: " << run.FlushFailure() << "\n";
    c.err << run.FinalMessage() << "\n";
    // The final message is printed in every case; the status is 1 if any step failed.
    return run.AnyFailed() ? 1 : 0;
}

} // namespace zova::cli
