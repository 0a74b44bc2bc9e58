#pragma once

#include <QIcon>
#include <QVariant>

struct OutputRow;

// What a row of the Output table reports, told from its message the way the
// analysers count errors and warnings, and from the summary texts.
enum class OutputRowKind { Plain, Error, Warning, Succeeded, Failed, Stopped };

OutputRowKind kindOfOutputRow(const OutputRow& row);

// How the Output table looks: File Name bold olive, Line Number bold blue, the
// message bold in a fixed-width font; error, warning and summary rows set apart
// by colour and an icon. The colours follow the program's palette, so they stay
// readable in a dark theme as in a light one.
class OutputTableLook {
public:
    // The value of a display role other than the text for a cell; an invalid
    // value where the view's default applies.
    QVariant data(const OutputRow& row, int column, int role) const;

private:
    QVariant font(int column) const;
    QVariant foreground(int column, OutputRowKind kind) const;
    QVariant background(OutputRowKind kind) const;
    QVariant icon(OutputRowKind kind) const;

    // Drawn on first use.
    mutable QIcon errorIcon_, warningIcon_, succeededIcon_, stoppedIcon_;
};
