#pragma once

#include <QIcon>

#include <functional>

class QPainter;

// An icon drawn by code in a square of designSize logical pixels, painted
// afresh at every size and device pixel ratio it is asked for: sharp on a
// high-density screen, never a small bitmap blown up.
QIcon paintedIcon(int designSize, std::function<void(QPainter&)> draw);
