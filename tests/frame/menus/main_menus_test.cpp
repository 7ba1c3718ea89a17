// The main window's menus as built, item by item, against the menu tree as
// the user is meant to see it at start-up: parent menu, place in it, caption,
// shortcut key and the initial enabled, checked and visible marks.

#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/menus/main_menu_table.h"
#include "frame/menus/main_menus.h"
#include "frame/session/main_window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace sora;

namespace {

// The expected tree, in display order. Two spaces of indentation per level;
// each line: id, then the caption in quotes or "-" for a separator, then the
// marks that differ from visible/enabled/unchecked and the shortcut key in
// brackets.
const char kExpectedTree[] = R"tree(
FileMenu "ファイル(&F)"
  InitMenu "新規作成(&N)" [Ctrl+N]
  OpenMenu "開く(&O)..." [Ctrl+O]
  ReadMenu "パーツを読み込む(&G)"
    ReadQrMenu "V3Iパーツを読み込む(&M)..."
    ReadDxfMenu "3次元DXFを読み込む(&D)..."
    SoldanMenu "ソルダンに接続(&C)..."
  OpenScriptMenu "スクリプトを開く(&C)..."
  sepf0 -
  WriteMenu(0) "上書き保存(&S)" [Ctrl+S]
  WriteMenu(1) "名前を付けて保存(&A)..."
  WriteMenu(2) "*現在の階層を保存..." hidden disabled
  ImagePrintMenu "イメージ保存(&I)"
    ImageWriteMenu(0) "パース図(&P)..." [Ctrl+I]
    ImageWriteMenu(1) "上面図(&T)..."
    ImageWriteMenu(2) "正面図(&F)..."
    ImageWriteMenu(3) "側面図(&S)..."
  HomePageImageMenu "ホームページ用画像作成(&H)..."
  WriteVRMLMenu "*VRML97保存(&V)..." hidden disabled
  sepf1 -
  PrintMenu "印刷(&P)"
    PrintPersMenu "パース図(&P)..." [Ctrl+P]
    PrintOrthoMenu(0) "上面図(&T)..."
    PrintOrthoMenu(1) "正面図(&F)..."
    PrintOrthoMenu(2) "側面図(&S)..."
  SendMailMenu "メール送信(&M)..."
  ExportPelnorMenu "*ペルノア形式で保存(&E)..." hidden disabled
  ExecuteNRXMenu "*ネリクスを起動(&V)..." hidden disabled
  AttrSumMenu "パーツリスト出力(&T)..."
  OutputRender "*レンダリング用ファイル出力(&R)..." hidden disabled
  sepf2 -
  OpenFileName(0) "OFile0" hidden
  OpenFileName(1) "OFile1" hidden
  OpenFileName(2) "OFile2" hidden
  OpenFileName(3) "OFile3" hidden
  OpenFileName(4) "OFile4" hidden
  OpenFileName(5) "OFile5" hidden
  OpenFileName(6) "OFile6" hidden
  OpenFileName(7) "OFile7" hidden
  separatorSFile - hidden
  AutoSaveFile(0) "AFile0" hidden
  AutoSaveFile(1) "AFile1" hidden
  AutoSaveFile(2) "AFile2" hidden
  separatorAFile - hidden
  WorkMenu "メインメニューに戻る(&B)"
  VuzireMenu "間取り編集に戻る(&Z)"
  sepf3 -
  QuitMenu "システム終了(&X)"
EditMenu "編集(&E)"
  UndoMenu "元に戻す(&U)" [Ctrl+Z]
  separator21 -
  CutMenu "切り取り(&X)" [Ctrl+X]
  CopyMenu(0) "コピー(&C)" [Ctrl+C]
  CopyMenu(1) "*リンクコピー(&D)" hidden disabled [Ctrl+D]
  PasteMenu "貼り付け(&P)" [Ctrl+V]
  DeleteMenu "削除(&A)" [Del]
  CopyClipboardMenu "図面をクリップボードへコピー(&F)"
    CopyClipboard(0) "パース図(&P)"
    CopyClipboard(1) "上面図(&T)"
    CopyClipboard(2) "正面図(&F)"
    CopyClipboard(3) "側面図(&S)"
  separator22 -
  EditModeMenu "選択モード(&B)" [Ctrl+B]
  DeselectMenu "選択解除(&I)" [Ctrl+U]
  OpenWindowMode "壁穴開けモード(&V)" [F2]
  separator23 -
  AllocateMenu "プロパティ(&E)..." [Ctrl+E]
  SetTextureMenu "テクスチャ設定(&T)..." [Ctrl+T]
  SetColorMenu "色設定(&M)..." [Ctrl+M]
  PartsOriginMenu "パーツ配置基準点設定(&G)..." [Ctrl+G]
  LockMenu "ロック(&L)" [Ctrl+L]
  separator270 -
  VrmlAnchorMenu "*VRMLアンカー設定..." hidden disabled
  VrmlInlineMenu "*VRMLインライン設定..." hidden disabled
  separator241 - hidden
  AlignModelMenu "壁や他の物に沿わせる(&O)"
    AlignModelToMenu(0) "奥へ（Ｙ軸＋） "
    AlignModelToMenu(1) "手前へ（Ｙ軸－） "
    AlignModelToMenu(2) "右へ（Ｘ軸＋） "
    AlignModelToMenu(3) "左へ（Ｘ軸－） "
    AlignModelToMenu(4) "上へ（Ｚ軸＋）"
    AlignModelToMenu(5) "下へ（Ｚ軸－）"
  separator28 -
  CopyToUserPartsMenu "お気に入りに登録(&R)..."
  separator27 -
  SetObjectMenu "リンクファイルの設定(&K)..." disabled
  SetAttributeMenu "*パーツ属性設定..." hidden disabled
  ModelActionMenu "動作設定(&N)..." disabled
  RouteMenu "動作伝播ルート設定(&H)..." disabled
  SensorMenu "センサー設定(&S)..." disabled
DispMenu "表示(&V)"
  AllViewBaseMenu "全体表示(&U)"
    AllViewMenu(0) "全ての図面(&A)"
    AllViewMenu(1) "パース図(&P)"
    AllViewMenu(2) "三面図(&T)"
  separator42 -
  BothViewChange(1) "拡大モード(&I)"
  BothViewChange(2) "縮小モード(&O)"
  OrthogonalViewChange(1) "スクロールモード(2D)(&C)" [Ctrl+F1]
  OrthogonalViewChange(2) "カメラドラッグモード(&M)" [Ctrl+F2]
  separator43 -
  SplitAMenu(0) "上面図＋パース図(&D)"
  SplitAMenu(1) "四面図(&Q)"
  SplitBMenu(0) "パース図のみ(&P)"
  SplitBMenu(1) "上面図のみ(&T)"
  SplitBMenu(2) "正面図のみ(&F)"
  SplitBMenu(3) "側面図のみ(&S)"
  separator44 -
  NaviPaletteMenu "ナビゲーションパレット(&N)"
  ModelCreatePaletteMenu "新規形状パレット(&A)"
  separator441 -
  PaletteShowMenu "*下部パレット(&L)" hidden checked disabled
  PaletteGuidMenu "*パレットガイダンス(&N)" hidden checked disabled
  Separator99_2 - hidden
  PartsDispModeSelectMenu "屋根・天井（非表示階層）の状態設定(&V)"
    PartsDispModeSelect(0) "すべて表示(&A)"
    PartsDispModeSelect(1) "半透明(&S)"
    PartsDispModeSelect(2) "非表示(&N)"
  separator45 -
  GridModeMenu "グリッド表示(&G)" checked
  GuideGridModeMenu "*ガイドグリッド表示(&I)" hidden checked disabled
  ShadingModeMenu "シェイディング表示(&H)" checked
  TextureModeMenu "テクスチャ表示(&X)" checked
  separator46 -
  ResetSplitMenu "図面の境界線を中央に戻す(&E)"
  ResetAllMenu "画面の状態をすべて元に戻す(&R)"
ViewMenu "視点(&S)"
  PerspectiveViewChange(1) "水平移動モード(&W)" [Ctrl+F3]
  PerspectiveViewChange(2) "垂直移動モード(&V)" [Ctrl+F4]
  PerspectiveViewChange(3) "*注視点周りに回転" hidden
  PerspectiveViewChange(4) "ズームモード(&Z)" [Ctrl+F5]
  PerspectiveViewChange(5) "まわりを見るモード(&E)" [Ctrl+F6]
  PerspectiveViewChange(6) "*画角変更" hidden disabled
  PerspectiveViewChange(7) "*頭の傾き" hidden disabled
  PerspectiveViewChange(8) "まわりから見るモード(&R)" [Ctrl+F7]
  PerspectiveViewChange(9) "*スクロールモード（3D) (&A)" hidden disabled
  Separator99_1 -
  PerspectiveViewChange2(1) "*画角変更モード(&K)" hidden [Ctrl+F8]
  PerspectiveViewChange2(2) "*頭の傾き変更モード(&B)" hidden
  Separator52 "*-" hidden disabled
  TouchDownMenu "*着地(&L)" hidden disabled
  FlatViewMenu "*視線を水平に(&H)" hidden disabled
  TopViewMenu "*真上から見る(&O)" hidden disabled
  Separator99_0 - hidden
  FovyMenu "望遠／広角(&N)"
    FovySelectMenu(1) "30°（望遠）"
    FovySelectMenu(2) "40°"
    FovySelectMenu(3) "50°（外観標準）"
    FovySelectMenu(4) "60°"
    FovySelectMenu(5) "70°"
    FovySelectMenu(6) "80°（内観標準）"
    FovySelectMenu(7) "90°"
    FovySelectMenu(8) "100°"
    FovySelectMenu(9) "110°"
    FovySelectMenu(10) "120°（広角）"
  Separator522 -
  ViewTwoPointMenu "2点指示視点設定(&G)"
  ViewEasySetMenu "視点数値設定(&T)..."
  RegisterView "視点登録(&M)..."
  ViewDatabase "視点呼び出し(&C)"
    FixedViewMenu(1) "保存時の視点(&S)"
    FixedViewMenu(2) "真上から(&T)"
    FixedViewMenu(3) "正面から20°(&F)"
    FixedViewMenu(4) "左側から20°(&L)"
    FixedViewMenu(5) "右側から20°(&R)"
    FixedViewMenu(6) "斜め左から45°(&Q)"
    FixedViewMenu(7) "斜め右から45°(&P)"
    Separator521 -
    ViewData(1) "視点1"
    ViewData(2) "視点２" hidden
    ViewData(3) "視点３" hidden
    ViewData(4) "視点４" hidden
    ViewData(5) "視点５" hidden
    ViewData(6) "視点６" hidden
    ViewData(7) "視点７" hidden
    ViewData(8) "視点８" hidden
    ViewData(9) "視点９" hidden
    ViewData(10) "視点１０" hidden
    OtherViewData "その他..."
  DeleteViewMenu "視点削除(&D)..."
WalkThroughMenu "ウォークスルー(&W)"
  StartWalkThrough "開始(&S)"
  StopWalkThrough "終了(&X)"
  separator60 -
  AutoPlayMenu "自動再生(&A)..."
  separator601 -
  WalkUndoMenu "少し前の視点に戻す(&U)"
  WalkHomeMenu "ウォークスルー開始時の視点に戻す(&H)"
  separator61 -
  PollingCheck "壁を通り抜ける(&C)"
  MethodMenu "方法(&M)"
    MethodCheck(0) "ウォークスルー(&W)"
    MethodCheck(1) "バリアフリー(&R)"
    MethodCheck(2) "フライスルー(&F)"
    MethodCheck(3) "バードビュー(&B)"
    MethodCheck(4) "ウォークスルー子供" hidden
    MethodCheck(5) "カスタム" hidden
  SpeedMenu "速度(&V)"
    SpeedSelectMenu(1) "10（高速）"
    SpeedSelectMenu(2) "9"
    SpeedSelectMenu(3) "8"
    SpeedSelectMenu(4) "7"
    SpeedSelectMenu(5) "6"
    SpeedSelectMenu(6) "5"
    SpeedSelectMenu(7) "4"
    SpeedSelectMenu(8) "3"
    SpeedSelectMenu(9) "2"
    SpeedSelectMenu(10) "1（低速）"
  separator62 -
  RegisterWalkThrough "記録開始(&R)"
  StopRegister "記録停止(&Q)..."
  Separator65 -
  PlayWalkThrough "再生開始(&P)"
  ExitPlay "再生停止(&E)"
  Separator64 -
  CreateLead "軌跡作成(&L)..."
  LeadPointEdit "軌跡編集(&T)..."
  RemoveLead "軌跡削除(&D)..."
  separator63 -
  AVIOutputMenu "AVIファイル出力(&O)..."
ToolMenu "ツール(&T)"
  GazouKakouMenu "テクスチャ・背景作成(&G)..."
  RaytraceFileMenu "高画質イメージ作成(&R)..."
  ExecutePelnorMenu "*ペルノアの起動(&E)..." hidden disabled
  sept0 -
  MeasureMenu "メジャーモード(&M)"
  sept1 -
  ModelCreateMenu "形状入力(&S)"
    ModelCreate(0) "床／天井(&0)"
    ModelCreate(1) "壁(&1)"
    ModelCreate(2) "屋根(&2)"
    ModelCreate(3) "球体(&3)"
    ModelCreate(4) "直方体(&4)"
    ModelCreate(5) "円柱／円錐(&5)"
    ModelCreate(6) "角柱／角錐(&6)"
    ModelCreate(7) "輪(&7)"
    ModelCreate(8) "回転体(&8)"
    ModelCreate(9) "押し出し(&9)"
    ModelCreate(10) "掃引体(&A)"
    ModelCreate(11) "プラグイン(&P)..."
    SeparatoPlugIn -
    ModelPlugIn(0) "プラグイン"
  Separator99_4 -
  LookChangeMenu(0) "*外装一括変更(&X)..." hidden disabled
  LookChangeMenu(1) "*内装一括変更(&I)..." hidden disabled
  Separator99_3 "*-" hidden disabled
  ColorEditMenu "*使用中の色パレットを編集(&C)..." hidden disabled
  MakeColorFileMenu "*色ファイルの一括作成(&B)..." hidden disabled
  sept2 "*-" hidden disabled
  CreateChildPartsMenu "下層パーツの作成(&N)" [Ctrl+H]
  MoveDownMenu "このパーツ階層へ移る(&D)" [Ctrl+K]
  MoveUpMenu(0) "上のパーツ階層へ移る(&J)" [Ctrl+J]
  MoveUpMenu(1) "最上層のパーツ階層へ移る(&T)"
  sept3 -
  AddPartsToListMenu "*選択パーツを階層リストに追加(&L)" hidden [Ctrl+F11]
  SetTransparentToPartsMenu "選択パーツの表示／非表示切替(&V)" [Ctrl+F12]
  sept4 -
  PartsLevelViewMenu "パーツ階層図(&K)..."
EnvironmentMenu "設定(&O)"
  BackImageMenu "背景設定(&B)..."
  LightMenu "光源設定(&L)..."
  sepe0 -
  AlignToGridMenu "グリッド吸着(&G)" [F8]
  GravityMenu "重力あり(&F)"
  sepe1 -
  ObjectRelEnvMenu "ファイルの関連付け(&O)..."
  ModelCreateDefaultMenu "新規形状作成方法の設定(&N)..."
  AllocateBaseSet "配置基準位置の設定(&A)..."
  PersAxisMenu "パース図上移動方向(&D)"
    PersAxisSetMenu(0) "Ｘ－Ｙ方向(&A)" checked
    PersAxisSetMenu(1) "Ｘ－Ｚ方向(&B)"
    PersAxisSetMenu(2) "Ｙ－Ｚ方向(&C)"
  sepe2 -
  EnvMenu "環境設定(&E)..."
  ShowWorkMenu "作業メニューから実行（次回から有効）" hidden checked
HelpMenu "ヘルプ(&H)"
  HelpHLPMenu(0) "ユーザーズマニュアル(&U)..." [F1]
  HelpHLPMenu(1) "リファレンスマニュアル(&R)..."
  HelpHLPMenu(2) "*トラブルシューティング(&T)..." hidden
  Separator81 -
  WebPageMenu "クオルベーンホームページを表示(&M)"
    OpenWebPageMenu(0) "サポート情報ページ(&F)..."
    OpenWebPageMenu(1) "ソラベルタ2004のページ(&H)..."
    OpenWebPageMenu(2) "「ティルマ」のページ(&T)..."
    OpenWebPageMenu(3) "素材ダウンロード「ソルダン」のページ(&D)..."
    OpenWebPageMenu(4) "「ミレトア」のページ(&A)"
    OpenWebPageMenu(5) "「ロシェル」のページ(&B)..."
    Separator811 -
    OpenWebPageMenu2 "クオルベーンホームページ(M)..."
  VersionInfoMenu "バージョン情報(&A)..."
DemandMenu "DemandMenu" hidden
  DemandMenuEntry(0) "Popup1"
ContPalMenu "ContPalMenu" hidden
  ContSub(0) "ContSub"
)tree";

