// The favourites and the files dropped on the palette in the running
// program: items and files dropped on the favourites button land in the
// user tab ("お気に入り") and are selected there, a name already taken is
// never replaced without a question, files from other programs dropped on
// the thumbnails go to the folder on show, and an address dropped on a pane
// is fetched into the user palette and dropped from there.

#include "running_session.h"

#include "core/basics/message_presenter.h"
#include "frame/panels/download_page_button.h"
#include "frame/panels/favourite_button.h"
#include "frame/panels/palette_panel.h"
#include "frame/panels/tab_strip.h"
#include "frame/panels/texture_palette_controls.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/favourites_session.h"
#include "frame/session/library_session.h"
#include "frame/session/palette_session.h"
#include "frame/status/status_bar.h"
#include "library/palette_class.h"
#include "palette/download_service.h"
#include "palette/download_window.h"
#include "palette/palette_view.h"
#include "panes/drop_payload.h"
#include "panes/drops.h"

#include "frame/menus/command_registry.h"
#include "modal_dialog_answer.h"
#include "panes/selection.h"

#include "local_http_server.h"
#include "real_box_answer.h"
#include "output/lha/lha_writer.h"
#include "qvi.h"
#include "utf8_text.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <cmath>
#include <memory>

namespace {

using Answer = sora::MessagePresenter::Answer;

class FavouritesSession : public RunningSession {
protected:
    void SetUp() override
    {
        RunningSession::SetUp();
        lib = folder() + S("/lib/");
        ASSERT_TRUE(QDir().mkpath(lib + S("PARTS/01_living")));
        ASSERT_TRUE(QDir().mkpath(lib + S("TEXTURE/01_wall")));
        sofa = lib + S("PARTS/01_living/sofa3.v3i");
        ASSERT_TRUE(QFile::copy(QStringLiteral(SORA_TEST_SHARE_DIR "/PARTS/01_living/sofa/三人掛けソファ.v3i"), sofa));
        ASSERT_TRUE(picture(lib + S("TEXTURE/01_wall/brick.bmp"), 64, 32));
        setUserString("Directories", "PartsLibDir0", lib + S("PARTS"));
        setUserString("Directories", "TextureLibDir0", lib + S("TEXTURE"));
        user = folder() + S("/data/soraberuta/");
        // The favourites of the parts have a sub-folder of their own.
        ASSERT_TRUE(QDir().mkpath(user + S("PARTS/99MYPRTS/chairs")));
        // Fetches start without the window's question, except where a test asks for it.
        setUserInt("Environment", "AutoDownload", 1);
        ASSERT_TRUE(start());
    }

    static bool picture(const QString &path, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(150, 60, 40));
        return image.save(path, "BMP");
    }

    sora::PaletteSession &palette() { return session->drawingArea().palette(); }
    sora::FavouritesSession &favourites() { return session->drawingArea().favourites(); }
    sora::PalettePanel &panel() { return window().palettePanel(); }
    sora::PaletteClass &model() { return session->drawingArea().library().palettes(); }
    const sora::PaletteView &view() { return *palette().view(); }
    QString message() { return window().statusPanels().panelText(QStringLiteral("Message")); }
    QString selectedName() { return view().selectedFile() < 0 ? QString() : view().fileName(view().selectedFile()); }

