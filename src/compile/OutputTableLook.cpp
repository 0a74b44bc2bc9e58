/*
 * Supplies every view role of an Output table cell except its text. data classifies the row once
 * with kindOfOutputRow, then passes the role to font, foreground, background or icon. Each of
 * these returns an invalid QVariant where the view's default should apply. Colours come from one
 * of two Shades sets, picked on every call from the lightness of the application palette's Base
 * colour, so a theme change shows at the next repaint. Icons are painted on first request and kept
 * in mutable members, so the const data call can fill them.
 */
#include "compile/OutputTableLook.h"

#include "compile/CompileOutput.h"
#include "compile/CompilerOutputModel.h"
#include "platform/PaintedIcon.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <functional>

namespace {

// The colours of one theme; each keeps a contrast of at least 4.5:1 to the
// background it is drawn on, summary shades included.
struct Shades {
    // fileName and lineNumber colour those two columns; error, warning and succeeded colour only
    // the message text.
    QColor fileName, lineNumber, error, warning, succeeded;
    // Backgrounds exist only for the three summary kinds; other rows keep the view's background.
    QColor succeededBack, failedBack, stoppedBack;
};

// The initialisers follow the field order of Shades: the five text colours, then succeededBack,
// failedBack and stoppedBack.
const Shades kLight{QColor(0x6b, 0x6b, 0x00), QColor(0x00, 0x00, 0xff), QColor(0xb0, 0x00, 0x20),
                    QColor(0x8a, 0x5a, 0x00), QColor(0x1b, 0x6e, 0x1b), QColor(0xe3, 0xf4, 0xe3),
                    QColor(0xfb, 0xe3, 0xe3), QColor(0xff, 0xf1, 0xd6)};
const Shades kDark{QColor(0xc8, 0xc8, 0x4b), QColor(0x8a, 0xb4, 0xff), QColor(0xff, 0x7b, 0x7b),
                   QColor(0xff, 0xc0, 0x4d), QColor(0x7b, 0xd8, 0x7b), QColor(0x1f, 0x3a, 0x1f),
                   QColor(0x4a, 0x1f, 0x1f), QColor(0x4a, 0x3a, 0x14)};

const Shades& shades() {
    // QColor lightness runs from 0 to 255, so a Base colour below the midpoint counts as a dark
    // theme; a Base of lightness 30 picks kDark, one of 240 picks kLight.
    const bool dark = QGuiApplication::palette().color(QPalette::Base).lightness() < 128;
    return dark ? kDark : kLight;
}

// The shapes below are laid out inside a square of this many units, with coordinates from 1 to 15.
constexpr int kIconSize = 16;

// Drawn afresh at the size and pixel density of the table.
QIcon drawnIcon(std::function<void(QPainter&)> draw) {
    return paintedIcon(kIconSize, std::move(draw));
}

// A red disc with a white cross.
QIcon errorIcon() {
    return drawnIcon([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xd3, 0x2f, 0x2f));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        // Both strokes run from 5.5 to 10.5 on each axis, so the cross is centred on the disc's
        // centre at (8, 8).
        p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
    });
}

// An amber triangle with a dark exclamation mark.
QIcon warningIcon() {
    return drawnIcon([](QPainter& p) {
        // The apex sits at the top centre and the base lies along y = 14.5; the bar and the dot of
        // the mark both stay inside the triangle.
        QPainterPath triangle;
        triangle.moveTo(8, 1);
        triangle.lineTo(15, 14.5);
        triangle.lineTo(1, 14.5);
        triangle.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xf5, 0xa6, 0x23));
        p.drawPath(triangle);
        p.setPen(QPen(QColor(0x33, 0x22, 0x00), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 5.5), QPointF(8, 9.5));
        p.drawPoint(QPointF(8, 12.3));
    });
}

// A green disc with a white tick.
QIcon succeededIcon() {
    return drawnIcon([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2e, 0x7d, 0x32));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11), QPointF(11.5, 5.5)}));
    });
}

// An amber square with a dark bar: the compiler was stopped.
QIcon stoppedIcon() {
    return drawnIcon([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xf5, 0xa6, 0x23));
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
        p.setPen(QPen(QColor(0x33, 0x22, 0x00), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 8), QPointF(11, 8));
    });
}

// Text for screen readers. Plain rows get an empty string, and data turns that into no value.
QString accessibleDescription(OutputRowKind kind) {
    switch (kind) {
    case OutputRowKind::Error:
        return QStringLiteral("Error");
    case OutputRowKind::Warning:
        return QStringLiteral("Warning");
    case OutputRowKind::Succeeded:
        return QStringLiteral("Compile succeeded");
    case OutputRowKind::Failed:
        return QStringLiteral("Compile failed");
    case OutputRowKind::Stopped:
        return QStringLiteral("Compile stopped");
    case OutputRowKind::Plain:
        break;
    }
    return QString();
}

} // namespace

