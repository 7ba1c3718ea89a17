/*
 * Hands the scene to a board program and the document to a converter. The board export is one call
 * from start to end: it changes clipping and views in the engine, writes the exchange file, starts
 * the program and undoes its engine changes. The Pelnor export has two halves: the click starts a
 * QProcess, and QvThread1_Completed finishes the work when that process ends or cannot start.
 * m_converter and g_PelnorTempFile carry the state between the halves.
 */
#include "output/sibling_exports.h"

#include "output/export_pelnor_info.h"

#include "core/basics/message_presenter.h"
#include "core/start/working_state.h"
#include "core/start/view_requests.h"
#include "parts/level_hierarchy.h"

#include "qvi.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace sora {

namespace {

constexpr double kPi = 3.14159265358979323846;

/// The clipping as it was before the hand-over.
struct SavedClipping {
    int mode = 0;
    float nearDistance = 0;
    float farDistance = 0;

    static SavedClipping read()
    {
        SavedClipping c;
        c.mode = Qvi_GetClippingMode();
        Qvi_GetNearClip(c.mode, c.nearDistance);
        Qvi_GetFarClip(c.mode, c.farDistance);
        return c;
    }
    void restore() const
    {
        // The hand-over leaves mode 1 in place when it finds it, so here only the two distances
        // have to go back.
        if (mode == 1) {
            float n = nearDistance, f = farDistance;
            Qvi_SetFixedNearClip(n);
            Qvi_SetFixedFarClip(f);
        } else {
            Qvi_SetClippingMode(mode);
        }
    }
};

} // namespace

const std::array<SiblingExports::ReservedView, 5> &SiblingExports::reservedViews()
{
    // The axis belongs to the angles: directions -90 and 90 look along Y, 180 and 0 along X, and
    // elevation 90 along Z. A changed row needs the matching axis, since it picks the half extent
    // for the viewing distance.
    static const std::array<ReservedView, 5> views{{
        {"NRX正面図", 0.0f, -90.0f, 1},
        {"NRX背面図", 0.0f, 90.0f, 1},
        {"NRX右側面図", 0.0f, 180.0f, 0},
        {"NRX左側面図", 0.0f, 0.0f, 0},
        {"NRX上面図", 90.0f, -90.0f, 2},
    }};
    return views;
}

QString SiblingExports::openFailedText(const QString &program)
{
    return QStringLiteral("ネリクスを起動できませんでした。\n%1").arg(program);
}

QString SiblingExports::converterFailedText(const QString &program)
{
    return QStringLiteral("ペルノア形式への変換プログラムを起動できませんでした。\n%1").arg(program);
}

SiblingExports::SiblingExports(MessagePresenter &messages, ExportPelnorInfo &pelnor, const WorkingState &state,
                               QString productTitle, SiblingExportHooks hooks, QObject *parent)
    : QObject(parent)
    , m_messages(messages)
    , m_pelnor(pelnor)
    , m_state(state)
    , m_title(std::move(productTitle))
    , m_hooks(std::move(hooks))
{
}

bool SiblingExports::openProgram(const QString &program, const QStringList &arguments)
{
    // A program is started with its arguments; a document goes to the desktop's handler.
    const QFileInfo file(program);
    if (file.isFile() && file.isExecutable())
        return QProcess::startDetached(program, arguments);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(program));
}

SiblingExports::~SiblingExports()
{
    if (m_converter) {
        // Disconnected first, so that the end of the killed process does not call
        // QvThread1_Completed on an object being destroyed.
        m_converter->disconnect(this);
        m_converter->kill();
        m_converter->waitForFinished(1000);
    }
}