    /// A drag of the program's own palette item `fileName` of the list on show.
    std::unique_ptr<QMimeData> paletteItem(const QString &fileName)
    {
        auto data = std::make_unique<QMimeData>();
        for (int k = 0; k < view().fileCount(); ++k)
            if (view().fileName(k) == fileName)
                data->setData(QString::fromLatin1(sora::kPaletteItemMimeType),
                              sora::PaletteItemPayload(*view().dragItem(k, false)));
        return data;
    }
    /// A drag of files from another program.
    static std::unique_ptr<QMimeData> shellFiles(const QStringList &paths)
    {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls << QUrl::fromLocalFile(path);
        data->setUrls(urls);
        return data;
    }
    /// Drags `data` onto `target` and lets go in its middle; false when the
    /// target refused the drag.
    static bool dropOn(QWidget *target, const QMimeData &data)
    {
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        settle();
        return drop.isAccepted();
    }
    /// Drags `data` onto `target` and lets go at `at`; false when the target
    /// refused the drag or the drop.
    static bool dropAt(QWidget *target, QPoint at, const QMimeData &data)
    {
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }
    /// A drag that offers `entered` when it comes in over `target` and holds
    /// `dropped` when it is let go.
    static void FavouriteButton_dropAfterEnter(QWidget *target, const QMimeData &entered, const QMimeData &dropped)
    {
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &entered, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        settle();
    }
    /// Runs what the drop left for the event loop (the copy runs after the drag).
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    bool asked() const
    {
        return !messages.shown.empty() && messages.shown.back().text.contains(S("同じ名前のファイルがあります"));
    }

    QString lib, sofa, user;
};

// The user drags the sofa from a library tab of the parts palette onto the
// favourites button: it is copied into the parts user folder, the palette
// shows tab 0 with its folder itself and the copy selected, and the status
// bar says so. The same drop again asks before anything is replaced: No
// keeps both under a numbered name, Cancel changes nothing.
TEST_F(FavouritesSession, APartDroppedOnTheFavouritesLandsInTabZeroAndASecondDropAsks)
{
    palette().Pal_SelectKind(1);
    palette().Pal_ActivateTab(1);
    ASSERT_EQ(view().currentTab(), 1);
    const std::unique_ptr<QMimeData> item = paletteItem(S("sofa3.v3i"));
    ASSERT_TRUE(item->hasFormat(QString::fromLatin1(sora::kPaletteItemMimeType)));

    ASSERT_TRUE(dropOn(favourites().FavoriteCmd(0), *item));
    const QString copied = user + S("PARTS/99MYPRTS/sofa3.v3i");
    EXPECT_TRUE(QFile::exists(copied));
    EXPECT_EQ(view().currentTab(), 0);
    EXPECT_EQ(view().currentItem(), 0);
    EXPECT_EQ(selectedName(), S("sofa3.v3i"));
    EXPECT_EQ(message(), S("sofa3.v3i をお気に入りへコピーしました"));
    EXPECT_EQ(favourites().DroppedFilePath(), copied);
    EXPECT_FALSE(asked());
    EXPECT_FALSE(favourites().FavoriteCmd(0)->hasPicture());

    palette().Pal_ActivateTab(1);
    messages.answers = {Answer::No};
    ASSERT_TRUE(dropOn(favourites().FavoriteCmd(0), *item));
    EXPECT_TRUE(asked());
    EXPECT_EQ(messages.shown.back().buttons, sora::MessagePresenter::Buttons::YesNoCancel);
    EXPECT_TRUE(QFile::exists(copied));
    EXPECT_TRUE(QFile::exists(user + S("PARTS/99MYPRTS/sofa3_00.v3i")));
    EXPECT_EQ(view().currentTab(), 0);
    EXPECT_EQ(selectedName(), S("sofa3_00.v3i"));
    EXPECT_EQ(message(), S("sofa3_00.v3i をお気に入りへコピーしました"));

    palette().Pal_ActivateTab(1);
    window().statusPanels().ShowStatusMessage(QString());
    messages.answers = {Answer::Cancel};
    dropOn(favourites().FavoriteCmd(0), *item);
    EXPECT_TRUE(asked());
    EXPECT_EQ(QDir(user + S("PARTS/99MYPRTS")).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(view().currentTab(), 1);
    EXPECT_TRUE(message().isEmpty());
}

// お気に入りに登録 on a selected part while the parts palette shows its
// favourites: the file chosen in the save dialog shows in the grid at once,
// and the part stays selected. Over another tab the palette is left alone.
TEST_F(FavouritesSession, APartRegisteredInTheFavouritesShowsThereAtOnce)
{
    const int part = cubePart();
    session->drawingArea().selection().selectPart(part, true);
    palette().Pal_SelectKind(1);
    palette().Pal_ActivateTab(0);
    ASSERT_EQ(view().fileCount(), 0);
    QAction *command = window().commands().find(QStringLiteral("CopyToUserPartsMenu"))->action();
    const auto registerAs = [&](const QString &name) {
        answerNextDialog<QFileDialog>([name, this](QFileDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), S("お気に入りに登録"));
            dialog.selectFile(user + S("PARTS/99MYPRTS/") + name);
            static_cast<QDialog &>(dialog).accept(); // QFileDialog::accept, as 保存 does
        });
        ASSERT_TRUE(command->isEnabled());
        command->trigger();
    };

    registerAs(S("棚.v3i"));
    ASSERT_TRUE(QFile::exists(user + S("PARTS/99MYPRTS/棚.v3i")));
    ASSERT_EQ(view().fileCount(), 1);
    EXPECT_EQ(view().fileName(0), S("棚.v3i"));
    EXPECT_FALSE(panel().Img(0)->isHidden());
    EXPECT_EQ(context->state.g_SelectedParts, part);
    EXPECT_EQ(context->g_ProgramState, 2);

    palette().Pal_ActivateTab(1);
    const int listed = view().fileCount();
    registerAs(S("机.v3i"));
    ASSERT_TRUE(QFile::exists(user + S("PARTS/99MYPRTS/机.v3i")));
    EXPECT_EQ(view().currentTab(), 1);
    EXPECT_EQ(view().fileCount(), listed);
}

