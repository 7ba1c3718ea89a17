// Where the settings store keeps its files.

#include "qvi.h"
#include "store/settings_store.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using qv::SettingsStore;

// Sets or clears the folder variable for one test and puts it back after.
class FolderEnvironment {
public:
    // The initialisers save the old state before the body changes it. An empty value unsets the
    // variable instead of setting it to an empty string.
    explicit FolderEnvironment(const QString &value)
        : m_had(qEnvironmentVariableIsSet(SettingsStore::kFolderEnv))
        , m_old(qgetenv(SettingsStore::kFolderEnv))
    {
        if (value.isEmpty())
            qunsetenv(SettingsStore::kFolderEnv);
        else
            qputenv(SettingsStore::kFolderEnv, value.toUtf8());
    }
    ~FolderEnvironment()
    {
        // The flag is needed because qgetenv returns an empty array both for an unset variable and
        // for one set to nothing; the saved text alone could not tell which to restore.
        if (m_had)
            qputenv(SettingsStore::kFolderEnv, m_old);
        else
            qunsetenv(SettingsStore::kFolderEnv);
    }
    // A copy would restore the variable a second time when destroyed, so copying is ruled out.
    FolderEnvironment(const FolderEnvironment &) = delete;
    FolderEnvironment &operator=(const FolderEnvironment &) = delete;

private:
    bool m_had;
    QByteArray m_old;
};

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Keeps the default folders away from the real user configuration.
        QStandardPaths::setTestModeEnabled(true);
        // A fatal failure here makes the framework skip the test body, so no test runs without a
        // usable folder.
        ASSERT_TRUE(m_dir.isValid());
    }
    // The folders are set through a static call and outlive the test, so each test ends by putting
    // explicit ones back in place of the defaults or the environment.
    void TearDown() override { SettingsStore::setFolders(m_dir.filePath("m"), m_dir.filePath("u")); }

    QTemporaryDir m_dir;
};

TEST_F(SettingsStoreTest, UserFolderComesFromTheProductCode)
{
    // Unsets the variable, since a value inherited from the shell would redirect the folders and
    // hide the default path checked below.
    FolderEnvironment env{QString()};
    // Empty strings clear the explicit folders left by the fixture's last teardown.
    SettingsStore::setFolders(QString(), QString());
    SettingsStore &store = SettingsStore::instance();

    // With product code 0 there is no user folder, and opening a key then yields 0, where a usable
    // handle is greater than 0.
    store.setProductCode(0);
    EXPECT_TRUE(store.userFolder().isEmpty());
    EXPECT_EQ(Qvi_RegOpenKey(QStringLiteral("Environment")), 0) << "no folder to create the key in";

    // The flat call and the store object share the same state: the code set here shows up in the
    // store's root name and user path.
    ASSERT_EQ(Qvi_RegSetProductCode(9646), 0);
    EXPECT_EQ(store.productRoot(), QStringLiteral("product-9646"));
    EXPECT_EQ(store.userFolder(),
              QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                  + QStringLiteral("/soraberuta/product-9646"));
    EXPECT_EQ(QFileInfo(store.userFile()).fileName(), QStringLiteral("settings.ini"));
}

TEST_F(SettingsStoreTest, EnvironmentVariableRedirectsBothRoots)
{
    FolderEnvironment env{m_dir.path()};
    SettingsStore::setFolders(QString(), QString());
    SettingsStore &store = SettingsStore::instance();
    ASSERT_EQ(Qvi_RegSetProductCode(9646), 0);

    EXPECT_EQ(store.machineFolder(), m_dir.filePath("machine"));
    EXPECT_EQ(store.userFolder(), m_dir.filePath("user"));

    // Only the temporary folder itself exists so far. Setting one value must create the user
    // folder and write the file at once, with no separate save call.
    const int handle = Qvi_RegOpenKey(QStringLiteral("Environment"));
    ASSERT_GT(handle, 0);
    ASSERT_EQ(Qvi_RegSetValueLong(handle, QStringLiteral("Shading"), 1), 0);
    EXPECT_TRUE(QFileInfo::exists(m_dir.filePath("user/settings.ini")));
}

TEST_F(SettingsStoreTest, ExplicitFoldersWinOverTheEnvironment)
{
    // A second folder makes the two sources give different paths, so the result shows which of
    // them was used.
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    FolderEnvironment env{other.path()};
    SettingsStore::setFolders(m_dir.filePath("m"), m_dir.filePath("u"));
    SettingsStore &store = SettingsStore::instance();

    EXPECT_EQ(store.machineFolder(), m_dir.filePath("m"));
    EXPECT_EQ(store.userFolder(), m_dir.filePath("u"));
}

} // namespace
