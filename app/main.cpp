// Starts the program: the application object (with Qt's own texts in
// Japanese) while the font configuration is read beside it, the image
// format plugins and the shipped pictures loaded beside the start-up, then the
// start-up of core/, whose last step loads the main window; then the OpenGL
// driver and then the network and sound module and the game controllers,
// while the event loop runs.

#include "core/basics/message_presenter.h"
#include "core/start/loading_beside_start.h"
#include "core/start/interface_font.h"
#include "core/start/program_context.h"
#include "core/services/asset_locator.h"
#include "core/services/network_sound_module.h"
#include "core/start/qt_translations.h"
#include "frame/session/main_window_session.h"
#include "platform/game_controller.h"
#include "render/frame_memory.h"
#include "render/gl_driver_loading.h"

#include <QApplication>
#include <QScreen>

#include <memory>

int main(int argc, char *argv[])
{
    qv::keepFrameMemoryInHeap();
    sora::LoadingBesideStart fontConfiguration = sora::loadFontConfiguration();
    QApplication app(argc, argv);
    const sora::LoadingBesideStart imageFormats = sora::loadImageFormats();
    // The tool bars' pictures are wanted first, then the palettes'; what the
    // windows did not take is let go once the start is over.
    auto pictures = std::make_unique<sora::PicturesReadAhead>(
        sora::AssetLocator(), QStringList{QStringLiteral("bitmap/toolbar"), QStringLiteral("bitmap")});
    fontConfiguration.wait();
    sora::InstallQtTranslations(app);
    sora::UseInterfaceFont();
    // The start sound and the hand-over channel wait for the module.
    sora::deferNetworkSoundModuleLoading();
    QApplication::setApplicationName(QStringLiteral("soraberuta"));

    sora::ProgramContext context;
    sora::setProgram(&context);
    sora::DialogMessagePresenter messages;
    std::unique_ptr<sora::MainWindowSession> session;

    const QScreen *screen = QGuiApplication::primaryScreen();
    const auto outcome = sora::startMainWindowSession(context, messages, app.arguments().mid(1),
                                                      screen ? screen->depth() : 32, session);
    pictures.reset();
    if (!outcome.run)
        return outcome.exitCode;
    // The window is up: the OpenGL driver loads beside the event loop, and
    // the panes draw their scenes once it is there; then the network and
    // sound module, for the start sound and the hand-over channel, and SDL
    // for the game controllers, whose settings the start reads once it has
    // started. Loading SDL and the libraries it needs, and its search for
    // devices, held the start up.
    qv::startGlDriverLoading();
    qv::afterGlDriverLoaded([] {
        sora::startLoadingNetworkSoundModule();
        qv::startGameControllers();
    });
    const int code = app.exec();
    session->quit();
    session.reset();
    // A quit soon after the start may come while the driver, the module or
    // SDL still loads. The libraries they load are torn down at the
    // process's exit before the program's own objects that join the
    // loading: no loading may still run in them then.
    qv::waitForGlDriver();
    sora::waitForNetworkSoundModuleLoading();
    qv::waitForGameControllersStart();
    return code;
}