// Files from another program dropped on the favourites button: a part file
// goes to the current item of tab 0 of the parts palette, a texture to the
// texture user folder; the parts palette stays and shows tab 0. A texture
// whose sides are not powers of two is refused and not copied.
TEST_F(FavouritesSession, ShellFilesOnTheFavouritesGoToTheFolderOfTheirOwnKind)
{
    palette().Pal_SelectKind(1);
    palette().Pal_ActivateTab(0);
    emit panel().TabStrip2(2)->itemChosen(0, 1); // "chairs"
    ASSERT_EQ(view().currentItem(), 1);
    palette().Pal_ActivateTab(1);

    ASSERT_TRUE(dropOn(favourites().FavoriteCmd(0), *shellFiles({sofa})));
    EXPECT_TRUE(QFile::exists(user + S("PARTS/99MYPRTS/chairs/sofa3.v3i")));
    EXPECT_FALSE(QFile::exists(user + S("PARTS/99MYPRTS/sofa3.v3i")));
    EXPECT_EQ(palette().paletteType(), sora::PaletteKind::Parts);
    EXPECT_EQ(view().currentTab(), 0);
    EXPECT_EQ(selectedName(), S("sofa3.v3i"));

    ASSERT_TRUE(dropOn(favourites().FavoriteCmd(0), *shellFiles({lib + S("TEXTURE/01_wall/brick.bmp")})));
    EXPECT_TRUE(QFile::exists(user + S("TEXTURE/99MYTX/brick.bmp")));
    EXPECT_EQ(palette().paletteType(), sora::PaletteKind::Parts);
    EXPECT_EQ(view().currentTab(), 0);

    // A source that hands out nothing at the drop itself: what it offered
    // on entering is copied.
    const QString armchair = folder() + S("/armchair.v3i");
    ASSERT_TRUE(QFile::copy(sofa, armchair));
    {
        const std::unique_ptr<QMimeData> offered = shellFiles({armchair});
        QMimeData empty;
        FavouriteButton_dropAfterEnter(favourites().FavoriteCmd(0), *offered, empty);
    }
    EXPECT_TRUE(QFile::exists(user + S("PARTS/99MYPRTS/chairs/armchair.v3i")));
    EXPECT_EQ(selectedName(), S("armchair.v3i"));

    const QString odd = folder() + S("/odd.bmp");
    ASSERT_TRUE(picture(odd, 100, 64));
    dropOn(favourites().FavoriteCmd(0), *shellFiles({odd}));
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, sora::TextureSizeRefusal(100, 64));
    EXPECT_FALSE(QFile::exists(user + S("TEXTURE/99MYTX/odd.bmp")));
}

