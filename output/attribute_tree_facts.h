#pragma once
// What the parts tree shows of a group's attribute record: the attribute
// node ("属性:" and the name) and the count of its linked files, read from
// the engine.

#include "parts/tree_item_facts.h"

namespace sora {

class AttributeTreeFacts : public TreeItemFacts {
public:
    /// The group's record; -1 also for a group the engine refuses.
    int attributeIndex(int group) const override;
    QString attributeText(int attribute) const override;
    int linkFileCount(int attribute) const override;
};

} // namespace sora
