// Undo and redo as the window does them, on a generated contract of 50 organisations, 2,000
// scientists and 5,000 budget items per unit of scale (1 and 10), every page created: the proposal
// read back from the step's snapshot, every page refilled and the page of the step entered. Runs
// offscreen with settings and state in a temporary folder.

#include "app/main_window.h"
#include "app/undo_actions.h"
#include "cli/generate.h"
#include "model/file_format.h"
#include "pages/page_dialogs.h"

#include <QApplication>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace zova;

class tSilentDialogs final : public tDialogs {
public:
    void Error(QWidget*, const QString&, const QString&) override {}
    void Information(QWidget*, const QString&) override {}
    Answer Question(QWidget*, const QString&, bool) override { return Answer::No; }
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
};

QTemporaryDir* gFolder = nullptr;

QString Proposal(int scale) {
    cli::GenerateOptions options;
    options.kind = ProposalStages::CA;
    options.organizations = 50 * scale;
    options.scientists = 2000 * scale;
    options.items = 5000 * scale;
    options.stages = 20;
    options.months = 72;
    tZOVAProject p = cli::GenerateProposal(options);
    const QString path = gFolder->filePath(QStringLiteral("generated%1.ca").arg(scale));
    SaveProposalFile(QFile::encodeName(path).toStdString(), p, kDefaultFileKey, false);
    return path;
}

void BM_WindowUndoRedo(benchmark::State& state) {
    TfmMain window({Proposal(static_cast<int>(state.range(0)))}, std::make_shared<tSilentDialogs>());
    auto* tabs = window.findChild<QTabBar*>(QStringLiteral("TabSet1"));
    for (int tab = tabs->count() - 1; tab >= 0; --tab)
        window.SelectTab(tab); // every page created, the general page shown
    window.Project().FScientists[window.Project().FScientists.size() / 2]->FLastName[0] = "Changed";
    static_cast<tPageHost&>(window).ProposalChanged();
    bool back = true;
    for (auto _ : state) {
        if (back)
            window.Undo().Undo();
        else
            window.Undo().Redo();
        back = !back;
    }
}

BENCHMARK(BM_WindowUndoRedo)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir folder;
    gFolder = &folder;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        qputenv(name, QFile::encodeName(folder.filePath(QString::fromLatin1(name))));
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ZOVA-bench"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
