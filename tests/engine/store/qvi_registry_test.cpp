// The Qvi_Reg* functions as the program calls them.

#include "qvi.h"
#include "store/settings_store.h"
#include "utf8_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <ostream>
#include <utility>
#include <vector>

namespace {

using qv::SettingsStore;

// Every test gets its own machine and user folders.
class SettingsRegistryTest : public ::testing::Test {
protected:
    // Qt's test mode sends its standard folders to test locations, so nothing here reaches the
    // settings of the person running the tests. The folder must be valid before start() builds
    // paths from it.
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_TRUE(m_dir.isValid());
        start();
    }

    // Neither folder is created in advance: the store makes the user's folder when it first saves,
    // and a test that needs a machine file writes one with writeFile().
    QString machineDir() const { return m_dir.filePath("machine"); }
    QString userDir() const { return m_dir.filePath("user"); }
    QString userFile() const { return userDir() + "/settings.ini"; }
    QString machineFile() const { return machineDir() + "/settings.ini"; }

    // Program start-up: the store reads everything back from disk.
    void start()
    {
        // Setting the folders again makes the store forget what it holds and load the files, so a
        // test calls this to see what was really saved. Handles opened before it stop working and
        // keys have to be opened again.
        SettingsStore::setFolders(machineDir(), userDir());
        ASSERT_EQ(Qvi_RegSetProductCode(9646), 0);
    }

    // Makes the folder too, and closes the file on return. A test must call start() afterwards,
    // because the store does not notice a file written behind its back.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // A missing file reads as empty bytes, so a check that text is absent passes without a file
    // too.
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A failed open is recorded as a test failure but the handle is still returned, so the calls
    // that follow fail as well and show what depended on it.
    static int open(const QString &key)
    {
        const int handle = Qvi_RegOpenKey(key);
        EXPECT_GT(handle, 0) << key.toStdString();
        return handle;
    }

    // The result code is dropped: if the value is missing or is a string, the output keeps the
    // fallback, an unlikely number that does not match what the tests expect.
    static int readLong(int handle, const QString &name, int fallback = -12345)
    {
        int value = fallback;
        Qvi_RegGetValueLong(handle, name, value);
        return value;
    }

    // Name and data of every value, walking the index until the engine says "no more".
    static std::vector<std::pair<QString, QString>> values(int handle)
    {
        // Goes up from index 0 until the first refusal. A handle that is not valid is refused at
        // once and so looks like a key without values. The limit turns an enumeration that never
        // refuses into a failure and not a hang.
        std::vector<std::pair<QString, QString>> out;
        for (int i = 0; i < 1000; ++i) {
            QString name, data;
            if (Qvi_RegEnumValueString(handle, i, name, data) != 0)
                return out;
            out.emplace_back(name, data);
        }
        ADD_FAILURE() << "value enumeration never ended";
        return out;
    }

    static QStringList subKeys(int handle)
    {
        // Works as values() does, for the names of the keys directly below the handle's key.
        QStringList out;
        for (int i = 0; i < 1000; ++i) {
            QString name;
            if (Qvi_RegEnumKeyString(handle, i, name) != 0)
                return out;
            out << name;
        }
        ADD_FAILURE() << "key enumeration never ended";
        return out;
    }

    QTemporaryDir m_dir;
};

using Values = std::vector<std::pair<QString, QString>>;

TEST_F(SettingsRegistryTest, OpeningAMissingKeyCreatesItForWrites)
{
    // The check gives 1 for a missing key and 0 for one that exists, and does not create the key
    // itself; the open that follows does.
    EXPECT_EQ(Qvi_RegCheckKey(S("Environment")), 1);
    const int env = open(S("Environment"));
    EXPECT_EQ(Qvi_RegCheckKey(S("Environment")), 0);
    EXPECT_EQ(Qvi_RegSetValueLong(env, S("Shading"), 2), 0);
    EXPECT_EQ(readLong(env, S("Shading")), 2);

    // A second key, opened and left empty, is a key all the same.
    const int dirs = open(S("Directories"));
    EXPECT_NE(dirs, env);
    EXPECT_EQ(Qvi_RegCloseKey(dirs), 0);
    EXPECT_EQ(Qvi_RegCloseKey(env), 0);

    // The empty key has no value that could bring it back, so the file must record the key itself.
    start();
    EXPECT_EQ(Qvi_RegCheckKey(S("Directories")), 0);
    EXPECT_EQ(readLong(open(S("Environment")), S("Shading")), 2);
}

