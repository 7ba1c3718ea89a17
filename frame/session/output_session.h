#pragma once
// Pictures out of the running program: the File menu's イメージ保存
// (ImageWriteMenu), ホームページ用画像作成 (HomePageImageMenu) and 印刷
// (PrintPersMenu, PrintOrthoMenu), the Edit menu's 図面をクリップボードへ
// コピー (CopyClipboard) and the walk-through menu's AVIファイル出力
// (AVIOutputMenu, also the walk palette's video button), connected to the panes, the program's file dialogs,
// the message boxes and the status bar.

#include "output/output_environment.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace sora {

class ClipboardCopy;
class DrawingAreaSession;
class FileDialogs;
class HomePageImages;
class ImageSaveFileDialog;
class ImageWriting;
class MainWindow;
class MessagePresenter;
class MovieRecording;
class MovieSettingsDialog;
class PaneCaptureSource;
class PanePrinting;
class PrintDialog;
class ProgramContext;
class QtPrintDialog;
class RedrawCaptureSource;

/// What the output commands share of the running program, their panes
/// being `panes`; all must outlive what is made with it.
OutputEnvironment RunningOutputEnvironment(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                                           MessagePresenter &messages, const PaneCaptureSource &panes);

class OutputSession {
public:
    /// None is owned; all must outlive the object. The menu commands are connected here.
    OutputSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window, FileDialogs &dialogs,
                  MessagePresenter &messages);
    ~OutputSession();

    ImageWriting &imageWriting() { return *m_imageWriting; }
    HomePageImages &homePageImages() { return *m_homePage; }
    ClipboardCopy &clipboardCopy() { return *m_clipboard; }
    PanePrinting &printing() { return *m_printing; }
    MovieRecording &movieRecording() { return *m_movie; }
    /// Mai_CopyBackImage: the background picture into the texture folder
    /// `texpath` in the format of "VRMLTextureFormat" as read at start-up
    /// (output/vrml_output_support.h); the written file, empty when none.
    QString Mai_CopyBackImage(const QString &texpath, int AscOption);
    /// Mai_GetVRMLOption: the VRML output option as a variant holding an int.
    QVariant Mai_GetVRMLOption() const;
    /// Printing through another dialog (tests print into a PDF file); null
    /// puts the program's own back. Not owned.
    void setPrintDialog(PrintDialog *dialog);

private:
    ProgramContext &m_c;
    std::unique_ptr<RedrawCaptureSource> m_panes;
    std::unique_ptr<ImageSaveFileDialog> m_imageDialog;
    std::unique_ptr<ImageWriting> m_imageWriting;
    std::unique_ptr<HomePageImages> m_homePage;
    std::unique_ptr<ClipboardCopy> m_clipboard;
    std::unique_ptr<QtPrintDialog> m_printDialog;
    std::unique_ptr<PanePrinting> m_printing;
    std::unique_ptr<MovieSettingsDialog> m_movieDialog;
    std::unique_ptr<MovieRecording> m_movie;
    struct SwitchedPrintDialog;
    std::unique_ptr<SwitchedPrintDialog> m_printDialogSwitch;
};

} // namespace sora
