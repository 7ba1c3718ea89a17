// The single-instance lock and sounds.

#include "qvi.h"
#include "qvi_internal.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <memory>

namespace {

// Keeps the lock file that marks this process as the running instance, and plays sounds through a
// sink set from outside. Both halves share one record. The lock lives as long as its QLockFile
// object, so dropping the pointer releases it, and a change of folder drops it first. The sink is
// a bare pointer that is not owned here, so whoever sets it must keep it alive or set null.
struct ProcessState {
    QString lockFolder;
    std::unique_ptr<QLockFile> lock;
    qv::SoundSink *sound = nullptr;
};

ProcessState &state()
{
    static ProcessState s;
    return s;
}

QString lockPath()
{
    QString folder = state().lockFolder;
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (folder.isEmpty())
            folder = QDir::tempPath();
    }
    // QLockFile does not create missing folders, so without this the lock could not be made in a
    // new one.
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("soraberuta.lock"));
}

} // namespace

void qv::setSoundSink(SoundSink *sink) { state().sound = sink; }

void qv::playActionSound(const QString &file)
{
    SoundSink *sink = state().sound;
    if (!sink || file.isEmpty())
        return;
    const QString found = engine().resolveFile(file);
    // A name the search folders do not know is passed on as given, leaving the sink to deal with
    // it.
    sink->play(found.isEmpty() ? file : found, false);
}

void qv::setLockFolder(const QString &folder)
{
    state().lock.reset();
    state().lockFolder = folder;
}

int Qvi_CreateSynchroObject()
{
    ProcessState &s = state();
    // Asking again while holding the lock succeeds here. A second QLockFile on the same path would
    // find the file held by this very process and fail.
    if (s.lock && s.lock->isLocked())
        return 0;
    auto lock = std::make_unique<QLockFile>(lockPath());
    // A lock whose owner is gone (killed, crashed) is taken over at once;
    // a live owner keeps it whatever its age.
    lock->setStaleLockTime(0);
    // A timeout of 0 makes the attempt return at once and not wait for the other instance to end.
    if (!lock->tryLock(0)) {
        qCInfo(lcQvi, "Qvi_CreateSynchroObject: held by another instance (%d)", int(lock->error()));
        return 1;
    }
    s.lock = std::move(lock);
    return 0;
}

int Qvi_ReleaseSynchroObject()
{
    state().lock.reset();
    return 0;
}

int Qvi_PlaySound(const QString &path, int flag)
{
    QV_FAIL_IF(!state().sound, 1);
    // The path is not looked up in the search folders, as playActionSound does, so it must already
    // lead to a file.
    QV_FAIL_IF(!QFileInfo(path).isFile(), 1);
    state().sound->play(path, flag == 1);
    return 0;
}
