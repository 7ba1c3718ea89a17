#pragma once
// The navigation panel's list pictures, drawn from its step file: for every
// group "bitmap/nv<id><d|r|c|s>0.bmp" (the group's button) and for each of
// its items "bitmap/nv<id><d|r|c|s><n>.bmp", 120 x 26, with the caption
// written on it. Group buttons are dark with a white caption and an arrow,
// item buttons light and indented; the four states (normal, under the
// pointer, pressed, chosen) differ in ground, frame and arrow.

#include "asset_table.h"

#include "palette/navigator_data.h"

#include <QList>

namespace sora::assetgen {

/// The picture rows of every group and item of `groups`, ready for
/// AssetGenerator (their recipes use the table's colours @ink, @sand, @tan,
/// @brown, @sky and @skylight).
QList<AssetRow> NavigationPictureRows(const QList<NavigatorGroup> &groups);

} // namespace sora::assetgen
