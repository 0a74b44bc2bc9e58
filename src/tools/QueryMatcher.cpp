/*
 * Finds the matches of a quick-search query in a UTF-8 byte buffer. An Engine built once from the
 * query picks the path: plain text whose finder is usable is found by a forward or backward byte
 * search, while regular expressions and other plain text are read one line at a time, with each
 * line's matches following one another from its start. firstFrom, at and lastBefore build on the
 * same rules, and firstFrom runs through scan, so every entry point takes the same non-overlapping
 * sequence. Positions in and out are byte offsets, and a line ends at CR, LF or CR LF.
 */
#include "tools/QueryMatcher.h"

#include "tools/LineRegex.h"
#include "tools/TextFinder.h"

#include <QByteArray>

#include <vector>

namespace {

bool isLineBreak(char c) {
    return c == '\n' || c == '\r';
}

qsizetype lineStartOf(Utf8Text text, qsizetype position) {
    while (position > 0 && !isLineBreak(text.data[position - 1]))
        --position;
    return position;
}

qsizetype lineEndOf(Utf8Text text, qsizetype position) {
    while (position < text.size && !isLineBreak(text.data[position]))
        ++position;
    return position;
}

qsizetype nextLineStart(Utf8Text text, qsizetype lineEnd) {
    // CR LF counts as one break, so the next line starts two bytes on; a lone CR or LF is one
    // byte.
    if (lineEnd >= text.size)
        return text.size;
    if (text.data[lineEnd] == '\r' && lineEnd + 1 < text.size && text.data[lineEnd + 1] == '\n')
        return lineEnd + 2;
    return lineEnd + 1;
}

int toFlags(const SearchQuery& query) {
    return (query.matchCase ? SearchFlags::MatchCase : 0) |
           (query.wholeWords ? SearchFlags::WholeWords : 0);
}

} // namespace

struct QueryMatcher::Engine {
    SearchQuery query;
    TextFinder finder;
    std::unique_ptr<LineRegex> regex;

    explicit Engine(const SearchQuery& q) : query(q), finder(q.text, toFlags(q)) {
        // The regex exists only for a non-empty regular expression; valid() checks empty() first,
        // so it never reads the null regex of an empty query.
        if (q.regularExpression && !q.text.isEmpty())
            regex = std::make_unique<LineRegex>(q.text, q.matchCase);
    }

    bool byteScan() const { return !query.regularExpression && finder.usable(); }

    bool accepted(Utf8Text text, const TextMatch& m) const {
        // Empty matches are refused here, and Whole Words is checked on the bytes around the
        // match.
        return m.end > m.start &&
               (!query.wholeWords || isWholeWord(text.data, text.size, m.start, m.end));
    }

    // The matches of the line [lineStart, lineEnd) whose start is `from` or
    // later, following one another from the line's start.
    std::vector<TextMatch> lineMatches(Utf8Text text, qsizetype lineStart, qsizetype lineEnd,
                                       qsizetype from) const {
        std::vector<TextMatch> found;
        const QByteArray line = QByteArray::fromRawData(text.data + lineStart, lineEnd - lineStart);
        if (regex) {
            for (const LineRegex::Match& m : regex->matches(line, 0, line.size())) {
                const TextMatch match{lineStart + m.start, lineStart + m.end};
                if (match.start >= from && accepted(text, match))
                    found.push_back(match);
            }
            return found;
        }
        // Letters beyond ASCII folded by Unicode, a character at a time.
        const QString characters = QString::fromUtf8(line);
        const qsizetype length = query.text.size();
        qsizetype index = 0;
        qsizetype byte = lineStart; // where `counted` characters end
        qsizetype counted = 0;
        while ((index = characters.indexOf(query.text, index, Qt::CaseInsensitive)) >= 0) {
            byte += QStringView(characters).mid(counted, index - counted).toUtf8().size();
            counted = index;
            const qsizetype end = byte + QStringView(characters).mid(index, length).toUtf8().size();
            const TextMatch match{byte, end};
            if (match.start >= from && accepted(text, match)) {
                found.push_back(match);
                // A taken match skips its own length so matches do not overlap; a refused one
                // moves on by one character so a later overlapping start can still be tried.
                index += length;
            } else {
                ++index;
            }
        }
        return found;
    }
};

QueryMatcher::QueryMatcher(const SearchQuery& query) : engine_(std::make_unique<Engine>(query)) {}

QueryMatcher::~QueryMatcher() = default;

bool QueryMatcher::empty() const {
    return engine_->query.text.isEmpty();
}

bool QueryMatcher::valid() const {
    return !engine_->query.regularExpression || empty() || engine_->regex->valid();
}

bool QueryMatcher::fast() const {
    return engine_->byteScan();
}

std::optional<TextMatch> QueryMatcher::firstFrom(Utf8Text text, qsizetype from,
                                                 qsizetype to) const {
    to = qMin(to, text.size);
    if (empty() || !valid() || from >= to)
        return std::nullopt;
    if (engine_->byteScan()) {
        const qsizetype m = engine_->finder.size();
        // The limit lets a match that starts just before `to` run m-1 bytes past it, so every
        // start in [from, to) can be found.
        const qsizetype at =
            engine_->finder.findForward(text.data, text.size, from, qMin(text.size, to + m - 1));
        if (at < 0)
            return std::nullopt;
        return TextMatch{at, at + m};
    }
    std::optional<TextMatch> first;
    scan(text, from, to, [&](const TextMatch& m) {
        // The line-by-line path reads whole lines, so a match past `to` on the last line must be
        // refused here.
        if (m.start < to)
            first = m;
        return false;
    });
    return first;
}