void SiblingExports::warn(const QString &text)
{
    m_messages.show(m_title, text, MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
}

void SiblingExports::ExecuteNRXMenu_Click()
{
    if (!PartHasShapes(0)) {
        warn(noDataText());
        return;
    }
    QString folder, program;
    if (Qvi_NRXExchange(folder, program) != 0) {
        warn(exchangeRefusedText());
        return;
    }
    // The returns above have nothing to undo. From here on every path must reach restore() and the
    // deletion of the views, which is why a failed write below only warns.
    const SavedClipping saved = SavedClipping::read();

    Vector3 low{}, high{};
    Qvi_GetPartsBoundary(0, 0, low);
    Qvi_GetPartsBoundary(0, 1, high);
    const float half[3] = {std::abs(high.x - low.x) / 2, std::abs(high.y - low.y) / 2, std::abs(high.z - low.z) / 2};
    const Vector3 centre{low.x + half[0], low.y + half[1], low.z + half[2]};
    // Ends as the largest half extent, also on a tie: 5, 5, 3 fails the first test and takes
    // half[1]; 5, 3, 5 fails both and keeps half[2].
    float radius = half[2];
    if (half[0] > half[1] && half[0] > half[2])
        radius = half[0];
    else if (half[1] > half[2])
        radius = half[1];
    // The distance at which a sphere of that radius fills an angle of view of 5 degrees.
    const float distance = float(radius / std::tan(2.5 * kPi / 180.0));
    // The saved range is only widened. Half extents of 50, 20 and 30 give radius 50 and a distance
    // of about 1145, so near is at most 1095 and far at least 1195.
    const float nearDistance = std::min(distance - radius, saved.nearDistance);
    const float farDistance = std::max(distance + radius, saved.farDistance);
    if (saved.mode != 1)
        Qvi_SetClippingMode(1);
    float n = nearDistance, f = farDistance;
    Qvi_SetFixedNearClip(n);
    Qvi_SetFixedFarClip(f);

    std::vector<int> views;
    for (const ReservedView &view : reservedViews()) {
        const int handle = Qvi_CreateView(1);
        // A view that cannot be created is left out, and the export goes on with the others.
        if (handle < 0)
            continue;
        views.push_back(handle);
        // With half extents 50, 20 and 30 the front view gets about 1165, the side views 1195 and
        // the top view 1175.
        Qvi_SetView2(1, handle, view.elevation, view.direction, centre, 5.0f, 0.0f, distance + half[view.axis],
                     QString::fromUtf8(view.name));
    }

    const QString exchangeFile = folder + u'/' + exchangeFileName();
    const QSize pane = m_hooks.program().views().perspectivePaneSize();
    if (Qvi_RaytraceFileOut(0, exchangeFile, pane.width(), pane.height()) != 0) {
        warn(writeFailedText());
    } else {
        m_hooks.program().minimiseMainWindow();
        if (!openProgram(program, {QStringLiteral("/T")}))
            warn(openFailedText(program));
        else
            emit handedOver(exchangeFile);
    }

    saved.restore();
    for (int handle : views)
        Qvi_DeleteView(1, handle);
}

void SiblingExports::ExportPelnorMenu_Click()
{
    // The pointer doubles as the busy flag: a second click during a conversion does nothing.
    if (m_converter)
        return;
    const QString current = m_state.g_CurrentFilePath;
    const QString name =
        !current.isEmpty() && QFileInfo(current).isFile() ? QFileInfo(current).fileName() : QStringLiteral("NewFile.v3i");
    const QString work = m_state.g_TempFolder;
    const QString temporary = work + u'/' + name;
    if (!m_hooks.program().saveTemporaryCopy(temporary))
        return;
    g_PelnorTempFile = temporary;
    m_hooks.program().setMainWindowEnabled(false);

    QString converter, document;
    Qvi_GetShortPathName(m_pelnor.ConvertModulePath(), converter);
    Qvi_GetShortPathName(temporary, document);
    // The thread control's element 1: the converter runs on its own and its
    // end comes back as the completion with index 1.
    m_converter = new QProcess(this);
    m_converter->setProgram(converter);
    m_converter->setArguments({document});
    m_converter->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(m_converter, &QProcess::finished, this, [this] { QvThread1_Completed(1); });
    // QProcess emits no finished() when the program cannot be started, so this handler must
    // complete the export itself, or the main window would stay disabled. A crash needs nothing
    // here, as finished() still follows it.
    connect(m_converter, &QProcess::errorOccurred, this, [this, converter](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        QvThread1_Completed(1);
        warn(converterFailedText(converter));
    });
    m_converter->start();
}

void SiblingExports::QvThread1_Completed(int index)
{
    if (index != 1)
        return;
    // Clearing the pointer allows the next export, and the disconnect keeps this process from
    // completing twice. deleteLater() is needed because this can run inside one of the process's
    // own signals, where the sender must not be destroyed.
    if (QProcess *process = std::exchange(m_converter, nullptr)) {
        process->disconnect(this);
        process->deleteLater();
    }
    if (!g_PelnorTempFile.isEmpty()) {
        QFile::remove(g_PelnorTempFile);
        g_PelnorTempFile.clear();
    }
    m_hooks.program().setMainWindowEnabled(true);
}

} // namespace sora
