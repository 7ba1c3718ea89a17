// The user's folder settings ("Directories") are discarded only after a newer
// installation: one comparison of the install's stamp (date and time
// together) with the stamp recorded for the user; a stamp missing on either
// side discards nothing.

#include "settings_fixture.h"

#include "core/settings/qv_regist_class.h"

#include <ostream>
#include <string>

using sora::QvRegistClass;

namespace {

// The table kCases pairs an installation's stamp with a user's stamp and says whether the user's
// folders must go. Both parameterised tests walk it: prepare fills the machine file and the user's
// store, setProductCode then does the comparing, and the store is read again, once for the folders
// and once for the stamp. The two DirectoriesStarts tests call setProductCode twice, so the stamp
// recorded by one start decides the next.
struct Stamp {
    const char *date; ///< null: not stored
    const char *time;
};

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
struct ResetCase {
    const char *name;
    Stamp machine;
    Stamp user;
    bool discarded;
};

// Googletest prints the row's name through this on a failure, where it would otherwise dump the
// struct's bytes.
std::ostream &operator<<(std::ostream &os, const ResetCase &c) { return os << c.name; }

// Equal stamps keep the folders and one second more discards them. The unpadded rows need real
// dates: as text, 2004/3/4 would sort after 2004/03/05 because 3 is greater than 0, yet it is the
// older day.
const ResetCase kCases[] = {
    {"SameStamp", {"2004/03/05", "10:00:00"}, {"2004/03/05", "10:00:00"}, false},
    {"NewerDate", {"2004/03/06", "09:00:00"}, {"2004/03/05", "10:00:00"}, true},
    {"NewerTimeSameDay", {"2004/03/05", "10:00:01"}, {"2004/03/05", "10:00:00"}, true},
    {"OlderStamp", {"2004/03/04", "09:00:00"}, {"2004/03/05", "10:00:00"}, false},
    // Date and time are one stamp: a later time of day on an earlier day is older.
    {"OlderDateLaterTimeOfDay", {"2004/03/04", "23:00:00"}, {"2004/03/05", "10:00:00"}, false},
    {"NewerAcrossYears", {"2005/01/01", "00:00:00"}, {"2004/12/31", "23:59:59"}, true},
    {"UnpaddedMachineStamp", {"2004/3/6", "9:00:00"}, {"2004/03/05", "10:00:00"}, true},
    {"UnpaddedButOlder", {"2004/3/4", "23:00"}, {"2004/03/05", "10:00:00"}, false},
    {"MissingMachineStamp", {nullptr, nullptr}, {"2004/03/05", "10:00:00"}, false},
    {"MissingMachineTime", {"2030/01/01", nullptr}, {"2004/03/05", "10:00:00"}, false},
    {"UnreadableMachineDate", {"gestern", "10:00:00"}, {"2004/03/05", "10:00:00"}, false},
    {"MissingUserStamp", {"2004/03/05", "10:00:00"}, {nullptr, nullptr}, false},
    {"MissingUserDate", {"2030/01/01", "10:00:00"}, {nullptr, "09:00:00"}, false},
    {"BothMissing", {nullptr, nullptr}, {nullptr, nullptr}, false},
};

// A null member leaves its line out, so the key is absent and not merely empty: {"2030/01/01",
// nullptr} gives a date line and no time line.
QByteArray machineText(const Stamp &stamp)
{
    QByteArray text = "[VersionInfo]\nCurrentVersion=s:5.10\n";
    if (stamp.date)
        text += QByteArray("InstallDate=s:") + stamp.date + "\n";
    if (stamp.time)
        text += QByteArray("InstallTime=s:") + stamp.time + "\n";
    return text;
}

class DirectoriesReset : public SettingsTest, public testing::WithParamInterface<ResetCase> {
protected:
    void prepare(const ResetCase &c)
    {
        writeMachine(machineText(c.machine));
        if (c.user.date)
            setUserString("VersionInfo", "InstallDate", QString::fromUtf8(c.user.date));
        if (c.user.time)
            setUserString("VersionInfo", "InstallTime", QString::fromUtf8(c.user.time));
        // The machine file holds no folder lists, so an entry missing afterwards was discarded and
        // cannot have been replaced by a seeded one.
        setUserInt("Directories", "SearchPathNum", 1);
        setUserString("Directories", "SearchPath0", QStringLiteral("/home/me/textures"));
    }
};

TEST_P(DirectoriesReset, DiscardsOnlyAfterANewerInstall)
{
    const ResetCase &c = GetParam();
    prepare(c);
    QvRegistClass regist;
    regist.setProductCode(QvRegistClass::SoraberutaProductCode);

    EXPECT_EQ(userString("Directories", "SearchPath0").has_value(), !c.discarded);
    EXPECT_EQ(userInt("Directories", "SearchPathNum").has_value(), !c.discarded);
    EXPECT_EQ(userString("VersionInfo", "Version"), QStringLiteral("5.10"));
}

TEST_P(DirectoriesReset, RecordsTheInstallStampForTheUser)
{
    const ResetCase &c = GetParam();
    prepare(c);
    // Both stamps are taken before setProductCode, which may overwrite the user's.
    const std::optional<QDateTime> machine = QvRegistClass::InstallStamp(sora::RegistryKey::Machine);
    const std::optional<QDateTime> userBefore = QvRegistClass::InstallStamp(sora::RegistryKey::User);
    QvRegistClass regist;
    regist.setProductCode(QvRegistClass::SoraberutaProductCode);

    const std::optional<QDateTime> userAfter = QvRegistClass::InstallStamp(sora::RegistryKey::User);
    // An older install is recorded too: in OlderStamp the user goes from 2004/03/05 10:00:00 back
    // to 2004/03/04 09:00:00, though the folders stay.
    if (machine)
        EXPECT_EQ(userAfter, machine) << "the user now carries the install's stamp";
    else
        EXPECT_EQ(userAfter, userBefore) << "without an install stamp the user's stays as it was";
}

INSTANTIATE_TEST_SUITE_P(Stamps, DirectoriesReset, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ResetCase> &info) { return std::string(info.param.name); });