// Checks the built main menus against a text copy of the menu tree, then tries out the calls that
// change menus at run time. The text is parsed into one record per row, while a walk over a real
// window's menu bar records each action with its parent and place. One generated test per row
// compares the two and then the command registry, and a separate test compares the whole order,
// which also exposes extra items. The suites that only read share one window built per suite.
// Those that load, unload, hide or open menus build their own bar, registry and menus for each
// test.
struct ExpectedItem {
    std::string id;
    std::string parent; // "" for the menu bar
    // Counted separately within each parent. In the file menu the first four rows get 0, 1, 2 and
    // 3, so OpenScriptMenu is 3 although three nested rows stand before it in the text.
    int position = 0; // place among the parent's items, separators included
    bool separator = false;
    std::string caption;
    std::string shortcut;
    // This and the next two are the item's own marks. A visible item inside a hidden menu, such as
    // DemandMenuEntry(0), has hidden false.
    bool hidden = false;
    bool disabled = false;
    bool checked = false;
};

// GoogleTest finds this by its name and argument type, and prints the row's id in failure messages
// instead of a dump of the object's bytes.
void PrintTo(const ExpectedItem &item, std::ostream *os)
{
    *os << item.id;
}

// Turns the text tree into rows in display order. Depth comes from the indentation alone, so a
// row's parent is the nearest row above it that is indented one level less.
std::vector<ExpectedItem> parseExpectedTree()
{
    // Groups: indentation, id, caption or separator dash, marks. The id may not contain blanks.
    // The quotes let a caption keep its blanks, even trailing ones as in AlignModelToMenu(0), and
    // they tell the caption "*-" from a real separator.
    static const QRegularExpression line(
        QStringLiteral(R"(^( *)(\S+) (-|"[^"]*")((?: (?:hidden|disabled|checked|\[[^\]]+\]))*)$)"));
    std::vector<ExpectedItem> items;
    // Holds the ids on the path to the row read last, that row included.
    std::vector<std::string> parents; // parents[d]: the item the rows of depth d + 1 hang in
    std::map<std::string, int> nextPosition;
    const QStringList lines = QString::fromUtf8(kExpectedTree).split(QLatin1Char('\n'));
    for (const QString &text : lines) {
        // The raw string starts and ends with a line break, so the split gives an empty first and
        // last line.
        if (text.isEmpty())
            continue;
        const QRegularExpressionMatch m = line.match(text);
        if (!m.hasMatch()) {
            // A bad line is reported and left out without taking a position, so the rows after it
            // in the same menu may then show a wrong place as well.
            ADD_FAILURE() << "unreadable expected line: " << text.toStdString();
            continue;
        }
        ExpectedItem item;
        const std::size_t depth = std::size_t(m.captured(1).size() / 2);
        // Drops everything at this depth or deeper. After SoldanMenu at depth 2 the path is
        // FileMenu, ReadMenu, SoldanMenu; OpenScriptMenu at depth 1 cuts it to FileMenu, which
        // becomes its parent.
        parents.resize(depth);
        item.id = m.captured(2).toStdString();
        item.parent = depth == 0 ? std::string() : parents.back();
        // A parent seen for the first time starts at 0, because the map creates its counter with
        // that value. Top-level rows count under the empty string.
        item.position = nextPosition[item.parent]++;
        const QString caption = m.captured(3);
        // The capture still has its quotes here, so only the bare dash matches. Separator52 with
        // the caption "*-" is therefore expected to be an ordinary item with a text, not a
        // separator.
        item.separator = caption == QLatin1String("-");
        if (!item.separator)
            item.caption = caption.mid(1, caption.size() - 2).toStdString();
        // The marks group begins with a blank whenever it is not empty, hence the skipping of
        // empty parts. A mark that is none of the three words must be a bracketed key, since the
        // pattern lets nothing else through.
        for (const QString &mark : m.captured(4).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (mark == QLatin1String("hidden"))
                item.hidden = true;
            else if (mark == QLatin1String("disabled"))
                item.disabled = true;
            else if (mark == QLatin1String("checked"))
                item.checked = true;
            else
                item.shortcut = mark.mid(1, mark.size() - 2).toStdString();
        }
        // Each row is pushed, even one without children, because only the next row's depth shows
        // whether it is a menu. If it is not, the next resize removes it.
        parents.push_back(item.id);
        items.push_back(item);
    }
    return items;
}

