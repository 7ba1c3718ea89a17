#pragma once
// The drop of a colour onto a pane: a scene colour from the palette, or a
// colour file (made a scene colour once, then reused), given to the part or
// shape under the pointer (or to the selection) at the colour combo's
// target level: the whole part, an element part or a shape.

#include "drop_hooks.h"
#include "drop_payload.h"

#include <optional>

namespace sora {

class ProgramContext;

class ColourDrop {
public:
    /// None is owned; both must outlive the object (`hooks` may be replaced in place).
    ColourDrop(ProgramContext &context, const PaneDropHooks &hooks);

    /// Colours what lies under pane pixel (x, y), or the selection when the
    /// item does not pick its target. True when a part or shape was coloured;
    /// the undo kind is then 12 (part) or 13 (shape) and the selection ends.
    /// A colour that cannot be read changes nothing, the selection included.
    bool drop(int pane, const DroppedItem &item, float x, float y);

private:
    /// A dropped colour as read: a scene colour already, or the record and
    /// name of a colour file.
    struct DroppedColour {
        int sceneColour = -1;
        qv::ColourRecord record;
        QString name;
    };
    std::optional<DroppedColour> readColour(const DroppedItem &item);
    int sceneColourOf(DroppedColour dropped);
    /// A whole-part drop whose pick missed: true when the search for the
    /// house's wall or roof below the pointer finds a target. The selection
    /// and the allocation layer are left as they were.
    bool missedPickFindsTarget(int pane, float x, float y);
    bool apply(int pane, float x, float y, int colour, int elementPart, bool pickMissed);
    void colourPart(int part, int colour);
    void colourShape(int colour);

    ProgramContext &m_c;
    const PaneDropHooks &m_hooks;
};

} // namespace sora
