#include "core/basics/query_text.h"

#include <QUrl>

#include <array>
#include <string_view>

namespace sora {

namespace {

constexpr char16_t kFirstHalfWidth = u'\uFF61';
constexpr char16_t kVoicedMark = u'\uFF9E';
constexpr char16_t kSemiVoicedMark = u'\uFF9F';

/// The full-width letter of each half-width one, from U+FF61 on.
constexpr std::array<char16_t, 63> kFullWidth = {
    u'。', u'「', u'」', u'、', u'・', u'ヲ', u'ァ', u'ィ', u'ゥ', u'ェ', u'ォ', u'ャ', u'ュ', u'ョ', u'ッ', u'ー',
    u'ア', u'イ', u'ウ', u'エ', u'オ', u'カ', u'キ', u'ク', u'ケ', u'コ', u'サ', u'シ', u'ス', u'セ', u'ソ', u'タ',
    u'チ', u'ツ', u'テ', u'ト', u'ナ', u'ニ', u'ヌ', u'ネ', u'ノ', u'ハ', u'ヒ', u'フ', u'ヘ', u'ホ', u'マ', u'ミ',
    u'ム', u'メ', u'モ', u'ヤ', u'ユ', u'ヨ', u'ラ', u'リ', u'ル', u'レ', u'ロ', u'ワ', u'ン', u'゛', u'゜',
};

bool isHalfWidthKana(char16_t c) { return c >= kFirstHalfWidth && c <= kSemiVoicedMark; }

/// The letters that take a voiced mark, and those that take a semi-voiced
/// one. In the full-width block the voiced letter follows its base and the
/// semi-voiced one comes second.
constexpr std::u16string_view kVoiceable = u"カキクケコサシスセソタチツテトハヒフヘホ";
constexpr std::u16string_view kSemiVoiceable = u"ハヒフヘホ";

/// The full-width letter `base` makes with `mark` (voiced or semi-voiced),
/// 0 when the pair has none.
char16_t joined(char16_t base, char16_t mark)
{
    if (mark == kSemiVoicedMark)
        return kSemiVoiceable.find(base) != std::u16string_view::npos ? char16_t(base + 2) : 0;
    if (base == u'ウ')
        return u'ヴ';
    return kVoiceable.find(base) != std::u16string_view::npos ? char16_t(base + 1) : 0;
}

} // namespace

QString ExchangeKanaText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (!isHalfWidthKana(c)) {
            out += QChar(c);
            continue;
        }
        const char16_t full = kFullWidth[std::size_t(c - kFirstHalfWidth)];
        if (i + 1 < text.size()) {
            const char16_t next = text.at(i + 1).unicode();
            if (next == kVoicedMark || next == kSemiVoicedMark) {
                if (const char16_t letter = joined(full, next)) {
                    out += QChar(letter);
                    ++i;
                    continue;
                }
            }
        }
        out += QChar(full);
    }
    return out;
}

QString EncodeQueryText(const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

} // namespace sora