// Parses on first use and keeps the result. The test parameters are generated before any test
// runs, so a function-local static is used instead of a global that would depend on initialization
// order.
const std::vector<ExpectedItem> &expectedItems()
{
    static const std::vector<ExpectedItem> items = parseExpectedTree();
    return items;
}

// What the menu bar and its menus actually hold.
struct BuiltItem {
    // Not owned; it belongs to the menus of the window and is valid only while that window exists.
    QAction *action = nullptr;
    std::string parent;
    int position = 0;
};

// Walks the actions depth first, each menu before its contents, which is the order of the rows in
// the expected text. The map keeps one entry per id while the list keeps every occurrence, so a
// difference in their sizes reveals an id that is used twice.
void collect(const QList<QAction *> &actions, const std::string &parent,
             std::map<std::string, BuiltItem> &built, std::vector<std::string> &order)
{
    // Local to the call, so the count starts again at 0 in each menu. Separators and hidden
    // actions take a place too.
    int position = 0;
    for (QAction *a : actions) {
        const std::string id = a->objectName().toStdString();
        order.push_back(id);
        built[id] = BuiltItem{a, parent, position++};
        // Null for an action that opens no menu, which ends the recursion. The menu's own id
        // becomes the parent of its contents.
        if (QMenu *menu = a->menu<QMenu *>())
            collect(menu->actions(), id, built, order);
    }
}

