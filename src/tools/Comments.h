#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The comment markers of a language, as its .sci file gives them
// (comment.block, comment.stream.start, ...). An empty marker means the
// language has no comment of that kind.
struct CommentMarkers {
    QString block;
    QString streamStart;
    QString streamEnd;
    QString boxStart;
    QString boxMiddle;
    QString boxEnd;

    // From the comment settings of a .sci file, by the name after "comment.".
    static CommentMarkers from(const QMap<QString, QString>& comments);
    bool hasBlock() const { return !block.isEmpty(); }
    bool hasStream() const { return !streamStart.isEmpty() && !streamEnd.isEmpty(); }
    bool hasBox() const { return !boxStart.isEmpty() && !boxEnd.isEmpty(); }
};

namespace Comments {

// Comment Block on whole lines: when every line that holds text already
// starts (after its indentation) with the marker, the marker and one blank
// after it are taken away again; otherwise the marker and a blank go in front
// of every line that holds text, at the smallest indentation among them, so
// the block's shape stays. Blank lines are left as they are.
QStringList toggleBlock(const QStringList& lines, const QString& marker);

// Comment Box around whole lines: a line with the start marker, the lines
// behind the middle marker, a line with the end marker, all at the smallest
// indentation of the lines. Gives two lines more than it was given.
QStringList box(const QStringList& lines, const CommentMarkers& markers);

// Comment Stream around a piece of text; a piece that already begins with the
// start marker and ends with the end marker loses them instead.
QString toggleStream(const QString& text, const QString& start, const QString& end);

} // namespace Comments
