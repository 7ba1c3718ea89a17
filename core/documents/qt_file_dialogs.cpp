/*
 * Runs the file dialogs and turns each outcome into an optional that is empty when the user
 * cancels. openFile and saveFile use a plain dialog; the others get theirs from a static create
 * function, which joins it with a panel and hands the panel back through a pointer. chosenFile
 * then runs the dialog, and only after acceptance are the values of the panel read and returned
 * with the path. The create functions show nothing themselves, so a dialog can be built without
 * being run.
 */
#include "core/documents/qt_file_dialogs.h"

#include "core/documents/dxf_options_panel.h"
#include "core/documents/file_dialog_panel.h"
#include "core/documents/render_file_panel.h"
#include "core/documents/image_size_panel.h"
#include "core/documents/movie_settings_panel.h"
#include "core/documents/save_model_panel.h"

#include <QFileDialog>

namespace sora {

namespace {

// Blocks until the dialog is closed. An accepted dialog without a selected file counts as
// cancelled, so constFirst never meets an empty list.
std::optional<QString> chosenFile(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

/// A save dialog set up from `request` with `panel` beside its list. It
/// does not ask about an existing file: the command does, with the
/// program's own words.
std::unique_ptr<QFileDialog> saveDialogWithPanel(QWidget *parent, const FileDialogRequest &request, QWidget *panel)
{
    // The dialog has both a Qt parent and a unique_ptr. Deleting it through the pointer also takes
    // it out of the children of the parent, so it is not deleted twice.
    auto dialog = std::make_unique<QFileDialog>(parent);
    PrepareFileDialog(*dialog, request);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    AttachSidePanel(*dialog, panel);
    return dialog;
}

} // namespace

// Only the address of m_ownMessages is taken here, which is allowed although that member is
// declared later and not yet constructed. m_messages is therefore never null, and the image and
// movie dialogs can dereference it without a test.
QtFileDialogs::QtFileDialogs(QWidget *parent, MessagePresenter *messages)
    : m_parent(parent), m_messages(messages ? messages : &m_ownMessages)
{
}

// The filters are written as a text and its pattern parted by a bar, not in the form with two
// semicolons that QFileDialog uses. They go to PrepareFileDialog as they stand.
QString QtFileDialogs::modelFilter() { return QStringLiteral("3Dファイル(*.v3i) | *.v3i"); }
QString QtFileDialogs::dxfFilter() { return QStringLiteral("DXFファイル(*.dxf) | *.dxf"); }
QString QtFileDialogs::renderFileFilter() { return QStringLiteral("レンダリングファイル (*.qrb) | *.qrb"); }
QString QtFileDialogs::imageFilter()
{
    // Three pairs in one string; the JPEG pattern names two extensions, parted by a semicolon.
    return QStringLiteral("JPEGファイル(*.jpg) | *.jpg;*.jpeg | PNGファイル(*.png) | *.png | ビットマップファイル(*.bmp) | *.bmp");
}

QString QtFileDialogs::movieFilter() { return QStringLiteral("AVIファイル(*.avi) | *.avi"); }

std::optional<QString> QtFileDialogs::openFile(const FileDialogRequest &request)
{
    // The owner named in the request goes before the general parent. m_parent is a QPointer, so it
    // reads as null once that widget is gone, and the dialog then simply has no parent.
    QFileDialog dialog(request.owner ? request.owner : m_parent.data());
    PrepareFileDialog(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenFile(dialog);
}

// Works like openFile but accepts a name that does not exist yet. Unlike saveDialogWithPanel it
// does not set DontConfirmOverwrite itself.
std::optional<QString> QtFileDialogs::saveFile(const FileDialogRequest &request)
{
    QFileDialog dialog(request.owner ? request.owner : m_parent.data());
    PrepareFileDialog(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    return chosenFile(dialog);
}

std::unique_ptr<QFileDialog> QtFileDialogs::createSaveModelDialog(const SaveModelDialogRequest &request,
                                                                  QWidget *parent, SaveModelPanel **panel)
{
    auto *p = new SaveModelPanel(request.preview, request.comment);
    if (panel)
        *panel = p;
    // The request put together here names no owner, because the parent argument already decides
    // which window the dialog belongs to.
    return saveDialogWithPanel(
        parent, {request.title, request.folder, request.fileName, modelFilter(), QStringLiteral("v3i")}, p);
}

std::optional<SaveModelDialogChoice> QtFileDialogs::saveModel(const SaveModelDialogRequest &request)
{
    SaveModelPanel *panel = nullptr;
    std::unique_ptr<QFileDialog> dialog = createSaveModelDialog(request, m_parent, &panel);
    const std::optional<QString> path = chosenFile(*dialog);
    if (!path)
        return std::nullopt;
    // The create function fills the panel pointer whenever it is given an address, so the comment
    // of the request is only a fallback. The dialog lives until this function returns, so the
    // panel is read before the dialog is destroyed.
    return SaveModelDialogChoice{*path, panel ? panel->comment() : request.comment};
}

std::unique_ptr<QFileDialog> QtFileDialogs::createDxfOpenDialog(const QString &title, const QString &folder,
                                                                const DxfImportOptions &initial,
                                                                QWidget *parent, DxfOptionsPanel **panel)
{
    // Set up here and not through saveDialogWithPanel, since that one makes a save dialog while
    // this one must open an existing file.
    auto dialog = std::make_unique<QFileDialog>(parent);
    PrepareFileDialog(*dialog, {title, folder, QString(), dxfFilter(), QString()});
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    auto *p = new DxfOptionsPanel(initial);
    AttachSidePanel(*dialog, p);
    if (panel)
        *panel = p;
    return dialog;
}

std::optional<DxfOpenDialogChoice> QtFileDialogs::openDxf(const QString &title, const QString &folder,
                                                          const DxfImportOptions &initial)
{
    // There is no request object with an owner here, so the dialog always belongs to m_parent.
    DxfOptionsPanel *panel = nullptr;
    std::unique_ptr<QFileDialog> dialog = createDxfOpenDialog(title, folder, initial, m_parent, &panel);
    const std::optional<QString> path = chosenFile(*dialog);
    if (!path)
        return std::nullopt;
    return DxfOpenDialogChoice{*path, panel ? panel->options() : initial};
}

std::unique_ptr<QFileDialog> QtFileDialogs::createImageSaveDialog(const ImageSaveDialogRequest &request,
                                                                  MessagePresenter &messages, QWidget *parent,
                                                                  ImageSizePanel **panel)
{
    // The messages object goes on to the number boxes, so it must stay alive as long as the dialog
    // does.
    auto *p = new ImageSizePanel(request.imagePath, QSize(request.width, request.height), messages);
    if (panel)
        *panel = p;
    return saveDialogWithPanel(
        parent, {request.title, request.folder, request.fileName, imageFilter(), QStringLiteral("jpg")}, p);
}

std::optional<ImageSaveDialogChoice> QtFileDialogs::saveImage(const ImageSaveDialogRequest &request)
{
    ImageSizePanel *panel = nullptr;
    std::unique_ptr<QFileDialog> dialog =
        createImageSaveDialog(request, *m_messages, request.owner ? request.owner : m_parent.data(), &panel);
    const std::optional<QString> path = chosenFile(*dialog);
    if (!path)
        return std::nullopt;
    // Read after acceptance, so the result is the size as the user left it and not the one in the
    // request.
    const QSize size = panel ? panel->imageSize() : QSize(request.width, request.height);
    return ImageSaveDialogChoice{*path, size.width(), size.height()};
}

std::unique_ptr<QFileDialog> QtFileDialogs::createRenderFileDialog(const RenderFileDialogRequest &request,
                                                                   QWidget *parent, RenderFilePanel **panel)
{
    auto *p = new RenderFilePanel(request.renderNow);
    if (panel)
        *panel = p;
    return saveDialogWithPanel(
        parent, {request.title, request.folder, request.fileName, renderFileFilter(), QStringLiteral("qrb")}, p);
}

std::optional<RenderFileDialogChoice> QtFileDialogs::saveRenderFile(const RenderFileDialogRequest &request)
{
    RenderFilePanel *panel = nullptr;
    // Same steps as saveImage, but this panel takes no messages object; its only value is the
    // renderNow choice.
    std::unique_ptr<QFileDialog> dialog =
        createRenderFileDialog(request, request.owner ? request.owner : m_parent.data(), &panel);
    const std::optional<QString> path = chosenFile(*dialog);
    if (!path)
        return std::nullopt;
    return RenderFileDialogChoice{*path, panel ? panel->renderNow() : request.renderNow};
}

std::unique_ptr<QFileDialog> QtFileDialogs::createMovieSaveDialog(const MovieSaveDialogRequest &request,
                                                                  MessagePresenter &messages, QWidget *parent,
                                                                  MovieSettingsPanel **panel)
{
    // The panel takes the whole request, since path list, times, frame rate and size all start
    // from it.
    auto *p = new MovieSettingsPanel(request, messages);
    if (panel)
        *panel = p;
    return saveDialogWithPanel(
        parent, {request.title, request.folder, request.fileName, movieFilter(), QStringLiteral("avi")}, p);
}

std::optional<MovieSaveDialogChoice> QtFileDialogs::saveMovie(const MovieSaveDialogRequest &request)
{
    MovieSettingsPanel *panel = nullptr;
    std::unique_ptr<QFileDialog> dialog =
        createMovieSaveDialog(request, *m_messages, request.owner ? request.owner : m_parent.data(), &panel);
    const std::optional<QString> path = chosenFile(*dialog);
    // All settings come from the panel and there is no fallback to the request, so a null panel
    // would end like a cancel.
    if (!path || !panel)
        return std::nullopt;
    // The panel does not know the file name and leaves the path empty, so it is filled in here.
    MovieSaveDialogChoice choice = panel->choice();
    choice.path = *path;
    return choice;
}

} // namespace sora
