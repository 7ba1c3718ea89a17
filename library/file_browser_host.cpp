/*
 * Runs the browser for a model file, an image file or a background. Each entry prepares the one
 * shared form, points it at a folder and then either waits in runModal() or, for a drag, returns 2
 * at once after showModeless(). A waiting entry looks at m_form again after the event loop, since
 * the browser may have been unloaded in it, copies the choice out and only then calls unload().
 * The last model and image folders live in WorkingState and their file-kind choices in the
 * registry, so they outlast the form.
 */
#include "library/file_browser_host.h"

#include "library/file_select_form.h"

#include "core/basics/keep_on_top.h"
#include "core/basics/path_helpers.h"
#include "core/settings/environment_settings.h"
#include "core/settings/qv_regist_class.h"
#include "core/settings/registry_key.h"
#include "core/settings/registry_layout.h"
#include "core/start/working_state.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QRadioButton>

namespace sora {

namespace {

/// The folder a browser starts in: the remembered one, or when it has gone
/// (a documents folder never made, a folder deleted since) the nearest
/// folder above it that exists, so that the user starts browsing instead of
/// being told the drive is not ready.
QString NearestExistingFolder(const QString &folder)
{
    // With "C:/a/b/c/" where only "C:/a" exists, the loop tries "C:/a/b/c", then "C:/a/b", then
    // "C:/a", and the result is "C:/a/".
    QString path = QDir::cleanPath(folder);
    while (!path.isEmpty() && !QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).path();
        // A root is its own parent. Without this test a missing drive would keep the loop running
        // for ever; with it the folder comes back unchanged.
        if (parent == path)
            return folder;
        path = parent;
    }
    // An empty folder skips the loop and is returned as it is. The slash matters because file
    // names are appended directly to the folder.
    return path.isEmpty() ? folder : WithTrailingSlash(path);
}

} // namespace

// No form is made here. The state, environment, registry, message and asset objects are kept by
// reference, so they must outlive the host.
FileBrowserHost::FileBrowserHost(QWidget *mainWindow, WorkingState &state, const EnvironmentValues &environment,
                                 QvRegistClass &regist, MessagePresenter &messages, const AssetLocator &assets,
                                 FileBrowserServices services)
    : m_mainWindow(mainWindow), m_state(state), m_environment(environment), m_regist(regist), m_messages(messages),
      m_assets(assets), m_services(std::move(services))
{
}

// The QPointer turns null if something else destroyed the form first, so the form is not deleted
// twice.
FileBrowserHost::~FileBrowserHost() { delete m_form.data(); }

FileSelectForm &FileBrowserHost::ensureForm()
{
    // A caption alone also creates the form, so a non-null m_form does not mean that the browser
    // is open; isOpen() therefore checks browserOpen as well.
    if (!m_form) {
        m_form = new FileSelectForm(m_mainWindow, m_state, m_environment, m_regist, m_messages, m_assets, m_services, m_cache,
                                    m_productTitle);
        m_form->unloadRequested = [this] { unload(); };
    }
    return *m_form;
}

void FileBrowserHost::setCaption(const QString &caption) { ensureForm().setWindowTitle(caption); }

void FileBrowserHost::unload()
{
    if (!m_form)
        return;
    // m_form is cleared before the form is touched, so a nested unload() returns at once and a
    // waiting entry sees that its browser has gone.
    FileSelectForm *form = m_form;
    m_form = nullptr;
    if (form->DragMode != 0 && form->isVisible() && m_services.program().partsWindowShown())
        m_services.program().raisePartsWindow();
    form->browserOpen = false;
    // The old form lives on until its deferred deletion; without its callback it cannot unload a
    // browser made after it.
    form->unloadRequested = nullptr;
    form->hide();
    // The browser may be unloading from inside one of its own handlers.
    form->deleteLater();
}

bool FileBrowserHost::isOpen() const { return m_form && m_form->browserOpen; }

int FileBrowserHost::filetype() const { return m_form ? m_form->filetype : 0; }

int FileBrowserHost::readComboIndex(const IntSetting &decl)
{
    RegistryKey key(QString::fromLatin1(decl.key));
    return ReadSetting(key, decl);
}

void FileBrowserHost::writeComboIndex(const IntSetting &decl, int value)
{
    RegistryKey key(QString::fromLatin1(decl.key));
    key.writeInt(QString::fromLatin1(decl.name), value);
}

int FileBrowserHost::runModal()
{
    // Needs a form from prepareForm(). BrowseResult is read after the event loop, which relies on
    // unload() deferring the deletion instead of deleting at once.
    FileSelectForm &form = *m_form;
    form.setWindowModality(Qt::ApplicationModal);
    form.BusyCount = 0;
    form.exec();
    return form.BrowseResult;
}

FileSelectForm &FileBrowserHost::prepareForm(int mode, int family)
{
    FileSelectForm &form = ensureForm();
    form.browserOpen = true;
    form.ArrangeSelectFrames(mode);
    // The form counts as busy from here until runModal() or showModeless() sets the count to 0;
    // BackImageSelect() does so earlier itself.
    form.BusyCount = 1;
    form.filetype = family;
    form.BrowserMode = mode;
    return form;
}

// Only a result of 1 with a valid index yields a file. The pointer leads into the form's own list,
// so callers copy what they need before unload().
const BrowserFile *FileBrowserHost::chosenFile(const FileSelectForm &form, int result)
{
    const int sel = form.SelectedIndex();
    if (result != 1 || sel < 0 || sel >= int(form.files().size()))
        return nullptr;
    return &form.files()[std::size_t(sel)];
}

