/*
 * Turns a command key into the sentence for the status bar's message panel. CommandHelpText first
 * tests the keys that need an answer of their own, mostly because the text depends on the caller's
 * state, then builds the shape sentences from word parts, and last searches the table of fixed
 * sentences; the first match returns. The tables are constant and nothing is kept between calls,
 * so the result depends on the two arguments alone.
 */
#include "command_help_texts.h"

#include <array>

namespace sora {

namespace {

// One command key with its sentence. Both are zero-terminated UTF-16 literals, since text() is
// given no length and finds their end by the terminator. Plain pointers let the whole table be
// constexpr.
struct HelpRow {
    const char16_t *key;
    const char16_t *text;
};

// The fixed sentences. Keys whose text is built or chosen at the time of the
// call are answered in CommandHelpText before this table is searched.
constexpr HelpRow FixedHelp[] = {
    {u"Init", u"新規ファイルを作成します"},
    {u"Open", u"ファイルを読み込みます"},
    {u"ReadQr", u"QRファイルを読み込みます"},
    {u"ReadDxf", u"DXFファイルを読み込みます"},
    {u"OverWrite", u"ファイルを上書き保存します"},
    {u"Write", u"ファイルに名前を付けて保存します"},
    {u"ImageWrite", u"表示中の画像をファイルに保存します"},
    {u"HomePageImage", u"現在の視点と登録視点のホームページ用画像を作成します"},
    {u"CopyClipboard", u"表示中の画像をクリップボードにコピーしました"},
    {u"EditMode", u"編集モードに切り替えました"},
    {u"Deselect", u"形状の選択状態を解除しました"},
    {u"Allocate", u"新しいオブジェクトの配置先を設定しました"},
    {u"Cut", u"選択中のオブジェクトを切り取りました（「貼り付け」で貼り付け可能）"},
    {u"Copy", u"選択中のオブジェクトをコピーしました（「貼り付け」で貼り付け可能）"},
    {u"Paste", u"カット／コピーされたオブジェクトを貼り付けました"},
    {u"SetColor", u"選択中のオブジェクトに色を設定しました"},
    {u"SetTexture", u"選択中のオブジェクトにテキスチャを設定しました"},
    {u"Anchor", u"選択中のオブジェクトにアンカーを設定します"},
    {u"Inline", u"選択中のパーツにインラインファイルを設定します"},
    {u"SetAttribute", u"選択中のオブジェクトの属性を設定します"},
    {u"SetObject", u"選択中のオブジェクトの設定を変更します"},
    {u"ModelAction", u"選択中のパーツの動作を設定します"},
    {u"ModelRoute", u"パーツ動作の伝播経路を設定できます"},
    {u"SensorDef", u"センサーを設定できます"},
    {u"AlignToGrid", u"選択中のオブジェクトをグリッドに合わせました"},
    {u"AxisXY", u"パース図上での移動方向をＸ－Ｙ方向に設定しました"},
    {u"AxisXZ", u"パース図上での移動方向をＸ－Ｚ方向に設定しました"},
    {u"AxisYZ", u"パース図上での移動方向をＹ－Ｚ方向に設定しました"},
    {u"CreateChildParts", u"下層パーツを作成します"},
    {u"MoveTo", u"選択中のパーツの階層に移動しました"},
    {u"MoveUp", u"一つ上の階層に移動しました"},
    {u"MoveDown", u"一つ下の階層に移動しました"},
    {u"FrontView", u"正面図を表示します"},
    {u"SideView", u"側面図を表示します"},
    {u"TopView", u"平面図を表示します"},
    {u"PersView", u"パース図を表示します"},
    {u"AllView", u"四面図を表示します"},
    {u"AllView1", u"三面図に全体を表示しました"},
    {u"AllView2", u"パース図に全体を表示しました"},
    {u"TwoSideView", u"平面図とパース図を表示します"},
    {u"Scroll", u"マウスドラッグで三面図をスクロールします"},
    {u"ZoomIn", u"クリックした位置を中心に拡大表示します"},
    {u"ZoomOut", u"クリックした位置を中心に縮小表示します"},
    {u"CameraDrag", u"マウスドラッグで三面図上のカメラを移動します"},
    {u"HorzViewChange", u"マウスドラッグで視点を水平方向に回転します"},
    {u"VertViewChange", u"マウスドラッグで視点を垂直方向に回転します"},
    {u"Rotate", u"マウスドラッグで注視点を中心に回転します"},
    {u"Move", u"マウスドラッグで視点を移動します"},
    {u"Look", u"マウスドラッグで視線の向きを変えます"},
    {u"Zoom", u"マウスドラッグで拡大／縮小します"},
    {u"Bank", u"マウスドラッグで視点を傾けます"},
    {u"ViewRotate", u"マウスドラッグで視点を中心に回転します"},
    {u"Walk", u"ウォークスルーを開始します"},
    {u"AviOutput", u"ウォークスルーを動画ファイルに出力します"},
    {u"ColorEdit", u"色を編集します"},
    {u"PartsLevelView", u"パーツの階層を表示します"},
    {u"ViewEasySet", u"視点を簡単に設定します"},
    {u"ViewNumericSet", u"視点を数値で設定します"},
    {u"Light", u"照明を設定します"},
    {u"GeneralProperty", u"環境設定を変更します"},
};

// The word parts for the two sentences of one shape. `key` reports that the shape was created,
// `dragKey` asks the user for the drag; `word` goes into both sentences, `dragPart` only into the
// second.
struct ShapeWords {
    const char16_t *key;
    const char16_t *dragKey;
    const char16_t *word;
    const char16_t *dragPart; ///< what the drag gives: the size or the base
};

constexpr ShapeWords Shapes[] = {
    {u"Sphere", u"SphereDrag", u"球体", u"大きさ"},
    {u"Cube", u"CubeDrag", u"直方体", u"底面"},
    {u"Cylinder", u"CylinderDrag", u"円柱/円錐", u"底面"},
    {u"Pole", u"PoleDrag", u"角柱/角錐", u"底面"},
    {u"Ring", u"RingDrag", u"輪", u"大きさ"},
    {u"Revolve", u"RevolveDrag", u"回転体", u"底面"},
    {u"Pull", u"PullDrag", u"押し出し形状", u"大きさ"},
    {u"Sweep", u"SweepDrag", u"掃引体", u"大きさ"},
    {u"Wall", u"WallDrag", u"壁", u"底面"},
    {u"Roof", u"RoofDrag", u"屋根", u"底面"},
    {u"Floor", u"FloorDrag", u"床／天井", u"大きさ"},
};

// fromUtf16 without a length reads up to the terminating zero and makes a new string, so the
// searches below convert a key again for each comparison.
QString text(const char16_t *s) { return QString::fromUtf16(s); }

// The Undo command asks for its help after its own state switch, so the kind
// read here is the one the undo itself left: taking back a paste cuts the
// copy (kind 2), taking back a cut pastes it again (kind 1).
QString UndoText(int undoKind)
{
    // Kinds without a case, such as 0, 4 and 5, give an empty text. Kinds 8 to 10 share the
    // texture sentence, 12 and 13 the colour sentence.
    switch (undoKind) {
    case 1: return QStringLiteral("カットを取り消しました");
    case 2: return QStringLiteral("貼り付けを取り消しました");
    case 3: return QStringLiteral("移動を取り消しました");
    case 6: return QStringLiteral("視点変更を取り消しました");
    case 7: return QStringLiteral("三面図変更を取り消しました");
    case 8:
    case 9:
    case 10: return QStringLiteral("ﾃｸｽﾁｬ設定を取り消しました");
    case 11: return QStringLiteral("削除を取り消しました");
    case 12:
    case 13: return QStringLiteral("色設定を取り消しました");
    default: return QString();
    }
}

} // namespace

QString CommandHelpText(const QString &key, const CommandHelpState &state)
{
    // The title is known only from the caller's state, so this sentence cannot stand in the
    // constant table.
    if (key == u"Quit")
        return state.productTitle + QStringLiteral("を終了します");
    if (key == u"Undo")
        return UndoText(state.undoKind);
    // Neither table has this key, so the early return gives the same empty text as a failed
    // search; it records that the command is known and has nothing to say.
    if (key == u"LinkCopy")
        return QString();
    // The check mark is read before the mode flips, so the sentence names the opposite mode: with
    // shading still checked, the text announces the switch to wireframe. TextureMode below follows
    // the same rule.
    if (key == u"ShadingMode")
        return state.shadingModeChecked ? QStringLiteral("ワイヤフレーム表示に切り替えました")
                                        : QStringLiteral("シェーディング表示に切り替えました");
    if (key == u"TextureMode")
        return state.textureModeChecked ? QStringLiteral("テキスチャの表示をＯＦＦに切り替えました")
                                        : QStringLiteral("テキスチャの表示をＯＮに切り替えました");
    // With the Cube row, "Cube" gives 直方体が作成されました and "CubeDrag" gives マウスドラッグで直方体の底面を指定して下さい. No
    // shape key occurs in FixedHelp, so searching the shapes first hides no fixed sentence; a new
    // row in either table should keep that so.
    for (const ShapeWords &s : Shapes) {
        if (key == text(s.key))
            return text(s.word) + QStringLiteral("が作成されました");
        if (key == text(s.dragKey))
            return QStringLiteral("マウスドラッグで") + text(s.word) + QStringLiteral("の") + text(s.dragPart)
                + QStringLiteral("を指定して下さい");
    }
    for (const HelpRow &row : FixedHelp)
        if (key == text(row.key))
            return text(row.text);
    return QString();
}

} // namespace sora
