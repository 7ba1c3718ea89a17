#pragma once
// The exports to the sibling programs in the running program: the File
// menu's hidden entries "ネリクスを起動" (ExecuteNRXMenu) and "ペルノア形式で
// 保存" (ExportPelnorMenu), connected to the engine, the perspective pane,
// the document's temporary save, the desktop and the main window; the
// installed Pelnor products (g_PelnorInfo) are looked up once here.

#include <memory>

namespace sora {

class DrawingAreaSession;
class ExportPelnorInfo;
class MainWindow;
class MessagePresenter;
class ProgramContext;
class SiblingExports;

class SiblingExportsSession {
public:
    /// None is owned; all must outlive the object. The commands are connected here.
    SiblingExportsSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                          MessagePresenter &messages);
    ~SiblingExportsSession();

    ExportPelnorInfo &g_PelnorInfo() { return *m_pelnor; }
    SiblingExports &exports() { return *m_exports; }

private:
    std::unique_ptr<ExportPelnorInfo> m_pelnor;
    std::unique_ptr<SiblingExports> m_exports;
};

} // namespace sora
