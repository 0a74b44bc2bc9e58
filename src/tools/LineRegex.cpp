/*
 * Finds the matches of an ECMAScript std::wregex in one UTF-8 line and reports them as byte
 * ranges. The line is first decoded into one wide character per code point, or per stray byte,
 * along with a table of the byte where each character starts. The engine therefore works on
 * characters while callers keep byte offsets, and the table maps each match and group back to
 * bytes. A pattern that fails to compile leaves no engine, so matches finds nothing; substitute
 * needs only a Match already found.
 */
#include "tools/LineRegex.h"

#include <regex>
#include <string>
#include <vector>

namespace {

// True for a byte of the form 10xxxxxx, which can only continue a multi-byte sequence.
bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The line as characters, with the byte where each starts (and one entry
// past the last). A byte that starts no valid sequence is a character of its
// own, as the editor counts it.
struct DecodedLine {
    std::wstring characters;
    std::vector<qsizetype> starts;
};

// Builds both tables in one pass; starts ends with the line's length, so a match ending after the
// last character still maps to a byte. For C3 A9 the lead gives extra = 1 and value 0x03, then
// (0x03 << 6) | 0x29 = 0xE9: one character at the lead's byte.
DecodedLine decode(const QByteArray& line) {
    DecodedLine decoded;
    decoded.characters.reserve(size_t(line.size()));
    decoded.starts.reserve(size_t(line.size()) + 1);
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.constData());
    const qsizetype length = line.size();
    qsizetype i = 0;
    while (i < length) {
        const unsigned char lead = bytes[i];
        int extra = 0;
        char32_t value = lead;
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            value = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            value = lead & 0x07;
        }
        // A sequence cut off by the end of the line, or broken by a byte that is not a
        // continuation, falls back to its lead byte alone; the bytes after it are then read as
        // characters of their own.
        bool whole = i + extra < length;
        for (int k = 1; whole && k <= extra; ++k) {
            if (!isContinuation(bytes[i + k]))
                whole = false;
            else
                value = (value << 6) | (bytes[i + k] & 0x3F);
        }
        if (!whole) {
            extra = 0;
            value = lead;
        }
        decoded.starts.push_back(i);
        decoded.characters.push_back(wchar_t(value));
        i += 1 + extra;
    }
    decoded.starts.push_back(length);
    return decoded;
}

// The character index holding byte `position`, rounded up to a character start.
size_t characterAt(const DecodedLine& line, qsizetype position) {
    // lower_bound gives the first start not below the byte, so a byte inside a character maps to
    // the next character and the line's length maps to the character count.
    const auto it = std::lower_bound(line.starts.begin(), line.starts.end(), position);
    return size_t(it - line.starts.begin());
}

} // namespace

struct LineRegex::Compiled {
    std::wregex regex;
};

// A regex_error from a pattern the engine refuses leaves regex_ empty instead of leaving the
// constructor.
LineRegex::LineRegex(const QString& pattern, bool matchCase) {
    std::wregex::flag_type flags = std::regex::ECMAScript;
    if (!matchCase)
        flags |= std::regex::icase;
    try {
        auto compiled = std::make_unique<Compiled>();
        compiled->regex.assign(pattern.toStdWString(), flags);
        regex_ = std::move(compiled);
    } catch (const std::regex_error&) {
        regex_.reset();
    }
}

LineRegex::~LineRegex() = default;

QList<LineRegex::Match> LineRegex::matches(const QByteArray& line, qsizetype from,
                                           qsizetype to) const {
    QList<Match> found;
    if (!regex_)
        return found;
    const DecodedLine decoded = decode(line);
    const std::wstring& text = decoded.characters;
    // Both bounds become character indices; a negative from counts as 0 and a to past the line as
    // its end.
    const size_t last = characterAt(decoded, qMin(to, line.size()));
    size_t position = characterAt(decoded, qMax<qsizetype>(from, 0));
    size_t barred = std::wstring::npos;
    std::wsmatch match;
    try {
        // barred holds the end of the last non-empty match, where an empty match is skipped. For
        // a* on "baa": the empty match at 0 is kept, then "aa" from 1 to 3, then the empty match
        // at 3 is passed over and the loop ends.
        while (position <= last) {
            // The characters before the start are there to be looked at.
            const auto flags = position > 0 ? std::regex_constants::match_prev_avail
                                            : std::regex_constants::match_default;
            if (!std::regex_search(text.cbegin() + std::ptrdiff_t(position), text.cend(), match,
                                   regex_->regex, flags))
                break;
            const size_t start = position + size_t(match.position(0));
            const size_t end = start + size_t(match.length(0));
            // A match ending past `to` stops the search instead of being clipped.
            if (end > last)
                break;
            if (start == end && start == barred) {
                position = start + 1;
                barred = std::wstring::npos;
                continue;
            }
            Match m;
            m.start = decoded.starts[start];
            m.end = decoded.starts[end];
            // Groups the pattern lacks, or that took no part, get {-1, -1}; the others map back to
            // bytes through the start table.
            for (size_t g = 0; g < m.groups.size(); ++g) {
                if (g < match.size() && match[g].matched) {
                    const size_t gs = size_t(match[g].first - text.cbegin());
                    const size_t ge = size_t(match[g].second - text.cbegin());
                    m.groups[g] = {decoded.starts[gs], decoded.starts[ge]};
                } else {
                    m.groups[g] = {-1, -1};
                }
            }
            found << m;
            // After an empty match the search moves one character on so it cannot stop at the same
            // spot again.
            if (start == end) {
                position = start + 1;
                barred = std::wstring::npos;
            } else {
                position = end;
                barred = end;
            }
        }
    } catch (const std::regex_error&) {
        // Too complex for the engine on this line: what was found stands.
    }
    return found;
}

// Reads a backslash together with the byte after it; a group number inserts that group's bytes
// from the line, or nothing for a group that took no part, and a backslash last in the replacement
// stays as it is.
QByteArray LineRegex::substitute(const QByteArray& replacement, const QByteArray& line,
                                 const Match& match) {
    QByteArray result;
    result.reserve(replacement.size());
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const char c = replacement[i];
        if (c != '\\' || i + 1 >= replacement.size()) {
            result += c;
            continue;
        }
        const char next = replacement[++i];
        if (next >= '0' && next <= '9') {
            const auto& group = match.groups[size_t(next - '0')];
            if (group.first >= 0)
                result += line.mid(group.first, group.second - group.first);
            continue;
        }
        switch (next) {
        case 'a':
            result += '\a';
            break;
        case 'b':
            result += '\b';
            break;
        case 'f':
            result += '\f';
            break;
        case 'n':
            result += '\n';
            break;
        case 'r':
            result += '\r';
            break;
        case 't':
            result += '\t';
            break;
        case 'v':
            result += '\v';
            break;
        case '\\':
            result += '\\';
            break;
        // The backslash is kept and i steps back, so the next byte is read again as ordinary text:
        // \q gives \q.
        default:
            result += '\\';
            --i;
        }
    }
    return result;
}
