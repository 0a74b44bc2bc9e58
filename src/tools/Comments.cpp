/*
 * Builds a language's comment markers from its settings map and applies three forms of comment to
 * text. toggleBlock and box work on whole lines and place their markers at the smallest
 * indentation that smallestIndentation finds; toggleStream wraps or unwraps a single piece of
 * text.
 */
#include "tools/Comments.h"

#include "tools/LineTransforms.h"

CommentMarkers CommentMarkers::from(const QMap<QString, QString>& comments) {
    CommentMarkers markers;
    // A missing key gives an empty marker, which hasBlock, hasStream and hasBox read as no comment
    // of that kind.
    markers.block = comments.value(QStringLiteral("block"));
    markers.streamStart = comments.value(QStringLiteral("stream.start"));
    markers.streamEnd = comments.value(QStringLiteral("stream.end"));
    markers.boxStart = comments.value(QStringLiteral("box.start"));
    markers.boxMiddle = comments.value(QStringLiteral("box.middle"));
    markers.boxEnd = comments.value(QStringLiteral("box.end"));
    return markers;
}

namespace Comments {

namespace {

// Leading spaces and tabs count as one character each, so columns here are character counts, not
// screen columns.
qsizetype indentationOf(const QString& line) {
    qsizetype i = 0;
    while (i < line.size() && (line.at(i) == u' ' || line.at(i) == u'\t'))
        ++i;
    return i;
}

// The indentation of the least indented line that holds text, as written on
// that line; -1 when no line holds text.
qsizetype smallestIndentation(const QStringList& lines, QString* written = nullptr) {
    qsizetype smallest = -1;
    for (const QString& line : lines) {
        if (LineTransforms::isBlank(line))
            continue;
        const qsizetype indentation = indentationOf(line);
        if (smallest < 0 || indentation < smallest) {
            smallest = indentation;
            if (written)
                *written = line.left(indentation);
        }
    }
    return smallest;
}

} // namespace

QStringList toggleBlock(const QStringList& lines, const QString& marker) {
    if (marker.isEmpty())
        return lines;
    const qsizetype column = smallestIndentation(lines);
    if (column < 0)
        return lines;
    // A single text line without the marker is enough to comment the whole block rather than
    // uncomment it.
    bool allCommented = true;
    for (const QString& line : lines) {
        if (!LineTransforms::isBlank(line) &&
            !QStringView(line).mid(indentationOf(line)).startsWith(marker)) {
            allCommented = false;
            break;
        }
    }
    QStringList result;
    result.reserve(lines.size());
    for (const QString& line : lines) {
        if (LineTransforms::isBlank(line)) {
            result << line;
        } else if (allCommented) {
            const qsizetype at = indentationOf(line);
            qsizetype length = marker.size();
            // Takes off the marker and at most one blank after it: with the marker "//", "  // a"
            // becomes "  a" and "  //   b" becomes "    b".
            if (at + length < line.size() && line.at(at + length) == u' ')
                ++length;
            result << QString(line).remove(at, length);
        } else {
            // The marker goes in at the shared column, not at each line's own indentation: "    b"
            // in a block at column 2 becomes "  //   b", which uncomments back to the same line.
            result << QString(line).insert(column, marker + u' ');
        }
    }
    return result;
}

QStringList box(const QStringList& lines, const CommentMarkers& markers) {
    QString indentation;
    // With no text lines the column is 0 and the indentation is empty.
    const qsizetype column = qMax<qsizetype>(0, smallestIndentation(lines, &indentation));
    QStringList result;
    result.reserve(lines.size() + 2);
    result << indentation + markers.boxStart;
    for (const QString& line : lines) {
        if (markers.boxMiddle.isEmpty())
            result << line;
        else if (LineTransforms::isBlank(line))
            result << indentation + markers.boxMiddle;
        else
            result << indentation + markers.boxMiddle + u' ' + line.mid(column);
    }
    result << indentation + markers.boxEnd;
    return result;
}

QString toggleStream(const QString& text, const QString& start, const QString& end) {
    if (text.size() >= start.size() + end.size() && text.startsWith(start) && text.endsWith(end))
        return text.mid(start.size(), text.size() - start.size() - end.size());
    return start + text + end;
}

} // namespace Comments
