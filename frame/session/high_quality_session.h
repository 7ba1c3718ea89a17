#pragma once
// The high-quality image in the running program: the Tool menu's
// "高画質イメージ作成(&R)..." (RaytraceFileMenu, also reached from the tool
// bar and the navigation panel's steps) and the File menu's hidden
// "*レンダリング用ファイル出力(&R)..." (OutputRender).

#include "output/high_quality_image.h"

namespace sora {

class DrawingAreaSession;
class FileDialogs;
class MainWindow;
class MessagePresenter;
class ProgramContext;

class HighQualitySession {
public:
    /// None is owned; all must outlive the object. The two commands and the
    /// navigation step are connected here.
    HighQualitySession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window, FileDialogs &dialogs,
                       MessagePresenter &messages);

    HighQualityImage &command() { return m_command; }

private:
    HighQualityImage m_command;
};

} // namespace sora
