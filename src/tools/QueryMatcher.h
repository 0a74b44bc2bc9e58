#pragma once

#include <QString>

#include <functional>
#include <limits>
#include <memory>
#include <optional>

// What the quick search looks for, with its three toggles.
struct SearchQuery {
    QString text;
    bool matchCase = false;
    bool wholeWords = false;
    bool regularExpression = false;
};

// The editor's text as one buffer of UTF-8 bytes; positions are byte
// positions, as the editor counts them.
struct Utf8Text {
    const char* data = nullptr;
    qsizetype size = 0;
};

// A match: the bytes [start, end).
struct TextMatch {
    qsizetype start = 0;
    qsizetype end = 0;
    bool operator==(const TextMatch& o) const { return start == o.start && end == o.end; }
    bool operator!=(const TextMatch& o) const { return !(*this == o); }
};

// Finds the matches of a query in the editor's text. Plain text follows the
// editor's find operation (flag 4 matches case, flag 2 whole words); a
// regular expression is read as the editor's C++11 search reads it, one line
// at a time, and Whole Words applies to its matches too. Matches never
// overlap: on a line they follow one another from its start, as a count or a
// Replace All takes them. An empty match is never found: there is nothing to
// select or to highlight.
class QueryMatcher {
public:
    explicit QueryMatcher(const SearchQuery& query);
    ~QueryMatcher();
    QueryMatcher(const QueryMatcher&) = delete;
    QueryMatcher& operator=(const QueryMatcher&) = delete;

    // Nothing to look for.
    bool empty() const;
    // False for a regular expression the engine does not accept.
    bool valid() const;
    // Plain text found byte by byte: fast over any length. A regular
    // expression, or a text whose letters beyond ASCII must be folded, is
    // read line by line and is many times slower.
    bool fast() const;

    // The first match starting in [from, to); no wrap.
    std::optional<TextMatch> firstFrom(Utf8Text text, qsizetype from,
                                       qsizetype to = kWholeText) const;
    // The last match starting in [from, before); no wrap.
    std::optional<TextMatch> lastBefore(Utf8Text text, qsizetype before, qsizetype from = 0) const;
    static constexpr qsizetype kWholeText = std::numeric_limits<qsizetype>::max();
    // The match the query finds when it looks from `position`, if it starts
    // right there.
    std::optional<TextMatch> at(Utf8Text text, qsizetype position) const;

    // Hands each match starting in [from, to) to `take`, left to right,
    // until `take` returns false. Returns where a later scan goes on:
    // after the last match taken when `take` stopped it, otherwise `to` or
    // the end of the last match if that lies further (a regular expression
    // reads on to the end of the line holding `to - 1`).
    qsizetype scan(Utf8Text text, qsizetype from, qsizetype to,
                   const std::function<bool(const TextMatch&)>& take) const;

private:
    struct Engine;
    std::unique_ptr<Engine> engine_;
};
