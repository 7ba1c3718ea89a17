/*
 * Answers the tree's questions through engine calls, raising negative results to a fixed floor.
 */
#include "output/attribute_tree_facts.h"

#include "qvi.h"

#include <algorithm>

namespace sora {

int AttributeTreeFacts::attributeIndex(int group) const { return std::max(Qvi_GetAttributeIndex(group), -1); }

QString AttributeTreeFacts::attributeText(int attribute) const
{
    QString text;
    int tally = 0;
    Qvi_GetAttribute(attribute, text, tally);
    return text;
}

// A negative engine result reads as no linked files.
int AttributeTreeFacts::linkFileCount(int attribute) const { return std::max(Qvi_GetObjectNum(attribute), 0); }

} // namespace sora
