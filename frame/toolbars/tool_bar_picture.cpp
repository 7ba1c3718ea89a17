/*
 * Holds a picture, or the reader that will fetch it, in a source shared by all copies.
 */
#include "frame/toolbars/tool_bar_picture.h"

#include <utility>

namespace sora {

ToolBarPicture::ToolBarPicture(QImage picture)
{
    if (!picture.isNull())
        m_source = std::make_shared<Source>(Source{{}, std::move(picture)});
}

ToolBarPicture::ToolBarPicture(Reader reader)
{
    if (reader)
        m_source = std::make_shared<Source>(Source{std::move(reader), {}});
}

QImage ToolBarPicture::image() const
{
    if (!m_source)
        return {};
    // The reader is emptied before it runs, so it is called once, even when it gives a null
    // picture.
    if (m_source->reader)
        m_source->image = std::exchange(m_source->reader, {})();
    return m_source->image;
}

bool ToolBarPicture::isRead() const { return !m_source || !m_source->reader; }

} // namespace sora
