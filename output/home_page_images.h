#pragma once
// The File menu's ホームページ用画像作成 (HomePageImageMenu): small pictures of
// the scene for a web page, one 280-pixel-wide JPEG of the current view (0)
// and of every registered view (1, 2, ... in the engine's order), with
// "output.txt" naming the document and the views. The set goes into the
// user's data folder, "soraberuta/house/webdata/3d", emptied of its files
// first. A view whose picture cannot be made gets no number and no line; the
// views that failed are named at the end. The current view is the one it
// was before, and the run's auto-save waits while the command works.

#include "output/output_environment.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace sora {

struct StartValues;

class HomePageImages {
public:
    /// Draws the perspective view at `imageSize` from a snapshot of
    /// `snapshotSize` below `level`, its temporary files in a folder below
    /// `tempFolder`; `snapshotWritten` runs between the two steps. Null when
    /// it failed. RenderPerspectiveSnapshot unless a test puts its own in.
    using Render = std::function<QImage(const QString &tempFolder, int level, QSize snapshotSize, QSize imageSize,
                                        const std::function<void()> &snapshotWritten)>;

    /// None is owned; all must outlive the object. `perspectivePaneSize`
    /// answers the perspective pane's size in pixels; `folder` is the set's
    /// folder.
    HomePageImages(const OutputEnvironment &environment, StartValues &start,
                   std::function<QSize()> perspectivePaneSize, QString folder = defaultFolder());

    /// The user's data folder + "/soraberuta/house/webdata/3d".
    static QString defaultFolder();
    QString folder() const { return m_folder; }

    void setRender(Render render) { m_render = std::move(render); }

    /// Writes the whole set.
    void Mai_MakeHomePageImages();

    /// The width of every picture of the set.
    static constexpr int ImageWidth = 280;
    /// The pictures' height for a pane: pane height x 280 / pane width, to
    /// the nearest whole number, halves to even. 0 for an empty pane.
    static int imageHeight(QSize pane);

    /// One written picture: its number and the view's name.
    using Entry = std::pair<int, QString>;
    /// The listing's text (UTF-8, every line ending in CR LF) for the
    /// document at `documentPath` (empty: unnamed) and the written pictures.
    static QByteArray listingText(const QString &documentPath, const std::vector<Entry> &entries);

    static QString waitText();
    static QString workingStatusText();

private:
    /// Draws the current view into number `n`'s picture; false when no
    /// picture was written.
    bool SaveHomePageImage(int n, QSize pane, const QString &tempFolder);
    /// Empties the set's folder of its files, creating the folder when
    /// missing. False, with the reason in `error`, when that failed.
    bool prepareFolder(QString &error) const;
    void showError(const QString &text) const;

    OutputEnvironment m_env;
    StartValues &m_start;
    std::function<QSize()> m_paneSize;
    QString m_folder;
    Render m_render;
};

} // namespace sora
