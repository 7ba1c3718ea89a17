#pragma once
// A picture of a tool-bar button, read from its file the first time it is
// drawn or asked for. The bars hold four pictures a button, but most
// buttons are only ever seen in one or two states; reading the rest at start
// would keep the main window from showing for nothing. Copies share the one
// reading, so a picture shown by several bars is read once.

#include <QImage>

#include <functional>
#include <memory>

namespace sora {

class ToolBarPicture {
public:
    using Reader = std::function<QImage()>;

    ToolBarPicture() = default;
    /// A picture at hand.
    ToolBarPicture(QImage picture); // NOLINT(google-explicit-constructor): a picture is a tool-bar picture
    /// A picture `reader` gives the first time it is needed.
    explicit ToolBarPicture(Reader reader);

    /// The picture; null when there is none.
    QImage image() const;
    /// Whether the picture has been read (or was at hand).
    bool isRead() const;

private:
    struct Source {
        Reader reader;
        QImage image;
    };
    std::shared_ptr<Source> m_source;
};

} // namespace sora
