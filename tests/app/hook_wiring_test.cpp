// Every hook of the program is connected by the program itself, or waits on
// the written list for the subsystem that will connect it.
//
// A hook is a place where one part of the program asks another for something:
// a virtual member with a default body in a hook interface (SubsystemHooks,
// SelectionHooks, ...) or a std::function member of any struct or class of the
// program (its m_ data excepted). The default does nothing, so a hook nobody
// connects passes every unit test while the user gets nothing. This suite
// reads the program's sources (never the tests'), finds every hook and where
// the program connects it:
//  - a virtual hook counts when a class of the program that derives from the
//    interface overrides it and the program creates that class;
//  - a std::function hook counts when the program assigns the member on an
//    object of that type (a variable, reference, pointer, smart pointer or an
//    accessor answering one), when the class's own member functions assign
//    it, or when an aggregate initialisation of the type gives it a value.
// What is not connected must be on docs/hooks.md with the subsystem that owns
// it; what is on that list must still be unconnected.

#include "hook_scan.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

const QString kSourceRoot = QStringLiteral(SORA_SOURCE_DIR);

const hooks::Scan &programScan()
{
    static const hooks::Scan scan = hooks::scanProgram(kSourceRoot);
    return scan;
}

QString list(const QStringList &names) { return names.join(QLatin1Char('\n')); }

} // namespace

TEST(HookWiring, TheScanFindsTheProgramsHookInterfaces)
{
    // A scan that finds nothing would let everything pass.
    const hooks::Scan &scan = programScan();
    for (const char *hook : {"SubsystemHooks::Mdl_InitCreate", "MainWindowHooks::SetProgramState",
                             "SelectionHooks::AutoSave", "ProgramStateHooks::AutoSave",
                             "PaneDropHooks::MessageBeep", "ToolBarSyncInputs::pluginMenuShow",
                             "LightDialogServices::Lev_RemoveLightNode",
                             "QuitCommand::Hooks::mayQuit"})
        EXPECT_TRUE(scan.hooks.contains(QString::fromLatin1(hook))) << hook;
    // ... and tells connected from unconnected.
    EXPECT_TRUE(scan.hooks.value(QStringLiteral("MainWindowHooks::SetProgramState")).connected);
    EXPECT_TRUE(scan.hooks.value(QStringLiteral("PaneDropHooks::MessageBeep")).connected);
    EXPECT_TRUE(scan.hooks.value(QStringLiteral("LightDialogServices::Lev_RemoveLightNode")).connected);
}

TEST(HookWiring, EveryHookIsConnectedOrPendingWithItsOwner)
{
    const hooks::Scan &scan = programScan();
    const hooks::PendingList pending = hooks::readPendingList(kSourceRoot + QStringLiteral("/docs/hooks.md"));
    ASSERT_TRUE(pending.errors.isEmpty()) << list(pending.errors).toStdString();

    QStringList unconnected, stale, unknown;
    for (auto it = scan.hooks.cbegin(); it != scan.hooks.cend(); ++it) {
        const bool listed = pending.owners.contains(it.key());
        if (!it->connected && !listed)
            unconnected << it.key() + QStringLiteral("  (") + it->declaredIn + QLatin1Char(')');
        if (it->connected && listed)
            stale << it.key() + QStringLiteral("  connected in ") + it->connectedIn.join(QStringLiteral(", "));
    }
    for (auto it = pending.owners.cbegin(); it != pending.owners.cend(); ++it)
        if (!scan.hooks.contains(it.key()))
            unknown << it.key();

    EXPECT_TRUE(unconnected.isEmpty())
        << "hooks the program never connects: connect them, or add them to docs/hooks.md with their owner\n"
        << list(unconnected).toStdString();
    EXPECT_TRUE(stale.isEmpty()) << "hooks now connected: take them off docs/hooks.md\n" << list(stale).toStdString();
    EXPECT_TRUE(unknown.isEmpty()) << "docs/hooks.md names hooks that do not exist\n" << list(unknown).toStdString();

    // The whole map, for whoever wants to see where each hook is connected.
    QFile map(QDir::current().filePath(QStringLiteral("hook-map.txt")));
    if (map.open(QIODevice::WriteOnly | QIODevice::Text)) {
        QTextStream out(&map);
        for (auto it = scan.hooks.cbegin(); it != scan.hooks.cend(); ++it)
            out << it.key() << '\t'
                << (it->connected ? it->connectedIn.join(QStringLiteral(", "))
                                  : QStringLiteral("pending: ") + pending.owners.value(it.key()))
                << '\n';
    }
}

