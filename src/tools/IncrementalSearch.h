#pragma once

#include "tools/QueryMatcher.h"

#include <optional>

// The quick search's way through the matches, apart from any window. A
// search goes on from where the editor's selection is. While the user types,
// the match in view stays as long as the text still matches there, so
// typing "fo" and then "foo" never skips to a later "foo"; once it no longer
// matches, the search takes the first match from where it started. Next and
// Previous go round the ends of the text.
class IncrementalSearch {
public:
    // The editor's selection (a caret is an empty one), which the user may
    // have moved since the last step: unless it is the current match, the
    // search starts afresh from its start.
    void follow(const TextMatch& selection, const QueryMatcher& matcher, Utf8Text text);

    // The text or a toggle changed: the match to show, if any.
    std::optional<TextMatch> requery(const QueryMatcher& matcher, Utf8Text text);
    std::optional<TextMatch> next(const QueryMatcher& matcher, Utf8Text text);
    std::optional<TextMatch> previous(const QueryMatcher& matcher, Utf8Text text);

    qsizetype anchor() const { return anchor_; }
    const std::optional<TextMatch>& current() const { return current_; }
    // The last step went round an end of the text.
    bool wrapped() const { return wrapped_; }

private:
    std::optional<TextMatch> moveTo(std::optional<TextMatch> match);

    qsizetype anchor_ = 0;
    std::optional<TextMatch> current_;
    bool wrapped_ = false;
};
