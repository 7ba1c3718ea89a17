#pragma once
// The perspective pane's background picture: a textured rectangle drawn
// after the pane is cleared to its colour and before the scene, so that the
// colour shows wherever the picture does not reach.

#include <QHash>
#include <QRectF>
#include <QSize>
#include <QString>

#include <memory>

class QOpenGLFunctions_3_3_Core;
class QOpenGLShaderProgram;

namespace qv {

/// Where the picture lies in a pane, in pane pixels from the top left:
/// kBackgroundFilled scales it to cover the pane with its proportions kept
/// (the overflow cut evenly on both sides); any other mode leaves it at its
/// own size. Either way it is centred. Empty for an empty picture or pane.
QRectF backgroundPlacement(QSize picture, QSize pane, int fitMode);

class BackgroundPicture {
public:
    BackgroundPicture();
    ~BackgroundPicture();
    BackgroundPicture(const BackgroundPicture &) = delete;
    BackgroundPicture &operator=(const BackgroundPicture &) = delete;

    /// Draws the picture at `path` into the current viewport of `pane`
    /// pixels; nothing when it cannot be loaded. Pictures are kept by path
    /// until release() or forget().
    void draw(QOpenGLFunctions_3_3_Core &gl, const QString &path, int fitMode, QSize pane);
    /// Drops the pictures loaded, so that changed files are read again.
    void forget(QOpenGLFunctions_3_3_Core &gl);
    /// Frees every GPU resource; the context they were made in must be current.
    void release(QOpenGLFunctions_3_3_Core &gl);

private:
    struct Picture {
        unsigned id = 0; ///< 0: the file could not be loaded
        QSize size;
    };
    bool build(QOpenGLFunctions_3_3_Core &gl);
    const Picture &picture(QOpenGLFunctions_3_3_Core &gl, const QString &path);

    std::unique_ptr<QOpenGLShaderProgram> m_program;
    bool m_failed = false;
    int m_rect = -1, m_image = -1;
    unsigned m_vao = 0;
    QHash<QString, Picture> m_pictures;
};

} // namespace qv
