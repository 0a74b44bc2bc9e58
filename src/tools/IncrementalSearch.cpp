#include "tools/IncrementalSearch.h"

void IncrementalSearch::follow(const TextMatch& selection, const QueryMatcher& matcher,
                               Utf8Text text) {
    if (current_ && *current_ == selection)
        return;
    anchor_ = selection.start;
    const std::optional<TextMatch> there = matcher.at(text, selection.start);
    current_.reset();
    if (there && *there == selection)
        current_ = selection;
}

std::optional<TextMatch> IncrementalSearch::moveTo(std::optional<TextMatch> match) {
    current_ = match;
    if (match)
        anchor_ = match->start;
    return match;
}

std::optional<TextMatch> IncrementalSearch::requery(const QueryMatcher& matcher, Utf8Text text) {
    wrapped_ = false;
    if (current_) {
        if (const std::optional<TextMatch> still = matcher.at(text, current_->start)) {
            current_ = still;
            return current_;
        }
    }
    // The anchor stays where the search started, whatever was shown on the way.
    current_ = matcher.firstFrom(text, anchor_);
    if (!current_ && anchor_ > 0) {
        current_ = matcher.firstFrom(text, 0);
        wrapped_ = current_.has_value();
    }
    return current_;
}

std::optional<TextMatch> IncrementalSearch::next(const QueryMatcher& matcher, Utf8Text text) {
    wrapped_ = false;
    std::optional<TextMatch> found = matcher.firstFrom(text, current_ ? current_->end : anchor_);
    if (!found) {
        found = matcher.firstFrom(text, 0);
        wrapped_ = found.has_value() && found != current_;
    }
    return moveTo(found);
}

std::optional<TextMatch> IncrementalSearch::previous(const QueryMatcher& matcher, Utf8Text text) {
    wrapped_ = false;
    std::optional<TextMatch> found = matcher.lastBefore(text, current_ ? current_->start : anchor_);
    if (!found) {
        found = matcher.lastBefore(text, text.size);
        wrapped_ = found.has_value() && found != current_;
    }
    return moveTo(found);
}
