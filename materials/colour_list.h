#pragma once
// The scene colour list: the program's copy of the engine's colour indexes
// and names in engine order, for the colour dialog's name list and the
// colour palette's "使用中" tab, with the working colour record the dialog
// edits; and the level arithmetic of colour triples.

#include "scene/records.h"

#include <QString>

#include <vector>

namespace sora {

class MessagePresenter;

/// One scene colour of the list.
struct ColorListEntry {
    int index = -1; ///< the engine's colour index
    QString name;
};

/// Col_LargestComponent: the largest of the three components.
float Col_LargestComponent(const qv::Rgb &triple);

/// Col_NormalizeColor: `base` scaled so that its largest component is
/// `level`; (0, 0, 0) for a black base whatever the level.
qv::Rgb Col_NormalizeColor(const qv::Rgb &base, float level);

/// The ambient triple of `record` rebuilt as its colour scaled to the
/// ambient level (the ambient's largest component, at most 1): the ambient
/// takes the colour's own hue, and is all zero for a black colour.
void Col_NormalizeAmbient(qv::ColourRecord &record);

class ColourList {
public:
    /// Col_CurrentColor: the working colour record. It lives for the whole
    /// run; a rebuild of the list loads the first scene colour into it.
    qv::ColourRecord Col_CurrentColor;

    /// Col_FillColorList: rebuilds the list from the engine's colours (its
    /// capacity the engine's maximum) and loads the first scene colour into
    /// the working record; an engine without colours leaves the list empty
    /// and the working record as it was.
    void Col_FillColorList();
    /// The list as the dialog and the in-use tab read it: rebuilt first
    /// when it holds no entry, or when the engine's colours are no longer
    /// the ones listed (a colour made or deleted elsewhere).
    void fillWhenStale();

    /// Col_AddListEntry: appends an entry and makes it current; a full list
    /// grows by 10 slots.
    void Col_AddListEntry(int index, const QString &name);

    /// Col_CreateColor: a new scene colour, a copy of the working record,
    /// under `name`, appended to the list. Its engine index; -1, and nothing
    /// appended, when the engine makes no colour.
    int Col_CreateColor(const QString &name);

    /// Col_DeleteColor: asks "この色を削除します。よろしいですか？" (No
    /// preselected); refuses a colour that the holders of `holderMask` use
    /// with "この色は使用中なので削除できません。"; otherwise deletes the
    /// scene colour and its entry (later entries move down) and sets
    /// `documentModified`. -1 when deleted, 0 otherwise (a bad entry too).
    int Col_DeleteColor(int entry, MessagePresenter &messages, int holderMask, bool &documentModified);

    /// Forgets the entries (count 0): the next fill rebuilds them.
    void clear() { m_count = 0; }
    /// Renames entry `entry` in the list only (the engine is the caller's).
    void setEntryName(int entry, const QString &name);
    /// Takes entry `entry` out of the list only; later entries move down.
    void removeEntry(int entry);

    int count() const { return m_count; }
    /// Col_ListCapacity: the highest slot index.
    int capacity() const { return int(m_entries.size()) - 1; }
    int currentEntry() const { return m_current; }
    void setCurrentEntry(int entry) { m_current = entry; }
    /// Entry `entry` (0..count-1).
    const ColorListEntry &entry(int entry) const { return m_entries[size_t(entry)]; }
    /// The entry of engine colour `index`; -1 when the list has none.
    int entryOf(int index) const;

private:
    std::vector<ColorListEntry> m_entries; ///< slots 0..capacity
    int m_count = 0;
    int m_current = 0;
};

} // namespace sora