TEST_F(SettingsRegistryTest, ValueNamesIgnoreCaseAndKeepTheFirstSpelling)
{
    const int env = open(S("Environment"));
    ASSERT_EQ(Qvi_RegSetValueLong(env, S("Shading"), 1), 0);
    // Reading, checking and writing all go by the name without its case, each shown here with
    // another spelling.
    EXPECT_EQ(readLong(env, S("shading")), 1);
    EXPECT_EQ(Qvi_RegCheckValue(env, S("SHADING")), 0);

    ASSERT_EQ(Qvi_RegSetValueLong(env, S("SHADING"), 2), 0);
    // Writing as "SHADING" changes the data of the value already there: one entry remains, with
    // the old spelling and the new number.
    EXPECT_EQ(values(env), (Values{{S("Shading"), S("2")}}));

    // A misspelling is a different name, not a near match.
    ASSERT_EQ(Qvi_RegSetValueLong(env, S("Heiht"), 5), 0);
    EXPECT_NE(Qvi_RegCheckValue(env, S("Height")), 0);

    start();
    // Key names ignore case as well, and the first spelling of a value comes back from the file.
    const int again = open(S("ENVIRONMENT"));
    EXPECT_EQ(values(again), (Values{{S("Shading"), S("2")}, {S("Heiht"), S("5")}}));
    EXPECT_EQ(readLong(again, S("sHaDiNg")), 2);
}

struct KeySpelling {
    const char *row;
    const char *key;
};

// GoogleTest finds this by argument type and prints the row's name in a failure message, where it
// would otherwise show the raw struct.
void PrintTo(const KeySpelling &row, std::ostream *os)
{
    *os << row.row;
}

class SettingsKeySpellingTest : public SettingsRegistryTest, public ::testing::WithParamInterface<KeySpelling> {};

TEST_P(SettingsKeySpellingTest, NamesTheSameKey)
{
    // The key is created with one fixed spelling, and each case then reaches it by its own.
    const int written = open(S("Palette\\Tab1"));
    ASSERT_EQ(Qvi_RegSetValueLong(written, S("Color"), 7), 0);

    const QString key = S(GetParam().key);
    EXPECT_EQ(Qvi_RegCheckKey(key), 0);
    EXPECT_EQ(readLong(open(key), S("Color")), 7);
    // One child only: opening by another spelling found the existing key and did not add a second
    // beside it.
    EXPECT_EQ(subKeys(open(S("Palette"))), QStringList{S("Tab1")});
    // In the file the key's path is written with slashes and in the spelling it was created with,
    // whichever spelling was used later.
    EXPECT_TRUE(readFile(userFile()).contains("[Palette/Tab1]\n"));
}

// The row's name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Separators, SettingsKeySpellingTest,
                         ::testing::Values(KeySpelling{"Backslash", "Palette\\Tab1"},
                                           KeySpelling{"Slash", "Palette/Tab1"},
                                           KeySpelling{"OtherCase", "pALETTE\\tab1"},
                                           KeySpelling{"ExtraSeparators", "/Palette//Tab1/"},
                                           KeySpelling{"Mixed", "\\Palette/Tab1\\\\"}),
                         [](const auto &info) { return std::string(info.param.row); });

TEST_F(SettingsRegistryTest, IntegersAndStringsKeepTheirType)
{
    const int env = open(S("Environment"));
    // The two ends of the int range are here because a parser that goes through a narrower type,
    // or negates after reading the digits, loses them.
    const std::vector<std::pair<const char *, int>> integers = {
        {"Zero", 0}, {"Minus", -1}, {"Largest", INT_MAX}, {"Smallest", INT_MIN}, {"Code", 9646}};
    for (const auto &[name, value] : integers)
        ASSERT_EQ(Qvi_RegSetValueLong(env, S(name), value), 0) << name;
    ASSERT_EQ(Qvi_RegSetValueString(env, S("Title"), S("My house")), 0);
    ASSERT_EQ(Qvi_RegSetValueString(env, S("Number"), S("42")), 0);

    // The types are checked after a restart, so they have to be stored in the file and not just
    // remembered.
    start();
    const int again = open(S("Environment"));
    for (const auto &[name, value] : integers) {
        SCOPED_TRACE(name);
        EXPECT_EQ(readLong(again, S(name)), value);
    }

    // A string is not read as an integer, even one that looks like a number.
    int number = 99;
    EXPECT_NE(Qvi_RegGetValueLong(again, S("Number"), number), 0);
    // A refused read leaves the output as it was.
    EXPECT_EQ(number, 99);
    QString text;
    ASSERT_EQ(Qvi_RegGetValueString(again, S("Number"), text), 0);
    EXPECT_EQ(text, S("42"));

    // Reading an integer as a string gives its decimal text.
    ASSERT_EQ(Qvi_RegGetValueString(again, S("Smallest"), text), 0);
    // The conversion goes one way: an integer can be read as text, but text is not read as an
    // integer.
    EXPECT_EQ(text, S("-2147483648"));

    // Rewriting with the other type replaces the type too.
    ASSERT_EQ(Qvi_RegSetValueString(again, S("Code"), S("flat")), 0);
    // The value was an integer before, and nothing of the old type may stay readable once a string
    // has replaced it.
    EXPECT_NE(Qvi_RegGetValueLong(again, S("Code"), number), 0);
    ASSERT_EQ(Qvi_RegGetValueString(again, S("Code"), text), 0);
    EXPECT_EQ(text, S("flat"));
}

