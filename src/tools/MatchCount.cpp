/*
 * Counts a query's matches a slice of the text at a time and answers position questions from the
 * sorted match starts it keeps. restart must be called whenever the text or the query changes.
 * step is then called until it returns true, and describeMatches turns the state into the search
 * bar's text.
 */
#include "tools/MatchCount.h"

#include <algorithm>

void MatchCount::restart() {
    starts_.clear();
    position_ = 0;
    done_ = false;
    capped_ = false;
}

bool MatchCount::step(const QueryMatcher& matcher, Utf8Text text, qsizetype budget) {
    if (done_)
        return true;
    // An empty or invalid query counts as finished at once with no matches, so the caller's loop
    // ends.
    if (matcher.empty() || !matcher.valid()) {
        done_ = true;
        return true;
    }
    // One match past the cap tells a count of exactly the cap from more.
    position_ = matcher.scan(text, position_, position_ + qMax<qsizetype>(budget, 1),
                             [this](const TextMatch& match) {
                                 // With cap 3, the fourth match sets capped_ and is not stored, so
                                 // total() stays 3 and the bar shows "3+".
                                 if (qsizetype(starts_.size()) == cap_) {
                                     capped_ = true;
                                     return false;
                                 }
                                 starts_.push_back(match.start);
                                 return true;
                             });
    done_ = capped_ || position_ >= text.size;
    return done_;
}

qsizetype MatchCount::ordinal(const TextMatch& match) const {
    // starts_ is sorted because the scan runs left to right, and the binary searches here depend
    // on that.
    const auto it = std::lower_bound(starts_.begin(), starts_.end(), match.start);
    if (it == starts_.end() || *it != match.start)
        return 0;
    return qsizetype(it - starts_.begin()) + 1;
}

std::optional<qsizetype> MatchCount::firstStartFrom(qsizetype position) const {
    const auto it = std::lower_bound(starts_.begin(), starts_.end(), position);
    if (it == starts_.end())
        return std::nullopt;
    return *it;
}

std::optional<qsizetype> MatchCount::lastStartBefore(qsizetype position) const {
    const auto it = std::lower_bound(starts_.begin(), starts_.end(), position);
    if (it == starts_.begin())
        return std::nullopt;
    return *(it - 1);
}

QString describeMatches(const QueryMatcher& matcher, const MatchCount& count,
                        const std::optional<TextMatch>& current) {
    if (matcher.empty())
        return {};
    if (!matcher.valid())
        return QStringLiteral("Invalid regular expression");
    if (!count.done())
        return QStringLiteral("Counting...");
    if (count.total() == 0)
        return QStringLiteral("No matches");
    const QString total = QString::number(count.total()) + QLatin1String(count.capped() ? "+" : "");
    // A current match whose start was not counted falls through to the plain total.
    if (const qsizetype number = current ? count.ordinal(*current) : 0)
        return QStringLiteral("%1 of %2").arg(number).arg(total);
    if (count.total() == 1)
        return QStringLiteral("1 match");
    return QStringLiteral("%1 matches").arg(total);
}