void FileBrowserHost::showModeless()
{
    FileSelectForm &form = *m_form;
    m_services.program().SetProgramState(11);
    form.BusyCount = 0;
    // A tool window of the main window: it stays beside it and hides with it.
    form.setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // setWindowFlags() hides a visible window and a new modality takes effect only when a window
    // is shown again, so show() has to come after both.
    form.setWindowModality(Qt::NonModal);
    form.show();
    KeepOnTop(&form, HwndTopmost);
}

// Returns 2 for a drag, 0 when the browser was unloaded while waiting, otherwise the form's
// BrowseResult. After a wait fpath is set even on a cancel, while FName and size change only for a
// confirmed file.
int FileBrowserHost::QrmFileSelect(QString &fpath, QString &FName, int &size, int dragF, int hideF)
{
    FileSelectForm &form = prepareForm(ModelMode, ModelFamily);
    const int comboIndex = readComboIndex(env::ModelComboIndex);
    form.ComboIndex = comboIndex;
    form.chooseGrid(2);
    form.SetCombo(ModelFamily);
    form.DragMode = dragF;
    form.HideOnDrag = hideF;
    if (m_state.g_LastModelFolder.isEmpty())
        m_state.g_LastModelFolder = m_state.g_PersonalFolder;
    form.SetBrowseFolder(NearestExistingFolder(m_state.g_LastModelFolder));
    if (dragF != 0) {
        showModeless();
        writeComboIndex(env::ModelComboIndex, comboIndex);
        return 2;
    }
    const int result = runModal();
    // The reference taken before the event loop may no longer be valid, so the form is fetched
    // again through the QPointer.
    FileSelectForm *done = m_form;
    if (!done) // unloaded meanwhile
        return 0;
    fpath = done->CurrentFolder;
    if (const BrowserFile *file = chosenFile(*done, result)) {
        FName = file->name;
        size = file->length;
        m_state.g_LastModelFolder = done->treeFolder();
    }
    writeComboIndex(env::ModelComboIndex, done->ComboIndex);
    unload();
    return result;
}

// Works like QrmFileSelect(), but FName receives folder and name together, and offset receives the
// byte length of the head picture. Without a remembered folder the start is the folder of the
// incoming FName, then the texture library folder from the registry, then the personal folder.
int FileBrowserHost::ImgFileSelect(QString &FName, int &width, int &height, int &offset, int &ftype, int dragF,
                                   int hideF, int sizeF)
{
    FileSelectForm &form = prepareForm(ImageMode, ImageFamily);
    const int comboIndex = readComboIndex(env::ImageComboIndex);
    form.ComboIndex = comboIndex;
    form.SetCombo(ImageFamily);
    form.DragMode = dragF;
    form.HideOnDrag = hideF;
    form.CheckTexture = sizeF;
    if (m_state.g_LastImageFolder.isEmpty()) {
        // A name without a folder (a texture looked for along the search folders) says nothing of where to start.
        const QString nameFolder = FName.isEmpty() ? QString() : FolderPart(NormalizeSeparators(FName));
        if (!nameFolder.isEmpty()) {
            m_state.g_LastImageFolder = nameFolder;
        } else {
            RegistryKey key(QString::fromLatin1(layout::Directories));
            const QString library = key.readString(QString::fromLatin1(layout::TextureLibDir) + u'0').value_or(QString());
            m_state.g_LastImageFolder = library.isEmpty() ? m_state.g_PersonalFolder : library;
        }
    }
    form.SetBrowseFolder(NearestExistingFolder(m_state.g_LastImageFolder));
    if (dragF != 0) {
        showModeless();
        writeComboIndex(env::ImageComboIndex, comboIndex);
        return 2;
    }
    const int result = runModal();
    FileSelectForm *done = m_form;
    if (!done)
        return 0;
    if (const BrowserFile *file = chosenFile(*done, result)) {
        FName = done->CurrentFolder + file->name;
        width = file->width;
        height = file->height;
        offset = file->length;
        ftype = file->kind;
        // Remembered only for a confirmed file, so a cancelled browse does not move the next
        // starting point.
        m_state.g_LastImageFolder = done->treeFolder();
    }
    writeComboIndex(env::ImageComboIndex, done->ComboIndex);
    unload();
    return result;
}

// Has no drag mode and neither reads nor writes a remembered folder or list position. The outputs
// are filled after a cancel too, so the caller has to go by the returned value.
int FileBrowserHost::BackImageSelect(int &iBackType, int &lBackColor, QString &sBackImageName, bool &bFitWindow)
{
    FileSelectForm &form = prepareForm(BackgroundMode, ImageFamily);
    form.ComboIndex = 0;
    form.SetCombo(ImageFamily);
    form.SetBrowseFolder(m_regist.InstallDir() + QStringLiteral("back"));
    form.BusyCount = 0;
    form.chooseGrid(2);
    form.LoadBackSettings();
    const int result = runModal();
    FileSelectForm *done = m_form;
    if (!done)
        return 0;
    lBackColor = done->BackColour;
    if (done->BackImageOption[0]->isChecked()) {
        iBackType = 0;
    } else {
        iBackType = 1;
        const int sel = done->SelectedIndex();
        // An image background without a selected thumbnail gives an empty name. For type 0 the
        // name and the fit flag keep the caller's values.
        sBackImageName = sel >= 0 ? done->CurrentFolder + done->files()[std::size_t(sel)].name : QString();
        bFitWindow = done->BackImageFitCheck->isChecked();
    }
    unload();
    return result;
}

void FileBrowserHost::Dragstart()
{
    if (m_form)
        m_form->Dragstart();
}

} // namespace sora
