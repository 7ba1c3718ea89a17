/*
 * Applies a chosen background to the engine and the perspective pane, and fits that pane to the
 * picture on request. The picture is set first because its success decides the kind that is passed
 * on and whether fitting is tried. The background information, the colour and the redraw follow in
 * every case.
 */
#include "materials/background_image.h"
#include "core/start/program_numbers.h"

#include "core/start/program_requests.h"

#include "core/basics/call_hook.h"

#include "qvi.h"

namespace sora {

namespace {
constexpr int kFourPanes = 4;
constexpr int kFittedMode = 2;
} // namespace

QString NoBackgroundImageName() { return QStringLiteral("NONAME.BMP"); }

QString BackgroundImageUnreadableText() { return QStringLiteral("読み込みに失敗しました"); }

BackgroundOutcome Bak_ApplyBackground(const BackgroundRequest &request, const BackgroundHooks &hooks,
                                      ProgramRequests &program)
{
    BackgroundOutcome out;
    QString name = request.imageName.isEmpty() ? NoBackgroundImageName() : request.imageName;
    if (request.useImage) {
        if (request.imageName.isEmpty()) {
            out.imageRefused = true;
        } else if (Qvi_SetBackImage(name) != 0) {
            out.imageRefused = true;
            program.ShowStatusMessage(BackgroundImageUnreadableText());
        } else {
            out.kind = 1;
        }
    }
    if (out.kind == 1 && request.fitPane && askHook(hooks.paneLayout, 0) == kFourPanes) {
        out.mode = kFittedMode;
        Bak_FitViewToBackImage(hooks);
    }
    Qvi_SetBackInfo(out.kind, out.mode, name);
    // The colour goes to the engine and the pane even when a picture is used.
    Qvi_SetBackColor(PerspectivePane, request.colour);
    callHook(hooks.setPerspectiveBackColour, request.colour);
    program.RefreshPanes();
    return out;
}

void Bak_FitViewToBackImage(const BackgroundHooks &hooks)
{
    int width = 0, height = 0;
    // A result other than 0 or a side of 0 leaves nothing to fit, and the pane keeps its size.
    if (Qvi_GetBackImageSize(width, height) != 0 || width <= 0 || height <= 0)
        return;
    callHook(hooks.fitPerspectivePane, QSize(width, height));
}

} // namespace sora