TEST_F(SettingsRegistryTest, MissingValueIsReportedAndOutputsAreLeftAlone)
{
    const int env = open(S("Environment"));
    ASSERT_EQ(Qvi_RegSetValueLong(env, S("Shading"), 1), 0);

    // The name is one that was never written, beside a value that was, so the key itself is there
    // and only the value is missing.
    EXPECT_NE(Qvi_RegCheckValue(env, S("Heiht")), 0);
    int number = 42;
    EXPECT_NE(Qvi_RegGetValueLong(env, S("Heiht"), number), 0);
    EXPECT_EQ(number, 42);
    // The strings start with text of their own so that an output cleared on failure would be seen.
    QString text = S("keep");
    EXPECT_NE(Qvi_RegGetValueString(env, S("Heiht"), text), 0);
    EXPECT_EQ(text, S("keep"));
}

TEST_F(SettingsRegistryTest, DeletingAValueTwiceFailsTheSecondTime)
{
    const int env = open(S("Environment"));
    for (const char *name : {"Alpha", "Beta", "Gamma"})
        ASSERT_EQ(Qvi_RegSetValueLong(env, S(name), 1), 0);

    // Deleting ignores case too. The second call uses the original spelling and still finds
    // nothing.
    EXPECT_EQ(Qvi_RegDeleteValue(env, S("beta")), 0);
    EXPECT_NE(Qvi_RegDeleteValue(env, S("Beta")), 0);
    EXPECT_NE(Qvi_RegCheckValue(env, S("Beta")), 0);
    // The values around the deleted one keep their order and close the gap, so the enumeration
    // does not stop at it.
    EXPECT_EQ(values(env), (Values{{S("Alpha"), S("1")}, {S("Gamma"), S("1")}}));

    start();
    EXPECT_EQ(values(open(S("Environment"))), (Values{{S("Alpha"), S("1")}, {S("Gamma"), S("1")}}));
}

TEST_F(SettingsRegistryTest, DeletingAKeyTakesItsValuesAndSubKeysOnly)
{
    ASSERT_EQ(Qvi_RegSetValueLong(open(S("Palette")), S("Count"), 2), 0);
    ASSERT_EQ(Qvi_RegSetValueLong(open(S("Palette\\Tab1")), S("Color"), 7), 0);
    // "Palettes" begins with the letters of the key deleted below without lying under it.
    // Comparing only the start of the names, without the separator, would delete it as well.
    ASSERT_EQ(Qvi_RegSetValueLong(open(S("Palettes")), S("Color"), 8), 0);

    EXPECT_EQ(Qvi_RegDeleteKey(S("palette")), 0);
    EXPECT_EQ(Qvi_RegCheckKey(S("Palette")), 1);
    EXPECT_EQ(Qvi_RegCheckKey(S("Palette/Tab1")), 1);
    // Deleting a key that is not there is an error, not a silent success.
    EXPECT_NE(Qvi_RegDeleteKey(S("Palette")), 0) << "nothing left to delete";

    start();
    EXPECT_EQ(Qvi_RegCheckKey(S("Palette")), 1);
    EXPECT_EQ(Qvi_RegCheckKey(S("Palette/Tab1")), 1);
    // Read after a restart, so the neighbour must have survived in the file too.
    EXPECT_EQ(readLong(open(S("Palettes")), S("Color")), 8);
    // Opening it again gives a fresh, empty key.
    EXPECT_TRUE(values(open(S("Palette"))).empty());
}