// Two texture files dropped on the thumbnails of a library tab are both
// copied into that tab's folder, the second one ending selected; the
// style-pack palettes take no files at all.
TEST_F(FavouritesSession, ShellTexturesDroppedOnTheThumbnailsAreCopiedIntoTheFolderOnShow)
{
    palette().Pal_SelectKind(2);
    palette().Pal_ActivateTab(1);
    const QString a = folder() + S("/stone.bmp"), b = folder() + S("/tile.bmp");
    ASSERT_TRUE(picture(a, 32, 32));
    ASSERT_TRUE(picture(b, 64, 64));

    ASSERT_TRUE(dropOn(panel().Picture1(), *shellFiles({a, b})));
    EXPECT_TRUE(QFile::exists(lib + S("TEXTURE/01_wall/stone.bmp")));
    EXPECT_TRUE(QFile::exists(lib + S("TEXTURE/01_wall/tile.bmp")));
    EXPECT_EQ(view().currentTab(), 1);
    EXPECT_EQ(selectedName(), S("tile.bmp"));

    palette().showKind(sora::PaletteKind::ExteriorStyles);
    ASSERT_EQ(palette().paletteType(), sora::PaletteKind::ExteriorStyles);
    const QString c = folder() + S("/sand.bmp");
    ASSERT_TRUE(picture(c, 32, 32));
    EXPECT_FALSE(dropOn(panel().Picture1(), *shellFiles({c})));
    int tab = -1;
    EXPECT_TRUE(favourites().ImportFileDroppedOnPalette(*shellFiles({c}), tab).isEmpty());
    EXPECT_FALSE(QFile::exists(lib + S("TEXTURE/01_wall/sand.bmp")));
    EXPECT_FALSE(QFile::exists(user + S("TEXTURE/99MYTX/sand.bmp")));
}

// An address dropped on a pane is fetched into the parts user folder, shown
// selected on tab 0 and dropped on the pane as a part of the scene.
TEST_F(FavouritesSession, AnAddressDroppedOnAPaneIsFetchedIntoTheUserTabAndDropped)
{
    palette().Pal_SelectKind(1);
    palette().Pal_ActivateTab(1);
    const int before = Qvi_GetChildPartsNum(0);
    QMimeData address;
    address.setText(QUrl::fromLocalFile(sofa).toString());
    EXPECT_TRUE(session->drawingArea().drops().drop(3, QPointF(200, 150), address));
    settle();
    EXPECT_TRUE(QFile::exists(user + S("PARTS/99MYPRTS/sofa3.v3i")));
    EXPECT_EQ(view().currentTab(), 0);
    EXPECT_EQ(selectedName(), S("sofa3.v3i"));
    EXPECT_EQ(Qvi_GetChildPartsNum(0), before + 1);
}

/// The part last added under the root, and where it stands.
static int lastRootPart() { return Qvi_GetChildPartsIndex(0, Qvi_GetChildPartsNum(0) - 1); }
static Vector3 locationOf(int part)
{
    Vector3 location{}, rotation{}, size{};
    Qvi_GetPartsOffset(part, location, rotation, size);
    return location;
}

