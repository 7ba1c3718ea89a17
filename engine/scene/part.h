#pragma once

#include "offset.h"
#include "records.h"
#include "revision.h"
#include "sensor.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace qv {

/// Deepest nesting of parts a document, part file or script may bring (part 0
/// at depth 0, its children at 1). Real houses stay far below it; deeper
/// files are refused as damaged. Walks over the tree do not rely on it.
inline constexpr int kMaxPartDepth = 1000;

/// What a part carries for the sibling interior design program: its
/// parameters and its light, each present or not.
struct PartCompatibility {
    std::optional<CompatParams> params;
    std::optional<CompatLight> light;
    bool empty() const { return !params && !light; }
    friend bool operator==(const PartCompatibility &, const PartCompatibility &) = default;
};

/// What a wizard or plug-in left on the part it made: the program (its id in
/// the installed lists, its name and program path as they were then) and the
/// parameters it asked to keep, its own bytes, handed back on a re-edit.
struct WizardRecord {
    int id = 0;
    QString name;
    QString exePath;
    std::optional<QByteArray> params; ///< none when the program left no parameter file
    friend bool operator==(const WizardRecord &, const WizardRecord &) = default;
};

/// Largest parameter file a wizard record keeps.
inline constexpr qint64 kMaxWizardParams = qint64(16) << 20;

/// Codes of Part::drawType: how a part is drawn while the scene's per-part
/// draw types are on. A code above 0 is a temporary colour: every shape of
/// the part in the scene colour of that index.
namespace drawTypes {
inline constexpr int kFollowParent = 0; ///< the nearest ancestor's code (part 0: normal)
inline constexpr int kNormal = -1;      ///< the colours as they are
inline constexpr int kTranslucent = -2; ///< at most half opaque
inline constexpr int kGrey = -3;        ///< the lit colour's luminance
inline constexpr int kEmissive = -4;    ///< unlit, in the full colour
inline constexpr int kInverted = -5;    ///< 1 - the lit colour
inline constexpr int kWireframe = -6;   ///< triangle edges, unlit
inline constexpr int kHidden = -7;      ///< not drawn (nor picked) for now

/// True for the codes that name a way of drawing (0 and -1 to -7), not a colour.
constexpr bool isMode(int code) { return code <= kFollowParent && code >= kHidden; }
} // namespace drawTypes

/// A node of the part hierarchy. Part 0 is the whole scene. A part draws the
/// shapes of its instance group (model), which other parts may share, and
/// carries its children along.
struct Part {
    QString name;
    int parent = -1;
    std::vector<int> children;   ///< in creation order
    int model = -1;              ///< instance group, -1 none
    Offset offset;               ///< relative to the parent; size is a scale factor
    bool displayed = true;       ///< hidden parts and their children are not drawn or picked
    int dispMode = 0;            ///< how the part is drawn (0 as the scene says)
    int wizardId = 0;            ///< >0: the wizard-parts id a script gave it (its wizard's id)
    std::optional<WizardRecord> wizard; ///< the program that made it, for a re-edit
    int colour = -1;             ///< colour of the whole part, -1 none
    int texture = -1;            ///< texture of the whole part, -1 none
    HandleSwitches handles;
    bool layerListed = false;    ///< offered as a layer (floor tabs, layer lists)
    PartCompatibility compatibility; ///< carried along, saved; never drawn or edited here
    int drawType = drawTypes::kFollowParent; ///< see drawTypes; a colour code names a live colour
    std::vector<Sensor> sensors; ///< boxes in the part's own space, in list order
    std::vector<int> route;      ///< parts whose actions start with this part's (action_route.h)
    UniqueId id;                 ///< tells this part from one that later takes its index
};

} // namespace qv
