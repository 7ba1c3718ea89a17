// The hand-over record "ExchangeInfo": written in its modes, read back as the
// next start reads it, and the failed-start mark that a good start clears.

#include "wizards_fixture.h"

#include "core/start/openning_form.h"
#include "core/start/working_state.h"
#include "output/exchange_info.h"
#include "output/wizard_data_list.h"
#include "output/wizard_settings.h"

#include <QStringList>

#include <ostream>

using sora::ExchangeInfo;

namespace {

// Runs the hand-over against the stored record: a test sets fields, writes or plants values, and
// reads them back through `exchange` or a NextStart. The fixture's `state` and `data` are the ones
// `exchange` works on.
class Exchange : public WizardsTest {
protected:
    /// The value names the record holds, in the order first written.
    static QStringList storedNames()
    {
        QStringList names;
        const sora::RegistryKey key(S("ExchangeInfo"));
        QString name, data;
        // Values are listed by index from 0, and the first non-zero result ends the list.
        for (int i = 0; Qvi_RegEnumValueString(key.handle(), i, name, data) == 0; ++i)
            names << name;
        return names;
    }

    /// A fresh run's record over a fresh state, as the next start has them.
    struct NextStart {
        // State and list are new, so what a test finds in them after reading must have come
        // through the record and not from memory left by the writing side.
        sora::WorkingState state;
        sora::WizardDataList data;
        // Members are initialized in the order declared, so this one has to stay below the two it
        // is built from.
        ExchangeInfo exchange{state, data};
    };

