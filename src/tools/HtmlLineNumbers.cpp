#include "tools/HtmlLineNumbers.h"

namespace HtmlLineNumbers {

namespace {

// Characters of code 32 or below go at both ends.
QString trimControls(const QString& line) {
    qsizetype start = 0;
    qsizetype end = line.size();
    while (start < end && line[start].unicode() <= 32)
        ++start;
    while (end > start && line[end - 1].unicode() <= 32)
        --end;
    return line.mid(start, end - start);
}

} // namespace

int AddLineNumbers(QStringList& lines) {
    const QString lineBreak = QStringLiteral("<br/>");
    const QString closer = QStringLiteral("</span>");
    int number = 1;
    qsizetype lastNumbered = -1;
    // The last line (the end of the page) is left as it is.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        QString line = trimControls(lines[i]);
        if (line.contains(lineBreak)) {
            if (number == 1) {
                // The closing span of the line's last run is the last seven
                // characters: the number and the whole line go into one more.
                line.insert(qMax<qsizetype>(0, line.size() - closer.size()), closer);
                line.prepend(QStringLiteral("<span class=\"S10\">1. "));
            } else {
                line.prepend(QString::number(number) + QStringLiteral(". "));
            }
            ++number;
            lastNumbered = i;
        }
        lines[i] = line;
    }
    if (lastNumbered >= 0 && lines.size() > lastNumbered + 4)
        lines.erase(lines.begin() + lastNumbered + 4, lines.end());
    return number - 1;
}

} // namespace HtmlLineNumbers
