#pragma once

// Searches over a line's UTF-16 units for the analysis of compiler logs,
// where every line of a log passes several times: eight units at a time
// where the processor can, with no call per search.

#include <QStringView>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace UnitSearch {

// The first unit from `from` on that equals unit, or -1.
inline qsizetype indexOf(QStringView text, char16_t unit, qsizetype from) {
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = qMax<qsizetype>(from, 0);
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(short(unit));
    for (; i + 8 <= size; i += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
        const int found = _mm_movemask_epi8(_mm_cmpeq_epi16(chunk, wanted));
        if (found != 0)
            return i + (__builtin_ctz(unsigned(found)) >> 1);
    }
#endif
    for (; i < size; ++i) {
        if (units[i] == unit)
            return i;
    }
    return -1;
}

// True when the text holds the needle; the search goes by the needle's
// character at rare, one that lines seldom hold.
inline bool containsByRare(QStringView text, QStringView needle, qsizetype rare) {
    const qsizetype after = needle.size() - rare;
    const char16_t unit = needle.utf16()[rare];
    for (qsizetype at = indexOf(text, unit, rare); at >= 0 && at + after <= text.size();
         at = indexOf(text, unit, at + 1)) {
        if (text.sliced(at - rare, needle.size()) == needle)
            return true;
    }
    return false;
}

} // namespace UnitSearch
