// The starter library made from assets/library.tsv, read back as the
// program reads it: the settings object finds its folders in the share
// folder, every tab has its caption, every part file and sample loads with
// the engine and has a preview and a comment, every texture is a 24-bit
// power-of-two picture.

#include "librarygen/library_generator.h"

#include "core/settings/qv_regist_class.h"
#include "scene/style_pack.h"
#include "core/settings/registry_key.h"
#include "engine.h"
#include "io/scene_file.h"
#include "platform/texture_bank.h"
#include "qvi.h"
#include "store/settings_store.h"
#include "utf8_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace sora::librarygen;

namespace {

// Gives the parsed table, or nullopt with the reason in `error`; callers print that text when
// their assertion on the result fails.
std::optional<LibraryTable> projectTable(QString *error)
{
    QFile file(QStringLiteral(LIBRARY_TABLE));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the table");
        return std::nullopt;
    }
    return readLibraryTable(file.readAll(), error);
}

/// Bits per pixel of the BMP at the head of a file; 0 when it has none.
int headBitCount(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // The bit count is a little-endian 16-bit number at offset 28: 14 bytes of file header, then
    // 14 into the info header. So 30 bytes are the least that hold it, and a shorter file counts
    // as no BMP.
    const QByteArray head = file.read(30);
    if (head.size() < 30 || !head.startsWith("BM"))
        return 0;
    // The bytes are made unsigned first, since a char may be signed and would spread its sign into
    // the upper bits. Bytes 24 and 0 give 24.
    return quint8(head[28]) | (quint8(head[29]) << 8);
}

QStringList filesUnder(const QString &folder, const QStringList &patterns)
{
    QStringList out;
    QDirIterator it(folder, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    // QDirIterator promises no order; sorting makes the tests visit the files in the same order on
    // every machine.
    out.sort();
    return out;
}

/// The first line of a tab folder's "tabname.txt"; nothing when it has none.
std::optional<QString> caption(const QString &folder)
{
    QFile file(folder + QStringLiteral("/tabname.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A file with an empty first line gives an empty caption, which callers can tell from the
    // nullopt of a missing file.
    return QString::fromUtf8(file.readLine()).trimmed();
}

// Generates the library once for the whole suite, and the tests read that shared copy. The test
// that builds over an older library uses a temporary folder of its own, so the copy here keeps its
// content for the others.
class GeneratedLibrary : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<QTemporaryDir>();
        QString error;
        const auto table = projectTable(&error);
        ASSERT_TRUE(table) << error.toStdString();
        ASSERT_TRUE(generateLibrary(*table, share(), &error)) << error.toStdString();
    }
    // Destroying the QTemporaryDir removes the generated files with it.
    static void TearDownTestSuite() { s_dir.reset(); }

    // Dereferences s_dir, so it may be called only between SetUpTestSuite and TearDownTestSuite.
    static QString share() { return s_dir->filePath(QStringLiteral("share")); }

    // Gives the captions in the order of the folder names, not of the captions themselves. Callers
    // that compare whole lists therefore check the order of the tabs too.
    static QStringList tabCaptions(const QString &library)
    {
        QStringList captions;
        const QStringList tabs = QDir(share() + u'/' + library).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString &tab : tabs) {
            const auto text = caption(share() + u'/' + library + u'/' + tab);
            EXPECT_TRUE(text) << library.toStdString() << "/" << tab.toStdString() << " has no tabname.txt";
            // The two encodings agree just for ASCII: "é" is one byte in Latin-1 and two in UTF-8,
            // and a kanji becomes a single replacement character in Latin-1.
            EXPECT_TRUE(tab.toLatin1() == tab.toUtf8()) << tab.toStdString() << ": folder names are plain ASCII";
            // A missing caption still adds an empty entry, so the list keeps one entry per tab and
            // the later ones do not shift.
            captions << text.value_or(QString());
        }
        return captions;
    }

    static std::unique_ptr<QTemporaryDir> s_dir;
};