TEST_F(SettingsRegistryTest, DeletingTheLastSubKeyKeepsItsParent)
{
    // The parent is never opened by itself here; it exists because a key below it was opened.
    open(S("Palette/Tab1"));
    open(S("Zoom"));
    ASSERT_EQ(Qvi_RegDeleteKey(S("Palette/Tab1")), 0);

    // The parent had no values and now has no children either, so it must be kept as a key of its
    // own and not be derived from the paths of its sub-keys.
    EXPECT_EQ(Qvi_RegCheckKey(S("Palette")), 0);
    EXPECT_EQ(subKeys(open(S(""))), (QStringList{S("Palette"), S("Zoom")}));
    start();
    // After the restart the order is still that of creation, which the file has to keep although
    // the first key's only child is gone.
    EXPECT_EQ(subKeys(open(S(""))), (QStringList{S("Palette"), S("Zoom")}));
    EXPECT_TRUE(subKeys(open(S("Palette"))).empty());
}

TEST_F(SettingsRegistryTest, ValuesEnumerateInFirstWrittenOrder)
{
    const int env = open(S("Environment"));
    ASSERT_EQ(Qvi_RegSetValueString(env, S("Zeta"), S("last letter")), 0);
    ASSERT_EQ(Qvi_RegSetValueLong(env, S("Alpha"), 1), 0);
    ASSERT_EQ(Qvi_RegSetValueString(env, S("Mid"), S("")), 0);
    // The fourth write goes to the first value by another spelling. It keeps its place at the
    // front and its name, while its string is replaced by the number 2.
    ASSERT_EQ(Qvi_RegSetValueLong(env, S("ZETA"), 2), 0);

    const Values expected{{S("Zeta"), S("2")}, {S("Alpha"), S("1")}, {S("Mid"), S("")}};
    EXPECT_EQ(values(env), expected);

    // With three values the last index is 2, so 3 is the first one past the end. The code must be
    // exactly 1, and neither output may change.
    for (int past : {3, 4, -1}) {
        SCOPED_TRACE(past);
        QString name = S("name"), data = S("data");
        EXPECT_EQ(Qvi_RegEnumValueString(env, past, name, data), 1);
        EXPECT_EQ(name, S("name"));
        EXPECT_EQ(data, S("data"));
    }

    start();
    EXPECT_EQ(values(open(S("Environment"))), expected);
}

TEST_F(SettingsRegistryTest, SubKeysEnumerateInCreationOrder)
{
    // "Tab2" comes first to tell creation order from alphabetical order. "Deep" lies one level
    // further down and must not be listed under "Palette", and "palette/Tab3" has to join the key
    // spelled with a capital.
    for (const char *key : {"Palette\\Tab2", "Palette/Tab1", "Palette/Tab1/Deep", "palette/Tab3", "Palettes"})
        open(S(key));

    const int palette = open(S("Palette"));
    EXPECT_EQ(subKeys(palette), (QStringList{S("Tab2"), S("Tab1"), S("Tab3")}));
    QString name = S("keep");
    // Three children take the indexes 0 to 2, so 3 is refused and the name stays as it was.
    EXPECT_NE(Qvi_RegEnumKeyString(palette, 3, name), 0);
    EXPECT_EQ(name, S("keep"));

    EXPECT_EQ(subKeys(open(S(""))), (QStringList{S("Palette"), S("Palettes")}));
    EXPECT_TRUE(subKeys(open(S("Palettes"))).empty());

    start();
    EXPECT_EQ(subKeys(open(S("Palette"))), (QStringList{S("Tab2"), S("Tab1"), S("Tab3")}));

    // A key opened as "sky/Two" lives under the spelling "Sky" was created with.
    open(S("Sky/One"));
    open(S("sky/Two"));
    // With "Sky/One" gone, the key left below it was opened as "sky/Two". The top level must still
    // show "Sky", so the spelling belongs to the parent and not to whichever child is found first.
    ASSERT_EQ(Qvi_RegDeleteKey(S("Sky/One")), 0);
    EXPECT_EQ(subKeys(open(S(""))), (QStringList{S("Palette"), S("Palettes"), S("Sky")}));
}

