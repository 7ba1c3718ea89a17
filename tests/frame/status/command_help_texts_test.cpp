// The command help table: fixed sentences, the texts built from shape words,
// the texts chosen by the undo record and the display-mode checks, and keys
// that are not in the table.
#include "frame/status/command_help_texts.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

using sora::CommandHelpState;
using sora::CommandHelpText;

// One row of the table below. `name` becomes the suffix of the generated test's name, so it must
// be unique in the table and hold only letters, digits and underscores, or googletest stops the
// run. `expected` is the whole sentence, and an empty one means that the key leaves the message
// panel blank.
struct HelpCase {
    const char *name;
    QString key;
    CommandHelpState state;
    QString expected;
};

// Sets the undo record alone and leaves the other fields at their defaults, so that a difference
// between two "Undo" rows can come only from the kind.
CommandHelpState undoKind(int kind)
{
    CommandHelpState s;
    s.undoKind = kind;
    return s;
}

// `checked` is the state before the command has its effect. With true the scene is shaded now, so
// the expected sentence announces the wireframe.
CommandHelpState shadingChecked(bool checked)
{
    CommandHelpState s;
    s.shadingModeChecked = checked;
    return s;
}

// Works like shadingChecked for the texture display: checked means that textures show now, and the
// sentence announces them going off. One row passes this state with the "ShadingMode" key, to show
// that each key looks at its own check.
CommandHelpState textureChecked(bool checked)
{
    CommandHelpState s;
    s.textureModeChecked = checked;
    return s;
}

// Puts another title in place of the default one. The plain "Quit" row expects ソラベルタ2004, so that
// is the title a default state carries.
CommandHelpState titled(const QString &title)
{
    CommandHelpState s;
    s.productTitle = title;
    return s;
}

class CommandHelpTable : public ::testing::TestWithParam<HelpCase> {};

// Compares the full text, so full-width and half-width forms count: the undo texts say ﾃｸｽﾁｬ in
// half-width letters while the display mode texts say テキスチャ in full width.
TEST_P(CommandHelpTable, GivesTheTextOfTheKey)
{
    const HelpCase &c = GetParam();
    EXPECT_EQ(CommandHelpText(c.key, c.state), c.expected);
}

// Rows with `{}` use a default state, because their text does not depend on it. The last six rows
// fix the rule that a key must match exactly: another case ("open"), a trailing blank ("Open ") or
// a longer word that starts like a shape key ("SphereDragged") gives an empty text, not a near
// match.
const HelpCase HelpCases[] = {
    {"Init", "Init", {}, "新規ファイルを作成します"},
    {"Open", "Open", {}, "ファイルを読み込みます"},
    {"Deselect", "Deselect", {}, "形状の選択状態を解除しました"},
    {"Cut", "Cut", {}, "選択中のオブジェクトを切り取りました（「貼り付け」で貼り付け可能）"},
    {"Paste", "Paste", {}, "カット／コピーされたオブジェクトを貼り付けました"},
    {"QuitNamesTheProduct", "Quit", {}, "ソラベルタ2004を終了します"},
    {"QuitNamesTheTitleInForce", "Quit", titled("ソラベルタ2004 体験版"), "ソラベルタ2004 体験版を終了します"},
    {"UndoKind1NamesTheCut", "Undo", undoKind(1), "カットを取り消しました"},
    {"UndoKind2NamesThePaste", "Undo", undoKind(2), "貼り付けを取り消しました"},
    {"UndoMove", "Undo", undoKind(3), "移動を取り消しました"},
    {"UndoTreePasteClears", "Undo", undoKind(4), ""},
    {"UndoKind5Clears", "Undo", undoKind(5), ""},
    {"UndoView", "Undo", undoKind(6), "視点変更を取り消しました"},
    {"UndoOrthoViews", "Undo", undoKind(7), "三面図変更を取り消しました"},
    {"UndoTexture8", "Undo", undoKind(8), "ﾃｸｽﾁｬ設定を取り消しました"},
    {"UndoTexture9", "Undo", undoKind(9), "ﾃｸｽﾁｬ設定を取り消しました"},
    {"UndoTexture10", "Undo", undoKind(10), "ﾃｸｽﾁｬ設定を取り消しました"},
    {"UndoDelete", "Undo", undoKind(11), "削除を取り消しました"},
    {"UndoColour12", "Undo", undoKind(12), "色設定を取り消しました"},
    {"UndoColour13", "Undo", undoKind(13), "色設定を取り消しました"},
    {"UndoKind14Clears", "Undo", undoKind(14), ""},
    {"UndoNothingClears", "Undo", undoKind(0), ""},
    {"LinkCopyClears", "LinkCopy", {}, ""},
    {"ShadingWhileShaded", "ShadingMode", shadingChecked(true), "ワイヤフレーム表示に切り替えました"},
    {"ShadingWhileWireframe", "ShadingMode", shadingChecked(false), "シェーディング表示に切り替えました"},
    {"TextureWhileShown", "TextureMode", textureChecked(true), "テキスチャの表示をＯＦＦに切り替えました"},
    {"TextureWhileHidden", "TextureMode", textureChecked(false), "テキスチャの表示をＯＮに切り替えました"},
    {"ShadingIgnoresTextureCheck", "ShadingMode", textureChecked(true), "シェーディング表示に切り替えました"},
    {"Sphere", "Sphere", {}, "球体が作成されました"},
    {"Cube", "Cube", {}, "直方体が作成されました"},
    {"Cylinder", "Cylinder", {}, "円柱/円錐が作成されました"},
    {"Pole", "Pole", {}, "角柱/角錐が作成されました"},
    {"Ring", "Ring", {}, "輪が作成されました"},
    {"Revolve", "Revolve", {}, "回転体が作成されました"},
    {"Pull", "Pull", {}, "押し出し形状が作成されました"},
    {"Sweep", "Sweep", {}, "掃引体が作成されました"},
    {"Wall", "Wall", {}, "壁が作成されました"},
    {"Floor", "Floor", {}, "床／天井が作成されました"},
    {"SphereDrag", "SphereDrag", {}, "マウスドラッグで球体の大きさを指定して下さい"},
    {"CubeDrag", "CubeDrag", {}, "マウスドラッグで直方体の底面を指定して下さい"},
    {"CylinderDrag", "CylinderDrag", {}, "マウスドラッグで円柱/円錐の底面を指定して下さい"},
    {"PoleDrag", "PoleDrag", {}, "マウスドラッグで角柱/角錐の底面を指定して下さい"},
    {"RingDrag", "RingDrag", {}, "マウスドラッグで輪の大きさを指定して下さい"},
    {"RevolveDrag", "RevolveDrag", {}, "マウスドラッグで回転体の底面を指定して下さい"},
    {"PullDrag", "PullDrag", {}, "マウスドラッグで押し出し形状の大きさを指定して下さい"},
    {"SweepDrag", "SweepDrag", {}, "マウスドラッグで掃引体の大きさを指定して下さい"},
    {"WallDrag", "WallDrag", {}, "マウスドラッグで壁の底面を指定して下さい"},
    {"FloorDrag", "FloorDrag", {}, "マウスドラッグで床／天井の大きさを指定して下さい"},
    {"RoofDrag", "RoofDrag", {}, "マウスドラッグで屋根の底面を指定して下さい"},
    {"SensorDef", "SensorDef", {}, "センサーを設定できます"},
    {"ModelRoute", "ModelRoute", {}, "パーツ動作の伝播経路を設定できます"},
    {"AxisXY", "AxisXY", {}, "パース図上での移動方向をＸ－Ｙ方向に設定しました"},
    {"AxisXZ", "AxisXZ", {}, "パース図上での移動方向をＸ－Ｚ方向に設定しました"},
    {"AxisYZ", "AxisYZ", {}, "パース図上での移動方向をＹ－Ｚ方向に設定しました"},
    {"UnknownKeyClears", "Teleport", {}, ""},
    {"EmptyKeyClears", "", {}, ""},
    {"LowerCaseKeyClears", "open", {}, ""},
    {"UpperCaseKeyClears", "QUIT", {}, ""},
    {"KeyWithTrailingBlankClears", "Open ", {}, ""},
    {"ShapeKeyWithSuffixClears", "SphereDragged", {}, ""},
};