std::unique_ptr<QTemporaryDir> GeneratedLibrary::s_dir;

TEST_F(GeneratedLibrary, PartTabsCarryTheCaptionsTheNavigationSelects)
{
    const QStringList captions = tabCaptions(QStringLiteral("PARTS"));
    // contains() compares whole captions exactly, so the half-width kana of two of these names
    // would not match the full-width spelling.
    for (const char *wanted : {"リビング", "照明", "ｴｸｽﾃﾘｱ", "ｶﾞｰﾃﾞﾆﾝｸﾞ", "ダイニング", "寝室", "収納"})
        EXPECT_TRUE(captions.contains(S(wanted))) << wanted;
    // Pop-up items: tabs with sub-folders of their own, each with a caption too.
    int popups = 0;
    // Without the Subdirectories flag the iterator stays on the tab folders themselves; the inner
    // entryList goes the one level deeper.
    QDirIterator it(share() + QStringLiteral("/PARTS"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString tab = it.next();
        for (const QString &item : QDir(tab).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            EXPECT_TRUE(caption(tab + u'/' + item)) << item.toStdString();
            ++popups;
        }
    }
    // Without a lower limit the loop above would pass on a library that has no pop-up item at all.
    EXPECT_GE(popups, 3);
}

TEST_F(GeneratedLibrary, TextureTabsAreTheSixMaterialKinds)
{
    // Compares the complete list: an additional tab, a missing one or another order of the folders
    // fails.
    EXPECT_EQ(tabCaptions(QStringLiteral("TEXTURE")),
              (QStringList{S("外壁材"), S("屋根材"), S("内装材"), S("床材"), S("天井材"), S("敷材")}));
}

TEST_F(GeneratedLibrary, EveryPartAndSampleLoadsWithItsPreviewAndComment)
{
    QStringList files = filesUnder(share() + QStringLiteral("/PARTS"), {QStringLiteral("*.v3i"), QStringLiteral("*.qrm")});
    // The minimum counts keep the loop below from passing on an empty or half-generated library;
    // the two filters make sure that both file types occur.
    EXPECT_GE(files.size(), 30);
    EXPECT_FALSE(files.filter(QStringLiteral(".v3i")).isEmpty());
    EXPECT_FALSE(files.filter(QStringLiteral(".qrm")).isEmpty());
    const QStringList samples = filesUnder(share() + QStringLiteral("/sample"), {QStringLiteral("*.v3i"), QStringLiteral("*.qrm")});
    EXPECT_GE(samples.size(), 4);
    files << samples;

    // The loop also loads each file into the engine's global document, so the test starts from an
    // empty engine and leaves an empty one to the tests after it.
    qv::engine().reset();
    bool large = false;
    for (const QString &path : files) {
        SCOPED_TRACE(path.toStdString());
        const std::optional<qint64> preview = qv::bmpPreviewSize(path);
        // A fatal check, because the preview's size is dereferenced below for both ways of reading
        // the file.
        ASSERT_TRUE(preview);
        EXPECT_EQ(headBitCount(path), 24);
        int width = 0, height = 0, bits = 0, bytes = 0;
        // This call reports success as 0, whereas Qvi_LoadFile further down reports it as a number
        // above 0.
        ASSERT_EQ(Qvi_GetBmpSize(path, width, height, bits, bytes), 0);
        EXPECT_GE(width, 96);
        EXPECT_EQ(width, height);
        QString error;
        const auto loaded = qv::readSceneFile(path, *preview, &error);
        ASSERT_TRUE(loaded) << error.toStdString();
        EXPECT_GT(loaded->comment.size(), 4);
        // The two encodings differ as soon as one character lies outside ASCII, so a comment in
        // plain English would fail here.
        EXPECT_NE(loaded->comment.toLatin1(), loaded->comment.toUtf8()) << "a Japanese comment";
        std::size_t shapes = 0;
        // Model numbers may have gaps, so the scene's own first/next walk is used; a negative
        // number ends it.
        for (int m = loaded->scene->firstModel(); m >= 0; m = loaded->scene->nextModel(m))
            shapes += loaded->scene->model(m)->shapes.size();
        EXPECT_GT(shapes, 0u);
        // The palette's list of the colours in use shows their names.
        const qv::SlotStore<qv::Colour> &colours = loaded->scene->colours();
        // One Latin letter or "#" is enough to fail, which catches both English names and codes
        // such as "#FF8000".
        for (int c = colours.first(); c >= 0; c = colours.next(c))
            EXPECT_FALSE(colours.get(c)->name.contains(QRegularExpression(QStringLiteral("[A-Za-z#]"))))
                << "colour " << c << " is named " << colours.get(c)->name.toStdString();
        // Read into the open document as the palette's drop reads a part.
        QString comment;
        int flags = 0;
        // Reads the same file a second way, and the comment must agree with what readSceneFile
        // found.
        EXPECT_GT(Qvi_LoadFile(0, path, comment, int(*preview), flags), 0);
        EXPECT_EQ(comment, loaded->comment);
        // Collected over all files, as a single one above 102400 bytes is enough; the check
        // follows after the loop.
        large = large || QFileInfo(path).size() > 102400;
    }
    EXPECT_TRUE(large) << "one file takes the browser's path for large files";
    qv::engine().reset();
}

TEST_F(GeneratedLibrary, MakersDataGoesWithThePartsGroup)
{
    const QString path = share() + QStringLiteral("/PARTS/01_living/sofa/三人掛けソファ.v3i");
    QString error;
    const auto loaded = qv::readSceneFile(path, *qv::bmpPreviewSize(path), &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    const qv::Scene &scene = *loaded->scene;
    // A part file's part is the file's part 0.
    const int record = scene.attributeOf(scene.part(0)->model);
    ASSERT_GE(record, 0);
    EXPECT_EQ(scene.attribute(record)->maker, S("ソラ家具"));
    const QString text = scene.attribute(record)->text;
    // The text is one string of fixed columns padded with blanks: 48 characters, 48, 16 and the
    // remaining 144, together 256. The length is checked first, because a shorter text would shift
    // or cut the columns without any error from mid().
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text.left(48).trimmed(), S("三人掛けソファ　ベージュ"));
    EXPECT_EQ(text.mid(48, 48).trimmed(), S("SF-1800"));
    EXPECT_EQ(text.mid(96, 16).trimmed(), S("128000"));
    EXPECT_EQ(text.mid(112).trimmed(), S("布張り"));
}

TEST_F(GeneratedLibrary, FittingsStandOnTheirHingeOrRunnerAndCarryTheirAction)
{
    EXPECT_TRUE(tabCaptions(QStringLiteral("PARTS")).contains(S("建具")));
    // The expected end of a fitting's movement: the pose of its last key and the time at which it
    // is reached.
    struct Fitting {
        const char *file;
        qv::Vec3 turn, slide;
        float seconds;
    };
    // Each fitting moves in one way only: the door turns by 90 and the window by -70 in the third
    // component, while the sliding door shifts by -860 in the first and does not turn.
    const Fitting fittings[] = {
        {"片開きドア.v3i", {0, 0, 90}, {0, 0, 0}, 1.5f},
        {"引き戸.v3i", {0, 0, 0}, {-860, 0, 0}, 2},
        {"開き窓.v3i", {0, 0, -70}, {0, 0, 0}, 1.2f},
    };
    for (const Fitting &f : fittings) {
        SCOPED_TRACE(f.file);
        const QString path = share() + QStringLiteral("/PARTS/08_fittings/") + S(f.file);
        QString error;
        const auto loaded = qv::readSceneFile(path, *qv::bmpPreviewSize(path), &error);
        ASSERT_TRUE(loaded) << error.toStdString();
        const qv::Scene &scene = *loaded->scene;
        const qv::Model *model = scene.model(scene.part(0)->model);
        ASSERT_NE(model, nullptr);
        ASSERT_TRUE(model->action.has_value());
        const qv::PartAction &action = *model->action;
        EXPECT_EQ(action.type, qv::actionTypes::kStayAtEnd) << "a click opens, the next one closes";
        // Exactly two keys, so keys()[1] is the end pose; the check is fatal because the lines
        // below index it.
        ASSERT_EQ(action.keyCount(), 2);
        EXPECT_FLOAT_EQ(action.keys()[1].time, f.seconds);
        EXPECT_EQ(action.keys()[1].pose.rotation, f.turn);
        EXPECT_EQ(action.keys()[1].pose.location, f.slide);
        // The hinge or runner is the part's origin: its leaf starts there and
        // stands on the placement base (a window on its sill above it).
        const qv::Aabb box = scene.worldBounds(0);
        EXPECT_NEAR(box.min.x, 0, 0.5f);
        EXPECT_GE(box.min.z, -0.5f);
    }
}

TEST_F(GeneratedLibrary, TexturesAndBackgroundsAre24BitPictures)
{
    const QStringList textures = filesUnder(share() + QStringLiteral("/TEXTURE"), {QStringLiteral("*.bmp")});
    EXPECT_GE(textures.size(), 12);
    for (const QString &path : textures) {
        SCOPED_TRACE(path.toStdString());
        // The reader takes the size from the file's header, so the pixels need not be decoded.
        const QSize size = QImageReader(path).size();
        EXPECT_EQ(size.width(), size.height());
        // A power of two shares no bit with the number below it: 128 & 127 is 0, but 96 & 95 is
        // 64. The limit of 64 also rules out the size of an unreadable picture, which is negative.
        EXPECT_TRUE(size.width() >= 64 && (size.width() & (size.width() - 1)) == 0) << size.width();
        EXPECT_EQ(headBitCount(path), 24);
    }
    const QStringList backgrounds = filesUnder(share() + QStringLiteral("/back"), {QStringLiteral("*.bmp")});
    EXPECT_GE(backgrounds.size(), 3);
    // Backgrounds are held to the colour depth alone; they may have any size.
    for (const QString &path : backgrounds)
        EXPECT_EQ(headBitCount(path), 24) << path.toStdString();
}

TEST_F(GeneratedLibrary, EveryItemAPaletteShowsIsNamedInJapanese)
{
    // A palette shows an item by its file's name (a colour file by the name
    // inside it): no Latin word in it.
    const QRegularExpression latinWord(QStringLiteral("[A-Za-z]{2}"));
    int items = 0;
    for (const char *root : {"PARTS", "TEXTURE", "back", "Changer"}) {
        for (const QString &path : filesUnder(share() + u'/' + QString::fromLatin1(root),
                                              {S("*.v3i"), S("*.qrm"), S("*.bmp"), S("*.mtb")})) {
            // Removes the last extension only: "a.b.bmp" gives "a.b", so the text before an inner
            // dot is tested as well.
            const QString name = QFileInfo(path).completeBaseName();
            ++items;
            EXPECT_FALSE(name.contains(latinWord)) << path.toStdString();
        }
    }
    EXPECT_GE(items, 60);
}

TEST_F(GeneratedLibrary, StylePackRootsHoldTabsOf24BitPicturesInTheStylePackBox)
{
    // tabCaptions accepts a path of several levels below the share folder, so each root is read
    // like a library of its own.
    EXPECT_EQ(tabCaptions(S("Changer/外装")), (QStringList{S("洋風"), S("モダン"), S("和風")}));
    EXPECT_EQ(tabCaptions(S("Changer/内装")), (QStringList{S("洋室"), S("モダン"), S("和室")}));
    for (const char *root : {"Changer/外装", "Changer/内装"}) {
        SCOPED_TRACE(root);
        const QString folder = share() + u'/' + S(root);
        // Nothing in the root itself: the palette makes tabs of its sub-folders only.
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
        const QStringList packs = filesUnder(folder, {QStringLiteral("*.bmp")});
        EXPECT_GE(packs.size(), 3);
        // Starts afresh for each root: two packs may look alike when one is for the outside and
        // the other for the inside.
        QList<QImage> pictures;
        for (const QString &path : packs) {
            SCOPED_TRACE(path.toStdString());
            EXPECT_EQ(QImageReader(path).size(), QSize(109, 70));
            EXPECT_EQ(headBitCount(path), 24);
            const QImage picture(path);
            // QImage compares the pixels, so a copy of a picture under another file name is found.
            EXPECT_FALSE(pictures.contains(picture)) << "each pack looks different";
            pictures << picture;
        }
        // The search above goes through all levels and could take its packs from one tab; here
        // every tab must hold a picture directly.
        for (const QString &tab : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            EXPECT_FALSE(QDir(folder + u'/' + tab).entryList({QStringLiteral("*.bmp")}, QDir::Files).isEmpty()) << tab.toStdString();
    }
}

// Each pack's definition lies beside its picture, of its root's kind, and
// colours the parts the sample house names.
TEST_F(GeneratedLibrary, EveryStylePackHasItsDefinitionOfItsRootsKind)
{
    // Pairs each root with the kind its packs must declare and with a part name that at least one
    // of their rules must match.
    const struct {
        const char *root;
        qv::StylePackKind kind;
        const char *sampleName;
    } roots[] = {{"Changer/外装", qv::StylePackKind::Exterior, "1階外壁"},
                 {"Changer/内装", qv::StylePackKind::Interior, "2階インテリア"}};
    for (const auto &r : roots) {
        // An empty root would pass this loop unnoticed; the test of the style-pack roots above is
        // the one that demands at least three pictures in each.
        for (const QString &path : filesUnder(share() + u'/' + S(r.root), {QStringLiteral("*.bmp")})) {
            SCOPED_TRACE(path.toStdString());
            QString error;
            // The definition's path is derived from the picture's, so a definition that is missing
            // or named differently shows up as a failed read.
            const std::optional<qv::StylePack> pack = qv::readStylePack(qv::stylePackDefinitionPath(path), &error);
            ASSERT_TRUE(pack) << error.toStdString();
            EXPECT_EQ(pack->kind, r.kind);
            EXPECT_TRUE(std::any_of(pack->rules.begin(), pack->rules.end(), [&](const qv::StylePackRule &rule) {
                return qv::stylePatternMatches(rule.pattern, S(r.sampleName));
            }));
        }
    }
}

TEST_F(GeneratedLibrary, TextureBanksReadBackWithTheirLayoutAndMakersData)
{
    const QStringList banks = filesUnder(share() + QStringLiteral("/TEXTURE"), {QStringLiteral("*.mtb")});
    EXPECT_GE(banks.size(), 3);
    // Each flag stands for a feature that some bank must show. They are gathered over all files
    // and judged after the loop, since no single bank needs to have them all.
    bool sizedBank = false, repeatBank = false, makerBank = false, boxBank = false;
    for (const QString &path : banks) {
        SCOPED_TRACE(path.toStdString());
        QString error;
        const auto bank = qv::readTextureBank(path, &error);
        // readTextureBank gives nothing on failure and puts the reason in `error`; the lines below
        // dereference the bank.
        ASSERT_TRUE(bank) << error.toStdString();
        const int side = bank->picture.width();
        EXPECT_EQ(bank->picture.height(), side);
        EXPECT_TRUE(side >= 64 && (side & (side - 1)) == 0) << side;
        EXPECT_EQ(headBitCount(path), 24);
        // Size mode 1 goes with a width and a height, mode 0 with repeat counts, so one bank
        // cannot satisfy both flags.
        sizedBank = sizedBank || (bank->info.sizeMode == 1 && bank->info.width == 300 && bank->info.height == 450);
        repeatBank = repeatBank || bank->info.sizeMode == 0;
        // Two conditions together: method 3 is chosen, and the bit of value 2 in fixedFlags is
        // set. Other bits may be set beside it.
        boxBank = boxBank || (bank->info.methodIndex == 3 && (bank->info.fixedFlags & 2) != 0);
        const auto maker = bank->attributes.find(S("メーカー名"));
        // The maker's name is optional, but a bank that has it must also carry a price. The price
        // has to be stored as a 32-bit integer; the same digits held as text would fail.
        if (maker != bank->attributes.end()) {
            makerBank = true;
            EXPECT_TRUE(std::holds_alternative<QString>(maker->second));
            const auto price = bank->attributes.find(S("金額"));
            ASSERT_NE(price, bank->attributes.end());
            EXPECT_TRUE(std::holds_alternative<std::int32_t>(price->second)) << "the price is a number";
        }
    }
    EXPECT_TRUE(sizedBank) << "a bank of 300 x 450 mm";
    EXPECT_TRUE(repeatBank) << "a bank of repeat counts";
    EXPECT_TRUE(makerBank) << "a bank with the maker's data";
    EXPECT_TRUE(boxBank) << "a bank that fixes the box projection";
}

TEST_F(GeneratedLibrary, SettingsObjectFindsEveryFolderInTheShareFolder)
{
    QTemporaryDir user;
    // Points the settings at the generated library and, for the user's side, at a new empty
    // folder, so the results do not depend on the account that runs the test.
    qv::SettingsStore::setFolders(share(), user.path());
    Qvi_RegSetProductCode(sora::QvRegistClass::SoraberutaProductCode);
    sora::QvRegistClass regist;
    regist.setProductCode(sora::QvRegistClass::SoraberutaProductCode);
    // cleanPath drops a trailing slash, so one is added: the object returns its folders with the
    // slash, and the names below are appended directly.
    const QString root = QDir::cleanPath(share()) + u'/';
    EXPECT_EQ(regist.InstallDir(), root);
    EXPECT_EQ(regist.ProgramDir(), root);
    EXPECT_EQ(regist.SampleDir(), root + QStringLiteral("sample/"));
    EXPECT_TRUE(QFileInfo::exists(regist.InstallDir() + QStringLiteral("back")));
    // The style-pack palettes' fixed roots under the install folder.
    EXPECT_TRUE(QFileInfo(regist.InstallDir() + S("Changer/外装")).isDir());
    EXPECT_TRUE(QFileInfo(regist.InstallDir() + S("Changer/内装")).isDir());
    {
        // The block ends the key's life before the settings folders are changed again at the end
        // of the test.
        const sora::RegistryKey key(QStringLiteral("Directories"));
        EXPECT_EQ(key.readString(QStringLiteral("PartsLibDir0")), root + QStringLiteral("PARTS/"));
        EXPECT_EQ(key.readString(QStringLiteral("TextureLibDir0")), root + QStringLiteral("TEXTURE/"));
        EXPECT_EQ(key.readString(QStringLiteral("ColorLibDir0")), root + QStringLiteral("COLOR/"));
        EXPECT_TRUE(QFileInfo(root + QStringLiteral("COLOR")).isDir());
    }
    // No install stamp: a rebuilt library never resets the user's folders.
    EXPECT_FALSE(sora::QvRegistClass::InstallStamp(sora::RegistryKey::Machine));
    // The folders are static state of SettingsStore. They are cleared before `user` goes out of
    // scope and its folder is deleted.
    qv::SettingsStore::setFolders(QString(), QString());
}

// The shipped room wizard is registered: the engine's list finds it, its
// program in lib/soraberuta/wizards beside share/soraberuta and its icon in the share folder.
TEST_F(GeneratedLibrary, TheRoomWizardIsRegisteredBesideTheShareFolder)
{
    QTemporaryDir user;
    qv::SettingsStore::setFolders(share(), user.path());
    Qvi_RegSetProductCode(sora::QvRegistClass::SoraberutaProductCode);
    int first = 0;
    // The lookup is a chain: the first number leads to the name, and the name to the program and
    // the icon. Each step is fatal because the next one needs its result.
    ASSERT_EQ(Qvi_GetWizardFirstNum(first), 0);
    EXPECT_EQ(first, 3);
    QString name;
    ASSERT_EQ(Qvi_GetWizardName(3, name), 0);
    EXPECT_EQ(name, S("部屋ウィザード"));
    QString exe, icon;
    ASSERT_EQ(Qvi_GetWizardExePathforName(name, exe), 0);
    // Only the path is compared, not whether a program lies there. The two ".." are folded as
    // text: a share folder /tmp/x/share gives /tmp/lib/soraberuta/wizards/sora-roomwizard.
    EXPECT_EQ(exe, QDir::cleanPath(share() + S("/../../lib/soraberuta/wizards/sora-roomwizard")));
    ASSERT_EQ(Qvi_GetWizardIconforName(name, icon), 0);
    // Both sides are cleaned, so spellings that differ in doubled slashes or dots still count as
    // equal.
    EXPECT_EQ(QDir::cleanPath(icon), QDir::cleanPath(share() + QStringLiteral("/wizard/room.png")));
    qv::SettingsStore::setFolders(QString(), QString());
}

TEST_F(GeneratedLibrary, TheStairPlugInIsRegisteredBesideTheShareFolder)
{
    QTemporaryDir user;
    qv::SettingsStore::setFolders(share(), user.path());
    int id = 0;
    // Fatal, because the id found here is used for the name, the path and the step to the next
    // plug-in.
    ASSERT_EQ(Qvi_GetPlugInFirstNum(id), 0);
    QString name, exePath;
    EXPECT_EQ(Qvi_GetPlugInName(id, name), 0);
    EXPECT_EQ(name, S("階段"));
    ASSERT_EQ(Qvi_GetPlugInExePath(id, exePath), 0);
    // The build tree and an install both put it in lib/soraberuta/plugins
    // beside share/soraberuta.
    EXPECT_EQ(exePath, QDir::cleanPath(share() + S("/../../lib/soraberuta/plugins/sora-stair-plugin")));
    // A result other than 0 means that no further plug-in follows, which shows that exactly one is
    // registered.
    EXPECT_NE(Qvi_GetPlugInNextNum(id), 0) << "one plug-in";
    qv::SettingsStore::setFolders(QString(), QString());
}

// The light dialog's presets load into the engine; each keeps the roles of
// the first two lights (the default light, the auxiliary light "補助光源").
TEST_F(GeneratedLibrary, LightPresetsLoadWithTheDefaultAndAuxiliaryLights)
{
    const QString folder = share() + QStringLiteral("/wizard/vuzire/light");
    const QStringList files = filesUnder(folder, {QStringLiteral("*.mlt")});
    // The list is complete and in QDir's name order, which goes by character code and not by the
    // time of day: 夕, 夜, 昼.
    ASSERT_EQ(QDir(folder).entryList({QStringLiteral("*.mlt")}, QDir::Files, QDir::Name),
              QStringList({S("夕方.mlt"), S("夜間.mlt"), S("昼光.mlt")}));
    struct Light {
        QString name;
        qv::LightRecord record;
        int on;
    };
    // Loads one preset into an emptied engine and returns copies of its lights, so a list stays
    // usable after the next call has reset the engine. The order is the engine's own, on which the
    // checks by index below rely.
    const auto load = [](const QString &path) {
        qv::engine().reset();
        std::vector<Light> lights;
        EXPECT_EQ(Qvi_LoadLightFile(path, -1, 0), 0) << path.toStdString();
        QString name;
        // The index calls also write a name, which is not used here; a negative index ends the
        // walk.
        for (int l = Qvi_GetTopLightIndex(name); l >= 0; l = Qvi_GetNextLightIndex(name)) {
            // Only the switch is known at this point; Qvi_GetLight then fills in the record and
            // the name.
            Light light{{}, {}, Qvi_GetLightSwitch(l)};
            Qvi_GetLight(l, light.record, light.name);
            lights.push_back(light);
        }
        return lights;
    };
    for (const QString &file : files) {
        const std::vector<Light> lights = load(file);
        // Guards lights[1], the second light, whose name is checked next.
        ASSERT_GE(lights.size(), 2u) << file.toStdString();
        EXPECT_EQ(lights[1].name, S("補助光源")) << file.toStdString();
        for (const Light &l : lights)
            EXPECT_EQ(l.on, 1) << file.toStdString();
    }

    // Daylight is the new document's pair, to the dialog's steps of 1/255 and 1/100.
    const std::vector<Light> day = load(folder + S("/昼光.mlt"));
    ASSERT_EQ(day.size(), 2u);
    EXPECT_EQ(day[0].name, S("デフォルト光源"));
    // The colours are steps of 1/255 rounded to three places: 110/255 is 0.4314 and 60/255 is
    // 0.2353. The tolerance of one step below absorbs that rounding; red stands for the whole
    // colour, as the other components are not compared.
    const struct {
        float colour, ambient, elevation, direction;
    } expected[] = {{0.431f, 0.9f, 45, 26}, {0.235f, 0.1f, 45, -125}};
    for (int i = 0; i < 2; ++i) {
        const qv::LightRecord &r = day[std::size_t(i)].record;
        EXPECT_EQ(r.type, 0);
        EXPECT_NEAR(r.colour.r, expected[i].colour, 1.0 / 255);
        EXPECT_NEAR(r.ambient, expected[i].ambient, 1e-6);
        EXPECT_FLOAT_EQ(r.elevation, expected[i].elevation);
        EXPECT_FLOAT_EQ(r.direction, expected[i].direction);
    }

    // Night lights the rooms from inside: a point light at ceiling height and a spot.
    const std::vector<Light> night = load(folder + S("/夜間.mlt"));
    // Takes the first light of type 1 and checks the height of that one; for type 2 it is enough
    // that one exists.
    const auto point = std::find_if(night.begin(), night.end(), [](const Light &l) { return l.record.type == 1; });
    ASSERT_NE(point, night.end());
    EXPECT_FLOAT_EQ(point->record.position.z, 2400);
    EXPECT_TRUE(std::any_of(night.begin(), night.end(), [](const Light &l) { return l.record.type == 2; }));
    qv::engine().reset();
}

// Prepares a folder with a leftover in PARTS and another in sample, then generates over both: the
// first must vanish and the second must survive.
TEST_F(GeneratedLibrary, FreshFoldersAreEmptiedAndSharedOnesKept)
{
    QTemporaryDir other;
    // The folders must exist before the loop, since opening a QFile for writing does not create
    // them.
    QDir().mkpath(other.filePath(QStringLiteral("PARTS/99_old")));
    QDir().mkpath(other.filePath(QStringLiteral("sample")));
    for (const char *name : {"PARTS/99_old/gone.v3i", "sample/house.qrm"}) {
        QFile file(other.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QString error;
    const auto table = projectTable(&error);
    ASSERT_TRUE(table) << error.toStdString();
    // Writes straight into `other`, the folder just prepared, and not into the suite's share
    // folder.
    ASSERT_TRUE(generateLibrary(*table, other.path(), &error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(other.filePath(QStringLiteral("PARTS/99_old"))));
    EXPECT_TRUE(QFileInfo::exists(other.filePath(QStringLiteral("sample/house.qrm"))));
    // Shows that PARTS was filled again after it was emptied, and not merely deleted.
    EXPECT_TRUE(QFileInfo::exists(other.filePath(QStringLiteral("PARTS/01_living/tabname.txt"))));
}

} // namespace