// The address of a part on a web server, dragged from a browser as a URI
// list onto the perspective pane: the pane answers the drop at once and
// runs nothing inside it; the download window then comes up from posted
// events alone (no input needed), asks, and OK fetches the part into
// ユーザーパーツ, selects it on tab 0 and places it in the scene where it
// was dropped, just where the same file from the file manager lands.
TEST_F(FavouritesSession, AnAddressDraggedOntoThePerspectivePaneIsDownloadedFiledAndPlaced)
{
    soratest::LocalHttpServer server;
    ASSERT_TRUE(server.listen());
    QFile part(sofa);
    ASSERT_TRUE(part.open(QIODevice::ReadOnly));
    const QByteArray bytes = part.readAll();
    server.route(S("shop/chair.v3i"), soratest::LocalHttpServer::Kind::Sized, bytes);
    palette().Pal_SelectKind(1);
    palette().Pal_ActivateTab(1);
    setUserInt("Environment", "AutoDownload", 0);
    sora::PaneSurface *pane = window().drawAreaPicture(3);
    ASSERT_NE(pane, nullptr);
    const QPoint at(pane->width() / 3, pane->height() / 2);

    const int before = Qvi_GetChildPartsNum(0);
    QMimeData link;
    link.setData(S("text/uri-list"), (server.url(S("shop/chair.v3i")) + S("\r\n")).toUtf8());
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::LinkAction, &link, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pane, &enter);
    ASSERT_TRUE(enter.isAccepted());
    // Some browsers hand out nothing once the button is up.
    QMimeData gone;
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::LinkAction, &gone, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pane, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(server.requests(), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    bool asked = false;
    answerWhenShown<sora::DownloadWindow>([&asked](sora::DownloadWindow &window) {
        asked = window.MessageLabel()->text() == sora::DownloadWindow::askingText();
        window.OKCmd()->click();
    });
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(waitFor([&] { return Qvi_GetChildPartsNum(0) == before + 1; }, 20000));
    EXPECT_TRUE(asked);
    EXPECT_EQ(server.requests(), 1);
    const QString saved = user + S("PARTS/99MYPRTS/chair.v3i");
    QFile copy(saved);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), bytes);
    EXPECT_EQ(view().currentTab(), 0);
    EXPECT_EQ(selectedName(), S("chair.v3i"));
    const int downloaded = lastRootPart();
    EXPECT_EQ(context->state.g_SelectedParts, downloaded);
    const Vector3 placed = locationOf(downloaded);

    // Where the same file from the file manager lands at that point.
    ASSERT_EQ(Qvi_DeleteParts(downloaded), 0);
    ASSERT_TRUE(dropAt(pane, at, *shellFiles({saved})));
    ASSERT_TRUE(waitFor([&] { return Qvi_GetChildPartsNum(0) == before + 1; }));
    const Vector3 expected = locationOf(lastRootPart());
    // Both are placed by the ray through the drop point (far from the
    // origin, where an unplaced part stays); they differ by a few
    // centimetres at most.
    EXPECT_GT(std::hypot(expected.x, expected.y), 500.0f);
    EXPECT_NEAR(placed.x, expected.x, 100.0);
    EXPECT_NEAR(placed.y, expected.y, 100.0);
    EXPECT_NEAR(placed.z, expected.z, 100.0);
}