TEST_F(SettingsRegistryTest, MachineRootIsReadOnlyAndSeparate)
{
    // The line break in the title is written as a backslash and an n, which the store has to turn
    // back into a real one. The bytes are kept so that the file can be compared later.
    const QByteArray installed = "[Environment]\n"
                                 "Shading=i:3\n"
                                 "Title=s:Installed\\nby setup\n";
    writeFile(machineFile(), installed);
    start();

    // Root 0 is the machine's and root 1 the user's. Keys opened or checked from here on belong to
    // the machine until the root is set again.
    ASSERT_EQ(Qvi_RegSetDefaultRoot(0), 0);
    EXPECT_EQ(Qvi_RegCheckKey(S("Environment")), 0);
    const int machine = open(S("Environment"));
    EXPECT_EQ(readLong(machine, S("Shading")), 3);
    QString title;
    ASSERT_EQ(Qvi_RegGetValueString(machine, S("title"), title), 0);
    EXPECT_EQ(title, S("Installed\nby setup"));

    EXPECT_NE(Qvi_RegSetValueLong(machine, S("Shading"), 4), 0);
    EXPECT_NE(Qvi_RegSetValueString(machine, S("Added"), S("x")), 0);
    EXPECT_NE(Qvi_RegDeleteValue(machine, S("Shading")), 0);
    EXPECT_NE(Qvi_RegDeleteKey(S("Environment")), 0);
    // Still 3 after the four refused changes: they must not alter the copy in memory either, not
    // just leave the file as it was.
    EXPECT_EQ(readLong(machine, S("Shading")), 3);
    EXPECT_NE(Qvi_RegCheckValue(machine, S("Added")), 0);

    // A missing key opens, reads as empty and is not created.
    const int missing = open(S("Missing"));
    EXPECT_NE(Qvi_RegCheckValue(missing, S("Shading")), 0);
    EXPECT_TRUE(values(missing).empty());
    EXPECT_NE(Qvi_RegSetValueLong(missing, S("Shading"), 1), 0);
    EXPECT_EQ(Qvi_RegCheckKey(S("Missing")), 1);

    EXPECT_EQ(readFile(machineFile()), installed);
    // None of the refused writes may be sent to the user's file instead; that file does not exist
    // yet.
    EXPECT_FALSE(QFileInfo::exists(userFile()));

    // The user's root does not see the machine's keys, and the machine
    // handle keeps reading the machine's root.
    ASSERT_EQ(Qvi_RegSetDefaultRoot(1), 0);
    EXPECT_EQ(Qvi_RegCheckKey(S("Environment")), 1);
    EXPECT_EQ(Qvi_RegCheckKey(S("Missing")), 1);
    const int user = open(S("Environment"));
    // Opening the key under the user's root creates an empty one there; the machine's value does
    // not show through as a default.
    EXPECT_NE(Qvi_RegCheckValue(user, S("Shading")), 0);
    ASSERT_EQ(Qvi_RegSetValueLong(user, S("Shading"), 9), 0);
    // A handle stays with the root it was opened under. The two keys have the same name but give 3
    // and 9.
    EXPECT_EQ(readLong(machine, S("Shading")), 3);
    EXPECT_EQ(readLong(user, S("Shading")), 9);
    EXPECT_EQ(readFile(machineFile()), installed);
}

TEST_F(SettingsRegistryTest, UnknownRootIsRejectedAndTheRootStays)
{
    // Starting from the read-only root makes the outcome visible: if a bad number switched to the
    // user's root, the write below would succeed.
    ASSERT_EQ(Qvi_RegSetDefaultRoot(0), 0);
    for (int bad : {-1, 2, 9646}) {
        SCOPED_TRACE(bad);
        EXPECT_NE(Qvi_RegSetDefaultRoot(bad), 0);
        EXPECT_NE(Qvi_RegSetValueLong(open(S("Environment")), S("Shading"), 1), 0)
            << "still the read-only root";
    }
    EXPECT_FALSE(QFileInfo::exists(userFile()));
}

TEST_F(SettingsRegistryTest, RootFoldersAreTheFoldersOfTheTwoFiles)
{
    QString folder = S("untouched");
    ASSERT_EQ(Qvi_RegGetRootFolder(0, folder), 0);
    // The expected path is tidied the same way as the store's, since the strings are compared as
    // text.
    EXPECT_EQ(folder, QDir::cleanPath(machineDir()));
    ASSERT_EQ(Qvi_RegGetRootFolder(1, folder), 0);
    EXPECT_EQ(folder, QDir::cleanPath(userDir()));
    folder = S("untouched");
    for (int bad : {-1, 2})
        EXPECT_EQ(Qvi_RegGetRootFolder(bad, folder), 1);
    // Both refused calls ran on the same string, so neither may have touched it.
    EXPECT_EQ(folder, S("untouched"));
}

