/*
 * Finds a UTF-8 needle in a byte buffer without copying it, and counts line ends so that hits can
 * be listed by line. TextFinder turns the needle into per-byte mask and value pairs, so folding an
 * ASCII letter's case costs one OR and one compare. findForward and findBackward pick candidate
 * starts: with SSE2 they test sixteen at once by the needle's first and last bytes, otherwise byte
 * by byte. Each candidate goes to accepted, which compares every byte and, when asked, applies the
 * whole-word rule built from classOfCharacter and startsOrEndsWord. LineScanner keeps a running
 * line count between calls to next, so successive hits only count the bytes between them.
 */
#include "tools/TextFinder.h"

#include <QChar>

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool isAsciiLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// In UTF-8 a continuation byte has the pattern 10xxxxxx. Lead bytes and ASCII bytes never do.
bool isContinuationByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The character starting at `position`; a broken sequence gives its first byte.
char32_t characterAt(const char* text, qsizetype length, qsizetype position) {
    const auto lead = static_cast<unsigned char>(text[position]);
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t value = 0;
    // The lead byte's top bits give the number of continuation bytes that follow: 110xxxxx gives
    // one, 1110xxxx two and 11110xxx three. The remaining low bits start the code point.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        // A stray continuation byte, or a lead byte of no known pattern, is returned as it is.
        return lead;
    }
    // The sequence would run past the buffer. For example, with length 10, a three-byte lead at 8
    // needs bytes up to 10, so the lead byte is returned.
    if (position + extra >= length)
        return lead;
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[position + i]);
        if (!isContinuationByte(next))
            return lead;
        // Each continuation byte adds six bits. For example, E2 82 AC gives (2 << 12) | (2 << 6) |
        // 0x2C = 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    return value;
}

// The character ending just before `position`.
char32_t characterBefore(const char* text, qsizetype length, qsizetype position) {
    // Steps back over at most three continuation bytes to reach a lead byte, and never below 0. If
    // a fourth continuation byte is where the lead should be, characterAt gets that byte and
    // returns it unchanged.
    qsizetype start = position - 1;
    while (start > 0 && position - start < 4 &&
           isContinuationByte(static_cast<unsigned char>(text[start])))
        --start;
    return characterAt(text, length, start);
}

#if defined(__SSE2__)
// Sixteen candidate starts at once: the positions whose first and last bytes
// match the text's (folded as the finder folds them).
struct BlockFilter {
    // Each register holds one byte copied to all sixteen lanes, so one compare tests sixteen
    // starts.
    __m128i firstMask, firstValue, lastMask, lastValue;
    // Distance from a start to the needle's last byte; the second load is shifted by this amount.
    qsizetype lastOffset;

    // Reads the first and last bytes, so the needle must not be empty; both finders return before
    // building a filter for an empty needle.
    BlockFilter(const QByteArray& masks, const QByteArray& values)
        : firstMask(_mm_set1_epi8(masks[0])), firstValue(_mm_set1_epi8(values[0])),
          lastMask(_mm_set1_epi8(masks[masks.size() - 1])),
          lastValue(_mm_set1_epi8(values[values.size() - 1])), lastOffset(masks.size() - 1) {}

    // Bit i set: a candidate starts at text + base + i.
    unsigned candidates(const char* text, qsizetype base) const {
        // Together the two loads read text[base .. base + lastOffset + 15], and the callers keep
        // that range inside the buffer.
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + base));
        const __m128i b =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + base + lastOffset));
        const __m128i eqA = _mm_cmpeq_epi8(_mm_or_si128(a, firstMask), firstValue);
        const __m128i eqB = _mm_cmpeq_epi8(_mm_or_si128(b, lastMask), lastValue);
        // movemask takes the top bit of each byte lane, so a lane where both compares hold sets
        // bit i.
        return unsigned(_mm_movemask_epi8(_mm_and_si128(eqA, eqB)));
    }
};
#endif

} // namespace

// A boundary exists only where a word or punctuation character meets a neighbour of a different
// class. For example, "ab" in "ab,c" ends at the comma, but "a" in "ab" does not. A match that
// begins or ends with a space never passes where it has a neighbour.
bool startsOrEndsWord(CharacterClass inside, CharacterClass outside) {
    return (inside == CharacterClass::Word || inside == CharacterClass::Punctuation) &&
           inside != outside;
}