// An LHA archive from the file manager, from a browser's Mozilla list or
// as a text, on the top pane and on the palette's thumbnails, is taken
// (the drag accepted) and reaches the download, which unpacks it: its two
// parts land in ユーザーパーツ.
TEST_F(FavouritesSession, ArchivesAreTakenFromEveryDragFormatOnPanesAndPalette)
{
    QFile part(sofa);
    ASSERT_TRUE(part.open(QIODevice::ReadOnly));
    const QByteArray bytes = part.readAll();
    const QString archive = folder() + S("/pack.lzh");
    ASSERT_TRUE(sora::lha::WriteLhaArchive(archive, {{S("いす.v3i"), bytes, {}}, {S("b.v3i"), bytes, {}},
                                                     {S("readme.txt"), QByteArray("x"), {}}}));
    QFile packed(archive);
    ASSERT_TRUE(packed.open(QIODevice::ReadOnly));
    soratest::LocalHttpServer server;
    ASSERT_TRUE(server.listen());
    server.route(S("dl/pack.lzh"), soratest::LocalHttpServer::Kind::Sized, packed.readAll());
    packed.seek(0);
    server.route(S("dl/setup.exe"), soratest::LocalHttpServer::Kind::Sized, packed.readAll());
    palette().Pal_SelectKind(1);

    const auto uriList = [](const QString &url) {
        auto data = std::make_unique<QMimeData>();
        data->setData(S("text/uri-list"), (url + S("\r\n")).toUtf8());
        return data;
    };
    const auto mozilla = [](const QString &url) {
        auto data = std::make_unique<QMimeData>();
        const QString text = url + S("\npack");
        data->setData(S("text/x-moz-url"),
                      QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2));
        return data;
    };
    const auto text = [](const QString &words) {
        auto data = std::make_unique<QMimeData>();
        data->setText(words);
        return data;
    };
    struct Row {
        const char *name;
        std::unique_ptr<QMimeData> data;
        QWidget *target;
    };
    Row rows[] = {
        {"file manager, top pane", uriList(QUrl::fromLocalFile(archive).toString()), window().drawAreaPicture(2)},
        {"Mozilla list, perspective pane", mozilla(server.url(S("dl/pack.lzh"))), window().drawAreaPicture(3)},
        {"text path, perspective pane", text(archive), window().drawAreaPicture(3)},
        {"text address of an .exe, thumbnails", text(server.url(S("dl/setup.exe"))), panel().Picture1()},
        {"file manager, thumbnails", uriList(QUrl::fromLocalFile(archive).toString()), panel().Picture1()},
    };
    const QString first = user + S("PARTS/99MYPRTS/いす.v3i");
    const QString second = user + S("PARTS/99MYPRTS/b.v3i");
    for (Row &row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(first);
        QFile::remove(second);
        palette().Pal_ActivateTab(0);
        const int before = Qvi_GetChildPartsNum(0);
        EXPECT_TRUE(dropAt(row.target, row.target->rect().center(), *row.data));
        EXPECT_TRUE(waitFor([&] { return QFile::exists(first) && QFile::exists(second); }, 20000));
        settle();
        EXPECT_FALSE(QFile::exists(user + S("PARTS/99MYPRTS/readme.txt")));
        // Two files arrived: nothing is dropped on a pane.
        EXPECT_EQ(Qvi_GetChildPartsNum(0), before);
    }
    EXPECT_EQ(server.requests(), 2);
}

// The same archive dropped twice on a pane: each name already in the user
// folder is asked about in a real box, above everything, that takes the
// user's click (はい replaces, いいえ keeps both), never from inside the
// long work whose window would lie over it and freeze the program.
TEST_F(FavouritesSession, AnArchiveDroppedTwiceAsksAboutEachNameInABoxThatTakesTheClick)
{
    QFile part(sofa);
    ASSERT_TRUE(part.open(QIODevice::ReadOnly));
    const QByteArray bytes = part.readAll();
    const QString archive = folder() + S("/pack.lzh");
    ASSERT_TRUE(sora::lha::WriteLhaArchive(archive, {{S("いす.v3i"), bytes, {}}, {S("b.v3i"), bytes, {}}}));
    palette().Pal_SelectKind(1);
    palette().Pal_ActivateTab(0);
    const auto files = [&archive] {
        auto data = std::make_unique<QMimeData>();
        data->setUrls({QUrl::fromLocalFile(archive)});
        return data;
    };
    QWidget *pane = window().drawAreaPicture(2);
    const QString first = user + S("PARTS/99MYPRTS/いす.v3i");
    const QString second = user + S("PARTS/99MYPRTS/b.v3i");
    EXPECT_TRUE(dropAt(pane, pane->rect().center(), *files()));
    ASSERT_TRUE(waitFor([&] { return QFile::exists(first) && QFile::exists(second); }, 20000));
    settle();
    for (const QString &path : {first, second}) {
        QFile mine(path);
        ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
        mine.write("mine");
    }

    sora::DialogMessagePresenter real;
    messages.passOn = &real;
    soratest::RealBoxAnswer answer({QMessageBox::Yes, QMessageBox::No});
    EXPECT_TRUE(dropAt(pane, pane->rect().center(), *files()));
    EXPECT_TRUE(waitFor([&] { return QFile::exists(user + S("PARTS/99MYPRTS/b_00.v3i")); }, 20000));
    settle();
    messages.passOn = nullptr;
    ASSERT_GE(answer.texts.size(), 2);
    EXPECT_EQ(answer.texts.mid(0, 2), QStringList({sora::DownLoadForm::replaceQuestion(S("いす.v3i")),
                                                   sora::DownLoadForm::replaceQuestion(S("b.v3i"))}));
    EXPECT_EQ(answer.longWorkAround, 0) << "asked from inside a long work";
    EXPECT_EQ(answer.unanswerable, 0) << "a box took no click";
    const auto read = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    EXPECT_EQ(read(first), bytes) << "はい replaces";
    EXPECT_EQ(read(second), QByteArray("mine")) << "いいえ keeps";
    EXPECT_EQ(read(user + S("PARTS/99MYPRTS/b_00.v3i")), bytes);
}