using DirectoriesStarts = SettingsTest;

TEST_F(DirectoriesStarts, SecondStartKeepsTheUsersFolders)
{
    writeMachine("[VersionInfo]\nInstallDate=s:2004/03/05\nInstallTime=s:10:00:00\n"
                 "[Directories]\nPartsLibDir0=s:/lib/parts\n");
    {
        QvRegistClass first;
        first.setProductCode(QvRegistClass::SoraberutaProductCode);
    }
    EXPECT_EQ(userString("VersionInfo", "InstallDate"), QStringLiteral("2004/03/05"));
    EXPECT_EQ(userString("VersionInfo", "InstallTime"), QStringLiteral("10:00:00"));
    EXPECT_EQ(userString("VersionInfo", "Version"), QStringLiteral("5.02")) << "no version installed";
    EXPECT_EQ(userString("Directories", "PartsLibDir0"), QStringLiteral("/lib/parts"));

    setUserString("Directories", "PartsLibDir0", QStringLiteral("/home/me/parts"));
    setUserInt("Directories", "SearchPathNum", 2);
    reloadStore();
    // Both sides now hold 2004/03/05 10:00:00, so nothing is discarded, and a list that has an
    // entry is not seeded again.
    QvRegistClass second;
    second.setProductCode(QvRegistClass::SoraberutaProductCode);
    EXPECT_EQ(userString("Directories", "PartsLibDir0"), QStringLiteral("/home/me/parts"));
    EXPECT_EQ(userInt("Directories", "SearchPathNum"), 2);
}

TEST_F(DirectoriesStarts, NewerInstallDiscardsThenReseedsTheLists)
{
    // The first start is needed to record a stamp for the user, since without one the newer
    // install would discard nothing.
    writeMachine("[VersionInfo]\nInstallDate=s:2004/03/05\nInstallTime=s:10:00:00\n");
    {
        QvRegistClass first;
        first.setProductCode(QvRegistClass::SoraberutaProductCode);
    }
    setUserString("Directories", "PartsLibDir0", QStringLiteral("/home/me/parts"));
    writeMachine("[VersionInfo]\nInstallDate=s:2004/04/01\nInstallTime=s:08:00:00\n"
                 "[Directories]\nPartsLibDir0=s:/lib/new-parts\n");
    QvRegistClass second;
    // The discard has to come before the seeding within this call: a list still holding
    // /home/me/parts would count as the user's own and keep /lib/new-parts out.
    second.setProductCode(QvRegistClass::SoraberutaProductCode);
    EXPECT_EQ(userString("Directories", "PartsLibDir0"), QStringLiteral("/lib/new-parts"));
}

} // namespace
