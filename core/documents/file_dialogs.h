#pragma once
// The file-name dialogs the program shows, behind one interface so that the
// document commands can be run by tests with scripted choices. The program's
// own implementation (QtFileDialogs) shows QFileDialog with extra panels
// where a kind of dialog needs more than a name: the preview picture and the
// comment of a document save, the import switches and unit of a DXF open.
// The movie save dialog adds the recording's settings.

#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QWidget;

namespace sora {

/// A plain open or save dialog.
struct FileDialogRequest {
    QString title;
    QString folder;        ///< initial folder
    QString fileName;      ///< default name ("*.qrs" style patterns leave the name empty)
    QString filter;        ///< "description | pattern" pairs joined by "|"
    QString defaultSuffix; ///< save dialogs: added when the name has none
    QStringList sidebarFolders = {}; ///< further folders offered beside the file list (shipped files, say)
    QWidget *owner = nullptr; ///< the window the dialog is modal to; null: the program's main window
};

/// The save dialog of documents and part files.
struct SaveModelDialogRequest {
    QString title;
    QString folder;
    QString fileName;
    QString comment;
    QImage preview; ///< shown beside the file list; may be null
};

struct SaveModelDialogChoice {
    QString path;
    QString comment;
};

/// What a DXF import reads and in which unit the file is drawn.
struct DxfImportOptions {
    int face = 1; ///< 3DFACE entities (0 or 1)
    int poly = 1; ///< polyface meshes
    int mesh = 1; ///< polygon meshes
    int unit = 1; ///< 0 mm, 1 cm, 2 m, 3 inch
};

struct DxfOpenDialogChoice {
    QString path;
    DxfImportOptions options;
};

/// The image save dialog: a name, and the width and height of the image.
struct ImageSaveDialogRequest {
    QString title;
    QString folder;
    QString fileName;
    QString imagePath; ///< the picture to be saved, shown beside the file list
    int width = 0;
    int height = 0;
    QWidget *owner = nullptr;
};

struct ImageSaveDialogChoice {
    QString path;
    int width = 0;
    int height = 0;
};

/// The ray-tracing snapshot save dialog: a name, and whether to render it at once.
struct RenderFileDialogRequest {
    QString title;
    QString folder;
    QString fileName;
    QWidget *owner = nullptr;
    bool renderNow = false; ///< the switch as the dialog shows it first
};

struct RenderFileDialogChoice {
    QString path;
    bool renderNow = false;
};

/// One walk path the movie settings dialog offers.
struct MoviePathEntry {
    QString name;
    int handle = -1;
    int durationTenths = 0; ///< its length, tenths of a second
};

/// The movie settings dialog: the file name, the walk path, the time range
/// in tenths of a second, the frame rate and the frame size.
struct MovieSaveDialogRequest {
    QString title;
    QString folder;
    QString fileName;
    std::vector<MoviePathEntry> paths;
    int pathIndex = 0; ///< the entry of `paths` chosen first
    int startTenths = 0;
    int endTenths = 0;
    int frameRate = 15;
    int width = 0;
    int height = 0;
    QWidget *owner = nullptr;
};

struct MovieSaveDialogChoice {
    QString path;
    int pathHandle = -1;
    int startTenths = 0;
    int endTenths = 0;
    int frameRate = 15;
    int width = 0;
    int height = 0;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    /// An existing file to open; nothing when cancelled.
    virtual std::optional<QString> openFile(const FileDialogRequest &request) = 0;
    /// A file name to save to (the dialog asks before an existing file is
    /// replaced); nothing when cancelled.
    virtual std::optional<QString> saveFile(const FileDialogRequest &request) = 0;
    /// A document or part file name and its comment. The dialog does not ask
    /// about existing files: the save does. Nothing when cancelled.
    virtual std::optional<SaveModelDialogChoice> saveModel(const SaveModelDialogRequest &request) = 0;
    /// A DXF file with the import switches and unit, starting from `initial`.
    virtual std::optional<DxfOpenDialogChoice> openDxf(const QString &title, const QString &folder,
                                                        const DxfImportOptions &initial) = 0;
    /// An image file name with the image's size. The dialog does not ask
    /// about existing files: the command does. Nothing when cancelled.
    virtual std::optional<ImageSaveDialogChoice> saveImage(const ImageSaveDialogRequest &request) = 0;
    /// A ray-tracing snapshot file name and the render-now switch. The
    /// dialog does not ask about existing files. Nothing when cancelled.
    virtual std::optional<RenderFileDialogChoice> saveRenderFile(const RenderFileDialogRequest &request) = 0;
    /// A movie file name with the recording's settings. The dialog does not
    /// ask about existing files: the command does. Nothing when cancelled.
    virtual std::optional<MovieSaveDialogChoice> saveMovie(const MovieSaveDialogRequest &request) = 0;
};

} // namespace sora
