#pragma once
// The save dialog of the ray-tracing snapshot file ("ファイルを保存"): a
// name ending in .qrb and the switch "すぐにレンダリングする". The folder
// the user last chose is offered again for the rest of the run.

#include "core/documents/file_dialogs.h"

#include <optional>

class QWidget;

namespace sora {

class RenderSaveFileChooser {
public:
    /// `dialogs` must outlive the chooser.
    explicit RenderSaveFileChooser(FileDialogs &dialogs);

    /// The dialog modal to `owner`, proposing `fileName` (a full path, or
    /// empty for "NewFile.qrb" in the remembered folder) and the switch
    /// `renderNow`. Nothing when cancelled.
    std::optional<RenderFileDialogChoice> Etc_SelectRenderSaveFile(QWidget *owner, const QString &fileName,
                                                                    bool renderNow);

    /// The folder offered when no name is given (the user's home at first).
    QString folder() const { return m_folder; }

private:
    FileDialogs &m_dialogs;
    QString m_folder;
};

} // namespace sora
