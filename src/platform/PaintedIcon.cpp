/*
 * Makes icons drawn by code at any size: paintedIcon wraps a drawing function in a QIconEngine
 * that scales a designSize-square canvas to the requested rectangle. Pixmap requests are served by
 * painting into a transparent pixmap through the same paint(), so every size and mode comes from
 * one drawing.
 */
#include "platform/PaintedIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace {

class PaintedIconEngine : public QIconEngine {
public:
    PaintedIconEngine(int designSize, std::function<void(QPainter&)> draw)
        : designSize_(designSize), draw_(std::move(draw)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        // The smaller side sets one scale for both axes, so a 16-unit design in a 32×24 rectangle
        // is drawn at 1.5×, keeping its shape and starting at the top left.
        const qreal side = qMin(rect.width(), rect.height());
        painter->scale(side / designSize_, side / designSize_);
        // Disabled icons are drawn at 40% opacity; the other modes and every state look the same.
        if (mode == QIcon::Disabled)
            painter->setOpacity(0.4);
        draw_(*painter);
        // Restoring leaves the caller's painter as it was, transform and opacity included.
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // The size comes in device pixels; the pixmap keeps the ratio so it
        // is shown at its logical size.
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        {
            QPainter painter(&pixmap);
            paint(&painter, QRect(QPoint(0, 0), pixmap.size()), mode, state);
        }
        // For example a 32×32 request at scale 2 gives a 32-pixel pixmap shown as 16 logical
        // pixels.
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }

    // Each copy holds its own copy of the std::function, with copies of whatever it captured.
    QIconEngine* clone() const override { return new PaintedIconEngine(designSize_, draw_); }
    QString key() const override { return QStringLiteral("OrbIDEPainted"); }

private:
    int designSize_;
    std::function<void(QPainter&)> draw_;
};

} // namespace

QIcon paintedIcon(int designSize, std::function<void(QPainter&)> draw) {
    return QIcon(new PaintedIconEngine(designSize, std::move(draw)));
}
