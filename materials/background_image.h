#pragma once
// The perspective pane's background: a plain colour or a picture, as the
// background browser answers it, handed to the engine and to the pane; and
// fitting the perspective pane to the picture's size in the four-pane layout.

#include <QSize>
#include <QString>

#include <functional>

namespace sora {

class ProgramRequests;

/// What applying a background needs of the main window.
struct BackgroundHooks {
    std::function<int()> paneLayout;                   ///< g_PaneLayout (4: four panes)
    /// Moves the splitter so the perspective pane gets the picture's size; a
    /// dimension larger than the panes together stays as it was.
    std::function<void(QSize picture)> fitPerspectivePane;
    std::function<void(int colour)> setPerspectiveBackColour; ///< 0x00BBGGRR
};

/// The browser's four answers.
struct BackgroundRequest {
    bool useImage = false;
    int colour = 0;    ///< 0x00BBGGRR
    QString imageName; ///< full path; empty when no file was chosen
    bool fitPane = false;
};

/// What reached the engine.
struct BackgroundOutcome {
    int kind = 0; ///< 1 the picture, 0 the plain colour
    int mode = 0; ///< 2 the pane was fitted to the picture
    bool imageRefused = false; ///< a picture was asked for but none could be used
};

/// The picture's name the engine is given when none is used.
QString NoBackgroundImageName();
/// The status text when the chosen picture cannot be read.
QString BackgroundImageUnreadableText();

/// Bak_ApplyBackground: sets the engine's background picture (when one is
/// asked for and can be read), its settings and the perspective pane's
/// colour. Asking for a picture without choosing one, or one that cannot be
/// read, keeps the plain colour (and says so for an unreadable picture)
/// instead of handing the engine a picture name that names nothing.
BackgroundOutcome Bak_ApplyBackground(const BackgroundRequest &request, const BackgroundHooks &hooks,
                                      ProgramRequests &program);

/// Bak_FitViewToBackImage: the perspective pane takes the size of the
/// picture set last; nothing when there is none.
void Bak_FitViewToBackImage(const BackgroundHooks &hooks);

} // namespace sora
