#pragma once

#include "tools/QueryMatcher.h"

#include <optional>

class MatchCount;

// The quick search's way through the matches, apart from any window. A
// search goes on from where the editor's selection is. While the user types,
// the match in view stays as long as the text still matches there, so
// typing "fo" and then "foo" never skips to a later "foo"; once it no longer
// matches, the search takes the first match from where it started. Next and
// Previous go round the ends of the text.
//
// A slow matcher (a regular expression) reads at most a reach of bytes per
// step, so that a long document never holds up the window; a step that finds
// nothing within its reach waits for the count, which reads the whole text a
// stretch at a time, and takes its match from there.
class IncrementalSearch {
public:
    static constexpr qsizetype kDefaultReach = 512 * 1024;

    // The editor's selection (a caret is an empty one): when the user has
    // moved it since the search last looked, the search starts afresh from
    // its start, with it as the current match if it is one.
    void follow(const TextMatch& selection, const QueryMatcher& matcher, Utf8Text text);

    // The text or a toggle changed: the match to show, if any.
    std::optional<TextMatch> requery(const QueryMatcher& matcher, Utf8Text text);
    std::optional<TextMatch> next(const QueryMatcher& matcher, Utf8Text text);
    std::optional<TextMatch> previous(const QueryMatcher& matcher, Utf8Text text);

    void setReach(qsizetype bytes) { reach_ = bytes; }
    // The last step read as far as it may without finding its match.
    bool pending() const { return pending_ != Way::None; }
    // The count is through: a pending step takes its match from it.
    std::optional<TextMatch> settle(const QueryMatcher& matcher, Utf8Text text,
                                    const MatchCount& count);

    qsizetype anchor() const { return anchor_; }
    const std::optional<TextMatch>& current() const { return current_; }
    // The last step went round an end of the text.
    bool wrapped() const { return wrapped_; }

private:
    enum class Way { None, Forward, Backward };
    std::optional<TextMatch> forward(const QueryMatcher& matcher, Utf8Text text, qsizetype from);
    std::optional<TextMatch> backward(const QueryMatcher& matcher, Utf8Text text, qsizetype before);
    std::optional<TextMatch> show(std::optional<TextMatch> match, bool moveAnchor);

    qsizetype anchor_ = 0;
    std::optional<TextMatch> current_;
    // The selection as the search last saw or made it.
    std::optional<TextMatch> seen_;
    bool wrapped_ = false;
    qsizetype reach_ = kDefaultReach;
    Way pending_ = Way::None;
    qsizetype pendingFrom_ = 0;
    bool pendingMovesAnchor_ = false;
};
