/*
 * Tracks the quick search's place between steps. follow() syncs with the editor's selection.
 * requery(), next() and previous() find a match through forward() or backward() and record it
 * through show(), which updates current_, seen_ and, for Next and Previous, the anchor. When a
 * slow matcher finds nothing within its reach, the step records its way and its starting point as
 * pending. settle(), called once the MatchCount is done, then takes the match from the count's
 * match starts.
 */
#include "tools/IncrementalSearch.h"

#include "tools/MatchCount.h"

void IncrementalSearch::follow(const TextMatch& selection, const QueryMatcher& matcher,
                               Utf8Text text) {
    // A selection equal to the one the search last saw or made means the user has not moved it, so
    // the search keeps its state.
    if (seen_ && *seen_ == selection)
        return;
    seen_ = selection;
    pending_ = Way::None;
    anchor_ = selection.start;
    // The selection becomes current only when a match starts there and spans exactly the
    // selection.
    const std::optional<TextMatch> there = matcher.at(text, selection.start);
    current_.reset();
    if (there && *there == selection)
        current_ = selection;
}

std::optional<TextMatch> IncrementalSearch::show(std::optional<TextMatch> match, bool moveAnchor) {
    current_ = match;
    if (match) {
        // Recording the shown match as seen keeps the next follow() with the same selection from
        // starting over.
        seen_ = match;
        if (moveAnchor)
            anchor_ = match->start;
    }
    return match;
}

std::optional<TextMatch> IncrementalSearch::forward(const QueryMatcher& matcher, Utf8Text text,
                                                    qsizetype from) {
    // For example, with a slow matcher, the default reach and from = 100 in a 2 MB text, the step
    // reads bytes 100 to 524388; a fast matcher reads the whole text at once.
    const qsizetype reach = matcher.fast() ? text.size : qMax<qsizetype>(reach_, 1);
    const qsizetype aheadEnd = from + qMin(reach, text.size);
    if (std::optional<TextMatch> found = matcher.firstFrom(text, from, aheadEnd))
        return found;
    if (aheadEnd >= text.size) {
        // Round the end, as far as a step may read.
        if (std::optional<TextMatch> found = matcher.firstFrom(text, 0, qMin(from, reach))) {
            wrapped_ = true;
            return found;
        }
        // When the reach covered all of 0 to `from`, the whole text has been read and there is no
        // match at all, so nothing is left pending; with a fast matcher this always holds.
        if (reach >= from)
            return std::nullopt;
    }
    pending_ = Way::Forward;
    pendingFrom_ = from;
    return std::nullopt;
}

std::optional<TextMatch> IncrementalSearch::backward(const QueryMatcher& matcher, Utf8Text text,
                                                     qsizetype before) {
    const qsizetype reach = matcher.fast() ? text.size : qMax<qsizetype>(reach_, 1);
    const qsizetype behind = before - qMin(reach, text.size);
    if (std::optional<TextMatch> found = matcher.lastBefore(text, before, behind))
        return found;
    if (behind <= 0) {
        // The wrap reads from the end of the text back to `before`, or back as far as the reach
        // allows if that stops short of `before`; from <= before means all of it was read.
        const qsizetype from = qMax(before, text.size - reach);
        if (std::optional<TextMatch> found = matcher.lastBefore(text, text.size, from)) {
            wrapped_ = true;
            return found;
        }
        if (from <= before)
            return std::nullopt;
    }
    pending_ = Way::Backward;
    pendingFrom_ = before;
    return std::nullopt;
}

std::optional<TextMatch> IncrementalSearch::requery(const QueryMatcher& matcher, Utf8Text text) {
    // A requery never moves the anchor, even when its match comes later from settle().
    wrapped_ = false;
    pending_ = Way::None;
    pendingMovesAnchor_ = false;
    if (current_) {
        // The text still matches where the current match starts, perhaps with a different length,
        // so typing more stays on it.
        if (const std::optional<TextMatch> still = matcher.at(text, current_->start))
            return show(still, false);
    }
    // The anchor stays where the search started, whatever was shown on the way.
    return show(forward(matcher, text, anchor_), false);
}

std::optional<TextMatch> IncrementalSearch::next(const QueryMatcher& matcher, Utf8Text text) {
    wrapped_ = false;
    pending_ = Way::None;
    pendingMovesAnchor_ = true;
    const std::optional<TextMatch> from = current_;
    std::optional<TextMatch> found = forward(matcher, text, from ? from->end : anchor_);
    // Coming round to the match it started from means there is only one match, which is not
    // reported as a wrap.
    if (found && found == from)
        wrapped_ = false; // the one match there is
    return show(found, true);
}

std::optional<TextMatch> IncrementalSearch::previous(const QueryMatcher& matcher, Utf8Text text) {
    wrapped_ = false;
    pending_ = Way::None;
    pendingMovesAnchor_ = true;
    const std::optional<TextMatch> from = current_;
    std::optional<TextMatch> found = backward(matcher, text, from ? from->start : anchor_);
    if (found && found == from)
        wrapped_ = false;
    return show(found, true);
}

std::optional<TextMatch> IncrementalSearch::settle(const QueryMatcher& matcher, Utf8Text text,
                                                   const MatchCount& count) {
    // Until the count is done, or when nothing is pending, the current match stands, so the caller
    // may call this repeatedly.
    if (pending_ == Way::None || !count.done())
        return current_;
    const bool forwards = pending_ == Way::Forward;
    pending_ = Way::None;
    std::optional<qsizetype> start =
        forwards ? count.firstStartFrom(pendingFrom_) : count.lastStartBefore(pendingFrom_);
    // Nothing lies beyond the pending point in its way, so the first or last match overall is
    // taken, which counts as a wrap only when one exists.
    if (!start) {
        start = forwards ? count.firstStartFrom(0) : count.lastStartBefore(text.size);
        wrapped_ = start.has_value();
    }
    // The matcher re-derives the full match from its start, since the count gives only starts.
    return show(start ? matcher.at(text, *start) : std::nullopt, pendingMovesAnchor_);
}