// The address of a part file on a web server, dragged from a browser onto
// the thumbnails of the parts palette's user tab, is downloaded into
// ユーザーパーツ (after the window's question, answered OK) and shown
// selected there; an archive of two parts from the same server files both.
TEST_F(FavouritesSession, AnAddressDroppedOnThePartsPaletteIsDownloadedIntoTheUserParts)
{
    soratest::LocalHttpServer server;
    ASSERT_TRUE(server.listen());
    QFile part(sofa);
    ASSERT_TRUE(part.open(QIODevice::ReadOnly));
    const QByteArray bytes = part.readAll();
    server.route(S("lib/chair%201.v3i"), soratest::LocalHttpServer::Kind::Chunked, bytes);
    palette().Pal_SelectKind(1);
    palette().Pal_ActivateTab(0);
    ASSERT_EQ(view().currentItem(), 0);

    setUserInt("Environment", "AutoDownload", 0);
    bool asked = false;
    answerWhenShown<sora::DownloadWindow>([&asked](sora::DownloadWindow &window) {
        asked = window.MessageLabel()->text() == sora::DownloadWindow::askingText();
        window.OKCmd()->click();
    });
    QMimeData address;
    address.setText(server.url(S("lib/chair%201.v3i")));
    ASSERT_TRUE(dropOn(panel().Picture1(), address));
    EXPECT_TRUE(asked);
    const QString saved = user + S("PARTS/99MYPRTS/chair 1.v3i");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(saved); }, 20000));
    QFile copy(saved);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), bytes);
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(view().currentTab(), 0);
    EXPECT_EQ(selectedName(), S("chair 1.v3i"));
}

// The download-page button shows its hover picture (taking the favourites
// button's away) and its pressed picture; a click says so in the status bar
// and opens "DOWNLOAD.URL" of the install folder; the hover mark stays
// until the pointer has passed over the palette's own picture.
TEST_F(FavouritesSession, TheDownloadPageButtonOpensTheDownloadShortcut)
{
    palette().Pal_SelectKind(1);
    QStringList opened;
    favourites().shortcutOpener() = [&opened](const QString &file) {
        opened << file;
        return true;
    };
    sora::DownloadPageButton *web = favourites().WebExecCmd(0);
    ASSERT_NE(web, nullptr);
    EXPECT_FALSE(web->hasPicture());
    sora::TexturePaletteControls &controls = palette().textureControls();
    controls.PaletteButtonHover = {};
    favourites().FavoriteCmd_MouseMove(0);
    favourites().WebExecCmd_MouseMove(0);
    EXPECT_TRUE(web->hasPicture());
    EXPECT_FALSE(favourites().FavoriteCmd(0)->hasPicture());
    EXPECT_TRUE(controls.PaletteButtonHover[0]);
    EXPECT_FALSE(controls.PaletteButtonHover[2]);

    const QPoint middle = web->rect().center();
    QTest::mousePress(web, Qt::LeftButton, Qt::NoModifier, middle);
    EXPECT_TRUE(web->hasPicture());
    QTest::mouseRelease(web, Qt::LeftButton, Qt::NoModifier, middle);
    EXPECT_FALSE(web->hasPicture());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().endsWith(S("/DOWNLOAD.URL")));
    EXPECT_EQ(message(), S("ＷＥＢブラウザを起動します"));
    // Still marked: moving over the button shows nothing until the strip cleared it.
    favourites().WebExecCmd_MouseMove(0);
    EXPECT_FALSE(web->hasPicture());
    favourites().PartsPalImage_MouseMove();
    favourites().WebExecCmd_MouseMove(0);
    EXPECT_TRUE(web->hasPicture());
}