std::optional<TextMatch> QueryMatcher::lastBefore(Utf8Text text, qsizetype before,
                                                  qsizetype from) const {
    before = qMin(before, text.size);
    from = qMax<qsizetype>(from, 0);
    if (empty() || !valid() || before <= from)
        return std::nullopt;
    if (engine_->byteScan()) {
        // The nearest start found backwards, then the line's own sequence of
        // matches, so that a text overlapping itself ("aa" in "aaaa") is
        // taken where a count takes it.
        const qsizetype m = engine_->finder.size();
        // As in firstFrom, a match starting at before-1 may end up to m-1 bytes later.
        const qsizetype limit = qMin(text.size, before - 1 + m);
        const qsizetype nearest = engine_->finder.findBackward(text.data, text.size, limit, from);
        if (nearest < 0)
            return std::nullopt;
        std::optional<TextMatch> last;
        // The walk restarts at the line start and takes matches back to back. In "aaaaa" with
        // query "aa" and before 5, it takes 0 and then 2, so 2 is reported even though the
        // backward search found a start at 3.
        qsizetype next = lineStartOf(text, nearest);
        qsizetype at;
        while ((at = engine_->finder.findForward(text.data, text.size, next, limit)) >= 0) {
            last = TextMatch{at, at + m};
            next = at + m;
        }
        // The last match of the sequence can lie before `from` even though the backward search
        // found one inside the range; the sequence decides.
        if (last && last->start < from)
            return std::nullopt;
        return last;
    }
    // Starts on the line holding before-1 and walks up one line at a time until a match starting
    // before `before` is found or the line reaches `from`.
    qsizetype lineEnd = lineEndOf(text, before - 1);
    for (;;) {
        const qsizetype lineStart = lineStartOf(text, lineEnd);
        // Matches are taken from each line's start, so the reverse loop sees the same sequence a
        // forward scan would.
        const std::vector<TextMatch> found = engine_->lineMatches(text, lineStart, lineEnd, 0);
        for (auto it = found.rbegin(); it != found.rend(); ++it) {
            if (it->start < before)
                return it->start >= from ? std::optional<TextMatch>(*it) : std::nullopt;
        }
        if (lineStart <= from)
            return std::nullopt;
        // Back over the line break, CR LF as one.
        lineEnd = lineStart - 1;
        if (lineEnd > 0 && text.data[lineEnd] == '\n' && text.data[lineEnd - 1] == '\r')
            --lineEnd;
    }
}

std::optional<TextMatch> QueryMatcher::at(Utf8Text text, qsizetype position) const {
    if (empty() || !valid() || position < 0 || position >= text.size)
        return std::nullopt;
    if (engine_->byteScan()) {
        const qsizetype m = engine_->finder.size();
        // The byte search is bounded to exactly one match length from the position, so it succeeds
        // only when a match starts right there.
        if (engine_->finder.findForward(text.data, text.size, position,
                                        qMin(text.size, position + m)) != position)
            return std::nullopt;
        return TextMatch{position, position + m};
    }
    const qsizetype lineStart = lineStartOf(text, position);
    const qsizetype lineEnd = lineEndOf(text, position);
    const QByteArray line = QByteArray::fromRawData(text.data + lineStart, lineEnd - lineStart);
    if (engine_->regex) {
        // Looking from the position, as a search from there would.
        for (const LineRegex::Match& m :
             engine_->regex->matches(line, position - lineStart, line.size())) {
            const TextMatch match{lineStart + m.start, lineStart + m.end};
            // The first match found from the position decides: if it starts later, there is none
            // at the position.
            if (match.start != position)
                return std::nullopt;
            // A refused match at the position, such as an empty or non-whole-word one, lets the
            // loop try the next; any later one starts elsewhere and ends the search.
            if (engine_->accepted(text, match))
                return match;
        }
        return std::nullopt;
    }
    // The line is read from the position itself, so its sequence of matches starts where a search
    // from there would.
    for (const TextMatch& match : engine_->lineMatches(text, position, lineEnd, position)) {
        if (match.start == position)
            return match;
        break;
    }
    return std::nullopt;
}

qsizetype QueryMatcher::scan(Utf8Text text, qsizetype from, qsizetype to,
                             const std::function<bool(const TextMatch&)>& take) const {
    to = qMin(to, text.size);
    if (empty() || !valid() || from >= to)
        return qMax(from, to);
    if (engine_->byteScan()) {
        const qsizetype m = engine_->finder.size();
        // Continues from the end of each match, so byte-scan matches do not overlap; the return
        // value is at least `to`.
        const qsizetype limit = qMin(text.size, to + m - 1);
        qsizetype resume = to;
        qsizetype at;
        while ((at = engine_->finder.findForward(text.data, text.size, from, limit)) >= 0) {
            const TextMatch match{at, at + m};
            if (!take(match))
                return match.end;
            from = match.end;
            resume = qMax(resume, match.end);
        }
        return resume;
    }
    qsizetype lineStart = lineStartOf(text, from);
    while (lineStart < to) {
        const qsizetype lineEnd = lineEndOf(text, lineStart);
        // lineMatches drops starts before `from` but keeps the whole line's sequence, so the first
        // line is matched as if read from its start.
        for (const TextMatch& match : engine_->lineMatches(text, lineStart, lineEnd, from)) {
            if (!take(match))
                return match.end;
        }
        lineStart = nextLineStart(text, lineEnd);
        // The final line has no break after it; nextLineStart has returned text.size, and the loop
        // must stop there.
        if (lineEnd >= text.size)
            break;
    }
    // This is the start of the line after the last one read, which may lie beyond `to`.
    return lineStart;
}