CharacterClass classOfCharacter(char32_t c) {
    // ASCII is classed by hand. Every control byte other than CR and LF counts as space.
    if (c < 0x80) {
        if (c == '\r' || c == '\n')
            return CharacterClass::NewLine;
        if (c < 0x20 || c == ' ')
            return CharacterClass::Space;
        if ((c >= '0' && c <= '9') || isAsciiLetter(static_cast<unsigned char>(c)) || c == '_')
            return CharacterClass::Word;
        return CharacterClass::Punctuation;
    }
    // Beyond ASCII the Unicode general category decides. Every Separator, Other, Punctuation and
    // Symbol category is listed, so only letters, marks and numbers reach the default and count as
    // word characters.
    switch (QChar::category(c)) {
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return CharacterClass::NewLine;
    case QChar::Separator_Space:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
        return CharacterClass::Space;
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
    case QChar::Symbol_Modifier:
    case QChar::Symbol_Other:
        return CharacterClass::Punctuation;
    default:
        return CharacterClass::Word;
    }
}

// The needle is kept as UTF-8, so the positions it reports are the editor's byte positions.
TextFinder::TextFinder(const QString& text, int flags)
    : needle_(text.toUtf8()), matchCase_(flags & SearchFlags::MatchCase),
      wholeWords_(flags & SearchFlags::WholeWords) {
    masks_.resize(needle_.size());
    values_.resize(needle_.size());
    for (qsizetype i = 0; i < needle_.size(); ++i) {
        const auto c = static_cast<unsigned char>(needle_[i]);
        // A byte of 0x80 or above belongs to a non-ASCII character. Folding its case needs
        // Unicode, so the finder reports itself unusable; its bytes would only be compared
        // exactly.
        if (!matchCase_ && c >= 0x80)
            usable_ = false;
        // Folding sets bit 0x20 on both sides, which maps 'A'..'Z' onto 'a'..'z'. For example,
        // needle 'K' gets mask 0x20 and value 'k', and text 'K' (0x4B) | 0x20 = 0x6B matches.
        // Bytes that are not folded get mask 0 and must be equal.
        const bool fold = !matchCase_ && isAsciiLetter(c);
        masks_[i] = char(fold ? 0x20 : 0);
        values_[i] = char(fold ? (c | 0x20) : c);
    }
}

// The callers guarantee that needle_.size() bytes exist from position onward.
bool TextFinder::matchesAt(const char* text, qsizetype position) const {
    if (matchCase_)
        return std::memcmp(text + position, needle_.constData(), size_t(needle_.size())) == 0;
    for (qsizetype i = 0; i < needle_.size(); ++i) {
        if ((text[position + i] | masks_[i]) != values_[i])
            return false;
    }
    return true;
}

// Only an end that has a neighbour is checked; the start and end of the text count as boundaries.
// For example, "cat" at 4..7 in "the cat." passes, with a space before it and '.' after it.
bool isWholeWord(const char* text, qsizetype length, qsizetype start, qsizetype end) {
    if (start >= length || end <= start)
        return false;
    if (start > 0 && !startsOrEndsWord(classOfCharacter(characterAt(text, length, start)),
                                       classOfCharacter(characterBefore(text, length, start))))
        return false;
    if (end < length && !startsOrEndsWord(classOfCharacter(characterBefore(text, length, end)),
                                          classOfCharacter(characterAt(text, length, end))))
        return false;
    return true;
}

bool TextFinder::isWholeWordAt(const char* text, qsizetype length, qsizetype position) const {
    return isWholeWord(text, length, position, position + needle_.size());
}

// The byte compare runs first, so the costlier whole-word check only runs on a full match.
bool TextFinder::accepted(const char* text, qsizetype length, qsizetype position) const {
    return matchesAt(text, position) && (!wholeWords_ || isWholeWordAt(text, length, position));
}

qsizetype TextFinder::findForward(const char* text, qsizetype length, qsizetype from,
                                  qsizetype to) const {
    const qsizetype m = needle_.size();
    // An empty needle never matches, and a negative start is refused.
    if (m == 0 || from < 0)
        return -1;
    to = std::min(to, length);
    // lastStart is the highest start whose match still ends by `to`. For example, to = 100 with a
    // 5-byte needle gives 95.
    const qsizetype lastStart = to - m;
    qsizetype i = from;
    if (i > lastStart)
        return -1;
#if defined(__SSE2__)
    // Only candidates are compared in full. Both loads of a block stay
    // inside the buffer.
    const BlockFilter filter(masks_, values_);
    // A block covers starts i..i+15, so all of them must be at most lastStart. Its second load
    // reads up to i+m-1+15, so that must stay below length. The starts left over fall to the byte
    // loop.
    while (i + 15 <= lastStart && i + m - 1 + 16 <= length) {
        unsigned bits = filter.candidates(text, i);
        while (bits) {
            // ctz gives the lowest set bit, so candidates are tried in rising order and the first
            // accepted one is the leftmost match.
            const qsizetype candidate = i + __builtin_ctz(bits);
            if (accepted(text, length, candidate))
                return candidate;
            bits &= bits - 1;
        }
        i += 16;
    }
#endif
    for (; i <= lastStart; ++i) {
        // Testing the first byte inline skips the call for most positions.
        if ((text[i] | masks_[0]) == values_[0] && accepted(text, length, i))
            return i;
    }
    return -1;
}