    sora::WorkingState state;
    sora::WizardDataList data;
    ExchangeInfo exchange{state, data};
};

TEST_F(Exchange, AFirstStartCreatesTheFourSwitchesAndNothingElse)
{
    const sora::CommandLine line = exchange.ReadExchangeInfo();
    EXPECT_TRUE(line.isEmpty());
    // The start reads in two steps, first the command and switches, then the wizard's values. The
    // names expected below are those present after both.
    exchange.ReadWizardExchangeInfo();
    EXPECT_EQ(storedNames(), (QStringList{S("HideWorkMenu"), S("WizardEditMode"), S("3DEditFlg"), S("WizardID")}));
    // A missing value gives an empty result, which does not equal 0, so this checks that the
    // switch was stored and not merely that it reads as off.
    for (const char *name : {"HideWorkMenu", "WizardEditMode", "3DEditFlg", "WizardID"})
        EXPECT_EQ(userInt("ExchangeInfo", name), 0) << name;
}

TEST_F(Exchange, AReEditRoundTripsAcrossTheRestart)
{
    writeInstalled("[WIZARD]\nWizardNum=i:1\n[WIZARD/r]\nWizardID=i:3\nWizardName=s:部屋\nExePath=s:/x/room\n");
    loadScript(S("qrs 1\npart \"1階\" as f1\npart \"居間\" in f1\nwizard 3\npart \"寝室\" in f1\nwizard 3\n"));
    state.g_MenuTempFolder = S("/tmp/menu folder");
    state.g_CurrentFilePath = S("/home/me/my house.qrm");
    state.g_DocumentModified = 1;
    // The document has two parts with wizard 3. The selected one is the second of them, so
    // counting from 0 its position is 1; the storey "1階" has no wizard and is not counted.
    state.g_SelectedParts = partNamed(S("寝室"));
    state.g_CurrentLevel = partNamed(S("1階"));
    exchange.g_WizardID = 3;
    exchange.g_WizardName = S("部屋");
    exchange.g_WizardExePath = S("/x/room");
    exchange.g_WizardScriptFile = S("/tmp/~QRWIZ.QRS");
    exchange.g_WizardParamFile = S("/tmp/~QRWIZ.QRP");
    exchange.g_HideWorkMenu = 1;
    exchange.WriteExchangeInfo(ExchangeInfo::ReEdit);
    EXPECT_EQ(userInt("ExchangeInfo", "TargetParts"), 1) << "the second wizard part of the document";
    EXPECT_EQ(userString("ExchangeInfo", "WizardOption"), S("/krm2002"));

    NextStart next;
    const sora::CommandLine line = next.exchange.ReadExchangeInfo();
    EXPECT_EQ(line.option, QString());
    // The restart opens the temporary copy in the menu's folder, while the document's own path
    // travels separately as g_PreserveFileName. The spaces in both paths must survive.
    EXPECT_EQ(line.file, S("/tmp/menu folder/~qrpriv.v3i"));
    EXPECT_EQ(next.exchange.g_PreserveFileName, S("/home/me/my house.qrm"));
    EXPECT_EQ(next.exchange.g_WizardEditMode, 1);
    EXPECT_EQ(next.exchange.g_HideWorkMenu, 1);
    EXPECT_EQ(next.state.g_DocumentModified, 1);
    // Brings back the wizard's fields and turns the stored position into a part again. That needs
    // the same document to be open, as the position is a count through its wizard parts.
    next.exchange.ReadWizardExchangeInfo();
    EXPECT_EQ(next.exchange.g_WizardID, 3);
    EXPECT_EQ(next.exchange.g_WizardName, S("部屋"));
    EXPECT_EQ(next.exchange.g_WizardExePath, S("/x/room"));
    EXPECT_EQ(next.exchange.g_WizardScriptFile, S("/tmp/~QRWIZ.QRS"));
    EXPECT_EQ(next.exchange.g_WizardParamFile, S("/tmp/~QRWIZ.QRP"));
    EXPECT_EQ(next.exchange.g_WizardOption, S("/krm2002"));
    EXPECT_EQ(next.exchange.targetPosition, 1);
    EXPECT_EQ(next.state.g_SelectedParts, partNamed(S("寝室"))) << "the same document is open";
    EXPECT_EQ(next.state.g_CurrentLevel, partNamed(S("1階")));
}

TEST_F(Exchange, AnUnnamedUnchangedDocumentAndAPartThatIsNoWizardPart)
{
    loadScript(S("qrs 1\npart \"物置\"\n"));
    state.g_SelectedParts = partNamed(S("物置"));
    exchange.WriteExchangeInfo(ExchangeInfo::ReEdit);
    EXPECT_EQ(userString("ExchangeInfo", "PreserveFileName"), QString());
    // The test has not touched g_DocumentModified, yet the flag is expected to be 1 after a ReEdit
    // write.
    EXPECT_EQ(userInt("ExchangeInfo", "3DEditFlg"), 1);
    // -1 means no wizard part is the target; 0 would name the first one.
    EXPECT_EQ(userInt("ExchangeInfo", "TargetParts"), -1);
}

struct EditFlagCase {
    int stored;
    qint16 modified;
};

// Names the stored value in GoogleTest's output instead of the struct's raw bytes.
void PrintTo(const EditFlagCase &c, std::ostream *os) { *os << "3DEditFlg " << c.stored; }

class EditFlag : public Exchange, public testing::WithParamInterface<EditFlagCase> {};

TEST_P(EditFlag, MarksTheReopenedDocument)
{
    setUserInt("ExchangeInfo", "3DEditFlg", GetParam().stored);
    // 7 is none of the expected results, so the stored 0 must really overwrite the field; starting
    // from 0 would not show that.
    state.g_DocumentModified = 7;
    exchange.ReadExchangeInfo();
    EXPECT_EQ(state.g_DocumentModified, GetParam().modified);
}

// The result is a plain yes or no: a stored 2 comes back as 1, not as 2.
INSTANTIATE_TEST_SUITE_P(Values, EditFlag,
                         testing::Values(EditFlagCase{0, 0}, EditFlagCase{1, 1}, EditFlagCase{2, 1}));

TEST_F(Exchange, TheStartCommandKeepsTheOptionAndThePathApart)
{
    setUserString("ExchangeInfo", "3DOption", S("/W"));
    setUserString("ExchangeInfo", "3DFileName", S("/home/me/My Houses/new house.qrm"));
    sora::CommandLine line = exchange.ReadExchangeInfo();
    EXPECT_EQ(line.option, S("/W"));
    EXPECT_EQ(line.file, S("/home/me/My Houses/new house.qrm"));

    setUserString("ExchangeInfo", "3DOption", QString());
    // This path begins with the same characters as the option used above. Joining the two values
    // into one text and splitting it again would turn "/W" into an option and cut the path at the
    // space.
    setUserString("ExchangeInfo", "3DFileName", S("/W house.qrm"));
    line = exchange.ReadExchangeInfo();
    EXPECT_EQ(line.option, QString()) << "a path is never taken for an option";
    EXPECT_EQ(line.file, S("/W house.qrm"));
}

TEST_F(Exchange, ClearingEmptiesTheRecordAndAnotherModeWritesOnlyTheWorkMenuSwitch)
{
    setUserInt("ExchangeInfo", "WizardID", 3);
    setUserString("ExchangeInfo", "3DFileName", S("/x.v3i"));
    setUserInt("ExchangeInfo", "TargetParts", 2);
    exchange.g_HideWorkMenu = 1;
    // 7 is meant as a mode without an action of its own: the values planted above stay, and just
    // HideWorkMenu follows g_HideWorkMenu.
    exchange.WriteExchangeInfo(7);
    EXPECT_EQ(userInt("ExchangeInfo", "WizardID"), 3);
    EXPECT_EQ(userString("ExchangeInfo", "3DFileName"), S("/x.v3i"));
    EXPECT_EQ(userInt("ExchangeInfo", "HideWorkMenu"), 1);

    // Reset by hand before clearing, so that the 0 expected for HideWorkMenu agrees with the
    // field.
    exchange.g_HideWorkMenu = 0;
    exchange.WriteExchangeInfo(ExchangeInfo::Clear);
    EXPECT_EQ(userInt("ExchangeInfo", "WizardID"), 0);
    EXPECT_EQ(userString("ExchangeInfo", "3DFileName"), QString());
    EXPECT_EQ(userInt("ExchangeInfo", "TargetParts"), 0);
    EXPECT_EQ(userInt("ExchangeInfo", "WizardEditMode"), 0);
    EXPECT_EQ(userInt("ExchangeInfo", "HideWorkMenu"), 0);
    // A record that was cleared must look to the next start like no hand-over at all: an empty
    // command line and wizard 0.
    NextStart next;
    EXPECT_TRUE(next.exchange.ReadExchangeInfo().isEmpty());
    EXPECT_EQ(next.exchange.g_WizardID, 0);
}

TEST_F(Exchange, AWizardInTheRecordGetsItsDefaultsAndItsNameFromTheList)
{
    writeInstalled("[WIZARD]\nWizardNum=i:1\n[WIZARD/r]\nWizardID=i:3\nWizardName=s:部屋\nExePath=s:/x/room\n");
    setUserInt("ExchangeInfo", "WizardID", 3);
    exchange.ReadExchangeInfo();
    // A leftover selection, so that the -1 expected below has to be set by the read.
    state.g_SelectedParts = 5;
    exchange.ReadWizardExchangeInfo();
    // The record held a wizard but no target, so reading also stores the defaults: -1 for the
    // target part and 0 for the current one. The wizard's name and program, absent from the
    // record, come from the installed list by ID 3.
    EXPECT_EQ(userInt("ExchangeInfo", "TargetParts"), -1);
    EXPECT_EQ(userInt("ExchangeInfo", "CurrentParts"), 0);
    EXPECT_EQ(state.g_SelectedParts, -1);
    EXPECT_EQ(exchange.g_WizardName, S("部屋"));
    EXPECT_EQ(exchange.g_WizardExePath, S("/x/room"));
}

TEST_F(Exchange, AFailedStartsMarkGoesAfterAGoodStartButTheUsersSwitchStays)
{
    sora::OpenningForm::setBridgeFlag(sora::OpenningForm::kFailedStartMark);
    sora::OpenningForm::ClearFailedStartMark();
    EXPECT_EQ(sora::OpenningForm::BridgeFlag(), 0);
    // The mark is removed as a value, not set to 0; BridgeFlag() gives 0 for the missing value as
    // well, so both checks are needed.
    EXPECT_FALSE(userInt("ExchangeInfo", "BridgeFlag").has_value());
    // 1 is the user's own setting and not the mark, so clearing must compare the value before
    // removing it.
    sora::OpenningForm::setBridgeFlag(1);
    sora::OpenningForm::ClearFailedStartMark();
    EXPECT_EQ(sora::OpenningForm::BridgeFlag(), 1);
}

} // namespace