// The scan itself, on small sources that show each way a hook is or is not connected.
struct ScanCase {
    const char *name;
    const char *header;
    const char *source;
    const char *hook;
    bool connected;
};

class HookScanCases : public testing::TestWithParam<ScanCase> {};

TEST_P(HookScanCases, TellsConnectedFromUnconnected)
{
    const ScanCase &c = GetParam();
    const hooks::Scan scan = hooks::scanSources({{QStringLiteral("a/hooks.h"), QString::fromUtf8(c.header)},
                                                 {QStringLiteral("b/wiring.cpp"), QString::fromUtf8(c.source)}});
    ASSERT_TRUE(scan.hooks.contains(QString::fromLatin1(c.hook))) << c.name;
    EXPECT_EQ(scan.hooks.value(QString::fromLatin1(c.hook)).connected, c.connected) << c.name;
}

const char *const kInterface = "class AskHooks {\npublic:\n    virtual ~AskHooks() = default;\n"
                               "    virtual void tell(int /*x*/) {}\n"
                               "    virtual std::array<float, 3> where() const { return {0, 0, 0}; }\n"
                               "    virtual void mustAnswer() = 0;\n};\n";

const ScanCase kScanCases[] = {
    {"an override in a class the program creates", kInterface,
     "class Answers : public AskHooks { void tell(int x) override; };\n"
     "void f() { auto a = std::make_unique<Answers>(); }\n",
     "AskHooks::tell", true},
    {"an override of a const member with a templated result", kInterface,
     "class Answers : public AskHooks {\n std::array<float, 3> where() const override { return {1, 2, 3}; }\n};\n"
     "Answers answers;\n",
     "AskHooks::where", true},
    {"an override in a class nobody creates", kInterface,
     "class Answers : public AskHooks { void tell(int x) override; };\n", "AskHooks::tell", false},
    {"a member of the same name in an unrelated class", kInterface,
     "class Other : public Base { void tell(int x) override; };\nOther other;\n", "AskHooks::tell", false},
    {"an override in a class two steps down", kInterface,
     "class Middle : public AskHooks {};\nclass Last final : public Middle { void tell(int) override {} };\n"
     "auto last = std::make_unique<Last>();\n",
     "AskHooks::tell", true},
    {"only mentioned in a comment", kInterface,
     "// class Answers : public AskHooks { void tell(int x) override; };\n// Answers a;\n", "AskHooks::tell", false},
    {"a std::function member assigned on its struct", "struct DropHooks {\n    std::function<void(int)> refresh;\n};\n",
     "void wire() { DropHooks drops; drops.refresh = [](int) {}; }\n", "DropHooks::refresh", true},
    {"a std::function member assigned through a reference to its struct",
     "struct DropHooks {\n    std::function<void(int)> refresh;\n};\n",
     "void wire(Drops &d) { DropHooks &hooks = d.hooks(); hooks.refresh = [](int) {}; }\n", "DropHooks::refresh", true},
    {"a std::function member only compared", "struct DropHooks {\n    std::function<void(int)> refresh;\n};\n",
     "void wire() { DropHooks drops; if (drops.refresh == nullptr) {} }\n", "DropHooks::refresh", false},
    {"a member of that name assigned on another type",
     "struct DropHooks {\n    std::function<void(int)> refresh;\n};\n",
     "void wire() { OtherHooks other; other.refresh = [](int) {}; }\n", "DropHooks::refresh", false},
    {"a nested Hooks struct held by its owner",
     "class QuitCommand {\npublic:\n    struct Hooks {\n        std::function<bool()> mayQuit;\n    };\n"
     "private:\n    Hooks m_hooks;\n};\n",
     "void wire() { QuitCommand::Hooks quit; quit.mayQuit = [] { return true; }; }\n", "QuitCommand::Hooks::mayQuit",
     true},
    {"a member of any struct, not only a *Hooks one", "struct LoadServices {\n    std::function<void()> refresh;\n};\n",
     "void wire() { LoadServices s; }\n", "LoadServices::refresh", false},
    {"assigned through a smart pointer", "class Steps {\npublic:\n    std::function<int()> chosen;\n};\n",
     "class Owner { std::unique_ptr<Steps> m_steps; };\nvoid Owner::wire() { m_steps->chosen = [] { return 1; }; }\n",
     "Steps::chosen", true},
    {"assigned on an object made with auto and new", "class Area {\npublic:\n    std::function<void()> resized;\n};\n",
     "void wire() { auto *area = new Area(nullptr); area->resized = [] {}; }\n", "Area::resized", true},
    {"assigned through an accessor answering a reference",
     "class Controls {\npublic:\n    std::function<void(int)> clearHover;\n};\n"
     "class Palette {\npublic:\n    Controls &controls();\n};\n",
     "void wire(Palette &p) { p.controls().clearHover = [](int) {}; }\n", "Controls::clearHover", true},
    {"a default the class's own constructor gives",
     "class Form {\npublic:\n    Form();\n    std::function<void()> runDrag;\n};\n",
     "Form::Form() {\n    runDrag = [] {};\n}\n", "Form::runDrag", true},
    {"given by place in an aggregate initialisation",
     "struct Parts {\n    int &level;\n    std::function<void()> autoSave = {};\n    std::function<void()> later = {};\n};\n",
     "void wire(int &l) { auto p = Parts{l, [] {}}; }\n", "Parts::autoSave", true},
    {"left out of an aggregate initialisation",
     "struct Parts {\n    int &level;\n    std::function<void()> autoSave = {};\n    std::function<void()> later = {};\n};\n",
     "void wire(int &l) { auto p = Parts{l, [] {}}; }\n", "Parts::later", false},
    {"a base's member assigned on a derived struct",
     "struct EditorHooks {\n    std::function<void(int)> setStatus;\n};\nstruct PathHooks : EditorHooks {\n    using EditorHooks::EditorHooks;\n};\n",
     "void wire() { PathHooks hooks; hooks.setStatus = [](int) {}; }\n", "EditorHooks::setStatus", true},
    {"a base named by a derived struct, its member assigned nowhere",
     "struct EditorHooks {\n    std::function<void(int)> setStatus;\n};\nstruct PathHooks : EditorHooks {\n    using EditorHooks::EditorHooks;\n};\n"
     "struct KeyHooks : public EditorHooks {\n    int keys = 0;\n};\n",
     "void wire() { PathHooks hooks; }\n", "EditorHooks::setStatus", false},
    {"given by a designator", "struct Parts {\n    int level = 0;\n    std::function<void()> later;\n};\n",
     "void wire() { Parts p{.level = 1, .later = [] {}}; }\n", "Parts::later", true},
};

INSTANTIATE_TEST_SUITE_P(Sources, HookScanCases, testing::ValuesIn(kScanCases));

TEST(HookPendingList, ReadsTheTableAndRefusesRowsWithoutAnOwner)
{
    const hooks::PendingList list = hooks::parsePendingList(QStringLiteral(
        "# Hooks\n\nSome words.\n\n| hook | owner |\n|---|---|\n| `SubsystemHooks::Mdl_InitCreate` | shape creation |\n"
        "| `PaneRedrawHooks::Viw_RefreshViewDialogs` |  |\n| `SubsystemHooks::Mdl_InitCreate` | shape creation |\n"));
    EXPECT_EQ(list.owners.value(QStringLiteral("SubsystemHooks::Mdl_InitCreate")), QStringLiteral("shape creation"));
    ASSERT_EQ(list.errors.size(), 2) << list.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(list.errors[0].contains(QStringLiteral("Viw_RefreshViewDialogs")));
    EXPECT_TRUE(list.errors[1].contains(QStringLiteral("twice")));
}
