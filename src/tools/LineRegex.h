#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <memory>

// A regular expression as the editor's C++11 search reads it (ECMAScript;
// letters folded unless the case must match), applied to one line of UTF-8
// text at a time. Unlike a search that starts in the middle of a line, it
// always sees the whole line, so \b and \B judge a match by the characters
// on both sides of it wherever the match lies.
class LineRegex {
public:
    LineRegex(const QString& pattern, bool matchCase);
    ~LineRegex();
    LineRegex(const LineRegex&) = delete;
    LineRegex& operator=(const LineRegex&) = delete;

    // False for a pattern the engine does not accept.
    bool valid() const { return regex_ != nullptr; }

    // A match and its groups as byte ranges of the line; a group that took
    // no part has start -1.
    struct Match {
        qsizetype start = 0;
        qsizetype end = 0;
        std::array<std::pair<qsizetype, qsizetype>, 10> groups{};
    };

    // Every match that lies within the bytes [from, to) of the line, left to
    // right, as Replace All takes them: after an empty match the search goes
    // on one character further, and an empty match right where the previous
    // match ended is passed over.
    QList<Match> matches(const QByteArray& line, qsizetype from, qsizetype to) const;

    // What a match is replaced by: \0 to \9 stand for the groups, \a \b \f
    // \n \r \t \v and \\ for their characters, and any other backslash for
    // itself, as in the editor's own regular-expression replace.
    static QByteArray substitute(const QByteArray& replacement, const QByteArray& line,
                                 const Match& match);

private:
    struct Compiled;
    std::unique_ptr<Compiled> regex_;
};
