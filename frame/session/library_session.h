#pragma once
// The part libraries as the running program holds them: the one holder of
// the library folder lists and the shared colour dialog (ObjForm), the
// palette model the palette panel shows, and the thumbnail file browser that the open, read-parts, texture and background
// commands use and whose thumbnails are dragged into the panes.

#include <QString>

#include <memory>

namespace sora {

class DirSelectForm;
class DrawingAreaSession;
class FileBrowserHost;
class FileNameDialogs;
class MainWindow;
class MainWindowServices;
class MessagePresenter;
class ObjForm;
class PaletteClass;
class ProgramContext;
struct BackgroundChoice;

class LibrarySession {
public:
    /// None is owned; all must outlive the object. The document commands'
    /// file-name dialogs are given the browser here.
    LibrarySession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                       MainWindowServices &services, MessagePresenter &messages);
    ~LibrarySession();

    FileBrowserHost &browser() { return *m_browser; }
    ObjForm &objForm() { return *m_objForm; }
    /// The palette panel's model: palettes, tabs, pop-up items and the current file list.
    PaletteClass &palettes() { return *m_palettes; }
    /// The program's one folder chooser.
    DirSelectForm &dirSelectForm() { return *m_dirSelect; }

    /// The background command's chooser: the browser in background mode
    /// with `caption`; true when confirmed, with the choice filled in.
    bool BackImageSelect(const QString &caption, BackgroundChoice &choice);

private:
    std::unique_ptr<ObjForm> m_objForm;
    std::unique_ptr<PaletteClass> m_palettes;
    std::unique_ptr<FileBrowserHost> m_browser;
    std::unique_ptr<DirSelectForm> m_dirSelect;
    FileNameDialogs *m_fileNameDialogs = nullptr;
};

} // namespace sora
