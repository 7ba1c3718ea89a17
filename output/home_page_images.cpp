/*
 * Renders the current view and each registered view to numbered JPEG files and lists them in
 * output.txt. SaveHomePageImage pictures whatever view is current, so Mai_MakeHomePageImages makes
 * the registered views current one after another and puts the first pose back at the end. A view
 * that fails does not stop the run; its name is collected and told once everything else is done.
 */
#include "output/home_page_images.h"
#include "core/basics/file_error_text.h"
#include "core/start/program_numbers.h"

#include "core/basics/message_presenter.h"
#include "core/basics/path_helpers.h"
#include "core/basics/wait_form.h"
#include "core/start/program_requests.h"
#include "core/start/working_state.h"
#include "output/external_busy_hold.h"
#include "output/output_file.h"
#include "output/pane_capture.h"
#include "output/snapshot_render.h"

#include "qvi.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <memory>

namespace sora {

namespace {

QString currentViewName() { return QStringLiteral("現在の視点"); }

/// A view as the engine hands it out.
struct ViewRecord {
    Vector3 eye{}, direction{};
    float angle = 0, tilt = 0, distance = 0;
    QString name;

    // As used here, kind 0 with handle 0 reads the current view and kind 1 a registered one. True
    // means the engine returned 0.
    bool read(int kind, int handle) { return Qvi_GetView(kind, handle, eye, direction, angle, tilt, distance, name) == 0; }
    /// Makes this pose the current view, under the current view's name.
    void makeCurrent() const
    {
        // The engine gets copies, so this const record stays unchanged whatever the call does with
        // its arguments.
        Vector3 e = eye, d = direction;
        float a = angle, t = tilt, s = distance;
        QString n = currentViewName();
        Qvi_SetView(0, 0, e, d, a, t, s, n);
    }
};

} // namespace

HomePageImages::HomePageImages(const OutputEnvironment &environment, StartValues &start,
                               std::function<QSize()> perspectivePaneSize, QString folder)
    : m_env(environment), m_start(start), m_paneSize(std::move(perspectivePaneSize)), m_folder(std::move(folder)),
      m_render(RenderPerspectiveSnapshot)
{
}

QString HomePageImages::defaultFolder()
{
    const QString data = SpecialFolderPath(SpecialFolderUserData);
    // An empty base stays empty, so prepareFolder reports it; appending the rest would give a path
    // at the root of the disk.
    return data.isEmpty() ? QString() : data + QStringLiteral("/soraberuta/house/webdata/3d");
}

int HomePageImages::imageHeight(QSize pane)
{
    // Zero stands for "no picture possible", and this also prevents a division by zero below.
    if (pane.width() <= 0 || pane.height() <= 0)
        return 0;
    // Widened to 64 bits before the multiplication, so a large pane cannot overflow int.
    const qint64 scaled = qint64(pane.height()) * ImageWidth, width = pane.width();
    qint64 height = scaled / width;
    const qint64 twiceRest = 2 * (scaled % width);
    // Rounds to the nearest whole number, an exact half to the even one: 5 / 2 stays 2, while 7 /
    // 2 goes from 3 to 4.
    if (twiceRest > width || (twiceRest == width && height % 2 != 0))
        ++height;
    return int(height);
}

QByteArray HomePageImages::listingText(const QString &documentPath, const std::vector<Entry> &entries)
{
    QString name = FileNamePart(documentPath);
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last extension is cut, so "a.b.c" gives "a.b"; a name whose only dot comes first is
    // kept whole.
    if (dot > 0)
        name.truncate(dot);
    if (documentPath.isEmpty())
        name = QStringLiteral("名称未設定");
    const QString lineEnd = QStringLiteral("\r\n");
    QString text = QStringLiteral("[output]") + lineEnd + QStringLiteral("name=") + name + lineEnd
                   + QStringLiteral("count=") + QString::number(entries.size()) + lineEnd;
    // Two entries give count=2 followed by lines such as 0=name and 1=name.
    for (const Entry &entry : entries)
        text += QString::number(entry.first) + u'=' + entry.second + lineEnd;
    return text.toUtf8();
}

QString HomePageImages::waitText() { return QStringLiteral("ホームページ用画像を作成中です。しばらくお待ちください。"); }

QString HomePageImages::workingStatusText() { return QStringLiteral("ホームページ用画像を作成中．．．しばらくお待ちください"); }

void HomePageImages::showError(const QString &text) const
{
    m_env.messages.show(m_env.productTitle, text, MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
}

// Failures come back as text instead of a message box, because the caller has to close the wait
// window first.
bool HomePageImages::prepareFolder(QString &error) const
{
    if (m_folder.isEmpty()) {
        error = QStringLiteral("データを保存するフォルダがありません。");
        return false;
    }
    QDir dir(m_folder);
    // Creates the folder with its missing parents, and also succeeds if it is already there.
    if (!dir.mkpath(QStringLiteral("."))) {
        error = QStringLiteral("フォルダ「") + m_folder + QStringLiteral("」を作成できませんでした。");
        return false;
    }
    // Only the folder's own files: folders inside it, and whatever a link
    // points to, stay.
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    // Old pictures have to go because numbering restarts at 0: after a run with five pictures, a
    // run with three would leave 3.jpg and 4.jpg behind. The first file that cannot be deleted
    // ends the command; those already deleted stay deleted.
    for (const QString &name : files) {
        if (!QFile::remove(dir.filePath(name))) {
            error = QStringLiteral("「") + dir.filePath(name) + QStringLiteral("」を削除できませんでした。");
            return false;
        }
    }
    return true;
}

bool HomePageImages::SaveHomePageImage(int n, QSize pane, const QString &tempFolder)
{
    const QSize imageSize(ImageWidth, imageHeight(pane));
    const QImage image = m_render ? m_render(tempFolder, m_env.state.g_CurrentLevel, pane, imageSize,
                                             [this] { m_env.program.ShowStatusMessage(workingStatusText()); })
                                  : QImage();
    // A null picture, one of the wrong size and a failed write all count as the same failure.
    const bool written = !image.isNull() && image.size() == imageSize
                         && writeImageFile(image, QDir(m_folder).filePath(QString::number(n) + QStringLiteral(".jpg")));
    m_env.program.ShowStatusMessage(QString());
    return written;
}

void HomePageImages::Mai_MakeHomePageImages()
{
    m_env.program.ShowCommandHelp(QStringLiteral("HomePageImage"));
    const QSize pane = m_paneSize ? m_paneSize() : QSize();
    // The height test also refuses a pane so flat that its scaled height rounds to 0.
    if (!m_env.panes.IsPaneDrawable(PerspectivePane) || imageHeight(pane) <= 0) {
        m_env.messages.show(QStringLiteral("確認"),
                            QStringLiteral("パース図が表示されていないのでホームページ用画像を作成できません。"),
                            MessagePresenter::Icon::Critical, MessagePresenter::Buttons::Ok);
        return;
    }
    ExternalBusyHold hold(m_env.externalBusy);

    // Held by pointer so it can be closed before a message box opens, earlier than the end of the
    // function.
    auto wait = std::make_unique<WaitForm>(m_start, QString(), m_env.owner);
    wait->setAttribute(Qt::WA_ShowWithoutActivating);
    wait->SetLabel(waitText());
    wait->show();
    // Paints at once; the work below starts without going back to the event loop.
    wait->repaint();

    QString error;
    if (!prepareFolder(error)) {
        wait.reset();
        showError(error);
        return;
    }
    // The snapshots and their pictures, in this command's own folder.
    const QString pattern = OutputWorkFolderPattern(m_env.state.g_TempFolder, QStringLiteral("homepage"));
    QTemporaryDir temp(pattern);
    // If no own folder could be made, the run goes on in the folder that would have contained it.
    const QString tempFolder = temp.isValid() ? temp.path() : QFileInfo(pattern).path();

    // The registered views, as the engine lists them, before any is made current.
    std::vector<std::pair<int, QString>> registered; // handle, name
    QString name;
    // A negative handle ends the enumeration.
    for (int handle = Qvi_GetViewNameTop(1, name); handle >= 0; handle = Qvi_GetViewNameNext(1, name))
        registered.emplace_back(handle, name);

    ViewRecord kept;
    kept.read(0, 0);
    if (kept.name.isEmpty())
        kept.name = currentViewName();

    std::vector<Entry> written;
    QStringList failed;
    const auto save = [&](const QString &viewName) {
        // The number is the count of pictures written so far, so a failure leaves no gap: if the
        // second of three views fails, the third becomes 1.jpg.
        const int n = int(written.size());
        if (SaveHomePageImage(n, pane, tempFolder))
            written.emplace_back(n, viewName);
        else
            failed << viewName;
    };
    // Goes first, while the user's own view is still current, so nothing has to be set for it.
    save(kept.name);
    for (const auto &view : registered) {
        ViewRecord record;
        if (!record.read(1, view.first)) {
            failed << view.second;
            continue;
        }
        record.makeCurrent();
        save(view.second);
    }
    // Done before the listing and the messages, so none of the returns below leaves a registered
    // view as the current one.
    kept.makeCurrent();

    // QSaveFile replaces output.txt only at commit, so a failed write leaves no half-written
    // listing.
    QSaveFile listing(QDir(m_folder).filePath(QStringLiteral("output.txt")));
    const bool listed = listing.open(QIODevice::WriteOnly)
                        && listing.write(listingText(m_env.state.g_CurrentFilePath, written)) >= 0 && listing.commit();
    wait.reset();

    // This message takes precedence: when the listing fails, the failed views are not told.
    if (!listed) {
        showError(QStringLiteral("「") + listing.fileName() + QStringLiteral("」を保存できませんでした。")
                  + QChar(10) + FileDeviceErrorReason(listing));
        return;
    }
    if (!failed.isEmpty()) {
        showError(QStringLiteral("次の視点の画像を作成できませんでした。") + QChar(10) + failed.join(QChar(10))
                  + QChar(10) + QChar(10) + QStringLiteral("作成した画像は「") + m_folder
                  + QStringLiteral("」にあります。"));
        return;
    }
    m_env.program.ShowStatusMessage(QStringLiteral("ホームページ用画像を作成しました: ") + m_folder);
}

} // namespace sora
