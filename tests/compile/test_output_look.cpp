/*
 * Checks how the compiler output table looks under a light and a dark palette: the font of each
 * column, the foreground and background colours, the icons and the accessible descriptions. Each
 * test installs a palette through UnderPalette, builds a Table from severalRows and reads
 * CompilerOutputModel::data for the display roles. When a role gives no value, the Table helpers
 * fall back to the palette's Text or Base colour, so the checks compare the colours a view would
 * actually paint. RowIndex names the positions of the rows severalRows produces, ending with the
 * empty row that Table appends last.
 */
#include "compile/CompileOutput.h"
#include "compile/CompilerOutputModel.h"
#include "support/Contrast.h"

#include <gtest/gtest.h>

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPalette>

namespace {

// Fixed by hand so the colour checks do not depend on the desktop theme; only Base, Window, Text
// and WindowText are set, and the other roles keep QPalette's defaults.
QPalette lightPalette() {
    QPalette p;
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Window, QColor(0xef, 0xef, 0xef));
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::WindowText, Qt::black);
    return p;
}

// Light grey text on a near-black Base, so a colour picked only for a white background fails the
// contrast test under this palette.
QPalette darkPalette() {
    QPalette p;
    p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    p.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x2d));
    p.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    p.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
    return p;
}

// Runs the checks under a palette and puts the program's palette back after.
struct UnderPalette {
    // The application palette is copied before the swap, and the destructor puts it back at the
    // end of the scope, so each loop turn and each later test starts from the palette it had
    // before.
    explicit UnderPalette(const QPalette& palette) : saved(QGuiApplication::palette()) {
        QGuiApplication::setPalette(palette);
    }
    ~UnderPalette() { QGuiApplication::setPalette(saved); }
    QPalette saved;
};

// Has a path, a name and a line number, so that the file name and line number columns have text to
// colour.
OutputRow messageRow(const char* message) {
    return {QStringLiteral("/w/a.cpp"), QStringLiteral("a.cpp"), QStringLiteral("3"),
            QString::fromUtf8(message)};
}

// Like the rows a compile summary gives: no path and no line number, only a name and the summary
// message, which is what the shading checks look for.
OutputRow summaryRow(const QString& message) {
    return {QString(), QStringLiteral("A.CPP"), QString(), message};
}

// A table holding the rows, then the empty row every compile leaves.
struct Table {
    CompilerOutputModel model;
    // Clearing, then appending one empty row, gives the trailing empty row. Each row is then added
    // by appending another empty row and filling the one before the last, so row i of rows ends at
    // index i. With two rows: [E], then [r0,E], then [r0,r1,E].
    explicit Table(const QList<OutputRow>& rows) {
        model.clear();
        model.appendEmptyRow();
        for (const OutputRow& row : rows) {
            model.appendEmptyRow();
            model.setRowBeforeLast(row);
        }
    }
    QVariant data(int row, int column, int role) const {
        return model.data(model.index(row, column), role);
    }
    // An invalid ForegroundRole means the view paints with the palette's Text colour, so the
    // contrast check must compare against that colour too.
    QColor foreground(int row, int column, const QPalette& palette) const {
        const QVariant v = data(row, column, Qt::ForegroundRole);
        return v.isValid() ? v.value<QBrush>().color() : palette.color(QPalette::Text);
    }
    // Likewise, when there is no BackgroundRole the cell shows the palette's Base colour.
    QColor background(int row, int column, const QPalette& palette) const {
        const QVariant v = data(row, column, Qt::BackgroundRole);
        return v.isValid() ? v.value<QBrush>().color() : palette.color(QPalette::Base);
    }
    // The icon is drawn at 16x16 and turned into an image, so icons can be compared pixel by
    // pixel; a row with no DecorationRole gives a null image.
    QImage icon(int row) const {
        const QVariant v = data(row, CompilerOutputModel::MessageColumn, Qt::DecorationRole);
        return v.isValid() ? v.value<QIcon>().pixmap(16, 16).toImage() : QImage();
    }
};

// Index of each row that severalRows builds, in order; Empty (7) is the trailing row that Table
// adds after the seven given rows.
enum RowIndex { Plain, Error, Warning, MixedCase, Succeeded, Failed, Stopped, Empty };

// The MixedCase row ("Fatal ERROR") checks that the error match ignores case; the last three rows
// use the summary messages.
Table severalRows() {
    return Table({
        messageRow("In function 'int main()':"),
        messageRow("error: 'x' was not declared in this scope"),
        messageRow("warning: unused variable 'y' [-Wunused-variable]"),
        messageRow("Fatal ERROR: out of memory"),
        summaryRow(kCompileSucceededMessage),
        summaryRow(kCompileFailedMessage),
        summaryRow(kCompileStoppedMessage),
    });
}

