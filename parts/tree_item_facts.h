#pragma once
// What the parts tree shows of a part's or group's sensors, routes,
// attribute, actions, anchor, inline and link files. A group's action and a
// part's sensors and route are read from the engine; for the others the
// default answers "none", so that the
// tree makes no such item node until their editors are there (each answer is
// named by the engine call that gives it).

#include <QString>

#include <optional>

namespace sora {

class TreeItemFacts {
public:
    virtual ~TreeItemFacts() = default;

    /// Qvi_GetSensorNum: sensors of a part (0 and below: none).
    virtual int sensorCount(int part) const;
    /// Qvi_GetActionRouteNum: action-propagation routes of a part.
    virtual int routeCount(int part) const;
    /// Qvi_GetAttributeIndex: the group's attribute, -1 none.
    virtual int attributeIndex(int /*group*/) const { return -1; }
    /// Qvi_GetAttribute: the attribute's text.
    virtual QString attributeText(int /*attribute*/) const { return {}; }
    /// Qvi_GetObjectNum: link files of an attribute.
    virtual int linkFileCount(int /*attribute*/) const { return 0; }
    /// Qvi_CheckAction: 1 means the group shows no action node.
    virtual int checkAction(int group) const;
    /// Qvi_GetActionNum: the keys of a group's action.
    virtual int actionCount(int group) const;
    /// Qvi_GetPartsAnchor: the second text of a part's anchor; nothing when it has none.
    virtual std::optional<QString> partsAnchor(int /*part*/) const { return std::nullopt; }
    /// Qvi_GetPartsInline: the text of a part's inline; nothing when it has none.
    virtual std::optional<QString> partsInline(int /*part*/) const { return std::nullopt; }
    /// Qvi_GetShapeAnchor: the second text of a shape's anchor.
    virtual std::optional<QString> shapeAnchor(int /*group*/, int /*shape*/) const { return std::nullopt; }
    /// Qvi_GetShapeInline: the text of a shape's inline.
    virtual std::optional<QString> shapeInline(int /*group*/, int /*shape*/) const { return std::nullopt; }
};

} // namespace sora