// Names each test after its row, so a failure reads as
// Keys/CommandHelpTable.GivesTheTextOfTheKey/UndoMove and not as a bare index.
INSTANTIATE_TEST_SUITE_P(Keys, CommandHelpTable, ::testing::ValuesIn(HelpCases),
                         [](const ::testing::TestParamInfo<HelpCase> &info) { return std::string(info.param.name); });

// Every command key the menus and tools call has a sentence of its own
// (apart from "LinkCopy", which clears the panel, and "Undo" with nothing
// to undo), and no two commands share one.
TEST(CommandHelpKeys, EveryCommandKeyHasItsOwnText)
{
    // The shape keys stand here with and without "Drag", since their texts are built from the same
    // shape words: if the suffix had no effect on the text, "Sphere" and "SphereDrag" would
    // collide below.
    const char *keys[] = {
        "Init", "Open", "ReadQr", "ReadDxf", "OverWrite", "Write", "ImageWrite", "HomePageImage", "CopyClipboard", "Quit",
        "EditMode", "Deselect", "Sphere", "Cube", "Cylinder", "Pole", "Ring", "Revolve", "Pull", "Sweep", "Wall",
        "Floor", "SphereDrag", "CubeDrag", "CylinderDrag", "PoleDrag", "RingDrag", "RevolveDrag", "PullDrag",
        "SweepDrag", "WallDrag", "FloorDrag", "RoofDrag", "Allocate", "Cut", "Copy", "Paste", "SetColor", "SetTexture",
        "Anchor", "Inline", "SetAttribute", "SetObject", "ModelAction", "ModelRoute", "SensorDef", "AlignToGrid",
        "AxisXY", "AxisXZ", "AxisYZ", "CreateChildParts", "MoveTo", "MoveUp", "MoveDown", "FrontView", "SideView",
        "TopView", "PersView", "AllView", "AllView1", "AllView2", "TwoSideView", "ShadingMode", "TextureMode",
        "Scroll", "ZoomIn", "ZoomOut", "CameraDrag", "HorzViewChange", "VertViewChange", "Rotate", "Move", "Look",
        "Zoom", "Bank", "ViewRotate", "Walk", "AviOutput", "ColorEdit", "PartsLevelView", "ViewEasySet",
        "ViewNumericSet", "Light", "GeneralProperty"};
    // Maps each text to the key that gave it, so that a collision can name the earlier key and not
    // just report a duplicate.
    QHash<QString, QString> seen;
    for (const char *key : keys) {
        SCOPED_TRACE(key);
        // A default state is enough here. "ShadingMode" and "TextureMode" then give one of their
        // two sentences, and either one differs from those of the other keys.
        const QString text = CommandHelpText(QString::fromLatin1(key), {});
        EXPECT_FALSE(text.isEmpty());
        // EXPECT lets the loop go on after a failure, so one run lists every clash. Two keys with
        // empty texts are reported here too, because the empty text is also inserted.
        EXPECT_FALSE(seen.contains(text)) << "same text as " << seen.value(text).toStdString();
        seen.insert(text, QString::fromLatin1(key));
    }
}

} // namespace
