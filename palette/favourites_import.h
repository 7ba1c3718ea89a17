#pragma once
// What the favourites and the files dropped on the palette decide before and
// after the copy itself (DownLoadForm): the caption a kind's copy shows, the
// user tab ("お気に入り", the tab whose folder holds "99MY"), the kind button
// a copied file is shown under, and the cursor a drag of the program's own
// items takes over the favourites button.

#include "panes/drop_payload.h" // DragSourceKind

#include <QString>

namespace sora {

class PaletteClass;

/// The caption handed to the copy: "ユーザーパーツ" for the parts palette,
/// "ユーザーテクスチャ" for the textures, "ユーザー色" otherwise.
QString UserKindCaption(int paletteKind);

/// The user tab of the current palette of `model`: the first tab whose folder
/// contains "99MY" (exact case). Tab 0 when no tab does, so the palette
/// always ends on a tab that exists.
int UserTabOf(const PaletteClass &model);

/// The kind button (1 parts, 2 textures, 3 colours) that shows a saved file,
/// by the last four characters of its name in lower case: ".qrc" colours,
/// ".mtb" and ".bmp" textures, anything else parts.
int KindButtonOfSavedFile(const QString &path);

/// The cursor a drag takes while it is over the favourites button: palette
/// drags by the palette's file type (1 "bitmap/DragQRM2.cur", 2
/// "bitmap/DragBMP2.cur", 3 "bitmap/DragCOL2.cur"), file-browser and shell
/// drags by theirs (1 "bitmap/DragQRM2.cur", 2 "bitmap/DragBMP.cur"); empty
/// for anything else.
QString FavouriteDragCursor(DragSourceKind source, int fileType);

/// The status text after a copy into the favourites.
QString CopiedToFavouritesText(const QString &fileName);

} // namespace sora