// The ways a handle can be wrong. The last two were valid once, which tests that a handle is
// withdrawn and not merely checked for its range.
enum class BadHandleKind { Zero, Negative, NeverIssued, Closed, FromBeforeRestart };

struct BadHandleRow {
    const char *row;
    BadHandleKind kind;
};

void PrintTo(const BadHandleRow &row, std::ostream *os)
{
    *os << row.row;
}

class SettingsBadHandleTest : public SettingsRegistryTest, public ::testing::WithParamInterface<BadHandleRow> {};

TEST_P(SettingsBadHandleTest, FailsAndChangesNothing)
{
    ASSERT_EQ(Qvi_RegSetValueLong(open(S("Environment")), S("Shading"), 7), 0);
    // A sub-key is needed so that enumerating index 0 would succeed on a good handle; without it
    // the refusal below would say nothing about the handle.
    open(S("Environment/Sub"));

    int handle = 0;
    switch (GetParam().kind) {
    case BadHandleKind::Zero: handle = 0; break;
    case BadHandleKind::Negative: handle = -1; break;
    // Far above the few handles a test opens, so it stands for a number that was never given out.
    case BadHandleKind::NeverIssued: handle = 12345; break;
    case BadHandleKind::Closed:
        handle = open(S("Environment"));
        ASSERT_EQ(Qvi_RegCloseKey(handle), 0);
        break;
    case BadHandleKind::FromBeforeRestart:
        handle = open(S("Environment"));
        // The restart comes after the open, so the number was valid and the key behind it still
        // exists in the file; the handle alone is out of date.
        start();
        break;
    }

    EXPECT_NE(Qvi_RegCloseKey(handle), 0);
    EXPECT_NE(Qvi_RegCheckValue(handle, S("Shading")), 0);
    int number = 42;
    EXPECT_NE(Qvi_RegGetValueLong(handle, S("Shading"), number), 0);
    EXPECT_EQ(number, 42);
    QString text = S("keep");
    EXPECT_NE(Qvi_RegGetValueString(handle, S("Shading"), text), 0);
    EXPECT_EQ(text, S("keep"));
    EXPECT_NE(Qvi_RegSetValueLong(handle, S("Shading"), 1), 0);
    EXPECT_NE(Qvi_RegSetValueString(handle, S("Title"), S("x")), 0);
    EXPECT_NE(Qvi_RegDeleteValue(handle, S("Shading")), 0);
    QString name = S("name"), data = S("data");
    // Ending with the usual "no more" code means that a loop over the values stops on a bad handle
    // as it does at the end of a key.
    EXPECT_EQ(Qvi_RegEnumValueString(handle, 0, name, data), 1);
    EXPECT_NE(Qvi_RegEnumKeyString(handle, 0, name), 0);
    EXPECT_EQ(name, S("name"));
    EXPECT_EQ(data, S("data"));

    // Loaded again from disk, the key must hold exactly the value written at the start: none of
    // the refused calls changed it or added "Title".
    start();
    EXPECT_EQ(values(open(S("Environment"))), (Values{{S("Shading"), S("7")}}));
}

INSTANTIATE_TEST_SUITE_P(Handles, SettingsBadHandleTest,
                         ::testing::Values(BadHandleRow{"Zero", BadHandleKind::Zero},
                                           BadHandleRow{"Negative", BadHandleKind::Negative},
                                           BadHandleRow{"NeverIssued", BadHandleKind::NeverIssued},
                                           BadHandleRow{"Closed", BadHandleKind::Closed},
                                           BadHandleRow{"FromBeforeRestart", BadHandleKind::FromBeforeRestart}),
                         [](const auto &info) { return std::string(info.param.row); });

