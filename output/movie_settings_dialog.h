#pragma once
// Etc_SelectAviSaveFile: the movie settings dialog "AVIファイル出力". It
// lists the document's walk paths with their lengths, offers the first one
// over its whole length at 15 frames a second and the size it is given,
// and starts in the folder of the movie saved last in this run (the first
// time the user's documents folder). Without a walk path it says so and
// shows nothing.

#include <QString>

class QWidget;

namespace sora {

class FileDialogs;
class MessagePresenter;
struct WorkingState;

/// What the recording is asked for.
struct MovieSettings {
    QString fileName;   ///< the movie file to write
    int path = -1;      ///< the walk path's handle
    float startTime = 0; ///< seconds
    float endTime = 0;   ///< seconds
    int frameRate = 15; ///< frames a second
    int width = 0;      ///< frame size, pixels
    int height = 0;
};

class MovieSettingsDialog {
public:
    static constexpr int DefaultFrameRate = 15;

    /// None is owned; all must outlive the object.
    MovieSettingsDialog(FileDialogs &dialogs, MessagePresenter &messages, const WorkingState &state)
        : m_dialogs(dialogs), m_messages(messages), m_state(state)
    {
    }

    /// True when the user confirmed: `settings` takes the choice (its width
    /// and height are the sizes offered) and the folder is remembered.
    /// False when cancelled or when the document has no walk path.
    bool Etc_SelectAviSaveFile(QWidget *owner, MovieSettings &settings);

    /// The folder the next dialog starts in.
    QString folder() const;

    static QString noPathText();

private:
    FileDialogs &m_dialogs;
    MessagePresenter &m_messages;
    const WorkingState &m_state;
    QString m_folder;
};

} // namespace sora
