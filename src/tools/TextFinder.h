#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The flags of the editor's find operation.
namespace SearchFlags {
constexpr int MatchCase = 4;
constexpr int WholeWords = 2;
} // namespace SearchFlags

// How the editor classes a character when it decides where a word starts
// and ends: a whole-word match starts where the class changes to a word or
// punctuation character and ends where it changes from one.
enum class CharacterClass { Space, NewLine, Word, Punctuation };
CharacterClass classOfCharacter(char32_t character);
// Whether a word starts (or ends) between a character of class `inside` and
// its neighbour outside the match.
bool startsOrEndsWord(CharacterClass inside, CharacterClass outside);
// Whether the bytes [start, end) of a UTF-8 text of the given length are a
// whole word (or run of punctuation) by those rules.
bool isWholeWord(const char* text, qsizetype length, qsizetype start, qsizetype end);

// Finds a text in a buffer of UTF-8 text with the editor's rules: plain
// text, flag 4 matches case, flag 2 takes whole words only. Positions are
// byte positions, as the editor counts them. Fast enough for a document of
// many megabytes per keystroke: no copy of the text is made.
class TextFinder {
public:
    TextFinder(const QString& text, int flags);

    // False when these rules cannot be followed byte by byte: a
    // case-insensitive text with letters beyond ASCII, which the editor folds
    // by Unicode. Callers then use the editor's own find operation.
    bool usable() const { return usable_; }
    bool empty() const { return needle_.isEmpty(); }
    qsizetype size() const { return needle_.size(); }
    const QByteArray& bytes() const { return needle_; }

    // The first match lying wholly within [from, to); -1 when there is none.
    qsizetype findForward(const char* text, qsizetype length, qsizetype from, qsizetype to) const;
    // The last match lying wholly within [to, from): searching backwards from
    // `from`, as the editor does when the start lies after the end.
    qsizetype findBackward(const char* text, qsizetype length, qsizetype from, qsizetype to) const;
    // Either, by the order of the two positions.
    qsizetype find(const char* text, qsizetype length, qsizetype start, qsizetype end) const {
        return start <= end ? findForward(text, length, start, end)
                            : findBackward(text, length, start, end);
    }

    // Whether a match at `position` passes the whole-words rule.
    bool isWholeWordAt(const char* text, qsizetype length, qsizetype position) const;

private:
    bool matchesAt(const char* text, qsizetype position) const;
    bool accepted(const char* text, qsizetype length, qsizetype position) const;

    QByteArray needle_;
    bool matchCase_ = false;
    bool wholeWords_ = false;
    bool usable_ = true;
    // Per needle byte: a text byte b matches when (b | mask) == value.
    QByteArray masks_;
    QByteArray values_;
};

// The line of a match, as the multi-search lists it.
struct LineHit {
    qsizetype match = -1;
    int line = 0; // 0-based
    qsizetype lineStart = 0;
    qsizetype lineEnd = 0; // before the line break
};

// Walks a buffer line by line: each call gives the next line holding a
// match, counting the lines on the way (a line ends at LF, CR LF or a lone
// CR, as in the editor). Continuing from a hit's lineEnd lists a line that
// holds the text several times once.
class LineScanner {
public:
    explicit LineScanner(const TextFinder& finder) : finder_(finder) {}

    std::optional<LineHit> next(const char* text, qsizetype length, qsizetype from);
    // The text changed between calls: the lines are counted afresh.
    void rebase() {
        counted_ = 0;
        lines_ = 0;
    }

private:
    const TextFinder& finder_;
    qsizetype counted_ = 0; // lines_ line ends lie before this position
    int lines_ = 0;
};

// Line ends in [from, to) of a text of the given length: LF, CR LF and a
// lone CR each count once.
qsizetype countLineEnds(const char* text, qsizetype length, qsizetype from, qsizetype to);