TEST_F(SettingsRegistryTest, AwkwardNamesAndTextSurviveARestart)
{
    // Each row would break a simple line format in its own way: line breaks and backslashes,
    // spaces at the ends, an equals sign or bracket in the name, text that looks like a comment, a
    // key or a typed integer, control characters, and a value with no name.
    const std::vector<std::pair<QString, QString>> rows = {
        {S("Title"), S("My house")},
        {S("Empty"), S("")},
        {S("Lines"), S("first\nsecond\r\nthird\n")},
        {S("Path"), S("C:\\Houses\\new\\")},
        {S("  Padded "), S("  leading and trailing  ")},
        {S("Tab\tName"), S("\tindented\t")},
        {S("a=b"), S("x=y")},
        {S(";NotAComment"), S("# nor this")},
        {S("#Hash"), S("")},
        {S("[NotASection]"), S("[Environment]")},
        {S("Prefixed"), S("i:12")},
        {S("Escapes"), S("\\n\\s\\x41")},
        {S("Unicode"), S("日本語 — ñ é")},
        {S("Control"), QString(QChar(1)) + S("bell") + QChar(7) + QChar(0x7f)},
        {S("NoBreakSpace"), QString(QChar(0xa0)) + S("x") + QChar(0xa0)},
        {S(""), S("nameless")},
    };
    const int env = open(S("Environment"));
    for (const auto &[name, text] : rows)
        ASSERT_EQ(Qvi_RegSetValueString(env, name, text), 0) << name.toStdString();

    start();
    const int again = open(S("Environment"));
    for (const auto &[name, text] : rows) {
        SCOPED_TRACE(name.toStdString());
        QString read = S("unread");
        // EXPECT and not ASSERT, so one bad row does not hide the others; the text set beforehand
        // shows when a read left the output alone.
        EXPECT_EQ(Qvi_RegGetValueString(again, name, read), 0);
        EXPECT_EQ(read, text);
    }
    Values enumerated = values(again);
    // The whole list is compared too, which also checks the order and that no row was split into
    // several values or merged with another.
    EXPECT_EQ(enumerated, rows);

    // Plain values stay readable in the file.
    EXPECT_TRUE(readFile(userFile()).contains("\nTitle=s:My house\n"));
}

TEST_F(SettingsRegistryTest, WritesAreOnDiskAtOnce)
{
    const int env = open(S("Environment"));
    ASSERT_EQ(Qvi_RegSetValueLong(env, S("Shading"), 2), 0);
    // No restart and no closing of the handle comes before this: the file must already hold the
    // value when the call returns.
    EXPECT_TRUE(readFile(userFile()).contains("Shading=i:2"));
    ASSERT_EQ(Qvi_RegDeleteValue(env, S("Shading")), 0);
    EXPECT_FALSE(readFile(userFile()).contains("Shading"));
    // Only the settings file: the temporary file was renamed into place.
    EXPECT_EQ(QDir(userDir()).entryList(QDir::Files), QStringList{S("settings.ini")});
}

