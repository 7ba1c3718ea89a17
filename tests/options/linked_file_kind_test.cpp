// What a linked file is: its extension, and whether the name or the desktop's
// MIME database makes it a program.

#include "options/linked_file_kind.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using sora::LinkedProgram;

// `name` becomes the last part of the generated test's name, so it must be unique within its table
// and hold only letters, digits and underscores. `path` and `extension` are UTF-8 bytes, decoded
// in the test.
struct ExtensionCase {
    const char *name;
    const char *path;
    const char *extension;
};

class LinkedFileExtension : public testing::TestWithParam<ExtensionCase> {};

// An expected "" also matches a null QString, because QString's comparison treats null and empty
// as equal. These cases therefore don't tell the two apart.
TEST_P(LinkedFileExtension, IsTheFileNamesLastDotToTheEnd)
{
    EXPECT_EQ(sora::linkedFileExtension(QString::fromUtf8(GetParam().path)), QString::fromUtf8(GetParam().extension));
}

// The dot is looked for after the last slash and doesn't count when it begins the name:
// "my.docs/README" and ".profile" both give "". A trailing dot does count, so "plan." gives "."
// and not "".
const ExtensionCase kExtensionCases[] = {
    {"plain", "/home/u/plan.txt", ".txt"},
    {"last_of_two", "/home/u/plan.tar.gz", ".gz"},
    {"mixed_case_kept", "/home/u/setup.Exe", ".Exe"},
    {"no_dot", "/home/u/README", ""},
    {"dot_only_in_a_folder", "/home/u/my.docs/README", ""},
    {"dot_first_in_the_name", "/home/u/.profile", ""},
    {"dot_first_in_a_bare_name", ".profile", ""},
    {"trailing_dot", "/home/u/plan.", "."},
    {"japanese_name", "/home/u/間取り図.pdf", ".pdf"},
};
INSTANTIATE_TEST_SUITE_P(Paths, LinkedFileExtension, testing::ValuesIn(kExtensionCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct ByNameCase {
    const char *name;
    const char *path;
    LinkedProgram kind;
};

class LinkedProgramByName : public testing::TestWithParam<ByNameCase> {};

TEST_P(LinkedProgramByName, IsOnlyExeInOneCase)
{
    EXPECT_EQ(sora::linkedProgramByName(QString::fromUtf8(GetParam().path)), GetParam().kind);
}

// "setup.Exe" is None here, yet the check by type below expects DesktopHandler for the same
// spelling. The two functions answer differently, so a caller that needs both answers must ask
// both.
const ByNameCase kByNameCases[] = {
    {"lower_case", "/w/setup.exe", LinkedProgram::Direct},
    {"upper_case", "/w/SETUP.EXE", LinkedProgram::Direct},
    {"mixed_case", "/w/setup.Exe", LinkedProgram::None},
    {"exe_in_a_folder_name", "/w/tools.exe/readme", LinkedProgram::None},
    {"document", "/w/plan.txt", LinkedProgram::None},
};
INSTANTIATE_TEST_SUITE_P(Names, LinkedProgramByName, testing::ValuesIn(kByNameCases),
                         [](const auto &info) { return std::string(info.param.name); });

/// Real files: the desktop's MIME database reads their names and contents.
TEST(LinkedProgramByType, TakesScriptsForProgramsAndTextForData)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The QFile is closed when the lambda returns, which puts the bytes on disk before the MIME
    // database reads them. EXPECT_TRUE is used because ASSERT_TRUE can't stand in a function that
    // returns a value.
    const auto write = [&](const char *name, const QByteArray &bytes) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QString script = write("start.sh", "#!/bin/sh\necho started\n");
    const QString unnamedScript = write("start", "#!/bin/sh\necho started\n");
    const QString text = write("notes.txt", "linked notes\n");
    const QString desktopEntry = write("tool.desktop", "[Desktop Entry]\nType=Application\nName=Tool\nExec=tool\n");

    EXPECT_EQ(sora::linkedProgramByType(script), LinkedProgram::Direct);
    EXPECT_EQ(sora::linkedProgramByType(unnamedScript), LinkedProgram::Direct) << "the content decides";
    EXPECT_EQ(sora::linkedProgramByType(text), LinkedProgram::None);
    EXPECT_EQ(sora::linkedProgramByType(desktopEntry), LinkedProgram::DesktopHandler);
    // Nothing exists at this path, so the name alone has to give the type.
    EXPECT_EQ(sora::linkedProgramByType(QStringLiteral("/nowhere/setup.Exe")), LinkedProgram::DesktopHandler)
        << "a Windows program, whatever the case of its extension";
}

} // namespace