// A fetch that fails and a destination that is read-only say so and leave
// the palette where it was, with nothing dropped on the pane.
TEST_F(FavouritesSession, AFailedCopyLeavesThePaletteAsItWas)
{
    palette().Pal_SelectKind(1);
    palette().Pal_ActivateTab(1);
    const int before = Qvi_GetChildPartsNum(0);
    struct Case {
        QString address;
        bool readOnly;
        QString says;
    };
    const Case cases[] = {
        {QUrl::fromLocalFile(folder() + S("/gone/chair.v3i")).toString(), false, sora::DownLoadForm::failedText()},
        {QUrl::fromLocalFile(sofa).toString(), true, sora::DownLoadForm::readOnlyMessage()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        favourites().downloads().transfer().setReadOnlyTest([&c](const QString &) { return c.readOnly; });
        messages.shown.clear();
        QMimeData address;
        address.setText(c.address);
        session->drawingArea().drops().drop(3, QPointF(200, 150), address);
        settle();
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().title, S("確認"));
        EXPECT_TRUE(messages.shown.back().text.contains(c.says));
        EXPECT_EQ(view().currentTab(), 1);
        EXPECT_EQ(Qvi_GetChildPartsNum(0), before);
        EXPECT_FALSE(QFile::exists(user + S("PARTS/99MYPRTS/sofa3.v3i")));
    }
}

// Pressing the favourites button shows tab 0 with its status text; pressed
// again on tab 0 it changes nothing. The pointer over the button shows its
// hover picture, which the panel's own picture takes away again.
TEST_F(FavouritesSession, TheFavouritesButtonShowsTabZeroAndItsHoverPictureComesAndGoes)
{
    palette().Pal_SelectKind(2);
    palette().Pal_ActivateTab(1);
    sora::FavouriteButton *button = favourites().FavoriteCmd(1);
    // At rest the button shows its face on the panel, not the bare ground.
    ASSERT_TRUE(button->showsFace());
    const QImage face = button->pixmap().toImage();
    EXPECT_EQ(face.size(), QSize(sora::FavouriteButton::Width, sora::FavouriteButton::Height));
    EXPECT_NE(face.pixel(19, 12), face.pixel(3, 3)) << "the star stands out from the face's ground";
    favourites().FavoriteCmd_MouseDown(1);
    EXPECT_TRUE(button->hasPicture());
    EXPECT_FALSE(button->showsFace());
    EXPECT_EQ(view().currentTab(), 0);
    EXPECT_EQ(message(), S("お気に入りフォルダを表示します"));
    favourites().FavoriteCmd_MouseUp(1);
    EXPECT_FALSE(button->hasPicture());
    EXPECT_TRUE(button->showsFace());

    window().statusPanels().ShowStatusMessage(QString());
    favourites().FavoriteCmd_MouseDown(1);
    EXPECT_TRUE(message().isEmpty());
    favourites().FavoriteCmd_MouseUp(1);

    sora::TexturePaletteControls &controls = palette().textureControls();
    controls.PaletteButtonHover = {};
    favourites().FavoriteCmd_MouseMove(1);
    EXPECT_TRUE(button->hasPicture());
    EXPECT_TRUE(controls.PaletteButtonHover[3]);
    controls.TexPalImage_MouseMove();
    EXPECT_FALSE(button->hasPicture());
    EXPECT_FALSE(controls.PaletteButtonHover[3]);

    favourites().FavoriteCmd_MouseMove(0);
    EXPECT_TRUE(favourites().FavoriteCmd(0)->hasPicture());
    favourites().PartsPalImage_MouseMove();
    EXPECT_FALSE(favourites().FavoriteCmd(0)->hasPicture());
    EXPECT_TRUE(favourites().FavoriteCmd(0)->showsFace());
    EXPECT_FALSE(controls.PaletteButtonHover[2]);
}

} // namespace
