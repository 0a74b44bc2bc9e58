/*
 * Supplies the icons the side-bar trees use. treeImage looks icons up by index in a table of style
 * icons and painted round badges. fileStructureImages returns a separate list of badges for the
 * file structure trees. Each badge is drawn by paintedIcon on a 32-unit canvas, with white text on
 * a coloured rounded square.
 */
#include "widgets/TreeImages.h"

#include "platform/PaintedIcon.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QStyle>

namespace {

// A small round badge with the language's short name, drawn at whatever
// size and pixel density the tree asks for.
QIcon badge(const QString& text, const QColor& colour) {
    // Coordinates are in a 32 by 32 space; the square starts at 1 and is 30 wide, leaving a
    // one-unit margin on each side.
    return paintedIcon(32, [text, colour](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRoundedRect(QRectF(1, 1, 30, 30), 7, 7);
        QFont font = painter.font();
        font.setBold(true);
        // Texts longer than two characters, such as "C++", "VBS" or "PHP", take the smaller
        // 11-pixel font so they fit; "J" or "C#" take 15.
        font.setPixelSize(text.size() > 2 ? 11 : 15);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, text);
    });
}

QIcon standard(QStyle::StandardPixmap which) {
    return QApplication::style()->standardIcon(which);
}

} // namespace

QIcon treeImage(int index) {
    // Filled on the first call; later calls reuse the same icons instead of painting them again.
    static QHash<int, QIcon> images;
    if (images.isEmpty()) {
        images.insert(0, standard(QStyle::SP_DirHomeIcon));
        images.insert(1, badge(QStringLiteral("C++"), QColor(0x00, 0x59, 0x9c)));
        images.insert(2, badge(QStringLiteral("J"), QColor(0xb0, 0x72, 0x19)));
        images.insert(3, badge(QStringLiteral("D"), QColor(0xb0, 0x31, 0x31)));
        images.insert(4, badge(QStringLiteral("C#"), QColor(0x68, 0x21, 0x7a)));
        images.insert(5, badge(QStringLiteral("VB"), QColor(0x00, 0x4e, 0x8c)));
        images.insert(6, badge(QStringLiteral("P"), QColor(0x2e, 0x7d, 0x32)));
        images.insert(7, badge(QStringLiteral("JS"), QColor(0xa6, 0x8a, 0x00)));
        images.insert(8, badge(QStringLiteral("VBS"), QColor(0x3a, 0x5f, 0x8a)));
        images.insert(9, badge(QStringLiteral("PHP"), QColor(0x4f, 0x5b, 0x93)));
        images.insert(10, badge(QStringLiteral("TXT"), QColor(0x70, 0x70, 0x70)));
        images.insert(11, standard(QStyle::SP_DirIcon));
        images.insert(12, standard(QStyle::SP_FileIcon));
        images.insert(13, standard(QStyle::SP_FileLinkIcon));
        images.insert(14, badge(QStringLiteral("λ"), QColor(0x5e, 0x50, 0x86)));
    }
    // An index that is not in the table gives a null QIcon through value().
    return images.value(index);
}

QList<QIcon> fileStructureImages() {
    // Built anew on each call, unlike treeImage's table. The list position is the index the trees
    // use, which is why the order matters.
    return {badge(QStringLiteral("C++"), QColor(0x00, 0x59, 0x9c)),
            badge(QStringLiteral("J"), QColor(0xb0, 0x72, 0x19)),
            badge(QStringLiteral("D"), QColor(0xb0, 0x31, 0x31)),
            badge(QStringLiteral("C"), QColor(0x2e, 0x7d, 0x32)),
            badge(QStringLiteral("f"), QColor(0x55, 0x55, 0x99))};
}