// Each save renames a new file into place: the file's inode tells whether it
// was written. A link to the first file keeps its inode from being reused.
ino_t fileNode(const QString &path)
{
    // Gives 0 when the file cannot be examined, so a caller must check for it; otherwise two
    // failed calls would look like an unchanged file.
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

TEST_F(SettingsRegistryTest, AWriteThatChangesNothingLeavesTheFileAlone)
{
    const int env = open(S("Environment"));
    ASSERT_EQ(Qvi_RegSetValueLong(env, S("Shading"), 2), 0);
    ASSERT_EQ(Qvi_RegSetValueString(env, S("Folder"), S("/home/a")), 0);
    const ino_t written = fileNode(userFile());
    ASSERT_NE(written, ino_t(0));
    // The hard link keeps the first file's inode in use after it is replaced. Without it the file
    // system could give the same number to the new file, and a rewrite would go unnoticed.
    ASSERT_EQ(::link(QFile::encodeName(userFile()).constData(), QFile::encodeName(m_dir.filePath("kept.ini")).constData()),
              0);

    EXPECT_EQ(Qvi_RegSetValueLong(env, S("Shading"), 2), 0);
    EXPECT_EQ(Qvi_RegSetValueString(env, S("Folder"), S("/home/a")), 0);
    // Opening a key that already exists is not a change, so it must not cause a save either.
    EXPECT_EQ(Qvi_RegOpenKey(S("Environment")) > 0, true);
    EXPECT_EQ(fileNode(userFile()), written);

    // The same number as text is a change of type, and is written.
    EXPECT_EQ(Qvi_RegSetValueString(env, S("Shading"), S("2")), 0);
    // The text "2" looks the same as the number when read as a string, so a comparison by text
    // alone would skip this write and lose the new type.
    EXPECT_NE(fileNode(userFile()), written);
    EXPECT_TRUE(readFile(userFile()).contains("Shading=s:2"));
}

TEST_F(SettingsRegistryTest, AWriteThatCannotBeSavedChangesNothing)
{
    const int env = open(S("Environment"));
    ASSERT_EQ(Qvi_RegSetValueLong(env, S("Shading"), 1), 0);
    // A folder where the file should be: the file cannot be replaced.
    ASSERT_TRUE(QFile::remove(userFile()));
    ASSERT_TRUE(QDir().mkpath(userFile()));

    EXPECT_NE(Qvi_RegSetValueLong(env, S("Shading"), 2), 0);
    EXPECT_NE(Qvi_RegSetValueLong(env, S("Height"), 5), 0);
    // The change in memory is taken back when the save fails: the old number stays, and "Height",
    // which did not exist before, is not added. What a program reads thus agrees with the last
    // successful save.
    EXPECT_EQ(readLong(env, S("Shading")), 1);
    EXPECT_EQ(values(env), (Values{{S("Shading"), S("1")}}));
}

struct CorruptRow {
    const char *row;
    // A byte array and not a C string, as some of the contents have zero bytes inside them.
    QByteArray bytes;
};

void PrintTo(const CorruptRow &row, std::ostream *os)
{
    *os << row.row;
}

class SettingsCorruptFileTest : public SettingsRegistryTest, public ::testing::WithParamInterface<CorruptRow> {};

TEST_P(SettingsCorruptFileTest, UserFileReadsEmptyAndIsKeptAside)
{
    // The file is written before the restart, because it is on loading that the store judges it.
    writeFile(userFile(), GetParam().bytes);
    start();

    // One bad line rejects the whole file. Most rows hold a proper [Environment] line, yet the key
    // does not exist afterwards.
    EXPECT_EQ(Qvi_RegCheckKey(S("Environment")), 1);
    const int env = open(S("Environment"));
    EXPECT_TRUE(values(env).empty());
    // The copy must match byte for byte, so what could not be read can still be recovered by hand.
    EXPECT_EQ(readFile(userFile() + ".corrupt"), GetParam().bytes);

    // The store carries on with a fresh file.
    ASSERT_EQ(Qvi_RegSetValueLong(env, S("Shading"), 5), 0);
    // The new file must load normally and hold just what was written after the damage, with
    // nothing taken over from the old contents.
    start();
    EXPECT_EQ(values(open(S("Environment"))), (Values{{S("Shading"), S("5")}}));
}

TEST_P(SettingsCorruptFileTest, MachineFileReadsEmptyAndIsLeftAlone)
{
    writeFile(machineFile(), GetParam().bytes);
    start();

    ASSERT_EQ(Qvi_RegSetDefaultRoot(0), 0);
    // The machine's file is judged by the same rules as the user's and gives an empty root when it
    // is damaged.
    EXPECT_EQ(Qvi_RegCheckKey(S("Environment")), 1);
    EXPECT_TRUE(values(open(S("Environment"))).empty());
    // No copy is put beside it, unlike in the user's folder: the store does not write in the
    // machine's folder at all.
    EXPECT_EQ(QDir(machineDir()).entryList(QDir::Files), QStringList{S("settings.ini")});
}

// Contents with zero bytes are given with their length, 6 + 13 + 1 = 20 and 14 + 9 + 1 + 2 = 26,
// because the array would otherwise end at the first zero. The literal before "b" is split since b
// is a hex digit and would join the escape. 2147483648 is one more than the largest int.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsCorruptFileTest,
    ::testing::Values(CorruptRow{"InvalidUtf8", "[Environment]\nTitle=s:\xff\xfe\n"},
                      CorruptRow{"Binary", QByteArray("PK\x03\x04\x00\x00[Environment]\x00", 20)},
                      CorruptRow{"ValueBeforeAnyKey", "Shading=i:1\n[Environment]\n"},
                      CorruptRow{"UnknownType", "[Environment]\nShading=f:1.5\n"},
                      CorruptRow{"IntegerTooLarge", "[Environment]\nShading=i:2147483648\n"},
                      CorruptRow{"IntegerWithText", "[Environment]\nShading=i:12px\n"},
                      CorruptRow{"NoEquals", "[Environment]\nShading\n"},
                      CorruptRow{"UnclosedKey", "[Environment\nShading=i:1\n"},
                      CorruptRow{"RawControlCharacter", QByteArray("[Environment]\nTitle=s:a\x00" "b\n", 26)},
                      CorruptRow{"DanglingEscape", "[Environment]\nTitle=s:abc\\\n"},
                      CorruptRow{"BadHexEscape", "[Environment]\nTitle=s:\\xZZ\n"}),
    [](const auto &info) { return std::string(info.param.row); });

} // namespace