// Holds one window for a whole suite, as building it for each of the many rows would be slow.
// Tests on this fixture must leave the window and its menus unchanged, or the outcome of later
// tests would depend on the order they run in.
class BuiltMenus : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        window = std::make_unique<MainWindow>();
        // The statics are shared with the derived parameterized suite, which runs this set-up
        // again for itself. Without clearing, the second walk would append to the first one's list
        // and keep pointers into a window that is gone.
        built.clear();
        order.clear();
        collect(window->menuBar()->actions(), std::string(), built, order);
    }
    // Destroys the window at the end of the suite. Left to the static pointer it would live until
    // program exit, where a widget could outlast the QApplication it needs.
    static void TearDownTestSuite() { window.reset(); }

    static std::unique_ptr<MainWindow> window;
    static std::map<std::string, BuiltItem> built;
    static std::vector<std::string> order; // every built id, depth first in display order
};

std::unique_ptr<MainWindow> BuiltMenus::window;
std::map<std::string, BuiltItem> BuiltMenus::built;
std::vector<std::string> BuiltMenus::order;

// Adds the row under test to the shared window, so each row is a test of its own and passes or
// fails alone.
class MenuItemTest : public BuiltMenus, public ::testing::WithParamInterface<ExpectedItem> {
};

TEST_P(MenuItemTest, IsBuiltAsExpected)
{
    const ExpectedItem &e = GetParam();
    const auto found = built.find(e.id);
    // Fatal, because the iterator is dereferenced next.
    ASSERT_NE(found, built.end()) << e.id << " is missing";
    const QAction *a = found->second.action;
    EXPECT_EQ(found->second.parent, e.parent);
    EXPECT_EQ(found->second.position, e.position);
    EXPECT_EQ(a->isSeparator(), e.separator);
    // The text shows a separator only as a dash, so there is no caption to compare it with.
    if (!e.separator) {
        EXPECT_EQ(a->text().toStdString(), e.caption);
    }
    // The portable form does not depend on platform or language, so it gives the "Ctrl+N" and
    // "Del" written in the tree. An item without a key gives an empty string, as does a row
    // without brackets.
    EXPECT_EQ(a->shortcut().toString(QKeySequence::PortableText).toStdString(), e.shortcut);
    EXPECT_EQ(a->isVisible(), !e.hidden);
    if (!e.hidden) { // Qt reports every hidden action as disabled
        EXPECT_EQ(a->isEnabled(), !e.disabled);
    }
    EXPECT_EQ(a->isChecked(), e.checked);

    // The registry's command is the item shown, with the same marks.
    const Command *c = window->commands().find(QString::fromStdString(e.id));
    ASSERT_NE(c, nullptr);
    // The same object, not an equal one: a change made through the command must reach the item
    // that the menu shows.
    EXPECT_EQ(c->action(), a);
    EXPECT_EQ(c->isVisible(), !e.hidden);
    // Compared for hidden items too, unlike the action above, because the command keeps its own
    // enabled mark. OpenFileName(0) is hidden but not disabled, so its command must say enabled
    // while Qt calls its action disabled.
    EXPECT_EQ(c->isEnabled(), !e.disabled);
    EXPECT_EQ(c->isChecked(), e.checked);
    // A top-level command has no parent, which matches the empty string used for the menu bar.
    EXPECT_EQ(c->parent() ? c->parent()->id().toStdString() : std::string(), e.parent);
}

