/*
 * Holds the one Engine of the process, which owns the scene, its picker and the worker that
 * prepares geometry for picking. The worker is given the scene by reference, so it is stopped
 * before that scene is replaced or destroyed.
 */
#include "engine.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace qv {

Engine &Engine::instance()
{
    static Engine e;
    return e;
}

Engine::Engine()
{
    reset();
}

Engine::~Engine() { m_geometryWorker.stop(); }

void Engine::reset()
{
    m_geometryWorker.stop();
    m_scene = std::make_unique<Scene>();
    m_picker.reset();
    // Assigns only the EngineState base part.
    static_cast<EngineState &>(*this) = EngineState{};
    for (auto &size : m_paneSizes)
        size = {0, 0};
    m_targets.fill(nullptr);
    m_unit = 0;
    for (QStringList &l : searchPaths)
        l.clear();
}

// A null scene changes nothing. Otherwise selection, backups and other marks tied to the old scene
// are dropped, while pane sizes and search paths stay.
void Engine::replaceScene(std::unique_ptr<Scene> scene)
{
    if (!scene)
        return;
    m_geometryWorker.stop();
    m_scene = std::move(scene);
    m_picker.reset();
    // What picking needs is made once the panes have drawn the scene
    // (Qvi_PaintPaneImages), which the user waits for first.
    m_geometryWorker.queue(*m_scene);
    selection = {};
    currentLevel = 0;
    allocateLayer = 0;
    backups.clear();
    lastMaterialConversion.reset();
    currentLight = -1;
    currentColour = -1;
    actionDisplayJournal.clear();
    sensorWatch.forget();
    selectedSensor = -1;
}

// An invalid index gives a default PaneView.
PaneView Engine::paneView(int i) const
{
    PaneView v;
    if (!validPane(i))
        return v;
    v.width = m_paneSizes[i][0];
    v.height = m_paneSizes[i][1];
    v.centre = orthoCentre;
    v.scale = orthoScale;
    return v;
}

void Engine::setPaneSize(int i, int width, int height)
{
    if (validPane(i))
        m_paneSizes[i] = {std::max(0, width), std::max(0, height)};
}

QString Engine::resolveFile(const QString &name) const
{
    if (name.isEmpty())
        return {};
    const QString clean = QDir::fromNativeSeparators(name);
    const QFileInfo direct(clean);
    if (direct.isAbsolute() && direct.isFile())
        return direct.absoluteFilePath();
    const QString base = direct.fileName();
    // Each folder is tried with the full relative name, then the bare file name, before the next
    // folder: "tex/a.bmp" is looked for as folder/tex/a.bmp, then folder/a.bmp.
    for (int list : {0, 1})
        for (const QString &folder : searchPaths[list])
            for (const QString &candidate : {clean, base}) {
                const QFileInfo f(QDir(folder), candidate);
                if (f.isFile())
                    return f.absoluteFilePath();
            }
    return {};
}

QString normalisedFolder(const QString &folder)
{
    const QString trimmed = folder.trimmed();
    return trimmed.isEmpty() ? QString() : QDir::cleanPath(QDir::fromNativeSeparators(trimmed));
}

// Made on first use after each scene change.
ScenePicker &Engine::picker()
{
    if (!m_picker)
        m_picker = std::make_unique<ScenePicker>();
    return *m_picker;
}

} // namespace qv
