/*
 * Mirrors the engine's colours in a vector that may have more slots than entries; m_count says how
 * many are in use. Creating and deleting a colour change the engine first and the list second, and
 * fillWhenStale catches changes made elsewhere by comparing the two.
 */
#include "materials/colour_list.h"

#include "core/basics/message_presenter.h"
#include "qvi.h"

#include <algorithm>

namespace sora {

float Col_LargestComponent(const qv::Rgb &triple)
{
    float m = triple.r;
    if (triple.g > m)
        m = triple.g;
    if (triple.b > m)
        m = triple.b;
    return m;
}

qv::Rgb Col_NormalizeColor(const qv::Rgb &base, float level)
{
    const float m = Col_LargestComponent(base);
    // A black base has no hue to scale, and dividing by its largest component would divide by
    // zero.
    if (m == 0)
        return {};
    // A base of (0.2, 0.4, 0.1) at level 1 gives (0.5, 1, 0.25).
    return {base.r / m * level, base.g / m * level, base.b / m * level};
}

void Col_NormalizeAmbient(qv::ColourRecord &record)
{
    // The level must be read before the next line overwrites the ambient it comes from.
    const float level = std::min(Col_LargestComponent(record.ambient), 1.0f);
    record.ambient = Col_NormalizeColor(record.colour, level);
}

void ColourList::Col_FillColorList()
{
    // One slot more than the maximum, because capacity() is the highest slot index: a maximum of
    // 100 gives 101 slots.
    m_entries.assign(size_t(std::max(Qvi_GetMaxColorNum(), 0)) + 1, ColorListEntry{});
    m_count = 0;
    m_current = 0;
    QString name;
    for (int index = Qvi_GetTopColorIndex(name); index != -1; index = Qvi_GetNextColorIndex(name)) {
        if (m_count > capacity())
            m_entries.resize(m_entries.size() + 10);
        m_entries[size_t(m_count++)] = {index, name};
    }
    if (m_count > 0)
        Qvi_GetColor(m_entries[0].index, Col_CurrentColor, name);
}

void ColourList::fillWhenStale()
{
    QString name;
    int listed = 0;
    for (int index = Qvi_GetTopColorIndex(name); index != -1; index = Qvi_GetNextColorIndex(name), ++listed) {
        // The first difference in index, name or length is enough to rebuild the whole list.
        if (listed >= m_count || m_entries[size_t(listed)].index != index || m_entries[size_t(listed)].name != name) {
            Col_FillColorList();
            return;
        }
    }
    // Every engine colour matched, but entries left over at the end mean that colours were
    // deleted.
    if (listed != m_count || m_count == 0)
        Col_FillColorList();
}

void ColourList::Col_AddListEntry(int index, const QString &name)
{
    if (m_count > capacity())
        m_entries.resize(m_entries.size() + 10);
    m_current = m_count;
    m_entries[size_t(m_count)] = {index, name};
    ++m_count;
}

int ColourList::Col_CreateColor(const QString &name)
{
    const int index = Qvi_CreateColor();
    if (index < 0)
        return -1;
    qv::ColourRecord record = Col_CurrentColor;
    QString n = name;
    Qvi_SetColor(index, record, n);
    Col_AddListEntry(index, name);
    return index;
}

int ColourList::Col_DeleteColor(int entry, MessagePresenter &messages, int holderMask, bool &documentModified)
{
    if (messages.show(QStringLiteral("色削除"), QStringLiteral("この色を削除します。よろしいですか？"),
                      MessagePresenter::Icon::Warning, MessagePresenter::Buttons::YesNoDefaultNo)
        != MessagePresenter::Answer::Yes)
        return 0;
    if (entry < 0 || entry >= m_count)
        return 0;
    // Fetched before removeEntry moves the next entry into this slot.
    const int colour = m_entries[size_t(entry)].index;
    if (Qvi_GetColorUsedNumEx(colour, holderMask) >= 1) {
        messages.show(QStringLiteral("確認"), QStringLiteral("この色は使用中なので削除できません。"),
                      MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
        return 0;
    }
    Qvi_DelColor(colour);
    removeEntry(entry);
    documentModified = true;
    return -1;
}

void ColourList::setEntryName(int entry, const QString &name)
{
    if (entry >= 0 && entry < m_count)
        m_entries[size_t(entry)].name = name;
}

void ColourList::removeEntry(int entry)
{
    if (entry < 0 || entry >= m_count)
        return;
    m_entries.erase(m_entries.begin() + entry);
    // A blank slot replaces the erased one, so capacity() stays the same.
    m_entries.push_back({});
    --m_count;
}

int ColourList::entryOf(int index) const
{
    for (int i = 0; i < m_count; ++i)
        if (m_entries[size_t(i)].index == index)
            return i;
    return -1;
}

} // namespace sora