qsizetype TextFinder::findBackward(const char* text, qsizetype length, qsizetype from,
                                   qsizetype to) const {
    const qsizetype m = needle_.size();
    if (m == 0)
        return -1;
    from = std::min(from, length);
    // `from` is clamped to the buffer, and `to` is clamped to 0.
    to = std::max<qsizetype>(to, 0);
    qsizetype i = from - m; // the highest start whose match ends by `from`
    if (i < to)
        return -1;
#if defined(__SSE2__)
    // Blocks of the sixteen starts i-15 .. i, highest first.
    const BlockFilter filter(masks_, values_);
    // A block holds starts i-15..i, all of them at or above `to`. Its furthest read is i+m-1,
    // which on the first pass is from-1, still inside the buffer.
    while (i - 15 >= to) {
        const qsizetype base = i - 15;
        unsigned bits = filter.candidates(text, base);
        while (bits) {
            // 31 - clz gives the highest set bit, so the highest start in a block is tried first
            // and the result stays the last match.
            const int top = 31 - __builtin_clz(bits);
            const qsizetype candidate = base + top;
            if (accepted(text, length, candidate))
                return candidate;
            bits &= ~(1u << top);
        }
        i -= 16;
    }
#endif
    // The starts below the last full block, down to `to`.
    for (; i >= to; --i) {
        if ((text[i] | masks_[0]) == values_[0] && accepted(text, length, i))
            return i;
    }
    return -1;
}

qsizetype countLineEnds(const char* text, qsizetype length, qsizetype from, qsizetype to) {
    qsizetype count = 0;
    qsizetype i = from;
    // When the range has no CR, only LF needs counting, which the vector loop does. Otherwise the
    // byte loop at the end handles CR LF and a lone CR.
    if (!std::memchr(text + from, '\r', size_t(to - from))) {
#if defined(__SSE2__)
        // Each byte lane counts its line feeds for up to 255 blocks; the lanes
        // are then summed in one step.
        const __m128i lf = _mm_set1_epi8('\n');
        const __m128i zero = _mm_setzero_si128();
        while (i + 16 <= to) {
            __m128i lanes = zero;
            for (int blocks = 0; blocks < 255 && i + 16 <= to; ++blocks, i += 16) {
                const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
                // cmpeq gives -1 in each matching lane, so subtracting adds one. A byte lane holds
                // at most 255, which is why the lanes are summed and reset after 255 blocks.
                lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(block, lf));
            }
            // sad against zero sums each eight-byte half into the 16-bit words 0 and 4, and the
            // two are added.
            const __m128i sums = _mm_sad_epu8(lanes, zero);
            count += _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
        }
#endif
        for (; i < to; ++i)
            count += text[i] == '\n';
        return count;
    }
    // A CR LF pair is counted at its LF, and a CR counts alone when no LF follows. For example,
    // "a\r\nb\rc" gives 2. The lookahead uses length, not `to`, so a pair split at `to` is counted
    // at its LF in the following range.
    for (; i < to; ++i) {
        if (text[i] == '\n')
            ++count;
        else if (text[i] == '\r' && (i + 1 >= length || text[i + 1] != '\n'))
            ++count;
    }
    return count;
}

// Counts only the line ends between the last counted position and the new match, so a pass through
// the buffer counts each byte once.
std::optional<LineHit> LineScanner::next(const char* text, qsizetype length, qsizetype from) {
    const qsizetype match = finder_.findForward(text, length, from, length);
    if (match < 0)
        return std::nullopt;
    // A match before the counted position means the caller went back, so counting starts over from
    // 0.
    if (match < counted_)
        rebase();
    lines_ += int(countLineEnds(text, length, counted_, match));
    counted_ = match;
    LineHit hit;
    hit.match = match;
    hit.line = lines_;
    hit.lineStart = match;
    // lineStart walks back to just after the previous CR or LF, or to 0; lineEnd walks forward to
    // the next one, or to length.
    while (hit.lineStart > 0 && text[hit.lineStart - 1] != '\n' && text[hit.lineStart - 1] != '\r')
        --hit.lineStart;
    hit.lineEnd = match;
    while (hit.lineEnd < length && text[hit.lineEnd] != '\n' && text[hit.lineEnd] != '\r')
        ++hit.lineEnd;
    return hit;
}
