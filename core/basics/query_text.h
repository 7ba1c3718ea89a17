#pragma once
// The two conversions a value goes through before it joins the query of a
// product-information page address: half-width katakana made full-width
// (ExchangeKanaText), then percent-encoding (EncodeQueryText). Callers apply
// them in that order.

#include <QString>

namespace sora {

/// `text` with every half-width katakana (U+FF61 to U+FF9F) made full-width.
/// A half-width voiced or semi-voiced sound mark joins the kana before it
/// when the pair has a full-width letter of its own (ｶﾞ: ガ, ﾊﾟ: パ, ｳﾞ:
/// ヴ); otherwise it becomes the full-width mark (゛, ゜). Everything else
/// is kept as it is.
QString ExchangeKanaText(const QString &text);

/// `text` as UTF-8, percent-encoded for a query value: every byte other than
/// the unreserved A-Z a-z 0-9 - . _ ~ as %XX (a space too).
QString EncodeQueryText(const QString &text);

} // namespace sora