// Makes a test name from an id, since GoogleTest accepts only letters, digits and underscores
// there and needs unique names. WriteMenu(0) becomes WriteMenu_0. The underscore is needed:
// without it OpenWebPageMenu(2) would collide with the separate item OpenWebPageMenu2.
std::string rowName(const ::testing::TestParamInfo<ExpectedItem> &info)
{
    std::string name;
    for (char ch : info.param.id) {
        if (ch == '(')
            name += '_';
        else if (ch != ')')
            name += ch;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(MainMenuTree, MenuItemTest, ::testing::ValuesIn(expectedItems()), rowName);

// The row tests look up only what they expect, so an additional item at the end of a menu would
// pass them. Comparing the full lists catches that, and also an id that is built twice.
TEST_F(BuiltMenus, HoldsExactlyTheExpectedItemsInOrder)
{
    std::vector<std::string> expected;
    for (const ExpectedItem &e : expectedItems())
        expected.push_back(e.id);
    EXPECT_EQ(order, expected);
}

TEST_F(BuiltMenus, MenuBarShowsEightMenusAndHidesThePopupMenus)
{
    QStringList shown;
    QStringList hidden;
    // The condition picks the list to append to, and both lists keep the bar's order. An action's
    // visibility is its own mark, so this works although the window is never shown.
    for (const QAction *a : window->menuBar()->actions())
        (a->isVisible() ? shown : hidden).append(a->text());
    EXPECT_EQ(shown, (QStringList{QStringLiteral("ファイル(&F)"), QStringLiteral("編集(&E)"),
                                  QStringLiteral("表示(&V)"), QStringLiteral("視点(&S)"),
                                  QStringLiteral("ウォークスルー(&W)"), QStringLiteral("ツール(&T)"),
                                  QStringLiteral("設定(&O)"), QStringLiteral("ヘルプ(&H)")}));
    EXPECT_EQ(hidden, (QStringList{QStringLiteral("DemandMenu"), QStringLiteral("ContPalMenu")}));
}

TEST_F(BuiltMenus, PopupMenusHoldTheirFirstEntries)
{
    QMenu *demand = window->menus().demandMenu();
    QMenu *palette = window->menus().contPalMenu();
    ASSERT_NE(demand, nullptr);
    ASSERT_NE(palette, nullptr);
    // The menu's own action must be the command's action, so that marks set on the command act on
    // the popup menu.
    EXPECT_EQ(demand->menuAction(), window->commands().find(QStringLiteral("DemandMenu"))->action());
    EXPECT_EQ(palette->menuAction(), window->commands().find(QStringLiteral("ContPalMenu"))->action());
    // Fatal, so that the first entry is not read from an empty list.
    ASSERT_EQ(demand->actions().size(), 1);
    EXPECT_EQ(demand->actions()[0]->objectName(), QStringLiteral("DemandMenuEntry(0)"));
    EXPECT_EQ(demand->actions()[0]->text(), QStringLiteral("Popup1"));
    ASSERT_EQ(palette->actions().size(), 1);
    EXPECT_EQ(palette->actions()[0]->objectName(), QStringLiteral("ContSub(0)"));
    EXPECT_EQ(palette->actions()[0]->text(), QStringLiteral("ContSub"));
}

// Checks the ids at three levels: the rows of the table, the commands in the registry and the
// actions in the menus. An id is the row's name combined with its index, so members of an array
// share a name and must differ in index.
TEST_F(BuiltMenus, EveryCommandIdIsUnique)
{
    QSet<QString> tableIds;
    for (const MenuTableRow &row : mainMenuTable()) {
        const QString id = commandId(QString::fromUtf8(row.name), row.index);
        EXPECT_FALSE(tableIds.contains(id)) << id.toStdString() << " appears twice in the table";
        tableIds.insert(id);
    }
    QSet<QString> registryIds;
    for (const Command *c : window->commands().commands()) {
        EXPECT_FALSE(registryIds.contains(c->id())) << c->id().toStdString();
        registryIds.insert(c->id());
    }
    // Equal sets mean that each row produced a command and that no command came from elsewhere.
    // This holds only while no array member has been loaded into the shared window.
    EXPECT_EQ(registryIds, tableIds);
    // A repeated action name overwrites its entry in the map but is added to the list again, which
    // makes the list longer.
    EXPECT_EQ(built.size(), order.size()) << "an action name is shown twice";
}

TEST_F(BuiltMenus, ArraysKeepTheirGapsAndStartIndexes)
{
    // Collects the indexes in the order the registry returns them, so the comparisons below also
    // fix that order as ascending. Nothing is captured because the window is a static member.
    auto indexes = [](const QString &name) {
        std::vector<int> found;
        for (const Command *c : window->commands().members(name))
            found.push_back(c->index());
        return found;
    };
    // This array starts at 1, so index 0 must not appear.
    EXPECT_EQ(indexes(QStringLiteral("BothViewChange")), (std::vector<int>{1, 2}));
    EXPECT_EQ(indexes(QStringLiteral("PerspectiveViewChange")),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The name has to match as a whole: ModelCreateMenu and ModelCreateDefaultMenu begin with the
    // same letters but are not members.
    EXPECT_EQ(indexes(QStringLiteral("ModelCreate")),
              (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // ModelPlugIn has a single member in the table and still counts as an array, so the number of
    // members cannot be what decides it.
    EXPECT_TRUE(window->commands().isArray(QStringLiteral("ModelPlugIn")));
    EXPECT_FALSE(window->commands().isArray(QStringLiteral("ModelCreateMenu")));
}

// A fresh set of menus for the tests that change them.
class FreshMenus : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse. The menus take both the registry
    // and the bar, so they must come last.
    QMenuBar bar;
    CommandRegistry registry;
    MainMenus menus{mainMenuTable(), registry, &bar};

    // Lists the object names of a menu's direct items in display order, hidden ones and separators
    // included. The id must name an existing menu, because the result of the lookup is used
    // without a check.
    QStringList idsIn(const QString &menuId) const
    {
        QStringList ids;
        for (const QAction *a : menus.menu(menuId)->actions())
            ids.append(a->objectName());
        return ids;
    }
};

TEST_F(FreshMenus, LoadedPopupEntriesFollowTheLastMemberAndShareTheArrayHandler)
{
    std::vector<int> clicked;
    // Set before any member is loaded, so the click below shows that members added later reach a
    // handler that was already there.
    ASSERT_TRUE(registry.setArrayHandler(QStringLiteral("DemandMenuEntry"),
                                         [&](int index) { clicked.push_back(index); }));
    for (int i = 1; i <= 3; ++i)
        ASSERT_NE(menus.loadArrayItem(QStringLiteral("DemandMenuEntry"), i), nullptr);
    EXPECT_EQ(idsIn(QStringLiteral("DemandMenu")),
              (QStringList{QStringLiteral("DemandMenuEntry(0)"), QStringLiteral("DemandMenuEntry(1)"),
                           QStringLiteral("DemandMenuEntry(2)"), QStringLiteral("DemandMenuEntry(3)")}));
    const Command *third = registry.find(QStringLiteral("DemandMenuEntry"), 3);
    // The new member has the caption of the existing one. A caller that wants another text has to
    // set it after loading.
    EXPECT_EQ(third->caption(), QStringLiteral("Popup1"));
    EXPECT_TRUE(third->isVisible());
    EXPECT_EQ(third->parent(), registry.find(QStringLiteral("DemandMenu")));

    // Triggered directly, without opening a menu. It is expected to work although DemandMenu
    // itself is marked hidden.
    third->action()->trigger();
    // Exactly one call, carrying the index of the member that was clicked.
    EXPECT_EQ(clicked, (std::vector<int>{3}));
}

TEST_F(FreshMenus, PlugInEntriesAreAddedInsideTheCreationMenu)
{
    ASSERT_NE(menus.loadArrayItem(QStringLiteral("ModelPlugIn"), 1), nullptr);
    const QStringList ids = idsIn(QStringLiteral("ModelCreateMenu"));
    // Keeps the start position of the slice below from being negative.
    ASSERT_GE(ids.size(), 3);
    EXPECT_EQ(ids.mid(ids.size() - 3),
              (QStringList{QStringLiteral("SeparatoPlugIn"), QStringLiteral("ModelPlugIn(0)"),
                           QStringLiteral("ModelPlugIn(1)")}));
    // Loaded after a gap, the new member still goes after the highest one.
    ASSERT_NE(menus.loadArrayItem(QStringLiteral("ViewData"), 12), nullptr);
    const QStringList views = idsIn(QStringLiteral("ViewDatabase"));
    const qsizetype at = views.indexOf(QStringLiteral("ViewData(12)"));
    // Covers both an id that was not found, which gives -1, and a first place with nothing before
    // it to read.
    ASSERT_GT(at, 0);
    EXPECT_EQ(views[at - 1], QStringLiteral("ViewData(10)"));
    // A fixed item follows the array in this menu, so a loaded member has to be inserted after the
    // last one and not appended to the menu.
    EXPECT_EQ(views[at + 1], QStringLiteral("OtherViewData"));
}

// Four kinds of refusal, each answered with null: an index in use, a negative index, a name that
// belongs to a plain item, and an unknown name.
TEST_F(FreshMenus, LoadRefusesTakenIndexesAndNonArrays)
{
    EXPECT_EQ(menus.loadArrayItem(QStringLiteral("DemandMenuEntry"), 0), nullptr);
    EXPECT_EQ(menus.loadArrayItem(QStringLiteral("DemandMenuEntry"), -1), nullptr);
    EXPECT_EQ(menus.loadArrayItem(QStringLiteral("QuitMenu"), 1), nullptr);
    EXPECT_EQ(menus.loadArrayItem(QStringLiteral("NoSuchMenu"), 1), nullptr);
}

TEST_F(FreshMenus, OnlyLoadedMembersCanBeUnloaded)
{
    ASSERT_NE(menus.loadArrayItem(QStringLiteral("ContSub"), 1), nullptr);
    // Member 0 comes from the menu table and stays for the life of the menus. Only members added
    // by a load can be removed.
    EXPECT_FALSE(menus.unloadArrayItem(QStringLiteral("ContSub"), 0));
    EXPECT_TRUE(menus.unloadArrayItem(QStringLiteral("ContSub"), 1));
    // Unloading again reports failure, as the member no longer exists.
    EXPECT_FALSE(menus.unloadArrayItem(QStringLiteral("ContSub"), 1));
    EXPECT_EQ(idsIn(QStringLiteral("ContPalMenu")), QStringList{QStringLiteral("ContSub(0)")});
    // The index is free again.
    EXPECT_NE(menus.loadArrayItem(QStringLiteral("ContSub"), 1), nullptr);
}

TEST_F(FreshMenus, OpeningAMenuRunsItsCommandHandler)
{
    int opened = 0;
    ASSERT_TRUE(registry.setHandler(QStringLiteral("EditMenu"), [&] { ++opened; }));
    QMenu *edit = menus.menu(QStringLiteral("EditMenu"));
    ASSERT_NE(edit, nullptr);
    // Returns at once, unlike exec, which would wait for the user. Qt announces the opening during
    // this call, so the count can be checked right after it.
    edit->popup(QPoint(10, 10));
    EXPECT_EQ(opened, 1);
    // Closes the popup so that it does not stay open and take the input of later tests.
    edit->hide();
}

TEST_F(FreshMenus, ASeparatorKeepsItsMarkWhateverItsNeighbours)
{
    // The auto-save entries stay hidden; their separator is shown on its own.
    Command *separator = registry.find(QStringLiteral("separatorAFile"));
    ASSERT_TRUE(separator->isSeparator());
    EXPECT_FALSE(separator->isVisible());
    // The mark is set only on the separator, and the three entries above it are left hidden. It
    // must show all the same.
    separator->setVisible(true);
    EXPECT_TRUE(separator->isVisible());
    EXPECT_TRUE(separator->action()->isVisible());
    EXPECT_TRUE(separator->action()->text().isEmpty()) << "a separator with a text is a heading";
    // Showing the separator must not bring its neighbours along.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(registry.find(QStringLiteral("AutoSaveFile"), i)->isVisible());
}

TEST_F(FreshMenus, HidingOrDisablingAMenuCommandAppliesToItsWholeMenu)
{
    Command *disp = registry.find(QStringLiteral("DispMenu"));
    // Menu and command share one action, which is why hiding the command below is enough to hide
    // the menu.
    EXPECT_EQ(menus.menu(QStringLiteral("DispMenu"))->menuAction(), disp->action());
    disp->setVisible(false);
    EXPECT_FALSE(menus.menu(QStringLiteral("DispMenu"))->menuAction()->isVisible());
    const Command *grid = registry.find(QStringLiteral("GridModeMenu"));
    EXPECT_TRUE(grid->isVisible()); // its own mark is kept
    // Being reachable depends on the menus above as well as on the item's own mark, so the two
    // answers differ here: visible by its mark, yet out of reach inside a hidden menu.
    EXPECT_FALSE(grid->isReachable());
}

} // namespace
