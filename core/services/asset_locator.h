#pragma once
// Finds the program's shipped pictures, cursors and sounds in its share
// folder ("bitmap/", "bitmap/toolbar/", "sound/", sounds at the top), matching
// every part of a name without regard to case, as the files were named on a
// system that ignores case. A missing asset never stops the program: pictures
// fall back to a placeholder, sounds to silence, and the miss is logged once
// (category "soraberuta.assets").

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

#include <atomic>
#include <thread>

namespace sora {

class AssetLocator {
public:
    /// Searches `roots` in order.
    explicit AssetLocator(const QStringList &roots = defaultRoots());

    /// The share folders, in the order searched: SORABERUTA_SHARE_DIR when
    /// set; "<folder of the executable>/../share/soraberuta" (the build tree
    /// and an install alike); "soraberuta" in each XDG data folder.
    static QStringList defaultRoots();

    const QStringList &roots() const { return m_roots; }

    /// The full path of the asset `name` ("bitmap/zelv2004.ico"; "\" counts
    /// as "/"), each part matched without regard to case, from the first root
    /// that has it; an exact spelling wins over another case. An absolute
    /// `name` is resolved the same way on its own. Empty when no root has it
    /// or the name is empty or climbs out of the root (".."). Logs nothing.
    QString find(const QString &name) const;

    /// The full path of the folder `name` ("sound"), matched as find()
    /// matches, from the first root that has it; empty when none has.
    QString findFolder(const QString &name) const;

    /// The folder of the shipped sounds ("sound" in the share folders);
    /// empty when no root has one.
    QString soundFolder() const { return findFolder(QStringLiteral("sound")); }

    /// The picture `name` (any format Qt reads: .bmp, .png, .ico, .cur). When
    /// it is missing or unreadable: placeholderImage(`placeholderSize`) and
    /// one log line for that name.
    QImage image(const QString &name, QSize placeholderSize = QSize(32, 32)) const;

    /// The icon `name` with every size its file holds; a placeholder icon and
    /// one log line when it is missing or unreadable.
    QIcon icon(const QString &name) const;

    /// The cursor file `name` with the click point stored in it; the arrow
    /// cursor and one log line when it is missing or unreadable.
    QCursor cursor(const QString &name) const;

    /// The full path of the sound `name`; empty (play nothing) and one log
    /// line when it is missing.
    QString soundPath(const QString &name) const;

    /// A visible stand-in for a missing picture: mid-grey, a dark frame and a
    /// cross from corner to corner.
    static QImage placeholderImage(QSize size);

private:
    void reportMissing(const QString &name, const char *fallback) const;

    QStringList m_roots;
    mutable QSet<QString> m_reported; // names already logged, so a miss is one line
};

/// Reads the pictures (.bmp) of shipped folders, in the order given, on a
/// thread of its own, so that the windows made meanwhile find them read
/// (AssetLocator reads each picture once). Destroying it stops the reading,
/// waits for the thread and lets go of every picture read that nothing else
/// holds.
class PicturesReadAhead {
public:
    PicturesReadAhead(const AssetLocator &assets, const QStringList &folders);
    ~PicturesReadAhead();
    PicturesReadAhead(const PicturesReadAhead &) = delete;
    PicturesReadAhead &operator=(const PicturesReadAhead &) = delete;

    /// Waits until every picture of the folders is read.
    void wait();

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace sora
