#pragma once

#include "tools/QueryMatcher.h"

#include <QString>

#include <optional>
#include <vector>

// Counts the matches of a query over the whole text a stretch at a time, so
// that a document of many megabytes never holds up the window: each step
// reads a bounded number of bytes. It stops at a cap: past that many
// matches a number means little, and the positions it keeps stay small.
class MatchCount {
public:
    static constexpr qsizetype kDefaultCap = 10000;
    explicit MatchCount(qsizetype cap = kDefaultCap) : cap_(cap) {}

    // The text or the query changed: count from the start again.
    void restart();
    // Counts on over about `budget` more bytes (a regular expression reads
    // whole lines); true once the count is complete or capped.
    bool step(const QueryMatcher& matcher, Utf8Text text, qsizetype budget);

    bool done() const { return done_; }
    // More matches than the cap: total() is the cap.
    bool capped() const { return capped_; }
    qsizetype total() const { return qsizetype(starts_.size()); }
    qsizetype cap() const { return cap_; }
    // The 1-based number of the match starting where `match` does; 0 when
    // no counted match starts there.
    qsizetype ordinal(const TextMatch& match) const;
    // The start of the first counted match at or after `position`, and of
    // the last one before it.
    std::optional<qsizetype> firstStartFrom(qsizetype position) const;
    std::optional<qsizetype> lastStartBefore(qsizetype position) const;

private:
    qsizetype cap_;
    std::vector<qsizetype> starts_;
    qsizetype position_ = 0;
    bool done_ = false;
    bool capped_ = false;
};

// What the quick search bar says of its matches: "3 of 17", "17 matches",
// "No matches", "3 of 10000+" past the cap, "Invalid regular expression",
// "Counting..." until the count is through, nothing while the text is empty.
QString describeMatches(const QueryMatcher& matcher, const MatchCount& count,
                        const std::optional<TextMatch>& current);
