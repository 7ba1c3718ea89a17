#pragma once
// The program's file dialogs: Qt's own QFileDialog (so that panels can sit
// beside the file list), modal to the given window.

#include "core/basics/message_presenter.h"
#include "core/documents/file_dialogs.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QFileDialog;

namespace sora {

class DxfOptionsPanel;
class RenderFilePanel;
class ImageSizePanel;
class MovieSettingsPanel;
class SaveModelPanel;

class QtFileDialogs : public FileDialogs {
public:
    /// `parent` owns the dialogs while they are shown; may be null.
    /// `messages` shows the range messages of the number boxes (null: real
    /// message boxes); not owned.
    explicit QtFileDialogs(QWidget *parent = nullptr, MessagePresenter *messages = nullptr);

    std::optional<QString> openFile(const FileDialogRequest &request) override;
    std::optional<QString> saveFile(const FileDialogRequest &request) override;
    std::optional<SaveModelDialogChoice> saveModel(const SaveModelDialogRequest &request) override;
    std::optional<DxfOpenDialogChoice> openDxf(const QString &title, const QString &folder,
                                                const DxfImportOptions &initial) override;
    std::optional<ImageSaveDialogChoice> saveImage(const ImageSaveDialogRequest &request) override;
    std::optional<RenderFileDialogChoice> saveRenderFile(const RenderFileDialogRequest &request) override;
    std::optional<MovieSaveDialogChoice> saveMovie(const MovieSaveDialogRequest &request) override;

    /// The document save dialog as openModel shows it, with its panel
    /// (`panel` receives it when not null). Not shown yet.
    static std::unique_ptr<QFileDialog> createSaveModelDialog(const SaveModelDialogRequest &request,
                                                              QWidget *parent, SaveModelPanel **panel);
    /// The image save dialog as saveImage shows it, with its panel.
    static std::unique_ptr<QFileDialog> createImageSaveDialog(const ImageSaveDialogRequest &request,
                                                              MessagePresenter &messages, QWidget *parent,
                                                              ImageSizePanel **panel);
    /// The DXF open dialog as openDxf shows it, with its panel.
    static std::unique_ptr<QFileDialog> createDxfOpenDialog(const QString &title, const QString &folder,
                                                            const DxfImportOptions &initial, QWidget *parent,
                                                            DxfOptionsPanel **panel);

    /// The ray-tracing snapshot save dialog as saveRenderFile shows it, with its panel.
    static std::unique_ptr<QFileDialog> createRenderFileDialog(const RenderFileDialogRequest &request,
                                                               QWidget *parent, RenderFilePanel **panel);
    /// The movie save dialog as saveMovie shows it, with its panel.
    static std::unique_ptr<QFileDialog> createMovieSaveDialog(const MovieSaveDialogRequest &request,
                                                              MessagePresenter &messages, QWidget *parent,
                                                              MovieSettingsPanel **panel);

    /// Filters of the document, DXF and snapshot dialogs.
    static QString modelFilter();
    static QString dxfFilter();
    static QString renderFileFilter();
    static QString imageFilter();
    static QString movieFilter();

private:
    QPointer<QWidget> m_parent;
    MessagePresenter *m_messages = nullptr;
    DialogMessagePresenter m_ownMessages;
};

} // namespace sora
