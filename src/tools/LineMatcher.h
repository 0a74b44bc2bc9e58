#pragma once

#include "tools/TextFinder.h"

#include <QList>
#include <QString>

// A line of a text that holds the search text.
struct FoundLine {
    int line = 0; // 0-based
    QString text; // the line without its line break
};

// The lines of a text that hold a search text, and a line with every match
// replaced, by the rules of the editor's find operation (plain text; flag 4
// matches case, flag 2 takes whole words only), so that a file searched on
// disk lists what the same file open in the editor would.
class LineMatcher {
public:
    LineMatcher(const QString& text, int flags);

    bool empty() const { return text_.isEmpty(); }
    const QString& text() const { return text_; }
    int flags() const { return flags_; }

    // Every line of a UTF-8 text holding the search text, once each, in
    // order. A line ends at LF, CR LF or a lone CR, as in the editor.
    QList<FoundLine> linesIn(const char* utf8, qsizetype length) const;
    // The line with each match, from left to right, replaced by `replacement`;
    // a replaced text is not searched again.
    QString replacedIn(const QString& line, const QString& replacement) const;

private:
    // The first match in the line at or after `from`, in characters; -1
    // when there is none. For the texts the byte scan cannot follow.
    qsizetype findInLine(QStringView line, qsizetype from) const;

    QString text_;
    int flags_ = 0;
    TextFinder finder_;
};
