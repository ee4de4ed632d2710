// The template window over its database:
//   - filling a tree of three levels (headings, sub-headings, texts) from the table: 20000 nodes
//     against 2000 (the whole fill: reading the rows on the worker, placing them, building the
//     tree and handing every node to the window);
//   - one add, rename, move and delete at 20000 nodes against the same at 200 (each is one
//     indexed statement and a change of the nodes it touches, not a walk over the tree).
#include <benchmark/benchmark.h>


#include "support/app_on_fakes.h"
#include "support/template_database.h"

namespace {

using namespace tessarin;

// A window that only counts what it is given.
class CountingView final : public TemplateView {
public:
    void show() override {}
    void hide() override {}
    void clearTree() override { nodes = 0; }
    void insertNodes(std::span<const TemplateViewNode> n) override { nodes += n.size(); }
    void removeNode(NodeKey) override {}
    void setNodeCaption(NodeKey, const std::u16string&) override {}
    void setNodeImage(NodeKey, int) override {}
    void selectNode(NodeKey) override {}
    void expandNode(NodeKey, bool, bool) override {}
    bool nodeExpanded(NodeKey) const override { return false; }
    void editNodeLabel(NodeKey) override {}
    std::u16string nameText() const override { return u"name"; }
    void setNameText(const std::u16string&) override {}
    std::u16string dataText() const override { return {}; }
    void setDataText(const std::u16string&) override {}
    void setDisplayCheck(bool) override {}
    void setStatusText(const std::u16string&) override {}
    void setTreeFont(const FontChoice&) override {}
    void setDataFont(const FontChoice&) override {}
    std::optional<FontChoice> chooseFont(const FontChoice&) override { return std::nullopt; }
    std::size_t nodes = 0;
};

class NoOutlets final : public TemplateOutlets {
public:
    void addToFavourites(const std::u16string&) override {}
    void pasteIntoFocusedWindow() override {}
};

// The program over fakes with a template database of three levels (support/template_database.h).
struct TemplateProgram {
    explicit TemplateProgram(int nodes) {
        support::writeTemplateTree(Templates::databaseFile(program.app->paths()), nodes);
    }
    support::AppOnFakes program;
};

void BM_TemplateFill(benchmark::State& state) {
    TemplateProgram t(static_cast<int>(state.range(0)));
    auto& p = t.program;
    CountingView view;
    NoOutlets outlets;
    for (auto _ : state) {
        Templates templates(TemplatesContext{view, p.clipboard, p.loop, p.background, p.globalHotkeys, p.dialogs,
                                             p.shell, p.view, p.codepage, p.app->cues(), p.app->monitor(),
                                             p.app->store(), p.app->options(), p.app->paste(), p.app->paths(),
                                             outlets});
        templates.show();
        while (templates.filling()) p.loop.runFor(10);
        if (view.nodes != static_cast<std::size_t>(state.range(0)) + 1) state.SkipWithError("the tree is not whole");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TemplateFill)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The program's own window logic over the fake window, filled, with a leaf of the first
// sub-heading and two sub-headings to move it between.
struct Filled {
    explicit Filled(int nodes) : t(nodes) {
        templates().show();
        while (templates().filling()) p().loop.runFor(10);
        auto& w = p().templateWindow;
        first = w.items.at(RootKey).children.front();
        subA = w.items.at(first).children.at(0);
        subB = w.items.at(first).children.at(1);
        leaf = w.items.at(subA).children.front();
    }
    support::AppOnFakes& p() { return t.program; }
    Templates& templates() { return p().app->templates(); }
    bool quiet() const { return t.program.dialogs.shown.empty(); }
    TemplateProgram t;
    NodeKey first = NoNode, subA = NoNode, subB = NoNode, leaf = NoNode;
};

void BM_TemplateAdd(benchmark::State& state) {
    Filled f(static_cast<int>(state.range(0)));
    f.templates().nodeSelected(f.leaf);
    f.p().templateWindow.name = u"新模板";
    for (auto _ : state) f.templates().run(TemplateAction::AddSibling);
    if (!f.quiet()) state.SkipWithError("the add was refused");
}
BENCHMARK(BM_TemplateAdd)->Arg(200)->Arg(20000)->Unit(benchmark::kMicrosecond);

void BM_TemplateRename(benchmark::State& state) {
    Filled f(static_cast<int>(state.range(0)));
    f.templates().nodeSelected(f.leaf);
    bool odd = false;
    for (auto _ : state) {
        f.p().templateWindow.name = (odd = !odd) ? u"甲" : u"乙";
        f.templates().run(TemplateAction::Rename);
    }
    if (!f.quiet()) state.SkipWithError("the rename was refused");
}
BENCHMARK(BM_TemplateRename)->Arg(200)->Arg(20000)->Unit(benchmark::kMicrosecond);

void BM_TemplateMove(benchmark::State& state) {
    Filled f(static_cast<int>(state.range(0)));
    bool there = false;
    for (auto _ : state) {
        f.templates().nodeSelected(f.leaf);
        f.templates().dropOn((there = !there) ? f.subB : f.subA);
    }
    if (!f.quiet()) state.SkipWithError("the move was refused");
}
BENCHMARK(BM_TemplateMove)->Arg(200)->Arg(20000)->Unit(benchmark::kMicrosecond);

void BM_TemplateDelete(benchmark::State& state) {
    Filled f(static_cast<int>(state.range(0)));
    f.p().templateWindow.name = u"将被删除";
    for (auto _ : state) {
        state.PauseTiming();
        f.templates().nodeSelected(f.subA);
        f.templates().run(TemplateAction::AddChild);
        f.templates().nodeSelected(f.p().templateWindow.items.at(f.subA).children.back());
        state.ResumeTiming();
        f.templates().run(TemplateAction::Delete);
    }
    if (!f.quiet()) state.SkipWithError("the delete was refused");
}
BENCHMARK(BM_TemplateDelete)->Arg(200)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
