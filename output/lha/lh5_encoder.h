#pragma once
// The -lh5- method of LHA archives: LZSS over an 8 KiB window, whose
// literals, match lengths and match distances are written in blocks, each
// block with static Huffman codes whose code lengths lead the block.

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

namespace sora::lha {

/// The -lh5- stream of `data`; empty for empty data. Any data packs, also
/// data that does not shrink (the stream then is somewhat longer).
QByteArray EncodeLh5(QByteArrayView data);

/// The CRC-16 that LHA keeps of each member and of each level-2 header
/// (polynomial 0x8005 bit-reversed, 0xA001; starts at 0). `crc` continues a
/// running value.
quint16 Crc16(QByteArrayView data, quint16 crc = 0);

} // namespace sora::lha
