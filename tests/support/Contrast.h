/*
 * Computes the ratio from each colour's relative luminance. Each channel is scaled to 0–1 and
 * linearised, then the three are weighted by 0.2126, 0.7152 and 0.0722 and summed.
 */
#pragma once

#include <QColor>

#include <algorithm>
#include <cmath>

// The WCAG contrast ratio of two colours, 1 to 21; 4.5 is readable text.
inline double contrast(const QColor& a, const QColor& b) {
    const auto channel = [](double value) {
        value /= 255.0;
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    const auto luminance = [&channel](const QColor& c) {
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double la = luminance(a), lb = luminance(b);
    // Adding 0.05 to both luminances keeps the ratio finite: white on black gives 1.05 / 0.05 =
    // 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