TEST(OutputTableLook, ColumnsHaveTheirFontsAndColours) {
    // Every check runs once per palette, so colours and fonts must hold in both themes.
    for (const QPalette& palette : {lightPalette(), darkPalette()}) {
        UnderPalette under(palette);
        const Table table = severalRows();
        const auto font = [&](int column) {
            return table.data(Plain, column, Qt::FontRole).value<QFont>();
        };
        EXPECT_FALSE(font(CompilerOutputModel::FilePathColumn).bold());
        EXPECT_TRUE(font(CompilerOutputModel::FileNameColumn).bold());
        EXPECT_TRUE(font(CompilerOutputModel::LineNumberColumn).bold());
        EXPECT_TRUE(font(CompilerOutputModel::MessageColumn).bold());
        // The message asks for the desktop's fixed font. What that resolves to
        // is the machine's business: a `monospace` that Qt does not report as
        // fixed pitch (Noto Sans Mono) is still what the user chose.
        const QFont message = font(CompilerOutputModel::MessageColumn);
        // When the fixed font reports no family list, its single family() is what the message font
        // must carry.
        const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        EXPECT_EQ(message.families(),
                  fixed.families().isEmpty() ? QStringList{fixed.family()} : fixed.families());
        EXPECT_EQ(message.styleHint(), QFont::Monospace);
        EXPECT_TRUE(message.fixedPitch());
        // The size follows the application font, not the size of the fixed system font.
        EXPECT_EQ(message.pointSizeF(), QGuiApplication::font().pointSizeF());

        // Olive: red and green alike, little blue; blue: mostly blue.
        const QColor olive = table.foreground(Plain, CompilerOutputModel::FileNameColumn, palette);
        // hueF is a fraction of the circle, so times 360 gives degrees: olive within 8 of 60, blue
        // within 25 of 225. Requiring saturation above 0.4 keeps greyish colours from passing on
        // their hue alone.
        EXPECT_NEAR(olive.hueF() * 360, 60, 8) << olive.name().toStdString();
        EXPECT_GT(olive.saturationF(), 0.4);
        const QColor blue = table.foreground(Plain, CompilerOutputModel::LineNumberColumn, palette);
        EXPECT_NEAR(blue.hueF() * 360, 225, 25) << blue.name().toStdString();
        EXPECT_GT(blue.saturationF(), 0.4);
    }
}

TEST(OutputTableLook, ErrorWarningAndSummaryRowsStandApart) {
    for (const QPalette& palette : {lightPalette(), darkPalette()}) {
        UnderPalette under(palette);
        const Table table = severalRows();
        const int message = CompilerOutputModel::MessageColumn;
        const QColor plain = table.foreground(Plain, message, palette);
        const QColor error = table.foreground(Error, message, palette);
        const QColor warning = table.foreground(Warning, message, palette);
        EXPECT_NE(error, plain);
        EXPECT_NE(warning, plain);
        EXPECT_NE(error, warning);
        // Any case of "error" makes an error row.
        EXPECT_EQ(table.foreground(MixedCase, message, palette), error);
        EXPECT_EQ(table.icon(MixedCase), table.icon(Error));

        // Plain message rows and the trailing empty row carry no icon.
        EXPECT_TRUE(table.icon(Plain).isNull());
        EXPECT_TRUE(table.icon(Empty).isNull());
        const QImage icons[] = {table.icon(Error), table.icon(Warning), table.icon(Succeeded),
                                table.icon(Failed), table.icon(Stopped)};
        for (const QImage& icon : icons)
            EXPECT_FALSE(icon.isNull());
        // Indexes 0 and 1 are the error and warning icons; 2, 3 and 4 are the succeeded, failed
        // and stopped icons, and succeeded must differ from both of the others.
        EXPECT_NE(icons[0], icons[1]);
        EXPECT_NE(icons[2], icons[3]);
        EXPECT_NE(icons[2], icons[4]);

        // The summary rows are shaded across the row; message rows are not.
        EXPECT_FALSE(table.data(Error, message, Qt::BackgroundRole).isValid());
        const QColor success = table.background(Succeeded, message, palette);
        const QColor failure = table.background(Failed, message, palette);
        EXPECT_NE(success, palette.color(QPalette::Base));
        EXPECT_NE(failure, palette.color(QPalette::Base));
        EXPECT_NE(success, failure);
        // The shading of the file path column matches that of the message column, which shows the
        // summary colour spans the whole row.
        EXPECT_EQ(table.background(Succeeded, CompilerOutputModel::FilePathColumn, palette),
                  success);

        // Screen readers hear what the colours and icons show.
        EXPECT_EQ(table.data(Error, message, Qt::AccessibleDescriptionRole).toString(), "Error");
        EXPECT_EQ(table.data(Warning, message, Qt::AccessibleDescriptionRole).toString(),
                  "Warning");
        // Plain rows give no description, so nothing extra is read out for them.
        EXPECT_FALSE(table.data(Plain, message, Qt::AccessibleDescriptionRole).isValid());
    }
}

// Every text stays readable on its background, in a light and a dark theme.
TEST(OutputTableLook, EveryTextKeepsItsContrast) {
    for (const QPalette& palette : {lightPalette(), darkPalette()}) {
        UnderPalette under(palette);
        const Table table = severalRows();
        // Covers every row, including the trailing empty one, and every column; missing roles fall
        // back to the palette's Text on Base, as in the helpers.
        for (int row = 0; row < table.model.rowCount(); ++row) {
            for (int column = 0; column < CompilerOutputModel::ColumnCount; ++column) {
                const QColor text = table.foreground(row, column, palette);
                const QColor back = table.background(row, column, palette);
                EXPECT_GE(contrast(text, back), 4.5)
                    << "row " << row << " column " << column << ": " << text.name().toStdString()
                    << " on " << back.name().toStdString();
            }
        }
    }
}

} // namespace