// Summary texts are compared whole before the substring tests, so they keep their own kind
// whatever words they hold. The tests ignore case, and "error" is tried before "warning", so
// "Warning treated as Error" counts as Error.
OutputRowKind kindOfOutputRow(const OutputRow& row) {
    if (row.Message == kCompileSucceededMessage)
        return OutputRowKind::Succeeded;
    if (row.Message == kCompileFailedMessage)
        return OutputRowKind::Failed;
    if (row.Message == kCompileStoppedMessage)
        return OutputRowKind::Stopped;
    if (row.Message.contains(QLatin1String("error"), Qt::CaseInsensitive))
        return OutputRowKind::Error;
    if (row.Message.contains(QLatin1String("warning"), Qt::CaseInsensitive))
        return OutputRowKind::Warning;
    return OutputRowKind::Plain;
}

QVariant OutputTableLook::data(const OutputRow& row, int column, int role) const {
    const OutputRowKind kind = kindOfOutputRow(row);
    switch (role) {
    case Qt::FontRole:
        return font(column);
    case Qt::ForegroundRole:
        return foreground(column, kind);
    case Qt::BackgroundRole:
        return background(kind);
    case Qt::DecorationRole:
        // Only the message column carries an icon, and Plain rows get none because icon returns an
        // invalid value for them.
        return column == CompilerOutputModel::MessageColumn ? icon(kind) : QVariant();
    case Qt::AccessibleDescriptionRole: {
        const QString description = accessibleDescription(kind);
        return column == CompilerOutputModel::MessageColumn && !description.isEmpty()
                   ? QVariant(description)
                   : QVariant();
    }
    default:
        return QVariant();
    }
}

// The file path column keeps the view's default font. Every other column starts from the
// application font and is made bold, and the message column also takes the system fixed-width
// family.
QVariant OutputTableLook::font(int column) const {
    if (column == CompilerOutputModel::FilePathColumn)
        return QVariant();
    QFont font = QGuiApplication::font();
    if (column == CompilerOutputModel::MessageColumn) {
        const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        // When the fixed font reports an empty families() list, its single family() name is used
        // instead.
        font.setFamilies(fixed.families().isEmpty() ? QStringList{fixed.family()}
                                                    : fixed.families());
        // The style hint and the fixed-pitch flag ask font matching for a monospaced face even
        // when the named family is not found.
        font.setStyleHint(QFont::Monospace);
        font.setFixedPitch(true);
    }
    font.setBold(true);
    return font;
}

// Failed messages share the error colour and Stopped messages share the warning colour. Plain
// messages, and any column other than these three, return no value.
QVariant OutputTableLook::foreground(int column, OutputRowKind kind) const {
    const Shades& s = shades();
    switch (column) {
    case CompilerOutputModel::FileNameColumn:
        return QBrush(s.fileName);
    case CompilerOutputModel::LineNumberColumn:
        return QBrush(s.lineNumber);
    case CompilerOutputModel::MessageColumn:
        switch (kind) {
        case OutputRowKind::Error:
        case OutputRowKind::Failed:
            return QBrush(s.error);
        case OutputRowKind::Warning:
        case OutputRowKind::Stopped:
            return QBrush(s.warning);
        case OutputRowKind::Succeeded:
            return QBrush(s.succeeded);
        case OutputRowKind::Plain:
            break;
        }
        break;
    default:
        break;
    }
    return QVariant();
}

// The background depends only on the kind, so a summary row is tinted across all of its columns.
QVariant OutputTableLook::background(OutputRowKind kind) const {
    const Shades& s = shades();
    switch (kind) {
    case OutputRowKind::Succeeded:
        return QBrush(s.succeededBack);
    case OutputRowKind::Failed:
        return QBrush(s.failedBack);
    case OutputRowKind::Stopped:
        return QBrush(s.stoppedBack);
    default:
        return QVariant();
    }
}

QVariant OutputTableLook::icon(OutputRowKind kind) const {
    // A null icon marks one not yet drawn, so each icon is painted at most once per
    // OutputTableLook. Error and Failed rows share errorIcon_.
    const auto drawnOnce = [](QIcon& icon, QIcon (*draw)()) -> const QIcon& {
        if (icon.isNull())
            icon = draw();
        return icon;
    };
    switch (kind) {
    case OutputRowKind::Error:
    case OutputRowKind::Failed:
        return drawnOnce(errorIcon_, errorIcon);
    case OutputRowKind::Warning:
        return drawnOnce(warningIcon_, warningIcon);
    case OutputRowKind::Succeeded:
        return drawnOnce(succeededIcon_, succeededIcon);
    case OutputRowKind::Stopped:
        return drawnOnce(stoppedIcon_, stoppedIcon);
    case OutputRowKind::Plain:
        break;
    }
    return QVariant();
}
